#pragma once

#include "controls/xp_look/functions.h"

// The painters of the button family. Each is made for one paint: its fields are set, its draw
// routine is called once. Coordinates are the control's client pixels on the given context.
namespace controls::xp {

// The size a painter draws at: the given size, or the window's client size when none is given.
struct PaintTarget {
    HWND hwnd = 0;
    HDC hdc = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    int width() const;
    int height() const;
};

// A push button, in two passes around the standard button's own drawing: the face first (into
// the engine's composite), then the rim, border and corners straight onto the window.
class cButtonXP : public PaintTarget {
public:
    bool Enabled = true;
    bool Focused = false;
    bool Down = false;
    bool Over = false;
    bool PreDraw = false;
    int ColorScheme = 2;
    void DrawButtonXP();
};

// The 13 x 13 check box.
class cCheckBoxXP : public PaintTarget {
public:
    bool Enabled = true;
    bool Over = false;
    bool Down = false;
    int Alignment = 0; // 1: the caption on the left, the box at the right
    int Value = 0;     // 0 unchecked, 1 checked, 2 grayed
    void DrawCheckBox();
};

// The 13 x 13 round option button.
class cOptionButtonXP : public PaintTarget {
public:
    bool Enabled = true;
    bool Over = false;
    bool Down = false;
    int Alignment = 0;
    bool Value = false;
    void DrawOptionButton();
};

// The left edge and top of the 13 x 13 box in a client area of w x h.
int ButtonBoxLeft(int clientWidth, int alignment);
int ButtonBoxTop(int clientHeight);

} // namespace controls::xp
