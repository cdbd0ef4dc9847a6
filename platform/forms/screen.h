#pragma once

#include <QImage>

#include "platform/forms/constants.h"

namespace forms {

class Control;
class Form;

// A rectangle of the screen in twips.
struct ScreenRect {
    double Left = 0, Top = 0, Width = 0, Height = 0;
};

// The Screen object.
class ScreenObject {
public:
    // The primary screen in twips.
    double Width() const;
    double Height() const;
    // The part of the primary screen that windows may use (without panels and task bars).
    ScreenRect WorkArea() const;
    double TwipsPerPixelX() const { return 15; }
    double TwipsPerPixelY() const { return 15; }
    // The pointer over every window of the program (11 hourglass, 0 back to each control's own).
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int v);
    QImage MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QImage& icon);
    // The active form of the program, or nullptr.
    Form* ActiveForm() const;
    Control* ActiveControl() const;

    // Tests pretend a primary screen of this size in twips, its work area being all of it
    // (a width of 0 goes back to the real screen).
    void overrideSizeForTests(double width, double height);

private:
    ScreenRect override_;
    int mousePointer_ = vbDefault;
    QImage mouseIcon_;
    bool overridden_ = false;
};

ScreenObject& Screen();

} // namespace forms
