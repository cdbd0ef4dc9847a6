#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "controls/xp_look/button_painters.h"

// The painters of progress bars, sliders, status bars, tab strips and the data control.
namespace controls::xp {

class cProgressBarXP : public PaintTarget {
public:
    int Min = 0;
    int Max = 100;
    std::int16_t Value = 0;
    int Orientation = 0; // 0 horizontal, else vertical
    int Scrolling = 0;   // 0 segmented, else smooth
    int ColorScheme = 2;
    void DrawProgressBar();
};

// The slider's geometry comes from the control: the channel (for a vertical slider its left and
// right give the vertical extent and its top the column), the thumb, and the tick positions
// between the two end ticks.
class cSliderXP : public PaintTarget {
public:
    int Min = 0;
    int Max = 10;
    std::int16_t Value = 0;
    int Orientation = 0;
    int TickStyle = 0; // 0 below or right, 1 above or left, 2 both, 3 none
    int State = 0;
    RECT ChannelRect;
    RECT ThumbRect;
    int TickCount = 0;              // all ticks, the two end ticks included
    std::vector<int> TickPositions; // the inner ticks, in pixels along the channel
    void DrawSlider();
};

class cStatusBarXP : public PaintTarget {
public:
    void DrawBar();
    void DrawPanel(int x);
};

// One tab as the strip reports it.
struct TabItem {
    RECT rect;
    QString caption;
    QImage image; // null: no image
};

class cTabStripXP : public PaintTarget {
public:
    int CurrentItem = 0;
    int LastItem = 0;
    std::int16_t CleanItem = 0;
    int Selected = 0;
    std::vector<TabItem> Tabs;
    QString ItemFont = QStringLiteral("MS Sans Serif");
    double ItemSize = 8.25;
    bool ItemItalic = false;
    bool ItemUnderline = false;
    int ColorScheme = 2;
    // False where the tabs sit in a window of their own, without the body below them.
    bool DrawBody = true;
    // False when an index was out of range and nothing was drawn.
    bool DrawTabStrip();

private:
    void face(const RECT& r);
    void outline(const RECT& r, bool hot, bool selected);
    RECT image(const TabItem& tab, bool selected);
    void caption(const TabItem& tab, RECT box);
    void bodyBorder();
};

class cAdodc : public PaintTarget {
public:
    int cButton = -1; // the hot or pressed navigation button 0 to 3, -1 none
    bool Down = false;
    bool Enabled = true;
    int ColorScheme = 2;
    void DrawAdodc();
};

COLORREF ProgressBarColour(int scheme);

} // namespace controls::xp
