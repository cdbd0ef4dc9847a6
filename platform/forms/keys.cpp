#include "platform/forms/keys.h"

#include "platform/forms/constants.h"

namespace forms {

int vbKeyCodeOf(int k, Qt::KeyboardModifiers mods)
{
    if (mods & Qt::KeypadModifier) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9)
            return vbKeyNumpad0 + (k - Qt::Key_0);
        switch (k) {
        case Qt::Key_Asterisk:
            return vbKeyMultiply;
        case Qt::Key_Plus:
            return vbKeyAdd;
        case Qt::Key_Minus:
            return vbKeySubtract;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return vbKeyDecimal;
        case Qt::Key_Slash:
            return vbKeyDivide;
        default:
            break;
        }
    }
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return vbKeyA + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return vbKey0 + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return vbKeyTab;
    case Qt::Key_Clear:
        return vbKeyClear;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Shift:
        return vbKeyShift;
    case Qt::Key_Control:
        return vbKeyControl;
    case Qt::Key_Alt:
        return vbKeyMenu;
    case Qt::Key_Pause:
        return vbKeyPause;
    case Qt::Key_CapsLock:
        return vbKeyCapital;
    case Qt::Key_Escape:
        return vbKeyEscape;
    case Qt::Key_Space:
        return vbKeySpace;
    case Qt::Key_PageUp:
        return vbKeyPageUp;
    case Qt::Key_PageDown:
        return vbKeyPageDown;
    case Qt::Key_End:
        return vbKeyEnd;
    case Qt::Key_Home:
        return vbKeyHome;
    case Qt::Key_Left:
        return vbKeyLeft;
    case Qt::Key_Up:
        return vbKeyUp;
    case Qt::Key_Right:
        return vbKeyRight;
    case Qt::Key_Down:
        return vbKeyDown;
    case Qt::Key_Select:
        return vbKeySelect;
    case Qt::Key_Print:
        return vbKeySnapshot;
    case Qt::Key_Execute:
        return vbKeyExecute;
    case Qt::Key_Insert:
        return vbKeyInsert;
    case Qt::Key_Delete:
        return vbKeyDelete;
    case Qt::Key_Help:
        return vbKeyHelp;
    case Qt::Key_NumLock:
        return vbKeyNumlock;
    case Qt::Key_ScrollLock:
        return vbKeyScrollLock;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        return 0;
    }
}

int qtKeyOf(int c)
{
    if (c >= vbKeyA && c <= vbKeyZ)
        return Qt::Key_A + (c - vbKeyA);
    if (c >= vbKey0 && c <= vbKey9)
        return Qt::Key_0 + (c - vbKey0);
    if (c >= vbKeyF1 && c <= vbKeyF1 + 23)
        return Qt::Key_F1 + (c - vbKeyF1);
    if (c >= vbKeyNumpad0 && c <= vbKeyNumpad9)
        return Qt::Key_0 + (c - vbKeyNumpad0);
    for (int k : {Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Shift, Qt::Key_Control,
                  Qt::Key_Alt, Qt::Key_Pause, Qt::Key_Escape, Qt::Key_Space, Qt::Key_PageUp,
                  Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Left, Qt::Key_Up,
                  Qt::Key_Right, Qt::Key_Down, Qt::Key_Insert, Qt::Key_Delete}) {
        if (vbKeyCodeOf(k, Qt::NoModifier) == c)
            return k;
    }
    return Qt::Key_unknown;
}

int shiftMaskOf(Qt::KeyboardModifiers mods)
{
    int m = 0;
    if (mods & Qt::ShiftModifier)
        m |= vbShiftMask;
    if (mods & Qt::ControlModifier)
        m |= vbCtrlMask;
    if (mods & Qt::AltModifier)
        m |= vbAltMask;
    return m;
}

int buttonMaskOf(Qt::MouseButtons buttons)
{
    int b = 0;
    if (buttons & Qt::LeftButton)
        b |= vbLeftButton;
    if (buttons & Qt::RightButton)
        b |= vbRightButton;
    if (buttons & Qt::MiddleButton)
        b |= vbMiddleButton;
    return b;
}

} // namespace forms
