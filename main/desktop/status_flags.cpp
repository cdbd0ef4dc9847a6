/*
 * Turns clicks on the status-flag boxes into clicks on menu items, and badge numbers into box
 * indexes. WireDesktopEvents connects the boxes and the Timer2 ticks to their handlers and wires
 * the desktop menus. A box click first puts the boxes back to their resting values, with byit as
 * the guard, then raises the matching menu command and gives the window the focus.
 */
#include "main/desktop/status_flags.h"

#include "main/core/desktop_settings.h"
#include "main/core/frm_browse.h"
#include "main/desktop/desktop_menus.h"
#include "main/desktop/desktop_window_vars.h"
#include "platform/vb/error.h"

namespace tavrin {

int StatusFlagOfBadge(int button)
{
    // The numbers follow no fixed offset, so each pair is spelled out; box 9 has no badge.
    switch (button) {
    case 113:
        return 8;
    case 114:
        return 11;
    case 115:
        return 0;
    case 116:
        return 1;
    case 117:
        return 7;
    case 118:
        return 6;
    case 119:
        return 10;
    case 120:
        return 2;
    case 121:
        return 3;
    case 122:
        return 4;
    case 123:
        return 5;
    default:
        return -1;
    }
}

void ClickStatusFlag(frmBrowse& f, int index)
{
    if (desktopVars(f).byit == QLatin1String("x"))
        return;
    // Setting a box's value raises its Click again: byit lets those pass through.
    desktopVars(f).byit = QStringLiteral("x");
    for (int i : {0, 1, 2, 3, 4, 5, 6, 11, 7, 8, 10})
        if (forms::CheckBox* c = f.Check1.find(i))
            c->setValue(1);
    if (forms::CheckBox* meter = f.Check1.find(9))
        meter->setValue(0);
    // Cleared before the menu command is raised, so the guard covers only the clicks that setValue
    // raises above.
    desktopVars(f).byit.clear();
    // A box is only shown while its function is on, so its menu command switches it off.
    vb::resumeNext([&f, index] {
        // Boxes 6 and 11 share one command; 4, 5, 7 and 9 have none, so their click only resets
        // the boxes and moves the focus.
        switch (index) {
        case 0:
            f.mnus1->Click.raise();
            break;
        case 1:
            f.mnuautoref->Click.raise();
            break;
        case 2:
            f.mnuauto->Click.raise();
            break;
        case 3:
            f.mnuaswitch->Click.raise();
            break;
        case 6:
        case 11:
            if (forms::Menu* m = f.mnus2.find(0))
                m->Click.raise();
            break;
        case 8:
            f.mnuscrsav->Click.raise();
            break;
        case 10:
            f.mnusthist->Click.raise();
            break;
        default:
            break;
        }
    });
    vb::resumeNext([&f] { f.SetFocus(); });
}

void MoveOverStatusFlag(frmBrowse& f, int index)
{
    // A value already in meterdetail is kept, so a run of mouse moves does not overwrite it.
    if (index == 9 && f.meterdetail.isEmpty())
        f.meterdetail = QStringLiteral("x");
}

void WireDesktopEvents(frmBrowse& f)
{
    f.Check1.Click.connect([&f](int index) { ClickStatusFlag(f, index); });
    f.Check1.MouseMove.connect(
        [&f](int index, int, int, double, double) { MoveOverStatusFlag(f, index); });
    // The badges ucButton1(113..123) are XP buttons: the XP buttons' dispatch runs them.
    f.Timer2.Tick.connect([&f](int index) { UpdateClockOrPictures(f, index); });
    WireDesktopMenus(f);
}

} // namespace tavrin
