#pragma once

// Internal to platform/gdi: the object table and the state behind a device context.

#include <QFont>
#include <QHash>
#include <QImage>
#include <QRegion>
#include <memory>
#include <optional>

#include "platform/gdi/types.h"

namespace gdi {
class DC;
}

namespace gdi::detail {

enum class Kind { Pen, Brush, Font, Bitmap, Region, Icon };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Kind kind;
    bool stock = false;
};

struct PenObj : Object {
    PenObj() : Object(Kind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct BrushObj : Object {
    BrushObj() : Object(Kind::Brush) {}
    int style = BS_SOLID;
    COLORREF color = 0;
    QImage pattern; // BS_PATTERN / BS_DIBPATTERN: opaque pixels, tiled from the brush origin
};

struct FontObj : Object {
    FontObj() : Object(Kind::Font) {}
    LOGFONT lf;
    QFont font;
    // Captions cut to fit with "...", by text and width: bars redraw the same captions often
    // and measuring the cuts is the slow part of their text.
    QHash<QString, QString> fittedText;
};

struct BitmapObj : Object {
    BitmapObj() : Object(Kind::Bitmap) {}
    QImage image; // ARGB32 premultiplied; a one-bit bitmap holds only black and white
    bool mono = false;
    int selectedIn = 0; // memory contexts that hold it
};

struct RegionObj : Object {
    RegionObj() : Object(Kind::Region) {}
    QRegion region;
};

struct IconObj : Object {
    IconObj() : Object(Kind::Icon) {}
    QImage image; // ARGB32 premultiplied, transparency in the alpha channel
    int hotX = 0;
    int hotY = 0;
    bool isIcon = true;
};

HANDLE addObject(std::shared_ptr<Object> obj);
// A fresh number for something that lives outside the table (a device context).
HANDLE reserveHandle();
std::shared_ptr<Object> findObject(HANDLE h);
// Removes the handle from the table; holders of the object keep it alive.
bool removeObject(HANDLE h);

template <class T> std::shared_ptr<T> find(HANDLE h, Kind k)
{
    auto o = findObject(h);
    if (!o || o->kind != k)
        return nullptr;
    return std::static_pointer_cast<T>(o);
}

std::shared_ptr<BitmapObj> stockMonoBitmap();
HANDLE stockMonoBitmapHandle();

// Builds the Qt font of a logical font.
QFont fontOfLogFont(const LOGFONT& lf);

struct DcState {
    std::shared_ptr<PenObj> pen;
    std::shared_ptr<BrushObj> brush;
    std::shared_ptr<FontObj> font;
    std::shared_ptr<BitmapObj> bitmap; // memory contexts only
    HANDLE penHandle = 0;
    HANDLE brushHandle = 0;
    HANDLE fontHandle = 0;
    HANDLE bitmapHandle = 0;
    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    int polyFillMode = ALTERNATE;
    UINT textAlign = TA_LEFT | TA_TOP;
    POINT pos;
    POINT brushOrg;
    std::optional<QRegion> clip;
};

DcState& stateOf(DC& dc);
DC* dcFrom(HDC h);

} // namespace gdi::detail
