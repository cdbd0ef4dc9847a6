// The bars of the Toolbars menu shown and hidden, spacer bands, and the flat and border styles.

#include "main/toolbars/bar_visibility.h"

#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/dialogs/dialogs.h"

namespace tavrin {

namespace {

// The bar commands' lock, let go with a repaint of the window.
constexpr RedrawLock::Options kBarLockRepainting{.order = RedrawLock::Order::ClearRefreshThaw};

// The callers use the result without a null test, so a name passed in must be one of the eight
// compared here. A further toolbar needs its own branch before its name can be used.
forms::Toolbar* toolbarNamed(frmBrowse& f, const char* bar)
{
    const QString name = QString::fromLatin1(bar);
    if (name == QLatin1String("Toolbar1"))
        return &*f.Toolbar1;
    if (name == QLatin1String("Toolbar2"))
        return &*f.Toolbar2;
    if (name == QLatin1String("Toolbar3"))
        return &*f.Toolbar3;
    if (name == QLatin1String("Toolbar4"))
        return &*f.Toolbar4;
    if (name == QLatin1String("Toolbar7"))
        return &*f.Toolbar7;
    if (name == QLatin1String("Toolbar9"))
        return &*f.Toolbar9;
    if (name == QLatin1String("Toolbar10"))
        return &*f.Toolbar10;
    if (name == QLatin1String("Toolbar11"))
        return &*f.Toolbar11;
    return nullptr;
}

void titleBar(frmBrowse& f, bool on)
{
    if (on) {
        f.toffsw.clear();
        step([&] { ShowTitleBar(f); });
        return;
    }
    // Turning the title bar off stops the page only in a popup-browser window, whose Stop
    // button turns the resizable frame on there; a main window has nothing to stop.
    if (!f.resbl && is(f.offsw, "x")) {
        f.shft = QStringLiteral("x");
        step([&] { f.PopupToolbarCommand(QStringLiteral("stop"), 0); });
    }
    f.toffsw = QStringLiteral("x");
    // The caption is saved in capt before it is emptied, as its text would otherwise be lost when
    // the title bar goes.
    f.capt = f.Caption();
    f.setCaption(QString());
    step([&] { f.setBorderStyle(forms::vbBSNone); });
}

// In butsw mode "t" the menu has a band of its own to show or hide along with Picture5. In the
// other mode Picture5 alone carries it and is placed directly on the form.
void menuBar(frmBrowse& f, bool on)
{
    const bool toolbarMode = is(f.butsw, "t");
    if (on) {
        if (toolbarMode) {
            step([&] { BandByIndex(f, f.menubar)->setVisible(true); });
        } else {
            step([&] { f.Picture5->setContainer(f); });
            step([&] { f.Picture5->setVisible(true); });
        }
        if (f.mnuhide->Checked() && toolbarMode && is(f.fullscr, "x") && f.fulltool.isEmpty()) {
            step([&] { f.Picture6(4).setVisible(false); });
            step([&] {
                // Toolbar2 is hidden while it moves to the top, so the move itself isn't seen.
                f.Toolbar2->setVisible(false);
                f.Toolbar2->setTop(0);
                f.Toolbar2->setVisible(true);
            });
        }
        // An Align of 1 docks the pane at the top of the form. A pane that is already docked keeps
        // its container and isn't docked a second time.
        step([&] {
            if (f.Picture5->Align() != 1) {
                f.Picture5->setContainer(f);
                f.Picture5->setAlign(1);
            }
        });
        step([&] { f.Picture5->setVisible(true); });
    } else {
        step([&] { f.Picture5->setVisible(false); });
        if (toolbarMode)
            step([&] { BandByIndex(f, f.menubar)->setVisible(false); });
    }
}

void rightBar(frmBrowse& f, bool on)
{
    if (on) {
        if (f.mnubprs->Checked())
            PressToolbarButton(f, "Toolbar10", QStringLiteral("toolrgt"), true);
        // Keeps the content width from running under the right bar. With the bar's left edge at
        // 9000 and newwidth at 10000, the width becomes 8875 when mnuthin is checked and 8800 when
        // it isn't. A width that already ends at or before the edge stays.
        const double edge = f.Toolbar4->Left();
        if (f.newwidth > edge)
            f.newwidth = edge - (f.mnuthin->Checked() ? 125 : 200);
        step([&] { f.Toolbar4->setVisible(true); });
        // Each ZOrder(0) brings its control to the very front, so the order counts: the toolbar
        // comes first, then the check box and progress bars that have to lie over it.
        step([&] { f.Toolbar4->ZOrder(0); });
        step([&] { f.Check1(9).ZOrder(0); });
        step([&] { f.ProgressBar1(4).ZOrder(0); });
        step([&] { f.ProgressBar1(5).ZOrder(0); });
    } else {
        // Released whether or not mnubprs is checked, so the button can't stay down after the bar
        // has gone.
        PressToolbarButton(f, "Toolbar10", QStringLiteral("toolrgt"), false);
        step([&] { f.Toolbar4->setVisible(false); });
    }
}

// tabsw is set or cleared before the layout and the button update, and the pressed state below is
// read from it. With relayout false the caller does without the layout, but the buttons and the
// current tab are still brought up to date.
void webTabs(frmBrowse& f, bool on, bool relayout)
{
    if (on) {
        f.tabsw = QStringLiteral("x");
        step([&] { f.TabStrip1(0).setVisible(true); });
        if (!checked(f.mnubackr, 4))
            step([&] { f.McToolBar1(0).setVisible(true); });
    } else {
        f.tabsw.clear();
        step([&] { f.TabStrip1(0).setVisible(false); });
        step([&] { f.McToolBar1(0).setVisible(false); });
    }
    // mnutabs is a second menu item for the same setting, so it is set from the argument and not
    // flipped by itself.
    f.mnutabs->setChecked(on);
    if (relayout)
        step([&] { LayoutMainWindow(f); });
    const bool pressed = f.mnubprs->Checked() && is(f.tabsw, "x");
    // The same button stands on both toolbars. Each gets its own step, and the check style goes on
    // before the value because it is what lets a button stay down.
    for (const char* bar : {"Toolbar2", "Toolbar9"})
        step([&] {
            forms::ToolbarButton& b = toolbarNamed(f, bar)->Buttons(QStringLiteral("webtb"));
            b.setStyle(pressed ? forms::tbrCheck : forms::tbrDefault);
            b.setValue(pressed ? forms::tbrPressed : forms::tbrUnpressed);
        });
    step([&] { SyncXPButtonStates(f); });
    step([&] { f.ShowCurrentWebTab(); });
}

// Items 4 to 10 and 12: the band and its pane.
void bandBar(frmBrowse& f, int item, bool on)
{
    int index = 0;
    forms::PictureBox* pane = nullptr;
    switch (item) {
    case 4:
        index = f.backbar;
        pane = &f.Picture6(4);
        break;
    case 5:
        index = f.fullbar;
        pane = &f.Picture6(1);
        break;
    case 6:
        index = f.findbar;
        pane = &f.Picture6(0);
        break;
    case 7:
        index = f.userbar;
        pane = &f.Picture6(3);
        break;
    case 8:
        index = f.ToolBar;
        pane = &f.Picture6(2);
        break;
    case 9:
        index = f.addrbar;
        pane = &f.Picture3(0);
        break;
    case 10:
        index = f.srchbar;
        pane = &f.Picture3(1);
        break;
    case 12:
        index = f.linkbar;
        pane = &f.Picture6(15);
        break;
    // Any other item leaves before the steps below, so they run only with a pane that has been
    // chosen.
    default:
        return;
    }
    step([&] { BandByIndex(f, index)->setVisible(on); });
    step([&] { pane->setVisible(on); });
}

// With the bars combined, the search band and its pane are hidden and item 10 is unchecked, while
// buttons 71, 85 and 87 move into the address pane. Turning it off reverses all of this. ToggleBar
// refuses item 10 while item 13 is checked, which keeps the two items from contradicting each
// other.
void combineBars(frmBrowse& f, bool on)
{
    step([&] { BandByIndex(f, f.srchbar)->setVisible(!on); });
    step([&] { f.Picture3(1).setVisible(!on); });
    setChecked(f.mnutbars, 10, !on);
    forms::PictureBox& pane = on ? f.Picture3(0) : f.Picture3(1);
    for (int i : {71, 85, 87})
        step([&] {
            if (controls::ucButton* b = f.ucButton1.find(i))
                b->setContainer(pane);
        });
}

// The hidden flag is part of the session's layout state, so it is written before the layout is
// asked for.
void statusBar(frmBrowse& f, bool on)
{
    layout::LayoutState& ls = f.session.layout;
    if (on) {
        ls.StatusBarHidden.clear();
        if (!is(f.fullscr, "x"))
            step([&] { f.Label2->setVisible(false); });
    } else {
        ls.StatusBarHidden = QStringLiteral("x");
        step([&] { f.Label2->setVisible(false); });
    }
    step([&] { LayoutMainWindow(f); });
}

// The position in this list ties three things together: key k belongs to the index that
// spacerIndex returns for k and to the pane Picture3(2 + k). For k = 2 these are "bln3", bln3bar
// and Picture3(4). A change of order here must be made in spacerIndex too.
const char* const SpacerKeys[6] = {"blnk", "bln2", "bln3", "bln4", "bln5", "bln6"};

// Returns the address of the stored index, so callers can write it as well as read it. k must lie
// between 0 and 5.
int* spacerIndex(frmBrowse& f, int k)
{
    int* const all[] = {&toolbarState(f).blnkbar, &toolbarState(f).bln2bar,
                        &toolbarState(f).bln3bar, &toolbarState(f).bln4bar,
                        &toolbarState(f).bln5bar, &toolbarState(f).bln6bar};
    return all[k];
}

void spacerBands(frmBrowse& f)
{
    const QString prompt =
        QStringLiteral("Enter Number of Spacer Bars Desired (0 to 6).\r\n\r\n"
                       "A Spacer Bar may help organize your toolbars. You can use them to control "
                       "the length of your address/search bar, or putting them all the way left "
                       "will allow other bars to be positioned to the right. After entering the "
                       "number of spacer bars, you may have to re-arrange your toolbars.");
    const QString answer = dialogs::InputBox(prompt, QStringLiteral("Tavrin"),
                                             QString::number(toolbarState(f).blnkcnt));
    // Exactly one character from 0 to 6 is accepted. An empty answer, "10" or " 3" leaves the
    // bands as they are, and so does the present number, which returns before the redraw lock is
    // taken.
    if (answer.size() != 1 || answer[0] < QLatin1Char('0') || answer[0] > QLatin1Char('6'))
        return;
    const int N = answer.toInt();
    if (N == toolbarState(f).blnkcnt)
        return;
    RedrawLock lock(f, "sp",
                    {.take = RedrawLock::Take::Seize, .release = RedrawLock::Release::Whatever});
    // Adding and removing bands shifts the others, so the old spacer indexes are dropped before
    // the work begins. 0 stands for no spacer.
    for (int k = 0; k < 6; ++k)
        *spacerIndex(f, k) = 0;
    forms::CoolBar& cool = *f.CoolBar1;
    // Removes by key from the last spacer down to N. Going from 5 spacers to 2, k = 5 finds
    // nothing, k = 4, 3 and 2 are removed, and "blnk" and "bln2" remain. The index is looked up
    // afresh each time because a removal moves the bands behind it.
    for (int k = 5; k >= N; --k) {
        step([&] {
            if (forms::Band* b = cool.Bands().find(QString::fromLatin1(SpacerKeys[k])))
                cool.Bands().Remove(b->Index());
        });
        // The pane goes back to the form, since the band that may have held it is gone.
        step([&] { f.Picture3(2 + k).setContainer(f); });
    }
    for (int k = 0; k < N; ++k) {
        step([&] {
            const QString key = QString::fromLatin1(SpacerKeys[k]);
            if (cool.Bands().find(key))
                return; // a spacer that stands already stays as it is
            // A new spacer goes in at 11 + k, but no further than one past the last band. With 8
            // bands the first spacer lands at 9, with 12 bands at 11.
            const int at = std::min(11 + k, cool.Bands().Count() + 1);
            const int index = cool.Bands().Add(at, key).Index();
            if (index > 0)
                *spacerIndex(f, k) = index;
        });
        // A spacer needs a pane only when a gradient has to be painted on it. The pane is moved
        // into the band bar before the band takes it as its child.
        if (anyGradient(f))
            step([&] {
                forms::PictureBox& pane = f.Picture3(2 + k);
                pane.setContainer(cool);
                cool.Bands(QString::fromLatin1(SpacerKeys[k])).setChild(&pane);
            });
    }
    step([&] { cool.Refresh(); });
    toolbarState(f).blnkcnt = N;
    // Each insertion may have shifted bands whose indexes were stored earlier, so all are read
    // again before the loop below uses them.
    ReadBandIndexes(f);
    for (int k = 0; k < N; ++k)
        step([&] { BandByIndex(f, *spacerIndex(f, k))->setMinHeight(325); });
    for (int i = 2; i <= 7; ++i)
        step([&] { f.Picture3(i).setVisible(false); });
    ReadBandIndexes(f);
    // The layout runs with coolsw set, the same mark a band drag leaves. It is cleared straight
    // after, or the next mouse move over the band bar would be taken for a drag.
    f.coolsw = QStringLiteral("x");
    step([&] { LayoutMainWindow(f); });
    f.coolsw.clear();
}

} // namespace

// The XP buttons are brought into line in a step of their own after the classic button is set. A
// released button returns to the default style as well as to the unpressed value.
void PressToolbarButton(frmBrowse& f, const char* bar, const QString& key, bool pressed)
{
    step([&] {
        forms::ToolbarButton& b = toolbarNamed(f, bar)->Buttons(key);
        b.setStyle(pressed ? forms::tbrCheck : forms::tbrDefault);
        b.setValue(pressed ? forms::tbrPressed : forms::tbrUnpressed);
    });
    step([&] { SyncXPButtonStates(f); });
}

void ToggleBar(frmBrowse& f, int index)
{
    // The spacer item has no check mark to flip. It asks for a number and takes its own redraw
    // lock, so it leaves before the lock below.
    if (index == 11) {
        spacerBands(f);
        return;
    }
    // The search bar stands combined in the address bar: the item does nothing then.
    if (index == 10 && checked(f.mnutbars, 13))
        return;
    forms::Menu* item = f.mnutbars.find(index);
    if (!item)
        return;
    // The bars of the tab row and above repaint the window on release.
    RedrawLock lock(f, "tbrs", index >= 4 ? RedrawLock::Options{} : kBarLockRepainting);
    // With "byp" set, the layouts requested in this method are left out. statusBar doesn't see the
    // mode and still runs its own.
    const bool byp = is(toolbarState(f).ReentryMode, "byp");
    const bool popup = is(f.offsw, "x");
    // In a popup-browser window the right bar can't be switched: its item keeps its check mark and
    // nothing is shown or hidden.
    if (!(index == 2 && popup)) {
        if (index == 2)
            f.stlsw.clear();
        item->setChecked(!item->Checked());
        const bool on = item->Checked();
        switch (index) {
        case 0:
            titleBar(f, on);
            break;
        case 1:
            menuBar(f, on);
            if (!byp)
                step([&] { LayoutMainWindow(f); });
            break;
        case 2:
            rightBar(f, on);
            if (!byp)
                step([&] { LayoutMainWindow(f); });
            break;
        case 3:
            // The layout is passed in as a flag because webTabs has to run it midway, before it
            // updates the buttons and shows the current tab.
            webTabs(f, on, !byp);
            break;
        case 13:
            combineBars(f, on);
            break;
        case 14:
            statusBar(f, on);
            break;
        // Items 4 to 10 and 12 arrive here. bandBar ignores any other number.
        default:
            bandBar(f, index, on);
            break;
        }
    }
    // Items 1 to 3 ask for their layout inside the switch, and item 0 asks for none here. From
    // item 4 on it comes last, when the bands already stand in their new state.
    if (index >= 4) {
        if (!byp)
            step([&] { LayoutMainWindow(f); });
    }
}

void ToggleToolbarsFlat(frmBrowse& f)
{
    RedrawLock lock(f, "tf", kBarLockRepainting);
    f.mnutflat->setChecked(!f.mnutflat->Checked());
    const bool flat = f.mnutflat->Checked();
    const bool xp = is(f.xpsw, "x");
    auto style = [&](forms::Toolbar& t, int s) { step([&] { t.setStyle(s); }); };
    if (flat) {
        for (forms::Toolbar* t :
             {&*f.Toolbar1, &*f.Toolbar2, &*f.Toolbar3, &*f.Toolbar4, &*f.Toolbar5, &*f.Toolbar6,
              &f.Toolbar8(0), &f.Toolbar8(1), &*f.Toolbar9, &*f.Toolbar10, &*f.Toolbar11})
            style(*t, forms::tbrFlat);
        // The style button shows the opposite of the menu item: it is up while the bars are flat
        // and down while they are standard.
        PressToolbarButton(f, "Toolbar10", QStringLiteral("style"), false);
    } else {
        for (forms::Toolbar* t : {&*f.Toolbar1, &*f.Toolbar2, &*f.Toolbar3, &*f.Toolbar4,
                                  &*f.Toolbar9, &*f.Toolbar10, &*f.Toolbar11})
            style(*t, forms::tbrStandard);
        // Under the XP look, toolbars 5, 6 and both of Toolbar8 are left out of the change back to
        // standard, though the flat branch above sets them in either look.
        if (!xp)
            for (forms::Toolbar* t : {&*f.Toolbar5, &*f.Toolbar6, &f.Toolbar8(0), &f.Toolbar8(1)})
                style(*t, forms::tbrStandard);
        if (f.mnubprs->Checked())
            PressToolbarButton(f, "Toolbar10", QStringLiteral("style"), true);
    }
    if (!xp) {
        step([&] { LayoutMainWindow(f); });
    } else {
        // The drop-down buttons keep button style 2 in both looks and show the difference through
        // dropcheck. The rest switch between style 0 when flat and style 1 with a check. Button 29
        // is thus a drop-down, while button 30 takes the plain path.
        const auto isDrop = [](int i) {
            return i == 29 || i == 31 || (i >= 74 && i <= 83) || i == 85;
        };
        // The numbering may have gaps, so an index without a button is passed over.
        for (int i = 0; i <= 123; ++i) {
            controls::ucButton* b = f.ucButton1.find(i);
            if (!b)
                continue;
            step([&] {
                if (isDrop(i)) {
                    b->dropcheck = !flat;
                    b->setButtonStyle(2);
                } else {
                    b->setChecked(!flat);
                    b->setButtonStyle(flat ? 0 : 1);
                }
            });
        }
        if (flat) {
            for (int i : {74, 105, 106, 107})
                if (controls::ucButton* b = f.ucButton1.find(i))
                    step([&] { b->setTop(0); });
            step([&] { SyncXPButtonStates(f); });
        }
    }
    // The tab-bar buttons and the status badges keep the plain look in both styles.
    std::vector<int> plain = {84, 86, 88, 89};
    // Buttons 108 to 112 join the plain ones only while TabNavButtons is "x". Otherwise they keep
    // the style the loop above gave them.
    if (is(f.browsingState().TabNavButtons, "x"))
        for (int i = 108; i <= 112; ++i)
            plain.push_back(i);
    for (int i = 113; i <= 123; ++i)
        plain.push_back(i);
    // This has to follow the loop over all buttons, which under the XP look has just given these
    // the general style. Button 113, for example, is checked with style 1 there when the bars
    // aren't flat, and goes back to unchecked with style 0 here.
    for (int i : plain)
        if (controls::ucButton* b = f.ucButton1.find(i))
            step([&] {
                b->setChecked(false);
                b->setButtonStyle(0);
            });
    if (!flat)
        for (int i = 28; i <= 31; ++i)
            if (controls::ucButton* b = f.ucButton1.find(i))
                step([&] { b->setEnabled(true); });
}

// One check mark drives the appearance of five toolbars, the band borders and the "borders"
// button. That button goes down only if mnubprs is checked, but is always released when the
// borders go.
void ToggleToolbarBorders(frmBrowse& f)
{
    RedrawLock lock(f, "tg", kBarLockRepainting);
    f.mnutfb->setChecked(!f.mnutfb->Checked());
    const bool on = f.mnutfb->Checked();
    for (forms::Toolbar* t : {&*f.Toolbar3, &*f.Toolbar4, &*f.Toolbar5, &*f.Toolbar6, &*f.Toolbar7})
        step([&] { t->setAppearance(on ? 1 : 0); });
    step([&] { f.CoolBar1->setBandBorders(on); });
    if (on) {
        if (f.mnubprs->Checked())
            PressToolbarButton(f, "Toolbar10", QStringLiteral("borders"), true);
        step([&] { f.Toolbar2->Buttons(6).setVisible(true); });
    } else {
        PressToolbarButton(f, "Toolbar10", QStringLiteral("borders"), false);
        for (int i : {6, 11, 16, 23, 21})
            step([&] { f.Toolbar2->Buttons(i).setVisible(false); });
    }
    // Only butsw mode "t" needs a new layout after the change. In the other mode the new
    // appearance is set without one.
    if (is(f.butsw, "t"))
        step([&] { LayoutMainWindow(f); });
}

// barsw holds the opposite of the check mark: it is empty while the item is checked and "x" while
// it isn't. Code that tests barsw for "x" is therefore asking whether the sliding toolbar is off.
void ToggleSlidingToolbar(frmBrowse& f)
{
    toolbarState(f).mnubar->setChecked(!toolbarState(f).mnubar->Checked());
    f.barsw = toolbarState(f).mnubar->Checked() ? QString() : QStringLiteral("x");
}

// Only the check mark changes: there is no flag to keep in step and no layout is run.
void ToggleSlidingToolbarText(frmBrowse& f)
{
    f.mnutbar->setChecked(!f.mnutbar->Checked());
}

} // namespace tavrin
