#include "main/desktop/notices.h"

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/desktop/desktop_window_vars.h"
#include "platform/vb/convert.h"

namespace tavrin {

namespace {

constexpr int kBlinkSteps = 25;      // a notice ends when its step count exceeds this
constexpr int kSwitchBlinkSteps = 7; // the auto web switch blinks a shorter while

const QString kNoticeTip =
    QStringLiteral("To De-Activate, click the blinking checkbox to the left");

// One blink step of a badge: a red one turns green with black text, any other red with white
// text. A badge that is not shown is left alone.
void blink(frmBrowse& f, int button)
{
    controls::ucButton* b = f.ucButton1.find(button);
    if (!b || !b->Visible())
        return;
    if (b->buttoncolor.toLongLong() == kNoticeRed) {
        b->buttoncolor = QVariant::fromValue(qint64(kNoticeGreen));
        b->setForeColour(kNoticeBlack);
    } else {
        b->buttoncolor = QVariant::fromValue(qint64(kNoticeRed));
        b->setForeColour(kNoticeWhite);
    }
    b->Redraw(b->CurrentState());
}

// The end of a notice: the badge takes the status pane's colours again.
void settle(frmBrowse& f, int button)
{
    controls::ucButton* b = f.ucButton1.find(button);
    if (!b)
        return;
    b->buttoncolor = QVariant::fromValue(qint64(f.Picture6(14).BackColor()));
    b->setForeColour(kNoticeWhite);
    b->Redraw(b->CurrentState());
}

// A notice's step counter: the phase advances every tick, the step every second tick. True
// on the ticks that make a step.
bool noticeStepDue(int& phase, int& steps)
{
    ++phase;
    if (phase <= 1)
        return false;
    phase = 0;
    ++steps;
    return true;
}

int refreshedTabPosition(frmBrowse& f)
{
    const int browser = int(vb::Val(f.refdone));
    for (int n = 1; n <= 20 && n < int(f.tabmap.size()); ++n)
        if (f.tabmap[std::size_t(n)] == browser)
            return n;
    return 21;
}

} // namespace

QStringList StopPopupNoticeRows()
{
    return {
        QStringLiteral(" "), QStringLiteral("     Stop Popup"), QStringLiteral("         Active"),
        QStringLiteral(" "), QStringLiteral("   Pop-Up Has"),   QStringLiteral("   Been Blocked")};
}

QStringList AutoRefreshNoticeRows(bool allTabs, int position)
{
    QStringList rows{QStringLiteral(" "), QStringLiteral("    AutoRefresh"),
                     QStringLiteral("          Active"), QStringLiteral(" ")};
    if (allTabs)
        rows << QStringLiteral("   Refreshing All") << QStringLiteral("       Web Sites");
    else
        rows << QStringLiteral(" Refreshing Web")
             << QStringLiteral(" Site on Web ") + QString::number(position);
    return rows;
}

QStringList AutoBrowseNoticeRows()
{
    return {
        QStringLiteral(" "), QStringLiteral("     AutoBrowse"), QStringLiteral("          Active"),
        QStringLiteral(" "), QStringLiteral("   Loading Web"),  QStringLiteral("   Site on Web 1")};
}

QStringList ScriptErrorNoticeRows()
{
    return {
        QStringLiteral(" "), QStringLiteral("    Errors Found"), QStringLiteral("    on Web Page"),
        QStringLiteral(" "), QStringLiteral("        Loading "), QStringLiteral("      Continued")};
}

void ShowNoticeBox(frmBrowse& f, win::ColorValue back, win::ColorValue fore,
                   const QStringList& rows, const QString& tip)
{
    forms::ListBox& box = f.List1(2);
    box.setFontSize(8);
    box.setFontBold(true);
    box.setWidth(1650);
    box.setHeight(1395);
    box.setTop(f.ScaleHeight() - 100);
    box.setLeft(f.ScaleWidth() - 1650 - 230);
    box.setBackColor(back);
    box.setForeColor(fore);
    box.setToolTipText(tip);
    box.Clear();
    for (const QString& r : rows)
        box.AddItem(r);
    box.ZOrder();
    box.setVisible(true);
    // The box starts again from below, so its slide starts again too.
    desktopVars(f).NoticeSlideTicks = 0;
    f.Timer2(1).setEnabled(true);
}

void UpdateNotices(frmBrowse& f)
{
    CoreState& core = f.core();
    // A stopped popup.
    if (is(core.NewWindowFrontState, "x"))
        f.killpop1 = QStringLiteral("x");
    if (is(f.killpop1, "x") && noticeStepDue(desktopVars(f).kp, f.PopupNoticeTicks)) {
        for (int b : {115, 118, 114})
            blink(f, b);
        if (f.PopupNoticeTicks == 1)
            ShowNoticeBox(f, kNoticeRed, kNoticeWhite, StopPopupNoticeRows(), kNoticeTip);
        if (f.PopupNoticeTicks > kBlinkSteps) {
            desktopVars(f).kp = 0;
            f.PopupNoticeTicks = 0;
            core.NewWindowFrontState.clear();
            f.killpop1.clear();
            for (int b : {115, 118, 114})
                settle(f, b);
        }
    }
    // AutoRefresh reloaded a page.
    if (is(f.abar, "x") && noticeStepDue(f.RefreshNoticePhase, desktopVars(f).RefreshNoticeTicks)) {
        blink(f, 116);
        if (desktopVars(f).RefreshNoticeTicks == 1)
            ShowNoticeBox(f, kNoticeGreen, kNoticeBlack,
                          AutoRefreshNoticeRows(f.mnuautoref1->Checked(), refreshedTabPosition(f)),
                          kNoticeTip);
        if (desktopVars(f).RefreshNoticeTicks > kBlinkSteps) {
            f.RefreshNoticePhase = 0;
            desktopVars(f).RefreshNoticeTicks = 0;
            f.abar.clear();
            settle(f, 116);
            f.refdone.clear();
        }
    }
    // AutoBrowse loads its next page.
    if (is(f.qlsv, "x") && noticeStepDue(f.BrowseNoticePhase, desktopVars(f).BrowseNoticeTicks)) {
        blink(f, 120);
        if (desktopVars(f).BrowseNoticeTicks == 1)
            ShowNoticeBox(f, kNoticeYellow, kNoticeBlack, AutoBrowseNoticeRows(), kNoticeTip);
        if (desktopVars(f).BrowseNoticeTicks > kBlinkSteps) {
            f.BrowseNoticePhase = 0;
            desktopVars(f).BrowseNoticeTicks = 0;
            f.qlsv.clear();
            settle(f, 120);
        }
    }
    // The auto web switch changed tabs: the badge blinks, no box.
    if (is(f.aws, "x") && noticeStepDue(f.SwitchBlinkPhase, desktopVars(f).SwitchBlinkTicks)) {
        blink(f, 121);
        if (desktopVars(f).SwitchBlinkTicks > kSwitchBlinkSteps) {
            f.SwitchBlinkPhase = 0;
            desktopVars(f).SwitchBlinkTicks = 0;
            f.aws.clear();
            settle(f, 121);
        }
    }
    // A script error on a page.
    if (is(f.scer, "x")) {
        ShowNoticeBox(f, kNoticeBlue, kNoticeWhite, ScriptErrorNoticeRows(), QString());
        f.scer.clear();
    }
}

void SlideNoticeTick(frmBrowse& f)
{
    forms::ListBox& box = f.List1(2);
    box.ZOrder();
    const double start = f.ScaleHeight() - 100;
    const double shown = f.ScaleHeight() - box.Height();
    if (desktopVars(f).NoticeSlideTicks < kNoticeHoldTicks) {
        if (box.Top() <= shown) {
            box.setTop(shown);
            ++desktopVars(f).NoticeSlideTicks;
        } else {
            box.setTop(box.Top() - kNoticeSlideStep);
            desktopVars(f).NoticeSlideTicks = 0;
        }
        return;
    }
    // Sinking: the slide ends when the box crosses its start line on the way down, whatever its
    // height (a count reset at that line would make some heights rise again for ever).
    box.setTop(box.Top() + kNoticeSlideStep);
    if (box.Top() >= start) {
        desktopVars(f).NoticeSlideTicks = 0;
        box.setVisible(false);
        f.Timer2(1).setEnabled(false);
        f.meterdetail.clear();
    }
}

} // namespace tavrin
