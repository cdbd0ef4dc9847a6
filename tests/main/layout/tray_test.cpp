#include <gtest/gtest.h>

#include "main/layout/layout_window_vars.h"
#include "main/layout/main_window_layout.h"
#include "platform/forms/screen.h"
#include "platform/shell/tray.h"
#include "platform/win/settings.h"
#include "tests/main/layout/layout_window.h"

using layout_test::plainWindow;
using layout_test::ScreenSize;

namespace {

// A desktop with a notification area, whatever the test machine has.
struct TrayWindow : layout_test::Window {
    shell::ScopedTrayAvailability tray{true};
};

// ---- the system tray

TEST(SystemTray, AMinimisedWindowGoesToTheTrayAndAClickBringsItBack)
{
    TrayWindow t;
    tavrin::frmBrowse& w = t.w();
    w.qvhide = QStringLiteral("x");
    w.setWindowState(forms::vbMaximized);
    w.Toolbar4->setVisible(true);
    w.setWindowState(forms::vbMinimized);
    ASSERT_TRUE(layoutVars(w).trayIcon);
    EXPECT_TRUE(layoutVars(w).trayIcon->isShown());
    EXPECT_FALSE(w.Visible());
    EXPECT_FALSE(w.Toolbar4->Visible());
    EXPECT_EQ(layoutVars(w).traytb4sw, QStringLiteral("x"));
    EXPECT_TRUE(layoutVars(w).trayIcon->toolTip().startsWith(QStringLiteral("Tavrin - ")));

    // Mouse moves are never clicks on the icon, whatever column they cross (514 pixels, too).
    const double tpp = forms::Screen().TwipsPerPixelX();
    tavrin::FormMouseMove(w, 0, 514 * tpp, 3000);
    tavrin::FormMouseMove(w, 0, 514 * tpp, 100);
    EXPECT_FALSE(w.Visible());
    EXPECT_TRUE(layoutVars(w).trayIcon->isShown());

    // Only the left button's release on the icon restores the window.
    layoutVars(w).trayIcon->deliver(shell::TrayClick::RightUp);
    EXPECT_FALSE(w.Visible());
    layoutVars(w).trayIcon->deliver(shell::TrayClick::LeftUp);
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.WindowState(), forms::vbMaximized);
    EXPECT_FALSE(layoutVars(w).trayIcon->isShown());
    EXPECT_TRUE(w.Toolbar4->Visible());
    EXPECT_TRUE(w.qvhide.isEmpty()) << "the tray was for this one minimise";
    EXPECT_TRUE(w.locksw.isEmpty());

    // Without the option the next minimise stays on the taskbar.
    w.setWindowState(forms::vbMinimized);
    EXPECT_FALSE(layoutVars(w).trayIcon->isShown());
}

TEST(SystemTray, TheTipNamesTheProgramOnceAndFitsTheTipRecord)
{
    const QString long70 = QString(70, QLatin1Char('a'));
    const struct {
        QString caption;
        QString tip;
    } rows[] = {
        {QStringLiteral("Tavrin - Home"), QStringLiteral("Tavrin - Home")},
        {QStringLiteral("News"), QStringLiteral("Tavrin - News")},
        {QStringLiteral("Tavrin - Page - Tavrin - "), QStringLiteral("Tavrin - Page - ")},
        {QStringLiteral("A Tavrin - B Tavrin - C"), QStringLiteral("Tavrin - A B C")},
        {QString(), QStringLiteral("Tavrin - ")},
        // The 64-character record ends in the terminating NUL: 63 characters show.
        {QStringLiteral("Tavrin - ") + long70,
         QStringLiteral("Tavrin - ") + QString(54, QLatin1Char('a'))},
        {QStringLiteral("Tavrin - Tavrin - ") + long70,
         QStringLiteral("Tavrin - ") + QString(54, QLatin1Char('a'))},
    };
    for (const auto& row : rows) {
        TrayWindow t;
        tavrin::frmBrowse& w = t.w();
        w.qvhide = QStringLiteral("x");
        w.setCaption(row.caption);
        w.setWindowState(forms::vbMinimized);
        ASSERT_TRUE(layoutVars(w).trayIcon) << row.caption.toStdString();
        EXPECT_EQ(layoutVars(w).trayIcon->toolTip().toStdString(), row.tip.toStdString());
        EXPECT_LE(layoutVars(w).trayIcon->toolTip().size(), shell::TrayIcon::kMaxTipLength);
    }
}

TEST(SystemTray, WithTheAlwaysOptionEveryMinimiseGoesToTheTray)
{
    TrayWindow t;
    tavrin::frmBrowse& w = t.w();
    w.mnuwoff(1).setChecked(true);
    w.qvhide = QStringLiteral("x");
    w.setWindowState(forms::vbNormal);
    for (int round = 0; round < 2; ++round) {
        w.setWindowState(forms::vbMinimized);
        ASSERT_TRUE(layoutVars(w).trayIcon);
        EXPECT_TRUE(layoutVars(w).trayIcon->isShown()) << round;
        layoutVars(w).trayIcon->deliver(shell::TrayClick::LeftUp);
        EXPECT_EQ(w.WindowState(), forms::vbNormal) << round;
        EXPECT_TRUE(w.Visible()) << round;
        EXPECT_EQ(w.qvhide, QStringLiteral("x")) << round;
    }
}

// A desktop without a notification area (a bare X server): hidden, the window could not be
// brought back, so it stays minimised on the taskbar and the user is told why, once a run.
TEST(SystemTray, WithoutANotificationAreaTheWindowStaysMinimisedAndSaysWhyOnce)
{
    shell::ScopedTrayAvailability none(false);
    layout_test::Window t;
    tavrin::frmBrowse& w = t.w();
    w.qvhide = QStringLiteral("x");
    w.Toolbar4->setVisible(true);
    t.dialogs.expectMsgBox(QStringLiteral("no system tray"), dialogs::vbOK);
    w.setWindowState(forms::vbMinimized);
    EXPECT_EQ(w.WindowState(), forms::vbMinimized);
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(w.Toolbar4->Visible());
    EXPECT_FALSE(layoutVars(w).trayIcon && layoutVars(w).trayIcon->isShown());
    EXPECT_EQ(t.dialogs.pending(), 0);
    ASSERT_EQ(t.dialogs.shown().size(), 1);
    // Restored and minimised again: no second message.
    w.setWindowState(forms::vbNormal);
    w.setWindowState(forms::vbMinimized);
    EXPECT_EQ(t.dialogs.shown().size(), 1);
    EXPECT_TRUE(w.Visible());
}

TEST(SystemTray, ASkippedPassStillRecordsTheStateToComeBackTo)
{
    TrayWindow t;
    tavrin::frmBrowse& w = t.w();
    w.skipresize1 = QStringLiteral("x");
    w.setWindowState(forms::vbMaximized);
    EXPECT_EQ(layoutVars(w).qvwstate, QStringLiteral("2"));
    w.skipresize1.clear();
}

// ---- Always On Top in second windows

QString topSetting()
{
    return win::GetSetting(QStringLiteral("Qvlk"), QStringLiteral("Options"), QStringLiteral("Top"),
                           QStringLiteral("unset"));
}

TEST(AlwaysOnTop, ASecondWindowWritesTheSettingOnlyWhenItChanges)
{
    TrayWindow t;
    tavrin::frmBrowse& w = t.w();
    w.window2 = QStringLiteral("x");
    // A new window came up while Always On Top is on: the loop asserts it.
    w.mnuatop(17).setChecked(true);
    t.session->core.NewWindowFrontState = QStringLiteral("x");
    t.ticks(1);
    EXPECT_EQ(topSetting(), QStringLiteral("TRUE"));
    // Taken away behind the program's back: the loop does not write it again on every tick.
    win::DeleteSetting(QStringLiteral("Qvlk"), QStringLiteral("Options"), QStringLiteral("Top"));
    t.ticks(5);
    EXPECT_EQ(topSetting(), QStringLiteral("unset"));
    // A real change (Always On Top on and off) is written, and the loop then writes "TRUE" once
    // when the new-window state has gone.
    w.mnuatop(17).setChecked(false);
    tavrin::ViewMenuCommand(w, 17);
    tavrin::ViewMenuCommand(w, 17);
    EXPECT_EQ(topSetting(), QStringLiteral("FALSE"));
    t.session->core.NewWindowFrontState.clear();
    t.ticks(1);
    EXPECT_EQ(topSetting(), QStringLiteral("TRUE"));
}

} // namespace
