#pragma once

#include <QImage>

#include "platform/forms/constants.h"

namespace forms {

class Control;
class Form;

// The Screen object.
class ScreenObject {
public:
    // The primary screen in twips.
    double Width() const;
    double Height() const;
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

private:
    int mousePointer_ = vbDefault;
    QImage mouseIcon_;
    bool overridden_ = false;
};

ScreenObject& Screen();

} // namespace forms
