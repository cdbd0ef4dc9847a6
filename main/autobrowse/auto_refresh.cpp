// AutoRefresh: reloads the tabs of a window (each with its own interval, or all at once) and the
// second browser at an interval, served by one 200 ms timer. The due times are monotonic, so a
// change of the system clock never fires or holds back a reload.

#include "main/autobrowse/auto_browse.h"

#include <cmath>

#include "main/autobrowse/autobrowse_window_vars.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/picture_panel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/constants.h"
#include "platform/media/sound.h"
#include "platform/vb/clock.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/win/window_calls.h"

namespace tavrin {

using browsing::kMaxTabs;

namespace {

const char* const kPrompt =
    "This will Refresh the Web Page(s) at the specified interval. Enter Refresh Interval from 1 "
    "to 30 minutes. When entering less than 1 minute, enter a 's' meaning seconds. Example - "
    "'30s' for 30 seconds.";

// The interval the user enters; "" when cancelled.
QString askInterval(frmBrowse& f)
{
    return dialogs::InputBox(QString::fromLatin1(kPrompt), f.session.profiles.ProfileTitle)
        .toUpper();
}

// Due time on the monotonic clock: "30S" gives now + 30000 ms, "5" gives now + 300000 ms. Text
// that is no interval counts as 0 seconds and would be due at once, so typed text is checked
// before it comes here.
std::int64_t dueIn(const QString& text)
{
    return vb::clock().nowMs() + std::int64_t(AutoRefreshIntervalSeconds(text)) * 1000;
}

// Style and value change together because both are read back: ToggleAutoRefresh judges the "autor"
// button by its style, AutoRefreshTick by its value.
void setButton(forms::Toolbar& bar, const char* key, bool pressed)
{
    step([&] {
        forms::ToolbarButton& b = bar.Buttons(QString::fromLatin1(key));
        b.setStyle(pressed ? forms::tbrCheck : forms::tbrDefault);
        b.setValue(pressed ? 1 : 0);
    });
}

// The "autor" buttons of every bar, and their XP twins after them.
void setAutoRefreshButtons(frmBrowse& f, bool pressed)
{
    for (forms::Toolbar* bar : {&*f.Toolbar1, &*f.Toolbar2, &*f.Toolbar3, &*f.Toolbar4})
        setButton(*bar, "autor", pressed);
    step([&] { SyncXPButtonStates(f); });
}

void setXPButton(frmBrowse& f, int index, bool pressed)
{
    step([&] {
        if (controls::ucButton* b = f.XPButton(index)) {
            b->setChecked(pressed);
            b->setButtonStyle(pressed ? 1 : 0);
        }
    });
}

void setRefreshButtons(frmBrowse& f, bool pressed)
{
    setXPButton(f, 33, pressed);
    setButton(*f.Toolbar2, "refresh", pressed);
}

void setSecondBrowserButtons(frmBrowse& f, bool pressed)
{
    step([&] {
        forms::ToolbarButton& b = f.Toolbar5->Buttons(QStringLiteral("refresh"));
        b.setStyle(pressed ? forms::tbrCheck : forms::tbrDefault);
        b.setValue(pressed ? 1 : 0);
    });
    setXPButton(f, 61, pressed);
}

void announceReload(frmBrowse& f)
{
    media::playSound(f.session.profiles.AutoSoundPath);
    f.skipsound = QStringLiteral("x");
}

// Saves the scroll position, reloads and marks the position for restoring.
void reloadSlot(frmBrowse& f, int n)
{
    // Slot 0 is the second browser, slots 1 to kMaxTabs are the tabs; refnext, refint and tabbusy
    // count the same way.
    if (n == 0) {
        step([&] { f.objwind2a_onscroll(); });
        step([&] { f.WebBrowser2->Refresh2(); });
        MarkPopupScrollRestore(f);
        return;
    }
    step([&] { f.objWind_onscroll(n); });
    step([&] {
        if (browser::WebBrowser* b = f.TabBrowser(n))
            b->Refresh2();
    });
    MarkScrollRestore(f, n);
}

// A due time of 0 is what takes a slot out of the schedule; AnyRefreshScheduled and the tick both
// go by it.
void clearSlot(frmBrowse& f, int n)
{
    f.refnext(n) = 0;
    f.refint(n).clear();
}

bool autoBrowseOn(frmBrowse& f)
{
    bool on = false;
    step([&] { on = f.mnuauto->Checked(); });
    return on;
}

// The tick compares due times with the clock instead of counting, so this one rate serves a slot
// of 30 seconds and one of 30 minutes alike.
void startTimer9(frmBrowse& f)
{
    step([&] {
        f.Timer9->setInterval(200);
        f.Timer9->setEnabled(true);
    });
}

// Works in one of two ways. With byp filled, its text is the interval and only slot 1 is
// scheduled; otherwise the user is asked, and the second browser and the tabs are scheduled and
// reloaded at once. The second way leaves tab 1 out while AutoBrowse is on.
void switchAllOn(frmBrowse& f)
{
    const bool ab = autoBrowseOn(f);
    const QString text = f.byp.isEmpty() ? askInterval(f) : f.byp.toUpper();
    // A cancelled box gives "" and so 0 seconds; the ticks set before the question are taken back,
    // or the menu would show a refresh that is not running.
    if (AutoRefreshIntervalSeconds(text) == 0) {
        f.mnuautoref->setChecked(false);
        f.mnuautoref1->setChecked(false);
        return;
    }
    f.session.autobrowse.AutoRefreshInterval = text;
    autoBrowseVars(f).autorsw = QStringLiteral("x");
    const std::int64_t due = dueIn(text);
    if (!f.byp.isEmpty()) {
        // A browser-in-browser window starts with the interval from its file.
        f.refnext(1) = due;
        f.refint(1) = text;
        startTimer9(f);
        announceReload(f);
        const bool seconds = text.contains(QLatin1Char('S'));
        if (!is(f.toffsw, "x"))
            step([&] {
                f.setCaption(f.session.profiles.ProfileTitle +
                             QStringLiteral("  *** Auto Refresh On  - Interval = ") + text +
                             (seconds ? QStringLiteral(" ***") : QStringLiteral("M ***")));
            });
        return;
    }
    if (!ab)
        f.refnext(1) = due;
    for (int n = 2; n <= kMaxTabs; ++n)
        f.refnext(n) = due;
    for (int n = 1; n <= kMaxTabs; ++n)
        f.refint(n) = text;
    startTimer9(f);
    if (f.mnubprs->Checked()) {
        setRefreshButtons(f, true);
        setAutoRefreshButtons(f, true);
    }
    announceReload(f);
    f.abar = QStringLiteral("x");
    // With wb2rf set, the second browser already runs on an interval of its own, which stays as it
    // is.
    if (!f.wb2rf) {
        f.refnext(0) = due;
        f.refint(0) = text;
        reloadSlot(f, 0);
        setSecondBrowserButtons(f, true);
    }
    if (!ab)
        reloadSlot(f, 1);
    for (int n = 2; n <= kMaxTabs; ++n)
        reloadSlot(f, n);
    UpdateAutoRefreshCaption(f, f.websw);
    // The loops above fill the slots up to kMaxTabs; those past numtabs are emptied again. With
    // numtabs at 3, slots 4 and up go back to 0 and the tick passes over them.
    for (int n = f.numtabs + 1; n <= kMaxTabs; ++n)
        clearSlot(f, n);
    step([&] { ArrangeStatusIndicators(f); });
    SetAutoIndicatorIcons(f, 0);
    step([&] { f.Timer6->setInterval(400); });
    // Image mode without texts: the address row makes room for the indicator again.
    if (is(f.nobutsw, "x") && f.mnuitxt->Checked() && f.fullscr.isEmpty())
        step([&] { PlaceAddressBarImageMode(f, buttonModeState(f).lft1.toDouble()); });
}

// stopBrowsers is false when the tick found an empty schedule: no slot is left to clear, so the
// second browser and tabs 2 and up are not stopped, and the call resets the buttons, flags,
// indicators and caption. Tab 1 is stopped either way unless AutoBrowse is on.
void switchAllOff(frmBrowse& f, bool stopBrowsers)
{
    const bool ab = autoBrowseOn(f);
    setAutoRefreshButtons(f, false);
    f.atrb.clear();
    if (!ab) {
        step([&] { f.WebBrowser1->Stop(); });
        f.tabbusy(1) = false;
    }
    // mnuautoref1 is read here as the sign that all tabs are meant, so it may be unticked only
    // after this block.
    if (f.mnuautoref1->Checked() && stopBrowsers) {
        if (!f.wb2rf) {
            step([&] { f.WebBrowser2->Stop(); });
            f.tabbusy(0) = false;
            f.stopsw5 = QStringLiteral("x");
            clearSlot(f, 0);
            setSecondBrowserButtons(f, false);
        }
        for (int n = 2; n <= kMaxTabs; ++n) {
            step([&] { f.WebBrowser9(n).Stop(); });
            f.tabbusy(n) = false;
        }
        for (int n = 1; n <= kMaxTabs; ++n)
            clearSlot(f, n);
        setRefreshButtons(f, false);
    }
    f.mnuautoref1->setChecked(false);
    if (!ab) {
        step([&] { f.Image1->setVisible(false); });
        if (!is(f.toffsw, "x"))
            step([&] { f.setCaption(f.session.profiles.ProfileTitle); });
    }
    autoBrowseVars(f).timer6sw = QStringLiteral("x");
    autoBrowseVars(f).autorsw.clear();
    step([&] { ArrangeStatusIndicators(f); });
    UpdateAutoRefreshCaption(f, f.websw);
}

} // namespace

// What stands before the first S counts as seconds, text without an S as minutes: "30s" gives 30,
// "45 sec" gives 45, "5" gives 300. The limits, 1 to 59 seconds or 1 to 30 minutes, are tested
// before rounding, so "59.4s" and "0.9" give 0. Rounding goes to the whole unit: "1.5" becomes 2
// minutes, 120 seconds. A result of 0 means no valid interval, as for empty text or "5m".
int AutoRefreshIntervalSeconds(const QString& text)
{
    const QString up = text.trimmed().toUpper();
    const qsizetype s = up.indexOf(QLatin1Char('S'));
    const QString number = s >= 0 ? up.left(s) : up;
    bool ok = false;
    const double v = number.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    if (s >= 0)
        return v >= 1 && v <= 59 ? static_cast<int>(std::llround(v)) : 0;
    return v >= 1 && v <= 30 ? static_cast<int>(std::llround(v)) * 60 : 0;
}

// Both ends are included. The callers choose by the start: 0 takes in the second browser, 1 only
// the tabs, 2 the tabs without the one AutoBrowse uses.
bool AnyRefreshScheduled(frmBrowse& f, int from, int to)
{
    for (int n = from; n <= to; ++n)
        if (f.refnext(n) > 0)
            return true;
    return false;
}

// The tick has to be set first: it makes ToggleAutoRefresh pass over its current-tab branch and
// act on all tabs.
void ToggleAutoRefreshAll(frmBrowse& f)
{
    f.mnuautoref1->setChecked(true);
    ToggleAutoRefresh(f);
}

// Decides between the current tab and all tabs. Normally an unticked mnuautoref1 sends the work to
// RefreshCurrentTab; with it ticked, with byp filled or with shft at "xxx", the state of
// mnuautoref picks switchAllOn or switchAllOff. "xxx" is how AutoRefreshTick marks its own call.
void ToggleAutoRefresh(frmBrowse& f)
{
    const bool ab = autoBrowseOn(f);
    const bool tab1 = f.websw == 1;
    // Everything already on: this call switches it off.
    if (ab && tab1) {
        // Tab 1 is left out because AutoBrowse uses it. Setting both ticks leads past the
        // current-tab branch, and the flip further down then unticks mnuautoref, which ends in
        // switchAllOff.
        bool all = true;
        for (int n = 2; n <= kMaxTabs; ++n)
            all = all && f.refnext(n) > 0;
        if (all) {
            f.mnuautoref->setChecked(true);
            f.mnuautoref1->setChecked(true);
        }
    }
    // The AutoRefresh buttons stay pressed while other tabs refresh.
    if (!(ab && f.mnuautoref1->Checked()) && f.xpsw.isEmpty()) {
        bool check = false;
        step([&] {
            check = f.Toolbar1->Buttons(QStringLiteral("autor")).Style() == forms::tbrCheck;
        });
        if (check && AnyRefreshScheduled(f, 2, kMaxTabs))
            setAutoRefreshButtons(f, true);
    }
    // The current tab.
    if (!f.mnuautoref1->Checked() && !is(f.shft, "xxx") && f.byp.isEmpty()) {
        if (ab && tab1) {
            dialogs::MsgBox(QStringLiteral("Must turn off AutoBrowse first in Web1"),
                            dialogs::vbOKOnly, f.session.profiles.ProfileTitle);
            return;
        }
        f.shft = QStringLiteral("x");
        f.RefreshCurrentTab();
        f.shft.clear();
        return;
    }
    // All tabs.
    const bool fromScheduler = is(f.shft, "xxx");
    // A user's call flips the tick to the wanted state. AutoRefreshTick has already unticked the
    // item, so a flip there would switch everything on again.
    if (!fromScheduler)
        f.mnuautoref->setChecked(!f.mnuautoref->Checked());
    if (f.mnuautoref->Checked() && ab && tab1) {
        dialogs::MsgBox(QStringLiteral("Must turn off AutoBrowse first in Web1"), dialogs::vbOKOnly,
                        f.session.profiles.ProfileTitle);
        f.mnuautoref->setChecked(false);
        f.mnuautoref1->setChecked(false);
        return;
    }
    // All tabs on, or all off.
    if (f.mnuautoref->Checked())
        switchAllOn(f);
    else
        switchAllOff(f, !fromScheduler);
}

// Ends the schedule of tab t if it has a due time, otherwise asks for an interval and starts one.
// The first reload comes when that interval has run out, not at once. shft is left at "exit" after
// a switch-off or a cancel.
void ToggleTabAutoRefresh(frmBrowse& f, int t)
{
    if (t < 1 || t > kMaxTabs)
        return;
    const bool ab = autoBrowseOn(f);
    // Off.
    if (f.refnext(t) > 0) {
        clearSlot(f, t);
        setRefreshButtons(f, false);
        // The place in the strip can differ from the tab number, so it is looked up by key, "web3"
        // for tab 3. While it is 0 no picture is changed.
        int position = 0;
        step([&] {
            position = f.TabStrip1(0).Tabs(QStringLiteral("web") + QString::number(t)).Index();
        });
        if (position > 0 && f.TabPicture(position).startsWith(QLatin1Char('a')))
            f.SetTabPicture(position, QStringLiteral("a6"));
        f.mnuautoref->setChecked(false);
        step([&] { ArrangeStatusIndicators(f); });
        UpdateAutoRefreshCaption(f, f.websw);
        f.shft = QStringLiteral("exit");
        return;
    }
    // Tab 1 belongs to AutoBrowse (or everything is on): a plain reload.
    if (f.mnuautoref1->Checked() || (t == 1 && (f.mnuautoref->Checked() || ab))) {
        if (t == 1 && ab && f.xpsw.isEmpty())
            setButton(*f.Toolbar2, "refresh", false);
        return;
    }
    // The interval, asked for; a cancel or an interval that is no time ends here.
    const dialogs::InputBoxResult r =
        dialogs::InputBoxEx(QString::fromLatin1(kPrompt), f.session.profiles.ProfileTitle);
    if (r.cancelled) {
        f.shft = QStringLiteral("exit");
        if (f.xpsw.isEmpty() && AnyRefreshScheduled(f, 1, kMaxTabs))
            setAutoRefreshButtons(f, true);
        return;
    }
    const QString text = r.text.toUpper();
    if (AutoRefreshIntervalSeconds(text) == 0)
        return;
    // The schedule, and the buttons pressed where the menu asks for it.
    f.refnext(t) = dueIn(text);
    f.refint(t) = text;
    startTimer9(f);
    if (f.mnubprs->Checked()) {
        setRefreshButtons(f, true);
        setAutoRefreshButtons(f, true);
        f.mnuautoref->setChecked(true);
        step([&] { ArrangeStatusIndicators(f); });
    }
    // The indicators, the announcement and the caption.
    autoBrowseVars(f).autorsw = QStringLiteral("x");
    step([&] { f.Timer6->setInterval(400); });
    announceReload(f);
    f.abar = QStringLiteral("x");
    UpdateAutoRefreshCaption(f, f.websw);
    f.refdone = QString::number(f.websw);
}

// wb2rf is flipped first and taken back if the interval is not valid. Switching on reloads at once
// and then at the interval, with slot 0 holding the schedule.
void ToggleSplitBrowserAutoRefresh(frmBrowse& f)
{
    f.wb2rf = !f.wb2rf;
    if (f.wb2rf) {
        autoBrowseVars(f).tmr22 = askInterval(f);
        if (AutoRefreshIntervalSeconds(autoBrowseVars(f).tmr22) == 0) {
            f.wb2rf = false;
            return;
        }
        f.refnext(0) = dueIn(autoBrowseVars(f).tmr22);
        f.refint(0) = autoBrowseVars(f).tmr22;
        startTimer9(f);
        announceReload(f);
        reloadSlot(f, 0);
        return;
    }
    step([&] { f.WebBrowser2->Stop(); });
    f.tabbusy(0) = false;
    f.stopsw5 = QStringLiteral("x");
    // Timer9 is not stopped here: the next tick does that if no other slot is scheduled.
    clearSlot(f, 0);
}

void frmBrowse::ToggleSplitBrowserAutoRefresh()
{
    tavrin::ToggleSplitBrowserAutoRefresh(*this);
}

// One pass over the schedule: with no slot left it ends AutoRefresh, otherwise it reloads the
// slots that are due and gives them new due times. The empty schedule is tested first, so the
// clean-up runs even in a minimised window.
void AutoRefreshTick(frmBrowse& f)
{
    // Nothing left: the timer stops and the switch-off clean-up runs.
    if (!AnyRefreshScheduled(f, 0, kMaxTabs)) {
        step([&] {
            f.Timer9->setInterval(0);
            f.Timer9->setEnabled(false);
        });
        // "xxx" makes ToggleAutoRefresh skip the current-tab branch and the flip, so the unticked
        // mnuautoref leads to switchAllOff. It must be cleared afterwards, or the next call by the
        // user would be taken for one from here.
        f.shft = QStringLiteral("xxx");
        f.mnuautoref1->setChecked(false);
        f.mnuautoref->setChecked(false);
        ToggleAutoRefresh(f);
        f.shft.clear();
        return;
    }
    // Only the second browser refreshes: the AutoRefresh buttons are released.
    if (f.wb2rf && !AnyRefreshScheduled(f, 1, kMaxTabs)) {
        bool pressed = false;
        step([&] { pressed = f.Toolbar1->Buttons(QStringLiteral("autor")).Value() == 1; });
        if (pressed)
            setAutoRefreshButtons(f, false);
    }
    // A minimised window waits; what fell due is reloaded once it is restored.
    if (f.WindowState() == forms::vbMinimized)
        return;
    // Due times that passed while the window was minimised are still in their slots, so a tab
    // reloads once after the restore, however many intervals went by.
    const std::int64_t now = vb::clock().nowMs();
    // The second browser, only while the split screen shows it.
    if (f.refnext(0) > 0 && now >= f.refnext(0) && !f.srchsw.isEmpty() &&
        (is(f.favsw, "x") || is(f.favsw1, "x"))) {
        announceReload(f);
        reloadSlot(f, 0);
        // The next due time counts from now and not from the old one, so a late reload is not
        // followed by others to catch up.
        f.refnext(0) = dueIn(f.refint(0));
    }
    // The tabs that are due are reloaded and rescheduled.
    for (int n = 1; n <= kMaxTabs; ++n) {
        if (f.refnext(n) == 0 || now < f.refnext(n))
            continue;
        announceReload(f);
        f.abar = QStringLiteral("x");
        f.refdone = QString::number(n);
        if (n == 1 && is(f.offsw, "x"))
            step([&] { f.ahwnd = win::GetActiveWindow(); });
        reloadSlot(f, n);
        f.refnext(n) = dueIn(f.refint(n));
        UpdateAutoRefreshCaption(f, n);
    }
}

// Builds the caption for the tab on show and keeps it in capt; the window itself changes only if
// show is set, toffsw is not "x" and the text differs. An unscheduled tab gives the base text
// alone, which is how the refresh text disappears after a switch-off.
void UpdateAutoRefreshCaption(frmBrowse& f, int t, bool show)
{
    if (t != f.websw)
        return;
    QString base = f.session.profiles.ProfileTitle;
    QString text;
    if (f.refnext(t) > 0) {
        const QString interval = f.refint(t).toUpper();
        // The due time as a time of day: the wall clock moved on by what is left.
        const QDateTime at =
            vb::clock().currentDateTime().addMSecs(f.refnext(t) - vb::clock().nowMs());
        const QString when = vb::Format(at.time(), QStringLiteral("Long Time"));
        text = QStringLiteral("*** Auto Refresh On - Interval = ") + interval +
               (interval.contains(QLatin1Char('S')) ? QString() : QStringLiteral("M")) +
               QStringLiteral(", Next Refresh at ") + when + QStringLiteral(" ***");
    }
    if (autoBrowseOn(f)) {
        // While AutoBrowse is on, the text already in the caption is kept. An earlier refresh
        // text, long or short, is cut off first, or each update would add another one.
        const QString current = f.Caption();
        const qsizetype ar = current.indexOf(QLatin1String("*** Auto Refresh On"));
        const qsizetype shortAr = current.indexOf(QLatin1String("*** AR On"));
        base = ar >= 0 ? current.left(ar) : shortAr >= 0 ? current.left(shortAr) : current;
        text.replace(QLatin1String("*** Auto Refresh On - Interval = "),
                     QLatin1String("*** AR On - Int="));
    }
    // Four spaces are put back below; without this cut, a base read from the caption would grow by
    // four at each update.
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    const QString caption = text.isEmpty() ? base : base + QStringLiteral("    ") + text;
    f.capt = caption;
    if (show && !is(f.toffsw, "x") && f.Caption() != caption)
        step([&] { f.setCaption(caption); });
}

// A saved offset below 1 needs no restoring, so nothing is marked. Tab 1 has two ways: with offsw
// empty it goes by its own offsets and sets scrollpend, with offsw "x" it goes by rpress and
// tpress and sets scrollsw. Numbers outside 1 to kMaxTabs do nothing.
void MarkScrollRestore(frmBrowse& f, int n)
{
    if (n == 1 && f.offsw.isEmpty()) {
        if (f.tabscrollx(1) >= 1 || f.tabscrolly(1) >= 1)
            f.scrollpend(1) = QStringLiteral("x");
    } else if (n == 1 && is(f.offsw, "x")) {
        if (f.rpress > 0 || f.tpress > 0)
            f.scrollsw = QStringLiteral("x");
        if (f.mnuautoref->Checked())
            setButton(*f.Toolbar5, "refresh", true);
    } else if (n >= 2 && n <= kMaxTabs) {
        if (f.tabscrollx(n) >= 1 || f.tabscrolly(n) >= 1)
            f.scrollpend(n) = QStringLiteral("x");
    }
}

void MarkPopupScrollRestore(frmBrowse& f)
{
    if (f.rpress > 0 || f.tpress > 0)
        f.scrollsw = QStringLiteral("x");
}

} // namespace tavrin
