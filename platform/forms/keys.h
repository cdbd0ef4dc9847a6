#pragma once

#include <Qt>

class QKeyEvent;

namespace forms {

// The KeyCode of KeyDown/KeyUp for a Qt key (0 when it has none).
int vbKeyCodeOf(int qtKey, Qt::KeyboardModifiers mods);
// The Qt key for a KeyCode (Qt::Key_unknown when it has none); used to make test keys.
int qtKeyOf(int vbKeyCode);
// The shift mask (1 Shift, 2 Ctrl, 4 Alt) of Qt modifiers.
int shiftMaskOf(Qt::KeyboardModifiers mods);
// The mouse Button value (1 left, 2 right, 4 middle) of Qt buttons.
int buttonMaskOf(Qt::MouseButtons buttons);

} // namespace forms
