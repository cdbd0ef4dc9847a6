#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/win/types.h"

class QPalette;

namespace win {

// System colour indexes, 0..30.
enum SysColorIndex : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_DESKTOP = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_3DFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_3DSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DHILIGHT = 20,
    COLOR_3DHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};

constexpr int kSysColorCount = 31;

// The value each system colour has on a freshly installed desktop (0x00BBGGRR); 0 outside 0..30.
ColorValue defaultSysColor(int index);

// The current value of system colour `index` (0x00BBGGRR), as every one of our programs in this
// session sees it. 0 for an index outside 0..30. Another program's change is seen as soon as the
// event loop hears of it from the folder watcher, and without that a few milliseconds later.
ColorValue GetSysColor(int index);

// Sets `count` system colours at once: indexes[i] takes values[i]. The change is seen by every
// running program of ours in the session and changes the palette of this one at once (the others
// follow through their watch of the table). Returns false and changes nothing when count is not
// positive, an index is outside 0..30, or the table cannot be written.
bool SetSysColors(int count, const int* indexes, const ColorValue* values);

// A colour value with the top bit set names system colour (value & 0x7FFFFFFF); it becomes that
// colour's current RGB. Other values come back unchanged. Returns S_OK (0), or E_INVALIDARG for a
// system colour index outside 0..30, in which case *out is left alone. hpal is ignored.
constexpr std::int32_t S_OK = 0;
constexpr std::int32_t E_INVALIDARG = std::int32_t(0x80070057u);
std::int32_t OleTranslateColor(ColorValue color, std::intptr_t hpal, ColorValue* out);
// OleTranslateColor without the status: the RGB, or 0 when the value names no system colour.
ColorValue TranslateColor(ColorValue color);

// Builds the palette that shows the given table (31 values) in Qt's roles: button face for
// buttons and window backgrounds, window colour for text fields and lists, highlight, tool tips,
// the 3-D edge shades and grey text for disabled text.
QPalette paletteForSysColors(const ColorValue* table);

// Starts following the shared table in this program: applies it to the application palette now
// and again whenever another of our programs changes it. GetSysColor and SetSysColors start it on
// first use; a program calls it at start-up so that its look follows from the first paint.
void startSysColorSync();

// Where the shared table lives (a file in the user's runtime folder).
QString sysColorFilePath();

// Raised (in the GUI thread) after the table changed, by this program or another one. Controls
// that paint with a system-colour reference repaint on it.
class SysColorEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void changed();
};
SysColorEvents* sysColorEvents();

// Forgets what this process has read of the table so that the next call reads the file again;
// for tests that change the runtime folder between cases.
void resetSysColorCacheForTests();

} // namespace win
