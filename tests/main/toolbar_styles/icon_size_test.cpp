// The icon-size commands on F8, Shift+F8 and Ctrl+F8, the two refinements of the large size,
// and the update lock they share with other commands.
#include <gtest/gtest.h>

#include "main/toolbar_styles/icon_size_commands.h"
#include "main/toolbar_styles/icon_state.h"
#include "tests/main/toolbar_styles/icons_fixture.h"

namespace {

using icons_test::IconsHarness;

constexpr int kF8 = 119;
constexpr int kShift = 1, kCtrl = 2;

struct Sizes {
    bool small, large1, large;
    bool operator==(const Sizes&) const = default;
};

Sizes sizes(tavrin::frmBrowse& w)
{
    return {w.mnusmall->Checked(), w.mnularge1->Checked(), w.mnularge->Checked()};
}

void press(tavrin::frmBrowse& w, int shift)
{
    int k = kF8;
    w.KeyDown.raise(k, shift);
}

TEST(IconSize, F8KeysChooseOneSizeAndF8TwiceReturnsToNormal)
{
    IconsHarness h;
    h.startWithSet(QStringLiteral("d2"));
    tavrin::frmBrowse& w = h.w();
    w.mnusmall->setChecked(false);
    w.mnularge->setChecked(false);
    w.mnularge1->setChecked(false);
    press(w, 0);
    EXPECT_EQ(sizes(w), (Sizes{true, false, false}));
    press(w, 0);
    EXPECT_EQ(sizes(w), (Sizes{false, false, false}));
    press(w, kShift);
    EXPECT_EQ(sizes(w), (Sizes{false, true, false}));
    EXPECT_EQ(w.Toolbar2->imageList(), &w.ImageList2(1));
    // Ctrl+F8 while large-with-text is on: large without text instead.
    press(w, kCtrl);
    EXPECT_EQ(sizes(w), (Sizes{false, false, true}));
    EXPECT_EQ(w.Toolbar2->imageList(), &w.ImageList2(1));
    press(w, 0);
    EXPECT_EQ(sizes(w), (Sizes{true, false, false}));
    EXPECT_EQ(w.Toolbar2->imageList(), &w.ImageList2(0));
    EXPECT_TRUE(w.locksw.isEmpty());
}

// In Toolbar mode the navigation picture's pane is pointed at the page of the chosen picture
// size again after every size command.
TEST(IconSize, ASizeCommandReloadsTheNavigationPicturePage)
{
    IconsHarness h;
    h.startWithSet(QStringLiteral("d2"));
    tavrin::frmBrowse& w = h.w();
    w.butsw = QStringLiteral("t");
    w.xpsw.clear();
    w.mnulnav(0).setChecked(true);
    QStringList loads;
    w.WebBrowser9(0).BeforeNavigate2.connect([&](browser::Dispatch, QString url, int, QString,
                                                 QByteArray, QString, bool&) { loads << url; });
    press(w, 0);
    ASSERT_FALSE(loads.isEmpty());
    EXPECT_TRUE(loads.last().endsWith(QLatin1String("browsehtm2.htm"), Qt::CaseInsensitive))
        << loads.join(QLatin1Char(' ')).toStdString();
}

TEST(IconSize, ACommandLeavesAnotherCommandsLockAlone)
{
    IconsHarness h;
    h.startWithSet(QStringLiteral("d2"));
    tavrin::frmBrowse& w = h.w();
    w.locksw = QStringLiteral("ws");
    tavrin::ToggleLargeIconsNoText(w);
    EXPECT_EQ(w.locksw, QStringLiteral("ws"));
    EXPECT_TRUE(w.mnularge->Checked());
}

TEST(IconSize, SmallerLargePicturesWaitForToolbarMode)
{
    IconsHarness h;
    h.startWithSet(QStringLiteral("d2"));
    tavrin::frmBrowse& w = h.w();
    tavrin::IconState& s = tavrin::iconState(w);
    ASSERT_NE(s.mnuiconsz[0], nullptr);
    // A Kids mode: the setting changes, the pictures wait.
    w.butsw = QStringLiteral("k");
    const int before = w.ImageList2(1).ImageWidth();
    s.mnuiconsz[0]->Click.raise();
    EXPECT_TRUE(s.mnuiconsz[0]->Checked());
    EXPECT_EQ(tavrin::iconSettings(w).LargeIconSize, 24);
    EXPECT_EQ(w.ImageList2(1).ImageWidth(), before);
    // Toolbar mode re-applies at once.
    w.butsw = QStringLiteral("t");
    s.mnuiconsz[0]->Click.raise();
    EXPECT_EQ(tavrin::iconSettings(w).LargeIconSize, 0);
    EXPECT_EQ(w.ImageList2(1).ImageWidth(), 32);
    s.mnuiconsz[0]->Click.raise();
    EXPECT_EQ(w.ImageList2(1).ImageWidth(), 24);
    s.mnuiconsz[1]->Click.raise();
    EXPECT_EQ(tavrin::iconSettings(w).SmallFullScreenIcons, QStringLiteral("x"));
    // A profile switch starts again from the plain large size.
    tavrin::ResetIconSizeOptions(w);
    EXPECT_FALSE(s.mnuiconsz[0]->Checked());
    EXPECT_EQ(tavrin::iconSettings(w).LargeIconSize, 0);
    EXPECT_TRUE(tavrin::iconSettings(w).SmallFullScreenIcons.isEmpty());
}

} // namespace
