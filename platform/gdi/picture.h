#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <memory>

#include "platform/gdi/types.h"

namespace gdi {

// A picture object: a bitmap or an icon that owns its drawing handle. Copies share the one
// picture (the handle lives while any copy does); a default-made Picture is "Nothing".
class Picture {
public:
    enum Kind { None = 0, Bitmap = 1, Icon = 3 };

    Picture() = default;

    // A bitmap (opaque, as loaded) or an icon (transparency kept) from pixels; null -> Nothing.
    static Picture fromImage(const QImage& image, Kind kind);

    bool isNothing() const { return !d_; }
    explicit operator bool() const { return bool(d_); }

    // The drawing handle: an HBITMAP for a bitmap, an HICON for an icon; 0 for Nothing.
    HANDLE Handle() const;
    int Type() const; // Kind
    // Size in HIMETRIC (hundredths of a millimetre, 96 pixels to the inch).
    int Width() const;
    int Height() const;
    int widthPixels() const;
    int heightPixels() const;

    // The pixels, ARGB32 premultiplied; null for Nothing.
    QImage image() const;

    bool operator==(const Picture& other) const { return d_ == other.d_; }

private:
    struct Data;
    std::shared_ptr<Data> d_;
};

// Loads a .bmp, .ico, .cur, .gif (first frame), .jpg or .png file; the kind of file is read from
// its content. An icon file gives an icon (the entry nearest 32 x 32), anything else a bitmap.
// An empty path gives Nothing and succeeds. A missing or unreadable file fails: the result is
// Nothing, false is returned and error (when given) says why; nothing is thrown.
bool LoadPicture(const QString& path, Picture& out, QString* error = nullptr);
Picture LoadPicture(const QString& path);

// An icon picture made from an existing icon handle (copied), a QImage or a QIcon (at size
// pixels); Nothing when there is nothing to make it from.
Picture IconToPicture(HICON icon);
Picture IconToPicture(const QImage& image);
Picture IconToPicture(const QIcon& icon, int size = 32);

} // namespace gdi
