/*
 * Brings one window's menu checks, toolbar buttons and status badges into line with settings held
 * in the shared session or shown by the first main window. Each menu check doubles as the record
 * of what this window last showed, so work is done only when it differs from the shared value, and
 * repeated calls change nothing more.
 */
#include "main/colours/system_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/loop_duties.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "platform/vb/error.h"

namespace tavrin {

namespace {

// A toolbar button by key: a check button pressed, or a plain button up.
void pressKey(forms::Toolbar& bar, const char* key, bool pressed)
{
    vb::resumeNext([&] {
        forms::ToolbarButton& b = bar.Buttons(QString::fromLatin1(key));
        b.setStyle(pressed ? forms::tbrCheck : forms::tbrDefault);
        b.setValue(pressed ? forms::tbrPressed : forms::tbrUnpressed);
    });
}

void pressXp(frmBrowse& f, int index, bool pressed)
{
    // An index with no button is passed over, so callers need not know which buttons are loaded.
    if (controls::ucButton* b = f.ucButton1.find(index)) {
        b->setChecked(pressed);
        b->setButtonStyle(pressed ? 1 : 0);
    }
}

// Releases an XP button only while it is pressed and the toolbars are flat.
void releaseXpWhenFlat(frmBrowse& f, int index)
{
    controls::ucButton* b = f.ucButton1.find(index);
    if (b && b->Checked() && f.mnutflat->Checked())
        pressXp(f, index, false);
}

void pressColourButtons(frmBrowse& f, bool pressed)
{
    for (forms::Toolbar* bar : {&*f.Toolbar1, &*f.Toolbar2, &*f.Toolbar3, &*f.Toolbar4})
        pressKey(*bar, "color", pressed);
    // Unlike releaseXpWhenFlat, this releases the button whether or not the toolbars are flat.
    pressXp(f, 27, pressed);
}

// A second window follows the random system colours of the first main window.
void followRandomColours(frmBrowse& f)
{
    // The first main window is the one being followed, so it must not be compared with itself.
    if (!is(f.window2, "x") || &f == &f.mainWindow())
        return;
    const bool first = f.mainWindow().mnurand->Checked();
    const bool own = f.mnurand->Checked();
    if (first && !own) {
        // With this check set, the next pass finds both windows equal and skips the work;
        // mnurand1(0) carries the opposite check.
        f.mnurand->setChecked(true);
        vb::resumeNext([&] { SetButtonsRandomColorFlag(f); });
        if (forms::Menu* m = f.mnurand1.find(0))
            m->setChecked(false);
        // Pressing depends on mnubprs, while the release below does not, so buttons pressed before
        // mnubprs was switched off still come up.
        if (f.mnubprs->Checked())
            pressColourButtons(f, true);
    } else if (!first && own) {
        f.mnurand->setChecked(false);
        vb::resumeNext([&] { SetButtonsRandomColorFlag(f); });
        if (forms::Menu* m = f.mnurand1.find(0))
            m->setChecked(true);
        pressColourButtons(f, false);
    }
}

} // namespace

void SyncMenuStates(frmBrowse& f)
{
    CoreState& core = f.session.core;
    // A setting another window changed: the menu check, its buttons and the badges follow.
    const bool stopAlways = is(core.StopPopupsAlways, "x");
    // With "x" stored and the check off, this branch runs once; on the next call the check is on
    // and neither branch is taken, so the badges are not arranged again.
    if (stopAlways && !f.mnus1->Checked()) {
        f.mnus1->setChecked(true);
        pressKey(*f.Toolbar1, "spop", true);
        pressKey(*f.Toolbar2, "spop", true);
        pressXp(f, 22, true);
        vb::resumeNext([&] { ArrangeStatusIndicators(f); });
    } else if (!stopAlways && f.mnus1->Checked()) {
        f.mnus1->setChecked(false);
        pressKey(*f.Toolbar1, "spop", false);
        pressKey(*f.Toolbar2, "spop", false);
        releaseXpWhenFlat(f, 22);
        vb::resumeNext([&] { ArrangeStatusIndicators(f); });
    }
    const bool saverOff = is(core.ScreenSaverDisabled, "x");
    if (saverOff && !f.mnuscrsav->Checked()) {
        f.mnuscrsav->setChecked(true);
        pressKey(*f.Toolbar10, "scrnsave", true);
        pressXp(f, 19, true);
        vb::resumeNext([&] { ArrangeStatusIndicators(f); });
    } else if (!saverOff && f.mnuscrsav->Checked()) {
        f.mnuscrsav->setChecked(false);
        pressKey(*f.Toolbar10, "scrnsave", false);
        releaseXpWhenFlat(f, 19);
        vb::resumeNext([&] { ArrangeStatusIndicators(f); });
    }
    // A one-shot request rather than a lasting state: "x" is replaced by "l" once handled, so the
    // buttons are not released again on every pass. The session is shared, so the first window to
    // get here uses the request up.
    if (is(core.HistoryFormMailbox, "x")) {
        pressKey(*f.Toolbar2, "history", false);
        pressKey(*f.Toolbar11, "history", false);
        controls::ucButton* b = f.ucButton1.find(14);
        // Button 14 decides for both: 42 is released only when 14 is pressed and the toolbars are
        // flat.
        if (b && b->Checked() && f.mnutflat->Checked()) {
            pressXp(f, 14, false);
            pressXp(f, 42, false);
        }
        core.HistoryFormMailbox = QStringLiteral("l");
    }
    followRandomColours(f);
}

} // namespace tavrin
