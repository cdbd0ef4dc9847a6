// Hover and mouse-up handling of the classic toolbars, and the wiring of their events.

#include "main/toolbars/toolbar_mouse.h"

#include "main/core/frm_browse.h"
#include "main/core/window_idioms.h"
#include "main/toolbars/dropdown_lists.h"
#include "main/toolbars/picture_panel.h"
#include "main/toolbars/square_panel.h"
#include "main/toolbars/toolbar_commands.h"
#include "main/toolbars/toolbar_state.h"
#include "main/toolbars/xp_dispatch.h"
#include "platform/forms/constants.h"
#include "platform/forms/screen.h"

namespace tavrin {

namespace {

// Responds to the pointer on the classic toolbars and sends their clicks to the command runners.
// WireToolbarEvents makes the connections; its handlers hold the form by reference, so the form
// must outlive them. Moves go to hover methods that tidy highlights and panels and show the
// current page's title and address. Mouse-up handlers leave the modifier key in shft on the form,
// and some open the full menu on a plain right click.
constexpr int Hourglass = 11, CustomPointer = 99;

// Needs the mnufarw item ticked and leaves the hourglass alone, so a wait in progress still shows.
void alternatePointer(frmBrowse& f)
{
    if (f.mnufarw->Checked() && f.MousePointer() != Hourglass) {
        step([&] { forms::Screen().setMousePointer(CustomPointer); });
        step([&] { f.Label6->setMousePointer(CustomPointer); });
    }
}

void statusText(frmBrowse& f, const QString& title, const QString& address)
{
    const QString text = QStringLiteral("Location: ") + title + QStringLiteral("  --  ") + address;
    // Only a change is written, so a pointer resting on a bar repaints nothing.
    if (f.Label2->Caption() != text)
        f.Label2->setCaption(text);
    if (f.Label2->ToolTipText() != text)
        f.Label2->setToolTipText(text);
}

// Tab 1 has a browser control of its own; every other tab is looked up by number in WebBrowser9.
void currentTabStatus(frmBrowse& f)
{
    step([&] {
        if (f.websw == 1)
            statusText(f, f.GetBrowserTitle(1), f.WebBrowser1->LocationURL());
        else
            statusText(f, f.GetTabTitle(f.websw), f.WebBrowser9(f.websw).LocationURL());
    });
}

void closeSlidingFavorites(frmBrowse& f)
{
    if (!is(f.favsw1, "x"))
        return;
    // Cleared first, so that further moves over a bar return at once instead of hiding everything
    // again.
    f.favsw1.clear();
    step([&] { f.TreeView1(0).setVisible(false); });
    // The browser is moved beyond the right edge of the screen, not hidden like the controls
    // below.
    step([&] { f.WebBrowser2->setLeft(forms::Screen().Width() + 5000); });
    std::initializer_list<forms::Control*> hide = {
        &f.Combo2(0),    &f.ProgressBar1(3), &*f.Toolbar5,   &*f.Toolbar6,
        &*f.Toolbar7,    &f.Picture6(8),     &f.Picture6(9), &f.Frame1(1),
        &f.TabStrip1(1), &f.McToolBar1(1),   &f.TreeView1(1)};
    for (forms::Control* c : hide)
        step([&] { c->setVisible(false); });
}

void rightBarHover(frmBrowse& f)
{
    alternatePointer(f);
    // The pointer has already been changed by now; a busy tab holds back the status text alone.
    if (f.tabbusy(f.websw))
        return;
    currentTabStatus(f);
}

// Right bar: Alt alone "xx", Shift or Ctrl alone "x"; no menu.
void rightBarModifiers(frmBrowse& f, int shift)
{
    f.shft.clear();
    // The whole value is compared, not single bits: Shift with Ctrl is 1 + 2 = 3, matches nothing
    // and leaves shft empty.
    if (shift == forms::vbAltMask)
        f.shft = QStringLiteral("xx");
    else if (shift == forms::vbShiftMask || shift == forms::vbCtrlMask)
        f.shft = QStringLiteral("x");
}

// Find and style bars take the modifier on every move as well.
void earlyModifiers(frmBrowse& f, int shift)
{
    f.shft.clear();
    // Alt gives "x" here, not "xx". The mouse-up handler of the same bars sets "xx" when the
    // button is released.
    if (shift == forms::vbShiftMask || shift == forms::vbCtrlMask || shift == forms::vbAltMask)
        f.shft = QStringLiteral("x");
}

// The popup window's bar and the favorites slider: the location bar tells the page of the
// favorites-area browser when that one is shown, and tells it while a page loads as well.
void popupBarHover(frmBrowse& f)
{
    alternatePointer(f);
    if (is(f.colorh, "x"))
        step([&] { ClearButtonHighlights(f); });
    // The image button is restored once; with the flag cleared, later moves skip it.
    if (!f.imgsw.isEmpty()) {
        step([&] { RestoreImageButton(f); });
        f.imgsw.clear();
    }
    if (is(f.srchsw, "b") && (is(f.favsw, "x") || is(f.favsw1, "x")))
        step([&] { statusText(f, f.GetBrowserTitle(0), f.WebBrowser2->LocationURL()); });
    else
        currentTabStatus(f);
}

} // namespace

void TrackToolbarHover(frmBrowse& f)
{
    if (is(f.colorh, "x"))
        step([&] { ClearButtonHighlights(f); });
    for (int i = 0; i <= 3; ++i)
        if (forms::Line* l = f.Line2.find(i))
            if (l->Visible())
                step([&] { l->setVisible(false); });
    closeSlidingFavorites(f);
    alternatePointer(f);
    // Item 2 pins Toolbar3 and Toolbar4. Without its tick, moving over another bar is enough to
    // hide them.
    const bool pinned = checked(f.mnutbars, 2);
    if (f.Toolbar3->Visible() && !pinned)
        step([&] { f.Toolbar3->setVisible(false); });
    if (f.Toolbar4->Visible() && !pinned)
        step([&] { f.Toolbar4->setVisible(false); });
    // While the page loads the location bar keeps what the loading shows.
    if (f.tabbusy(f.websw))
        return;
    currentTabStatus(f);
}

// The user bar takes a short path: it ends no edit, moves no focus, and leaves shft as it was when
// no modifier matches. On the other bars shft is emptied first. On both paths the menu opens only
// for a right click without one of the three modifiers alone.
void TakeToolbarModifiers(frmBrowse& f, int button, int shift, bool userBar)
{
    if (userBar) {
        if (shift == forms::vbAltMask) {
            f.shft = QStringLiteral("xx");
        } else if (shift == forms::vbShiftMask || shift == forms::vbCtrlMask) {
            f.shft = QStringLiteral("x");
        } else if (button == forms::vbRightButton) {
            step([&] { f.PlayClickSound(); });
            PopupFullMenu(f);
        }
        return;
    }
    // Both edits end before the focus goes to the browser, so neither box is still being edited
    // when it loses the focus.
    step([&] { f.EndAddressBoxEdit(); });
    step([&] { f.EndCombo2Edit(0); });
    step([&] { f.FocusCurrentBrowser(); });
    f.shft.clear();
    if (shift == forms::vbShiftMask || shift == forms::vbCtrlMask) {
        f.shft = QStringLiteral("x");
    } else if (shift == forms::vbAltMask) {
        f.shft = QStringLiteral("xx");
    } else if (button == forms::vbRightButton) {
        step([&] { f.PlayClickSound(); });
        PopupFullMenu(f);
    }
}

void WireToolbarEvents(frmBrowse& f)
{
    auto key = [](forms::ToolbarButton& b) { return b.Key(); };
    f.Toolbar2->ButtonClick.connect(
        [&f, key](forms::ToolbarButton& b) { RunNavigationBarCommand(f, key(b)); });
    f.Toolbar11->ButtonClick.connect(
        [&f, key](forms::ToolbarButton& b) { RunNavigationBarCommand(f, key(b)); });
    f.Toolbar3->ButtonClick.connect(
        [&f, key](forms::ToolbarButton& b) { RunRightBarCommand(f, key(b)); });
    f.Toolbar4->ButtonClick.connect(
        [&f, key](forms::ToolbarButton& b) { RunRightBarCommand(f, key(b)); });
    f.Toolbar1->ButtonClick.connect(
        [&f, key](forms::ToolbarButton& b) { RunUserBarCommand(f, key(b)); });
    f.Toolbar1->ButtonMenuClick.connect(
        [&f](forms::ButtonMenu& m) { RunUserBarMenuItem(f, m.Index()); });
    f.Toolbar9->ButtonClick.connect(
        [&f, key](forms::ToolbarButton& b) { RunFindBarCommand(f, key(b)); });
    f.Toolbar10->ButtonClick.connect(
        [&f, key](forms::ToolbarButton& b) { RunStyleBarCommand(f, key(b)); });
    // Keeps the number of the button whose arrow was pressed.
    f.Toolbar2->ButtonDropDown.connect([&f](forms::ToolbarButton& b) { f.menubutton = b.Index(); });

    for (forms::Toolbar* t : {&*f.Toolbar2, &*f.Toolbar11, &*f.Toolbar1})
        t->MouseMove.connect([&f](int, int, double, double) { TrackToolbarHover(f); });
    for (int i = 0; i <= 1; ++i) {
        f.Toolbar8(i).MouseMove.connect([&f](int, int, double, double) {
            // Set for the length of this one hover call and cleared right after it, so code
            // reached from there can tell these two bars from the others.
            toolbarState(f).movesw = QStringLiteral("8");
            TrackToolbarHover(f);
            toolbarState(f).movesw.clear();
        });
        f.Toolbar8(i).MouseUp.connect([&f](int button, int shift, double, double) {
            // Alt alone skips TakeToolbarModifiers altogether, so an edit in progress and the
            // focus stay as they are.
            if (shift == forms::vbAltMask)
                f.shft = QStringLiteral("r");
            else
                TakeToolbarModifiers(f, button, shift);
        });
    }
    for (forms::Toolbar* t : {&*f.Toolbar3, &*f.Toolbar4}) {
        t->MouseMove.connect([&f](int, int, double, double) { rightBarHover(f); });
        t->MouseUp.connect([&f](int, int shift, double, double) { rightBarModifiers(f, shift); });
    }
    // These two bars do not take part in TrackToolbarHover; a move over them sets the modifier and
    // nothing else.
    for (forms::Toolbar* t : {&*f.Toolbar9, &*f.Toolbar10})
        t->MouseMove.connect([&f](int, int shift, double, double) { earlyModifiers(f, shift); });
    for (forms::Toolbar* t : {&*f.Toolbar5, &*f.Toolbar7})
        t->MouseMove.connect([&f](int, int, double, double) { popupBarHover(f); });
    f.Toolbar6->MouseMove.connect([&f](int, int, double, double) { alternatePointer(f); });
    for (forms::Toolbar* t : {&*f.Toolbar2, &*f.Toolbar9, &*f.Toolbar10, &*f.Toolbar11})
        t->MouseUp.connect([&f](int button, int shift, double, double) {
            TakeToolbarModifiers(f, button, shift);
        });
    // Connected apart from the bars above because the last argument selects the user bar's path.
    f.Toolbar1->MouseUp.connect([&f](int button, int shift, double, double) {
        TakeToolbarModifiers(f, button, shift, true);
    });
    // The XP buttons, picture buttons and panes, and the list their arrows open.
    WireXPButtonEvents(f);
    WireDropDownListEvents(f);
}

} // namespace tavrin
