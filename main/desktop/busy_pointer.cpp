/*
 * Sets the hourglass on construction and puts the pointer back on destruction, so an early return
 * or an exception restores it too. A non-null main_ selects the main-window path; otherwise
 * window_ and session_ are both set and used.
 */
#include "main/desktop/busy_pointer.h"

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/desktop/options.h"
#include "platform/forms/screen.h"
#include "platform/vb/error.h"

namespace tavrin {

BusyPointer::BusyPointer(frmBrowse& main) : main_(&main)
{
    SetBusyPointer(main);
}

BusyPointer::BusyPointer(forms::Form& window, TavrinSession& s) : window_(&window), session_(&s)
{
    forms::Screen().setMousePointer(forms::vbHourglass);
    window_->setMousePointer(forms::vbHourglass);
}

BusyPointer::~BusyPointer()
{
    if (main_) {
        // An error leaving a destructor would end the program, so the restoring runs inside
        // resumeNext.
        vb::resumeNext([&] { RestoreMousePointer(*main_); });
        return;
    }
    // Stays false without a main window or when reading the check fails, which selects the default
    // pointer.
    bool alternate = false;
    if (session_->hasMainWindow())
        vb::resumeNext([&] { alternate = session_->mainWindow().mnufarw->Checked(); });
    vb::resumeNext([&] {
        if (alternate) {
            window_->setMouseIcon(forms::Screen().MouseIcon());
            window_->setMousePointer(forms::vbCustom);
            forms::Screen().setMousePointer(forms::vbCustom);
        } else {
            window_->setMousePointer(forms::vbDefault);
            forms::Screen().setMousePointer(forms::vbDefault);
        }
    });
}

} // namespace tavrin
