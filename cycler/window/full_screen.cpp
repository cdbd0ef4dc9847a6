// Full screen (no caption bar, menus, toolbar or status row; the page on the whole screen) and
// the window's keys: F11 switches full screen; while cycling runs PageDown, PageUp and Pause step
// and pause, and no key reaches the control with the focus.
//
// Full screen is a window without a frame laid over the whole screen. A maximised window would
// keep the window manager's caption bar, and where no window manager runs nothing maximises a
// window that is already on screen; a window without a frame is placed where it is asked to be,
// with and without one.
#include "cycler/window/frm_quorrel1.h"
#include "platform/forms/constants.h"
#include "platform/forms/screen.h"
#include "platform/win/window_calls.h"

namespace quorrel {

void frmQuorrel1::ToggleCyclerFullScreen()
{
    win::LockWindowUpdate(hWnd());
    forms::ToolbarButton& button = Toolbar1->Buttons(QStringLiteral("fullscreen"));
    const bool leave = !st.fullscr.isEmpty();
    if (leave) {
        st.fullscr.clear();
        mclsStyle.setClient(hostWidget());
        mclsStyle.setTitlebar(true);
        // Back at its place and size before the frame comes back: the window manager frames
        // the window as it is then.
        Move(savedBounds_.left, savedBounds_.top, savedBounds_.width, savedBounds_.height);
        setBorderStyle(forms::vbSizable);
        setCaption(st.capt + st.capt1);
    } else {
        st.fullscr = QStringLiteral("x");
        setCaption(QString());
        mclsStyle.setClient(hostWidget());
        mclsStyle.setTitlebar(false);
    }
    for (forms::Menu* m : {&*mnust, &*mnus, &*mnuoptions, &*mnuab})
        m->setVisible(leave);
    Toolbar1->setVisible(leave);
    Label1->setVisible(leave);
    Label2->setVisible(leave);
    Image1->setVisible(leave);
    ProgressBar1->setVisible(leave);
    if (leave) {
        setWindowState(savedWindowState);

        button.setStyle(forms::tbrDefault);
        button.setValue(forms::tbrUnpressed);
    } else {
        savedWindowState = WindowState();
        setWindowState(forms::vbNormal);
        savedBounds_ = {Left(), Top(), Width(), Height()};
        setBorderStyle(forms::vbBSNone);
        Move(0, 0, forms::Screen().Width(), forms::Screen().Height());
        button.setStyle(forms::tbrCheck);
        button.setValue(forms::tbrPressed);
    }
    // The layout follows the new state whether or not the window's size changed.
    LayoutCyclerWindow();
    Refresh();
    win::LockWindowUpdate(0);
}

void frmQuorrel1::Form_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode == forms::vbKeyF11 && Shift == 0) {
        KeyCode = 0;
        ToggleCyclerFullScreen();
    }
    if (engine.running()) {
        if (KeyCode == forms::vbKeyPageDown)
            engine.NextEntry();
        else if (KeyCode == forms::vbKeyPageUp)
            engine.PreviousEntry();
        else if (KeyCode == forms::vbKeyPause)
            engine.TogglePause();
        KeyCode = 0;
    }
}

} // namespace quorrel
