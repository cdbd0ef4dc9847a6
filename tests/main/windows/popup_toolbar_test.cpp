// The popup window's toolbar and the second browser's: modifier keys, the window's bars, the
// resizable frame, AutoRefresh/AutoBrowse, printing, the drop-down items and the XP numbers.

#include <QApplication>
#include <QImage>
#include <algorithm>

#include "controls/button/uc_button.h"
#include "main/layout/main_window_layout.h"
#include "main/layout/popup_layout.h"
#include "main/toolbar_styles/toolbar_icons.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/windows/window_chrome.h"
#include "platform/browser/fake_engine.h"
#include "tests/main/windows/windows_fixture.h"

namespace {

using windows_test::WindowsHarness;

struct PopupToolbar : ::testing::Test {
    WindowsHarness h;
    tavrin::frmBrowse* w = nullptr;

    void SetUp() override
    {
        h.main().mnus2(5).setChecked(true);
        h.openFrom(h.main());
        ASSERT_EQ(h.windows().size(), 2u);
        w = &h.last();
        ASSERT_EQ(w->offsw, "x");
    }
    void command(const char* key, const char* modifier = "")
    {
        w->shft = QString::fromLatin1(modifier);
        w->PopupToolbarCommand(QString::fromLatin1(key), 0);
    }
    QStringList calls(tavrin::frmBrowse& f)
    {
        return static_cast<browser::FakeEngine*>(f.WebBrowser1->engine())->calls();
    }
    QString bodyScroll() { return w->WebBrowser1->Document().bodyScroll(); }
};

TEST_F(PopupToolbar, TheLayoutAddsPrintFileOpenAndHideToolbarAfterTheGoButton)
{
    forms::Toolbar& bar = *w->Toolbar5;
    ASSERT_GE(bar.Buttons().Count(), 12);
    EXPECT_EQ(bar.Buttons(8).Key(), "go");
    EXPECT_EQ(bar.Buttons(10).Key(), "print");
    EXPECT_EQ(bar.Buttons(11).Key(), "fopen");
    EXPECT_EQ(bar.Buttons(12).Key(), "t5off");
    EXPECT_EQ(bar.Buttons(12).ToolTipText(), "ToolBar AutoHide On/Off(Shift=StatusBar On/Off)");
    // The fitter runs in a popup once its layout has been built.
    EXPECT_EQ(w->Timer7->Interval(), 150);
    EXPECT_TRUE(w->Timer7->Enabled());
    // A second layout adds nothing more.
    tavrin::AddPopupToolbarButtons(*w);
    EXPECT_EQ(bar.Buttons().Count(), 12);
}

TEST_F(PopupToolbar, ShiftBackTwiceTakesEveryBarAwayAndBringsItBackAtTheSameHeight)
{
    int titleBarClicks = 0;
    w->mnutbars(0).Click.connect([&] { ++titleBarClicks; });
    ASSERT_EQ(w->stbr, "x");
    ASSERT_TRUE(w->Label2->Visible());
    const double height = w->Height();

    command("back", "x");
    EXPECT_EQ(tavrin::chromeOf(*w).alloff, "x");
    EXPECT_EQ(w->stbr, "");
    EXPECT_FALSE(w->Label2->Visible());
    EXPECT_EQ(w->t5hide, "x");
    EXPECT_EQ(titleBarClicks, 1);
    EXPECT_FALSE(w->mnutbars(0).Checked()); // the title bar's own command took it off
    EXPECT_EQ(w->scrlsw, "no");
    EXPECT_EQ(bodyScroll(), "no");
    EXPECT_LT(w->Height(), height);
    EXPECT_TRUE(w->shft.isEmpty());

    command("back", "x");
    EXPECT_EQ(tavrin::chromeOf(*w).alloff, "");
    EXPECT_EQ(w->stbr, "x");
    EXPECT_TRUE(w->Label2->Visible());
    EXPECT_EQ(w->t5hide, "");
    EXPECT_EQ(w->scrlsw, "yes");
    EXPECT_EQ(bodyScroll(), "yes");
    EXPECT_DOUBLE_EQ(w->Height(), height);
}

TEST_F(PopupToolbar, ShiftStopTogglesTheSizingFrameExceptWithoutTitleBar)
{
    w->resbl = true;
    w->toffsw = QStringLiteral("x");
    const double width = w->Width(), height = w->Height();
    command("stop", "x");
    EXPECT_TRUE(w->resbl);
    EXPECT_DOUBLE_EQ(w->Width(), width);
    EXPECT_DOUBLE_EQ(w->Height(), height);

    w->toffsw.clear();
    command("stop", "x");
    EXPECT_FALSE(w->resbl);
    EXPECT_FALSE(w->MaxButton());
    EXPECT_NE(w->BorderStyle(), forms::vbSizable);
    command("stop", "x");
    EXPECT_TRUE(w->resbl);
    EXPECT_TRUE(w->MaxButton());
    EXPECT_EQ(w->BorderStyle(), forms::vbSizable);
    EXPECT_TRUE(w->skipresize.isEmpty());
}

TEST_F(PopupToolbar, ShiftRefreshSwitchesOffTheRunningModeInsteadOfStartingAutoRefresh)
{
    w->mnuauto->setChecked(true);
    command("ref", "x");
    EXPECT_FALSE(w->mnuauto->Checked());
    EXPECT_FALSE(w->mnuautoref->Checked());
    EXPECT_EQ(w->Toolbar5->Buttons(5).Value(), forms::tbrUnpressed);
}

TEST_F(PopupToolbar, XPButton57PrintsInAPopupAndAddsAFavoriteInAMainWindow)
{
    w->shft.clear();
    tavrin::PopupToolbarButton(*w, 57);
    EXPECT_TRUE(calls(*w).contains(QStringLiteral("ExecWB 6 0")));
    w->shft = QStringLiteral("x");
    tavrin::PopupToolbarButton(*w, 57);
    EXPECT_TRUE(calls(*w).contains(QStringLiteral("ExecWB 7 0")));

    // In the main window 57 is add favorite: with the second browser shown in the favorites
    // area it first asks which browser; an answer other than 1 or 2 adds nothing.
    tavrin::frmBrowse& m = h.main();
    m.srchsw = QStringLiteral("b");
    m.favsw = QStringLiteral("x");
    h.dialogs.expectInputBox(QStringLiteral("Add Favorite from Browser on Left or Right??"),
                             QStringLiteral("3"));
    tavrin::PopupToolbarButton(m, 57);
    EXPECT_EQ(h.dialogs.pending(), 0);
    EXPECT_EQ(m.srchsw, "b");
    EXPECT_FALSE(calls(m).contains(QStringLiteral("ExecWB 6 0")));
}

TEST_F(PopupToolbar, AltGoNavigatesWithoutCompletingTheTypedAddress)
{
    w->Combo1->setText(QStringLiteral("pop"));
    command("go", "xx");
    EXPECT_EQ(w->Combo1->Text(), "pop");
    EXPECT_TRUE(w->checksw.isEmpty());
    w->Combo1->setText(QStringLiteral("pop"));
    command("go");
    EXPECT_EQ(w->Combo1->Text(), "www.pop.com");
}

TEST_F(PopupToolbar, HideToolbarAndStatusBarChangeTheHeightByTheirBars)
{
    const double height = w->Height();
    const double bar = w->Toolbar5->Height();
    command("t5off");
    EXPECT_EQ(w->t5hide, "x");
    EXPECT_DOUBLE_EQ(w->Height(), height + 25 - bar);
    command("t5off");
    EXPECT_EQ(w->t5hide, "");
    EXPECT_DOUBLE_EQ(w->Height(), height);

    // The status bar's allowance is the line's reckoned height, not what the popup's foot
    // leaves of it on screen.
    const double status = tavrin::LocationBarHeight(*w) - 75;
    command("t5off", "x");
    EXPECT_EQ(w->stbr, "");
    EXPECT_FALSE(w->Label2->Visible());
    EXPECT_DOUBLE_EQ(w->Height(), height - status);
}

TEST_F(PopupToolbar, DropDownItemsRunTheirCommandsWithTheirModifiers)
{
    // 8 is "ScrollBars On/Off": home with Shift.
    w->Toolbar5_ButtonMenuClick(QStringLiteral("a8"));
    EXPECT_EQ(w->scrlsw, "no");
    EXPECT_EQ(bodyScroll(), "no");
    w->Toolbar5_ButtonMenuClick(QStringLiteral("a8"));
    EXPECT_EQ(w->scrlsw, "yes");
    // 9 is "Resizable On/Off": stop with Shift.
    const bool resizable = w->resbl;
    w->Toolbar5_ButtonMenuClick(QStringLiteral("a9"));
    EXPECT_NE(w->resbl, resizable);
    // 11 prints.
    w->Toolbar5_ButtonMenuClick(QStringLiteral("a11"));
    EXPECT_TRUE(calls(*w).contains(QStringLiteral("ExecWB 6 0")));
    EXPECT_TRUE(w->shft.isEmpty());
}

TEST_F(PopupToolbar, HomeInAPopupSwitchesAlwaysOnTopAndItsButtonFollows)
{
    const QString before = w->WebBrowser1->LocationURL();
    for (bool on : {true, false}) {
        command("home");
        EXPECT_EQ(w->mnuatop(17).Checked(), on);
        EXPECT_EQ(w->Toolbar5->Buttons(6).Value(), on ? forms::tbrPressed : forms::tbrUnpressed);
        EXPECT_TRUE(w->shft.isEmpty());
    }
    // The popup's page stays where it is.
    h.clock->advance(500);
    EXPECT_EQ(w->WebBrowser1->LocationURL(), before);
}

TEST_F(PopupToolbar, RightClickHidesTheToolbarAndModifiersAreRecorded)
{
    const double height = w->Height();
    w->Toolbar5->MouseUp.raise(forms::vbRightButton, 0, 0.0, 0.0);
    EXPECT_EQ(w->t5hide, "x");
    EXPECT_DOUBLE_EQ(w->Height(), height - w->Toolbar5->Height());
    w->Toolbar5->MouseUp.raise(forms::vbRightButton, 0, 0.0, 0.0);
    EXPECT_EQ(w->t5hide, "");
    EXPECT_DOUBLE_EQ(w->Height(), height);

    const struct {
        int shift;
        const char* shft;
    } rows[] = {{1, "x"}, {2, "x"}, {4, "xx"}, {0, ""}, {3, ""}};
    for (const auto& r : rows) {
        w->Toolbar5->MouseUp.raise(forms::vbLeftButton, r.shift, 0.0, 0.0);
        EXPECT_EQ(w->shft, r.shft) << r.shift;
    }
}

TEST_F(PopupToolbar, InAMainWindowTheToolbarDrivesTheSecondBrowser)
{
    tavrin::frmBrowse& m = h.main();
    m.WebBrowser2->Navigate2(QStringLiteral("http://plain.test/"));
    h.clock->advance(2000);
    m.Combo2(0).setText(QStringLiteral("pop.test"));
    m.shft.clear();
    m.PopupToolbarCommand(QStringLiteral("go"), 0);
    h.clock->advance(2000);
    EXPECT_TRUE(m.WebBrowser2->LocationURL().startsWith(QStringLiteral("http://pop.test")));
    // Back empties the second browser's address box first.
    m.PopupToolbarCommand(QStringLiteral("back"), 0);
    h.clock->advance(2000);
    EXPECT_TRUE(m.WebBrowser2->LocationURL().startsWith(QStringLiteral("http://plain.test")));
    EXPECT_TRUE(m.WebBrowser1->LocationURL() != m.WebBrowser2->LocationURL());
}

} // namespace

namespace {

// The share of a shown button's inside that is black or nearly: a picture drawn on a black
// ground (its transparent part lost), or a picture missing, leaves a solid black square.
double blackShare(const QImage& shot, const QRect& inside)
{
    int black = 0, all = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (!shot.rect().contains(x, y))
                continue;
            const QColor c = shot.pixelColor(x, y);
            black += std::max({c.red(), c.green(), c.blue()}) < 40 ? 1 : 0;
            ++all;
        }
    return all ? double(black) / all : 0;
}

// The buttons of the popup window's toolbar (classic) or of its XP strip that show, each with
// the share of its inside that is black.
QStringList blackButtons(tavrin::frmBrowse& w, int* looked = nullptr)
{
    int seen = 0;
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QStringList found;
    forms::Toolbar& bar = *w.Toolbar5;
    if (bar.Visible() && bar.widget()) {
        const QImage shot = bar.widget()->grab().toImage();
        for (int i = 1; i <= bar.Buttons().Count(); ++i) {
            forms::ToolbarButton& b = bar.Buttons(i);
            if (!b.Visible() || b.Image().toString().isEmpty())
                continue;
            const QRect inside(qRound(b.Left() / 15) + 3, qRound(b.Top() / 15) + 3,
                               qRound(b.Width() / 15) - 6, qRound(b.Height() / 15) - 6);
            ++seen;
            if (const double share = blackShare(shot, inside); share > 0.3)
                found << QStringLiteral("%1 %2%").arg(b.Key()).arg(qRound(share * 100));
        }
    }
    for (int n = 49; n <= 57; ++n)
        if (controls::ucButton* b = w.XPButton(n);
            b && b->Visible() && b->widget() && b->widget()->isVisible()) {
            const QImage shot = b->widget()->grab().toImage();
            ++seen;
            if (const double share = blackShare(shot, shot.rect().adjusted(3, 3, -3, -3));
                share > 0.3)
                found << QStringLiteral("XP %1 %2%").arg(n).arg(qRound(share * 100));
        }
    if (looked)
        *looked = seen;
    return found;
}

} // namespace

// The popup window's buttons each show a picture, none a solid black square: in the default
// look, with the main window's small icons, in each icon set (the window's own sets, a set of
// the data folder, the built-in one) on a new popup and after the popup takes its pictures
// again, and in the XP toolbar style.
TEST_F(PopupToolbar, EveryButtonShowsItsPictureNotABlackSquare)
{
    int looked = 0;
    EXPECT_TRUE(blackButtons(*w, &looked).isEmpty()) << blackButtons(*w).join(", ").toStdString();
    // Every button with a picture was looked at: the back, forward, stop, refresh, home, go,
    // print, file-open (Find with Shift) and hide-toolbar buttons.
    EXPECT_GE(looked, 9);
    h.main().mnusmall->Click.raise();
    h.openFrom(h.main());
    EXPECT_TRUE(blackButtons(h.last()).isEmpty())
        << "small icons: " << blackButtons(h.last()).join(", ").toStdString();
    for (const char* set : {"d7", "d8", "m1", "d"}) {
        h.main().holdfav1 = QString::fromLatin1(set);
        tavrin::ApplyToolbarIcons(h.main());
        h.openFrom(h.main());
        EXPECT_TRUE(blackButtons(h.last()).isEmpty())
            << "icon set " << set << ": " << blackButtons(h.last()).join(", ").toStdString();
        tavrin::ApplyToolbarIcons(h.last());
        EXPECT_TRUE(blackButtons(h.last()).isEmpty())
            << "icon set " << set << " again: " << blackButtons(h.last()).join(", ").toStdString();
    }
    tavrin::xpStyleState(h.main()).mnuxp3->Click.raise();
    h.openFrom(h.main());
    EXPECT_TRUE(blackButtons(h.last(), &looked).isEmpty())
        << "XP style: " << blackButtons(h.last()).join(", ").toStdString();
    EXPECT_GE(looked, 9);
}
