#include <QAction>
#include <QFile>
#include <QMenu>
#include <gtest/gtest.h>

#include "main/colours/colours_members.h"
#include "main/colours/profile_colours.h"
#include "main/toolbars/button_modes.h"
#include "tests/main/colours/colours_fixture.h"

using tavrin_test::ColoursHarness;

namespace {

TEST(ProfileColours, LinesFiveAndSixFieldByField)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    w.butsw = QStringLiteral("t");
    w.colours().holdbc = 0x8000000F;
    w.colours().holdfc = QStringLiteral("-2147483630");
    w.TreeBackColorSetting = 0x80000005;
    w.TreeForeColor = 255;
    w.Combo1->setBackColor(0x8000000C);
    w.Combo1->setForeColor(0x80000000);
    w.ProgressBackColor = QStringLiteral("12632256");
    w.ProgressBarColor = QStringLiteral("255");
    w.Label1->setFontBold(true);
    w.Combo1->setFontBold(false);
    h.session->profiles.StatusTextColor = QStringLiteral("-2147483640");
    w.colours().gradcolr = 0;
    w.StatusBarBackColor = 0x80000004;
    w.PageFrameColor = 16711680;
    w.colours().mcstrip = QStringLiteral("65280");
    w.colours().mcbutcol.clear();
    w.colours().mcfbuttxt = QStringLiteral("7");
    w.picClock->setBackColor(0x80000005);
    w.picClock->setForeColor(0x80000008);
    h.core().StartupColorScheme = QStringLiteral("Dawn");

    const QStringList f5 = tavrin::ProfileColourLine5(w).split(QLatin1Char(','));
    ASSERT_EQ(f5.size(), 26);
    const QStringList expected5 = {"-2147483633",
                                   "  ",
                                   "-2147483643",
                                   "255",
                                   "-2147483643",
                                   "-2147483640",
                                   "12632256",
                                   "255",
                                   "  ",
                                   "x",
                                   "n",
                                   f5[11],
                                   "-2147483640",
                                   "0",
                                   "-2147483644",
                                   "16711680",
                                   "65280",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "7"};
    EXPECT_EQ(f5, expected5);
    // The address box shows the "different colours" look only for the moment of the save.
    EXPECT_EQ(w.Combo1->BackColor(), 0x8000000Cu);
    EXPECT_EQ(tavrin::ProfileColourLine6(w),
              QStringLiteral("-2147483630,-2147483643,-2147483640,Dawn"));

    // Outside toolbar mode the window's own colours are saved; a frame-coloured location text
    // saves as the window text colour.
    w.butsw = QStringLiteral("s");
    w.setBackColor(0x00C0C0C0);
    w.Label2->setForeColor(0x80000006);
    EXPECT_TRUE(tavrin::ProfileColourLine5(w).startsWith(QStringLiteral("12632256,")));
    EXPECT_TRUE(tavrin::ProfileColourLine6(w).startsWith(QStringLiteral("-2147483640,")));
}

// Turning Toolbar mode on keeps the location text's colour for line 6: a system colour is kept
// and saved as the signed number every colour of the profile is, never as its unsigned value.
TEST(ProfileColours, ToolbarModeKeepsASystemTextColourSigned)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    if (tavrin::InToolbarMode(w)) {
        w.mnusquare->Click.raise();
        ASSERT_FALSE(tavrin::InToolbarMode(w));
    }
    w.Label2->setForeColor(0x80000008);
    w.mnutool1->Click.raise();
    ASSERT_TRUE(tavrin::InToolbarMode(w));
    EXPECT_EQ(w.colours().holdfc, QStringLiteral("-2147483640"));
    EXPECT_TRUE(tavrin::ProfileColourLine6(w).startsWith(QStringLiteral("-2147483640,")))
        << tavrin::ProfileColourLine6(w).toStdString();
}

// A browser text colour held in the unsigned form (as profiles written before held it, and as the
// window's own first colour once was) is saved signed; the text colour the window starts with is
// held signed from the start. Other text in the field is written as held.
TEST(ProfileColours, LineSixSavesAnUnsignedHeldColourSigned)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    bool whole = false;
    const qint64 first = w.fcolr.toLongLong(&whole);
    EXPECT_TRUE(!whole || (first >= INT32_MIN && first <= INT32_MAX)) << w.fcolr.toStdString();
    w.butsw = QStringLiteral("t");
    w.picClock->setBackColor(0x80000005);
    w.picClock->setForeColor(0x80000008);
    h.core().StartupColorScheme.clear();
    const struct {
        const char* held;
        const char* saved;
    } cases[] = {{"2147483656", "-2147483640"},
                 {"-2147483640", "-2147483640"},
                 {"255", "255"},
                 {"4294967295", "-1"},
                 {"", ""},
                 {"red", "red"}};
    for (const auto& c : cases) {
        w.colours().holdfc = QString::fromLatin1(c.held);
        EXPECT_EQ(tavrin::ProfileColourLine6(w),
                  QString::fromLatin1(c.saved) + QStringLiteral(",-2147483643,-2147483640,"))
            << c.held;
    }
}

// The favorites list's text colour is chosen in the Colors menu, right after its background
// colour, with the list's other colours; the Options menu does not hold it.
TEST(ProfileColours, TheFavoritesListTextColourSitsInTheColorsMenu)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    forms::Menu& text = w.mnuflf(0);
    EXPECT_EQ(text.ParentMenu(), &*w.mnucolor);
    EXPECT_EQ(text.Caption(), QStringLiteral("Change Favorites L&ist Text Color"));
    const QList<QAction*> items = w.mnucolor->submenu()->actions();
    const qsizetype background = items.indexOf(w.colours().mnuflb->action());
    ASSERT_GE(background, 0);
    EXPECT_EQ(items.indexOf(text.action()), background + 1);
    EXPECT_EQ(items.indexOf(w.mnuflf(1).action()), background + 2);
    EXPECT_FALSE(w.mnuoptions->submenu()->actions().contains(text.action()));
}

TEST(ProfileColours, SaveRewritesOnlyItsLinesAndKeepsTheFavorites)
{
    ColoursHarness h({}, true);
    tavrin::frmBrowse& w = h.w();
    QStringList before = h.profileLines();
    before << QStringLiteral("http://fav.example/^Fav");
    vb::writeLines(tavrin::UserProfileFile(h.d, QStringLiteral("Anna")), before);
    h.session->browsing.HomePages[0] = QStringLiteral("http://home.example/");
    w.imgwall = QStringLiteral("/pics/wall.png");
    tavrin::SaveProfileColors(w);
    const QStringList after = h.profileLines();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(after[1].startsWith(QStringLiteral("http://home.example/::")));
    EXPECT_EQ(after[3], QStringLiteral("/pics/wall.png,!,!,!,!,!"));
    EXPECT_EQ(after[4], tavrin::ProfileColourLine5(w));
    EXPECT_EQ(after[5], tavrin::ProfileColourLine6(w));
    for (int i = 6; i < after.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_TRUE(w.imgwall.isEmpty());
    EXPECT_EQ(h.core().TabStripRecolor, QStringLiteral("x"));
    // A second save without a new wallpaper leaves line 4 alone.
    tavrin::SaveProfileColors(w);
    EXPECT_EQ(h.profileLines()[3], QStringLiteral("/pics/wall.png,!,!,!,!,!"));
}

TEST(ProfileColours, ShortProfileGetsNoLinesAdded)
{
    ColoursHarness h;
    const QString file = tavrin::UserProfileFile(h.d, QStringLiteral("Anna"));
    vb::writeLines(file, {QStringLiteral("!"), QStringLiteral("old"), QStringLiteral("m,")});
    tavrin::SaveProfileColors(h.w());
    const QStringList after = h.profileLines();
    ASSERT_EQ(after.size(), 3);
    EXPECT_NE(after[1], QStringLiteral("old"));
    EXPECT_EQ(after[2], QStringLiteral("m,"));
}

// A profile that cannot be read is never replaced by what little could be built without it.
TEST(ProfileColours, UnreadableProfileIsLeftAsItWas)
{
    ColoursHarness h;
    const QString file = tavrin::UserProfileFile(h.d, QStringLiteral("Anna"));
    // (The tests may run with every file readable: a folder in the profile's place cannot be
    // read by anyone.)
    QFile::remove(file);
    vb::MkDir(file);
    vb::writeLines(file + QStringLiteral("/inside.txt"), {QStringLiteral("kept")});
    h.dialogs.expectMsgBox(QStringLiteral("could not be read"), dialogs::vbOK);
    tavrin::SaveProfileColors(h.w());
    EXPECT_TRUE(vb::FolderExists(file));
    EXPECT_EQ(vb::readLines(file + QStringLiteral("/inside.txt")),
              QStringList{QStringLiteral("kept")});
    EXPECT_EQ(h.dialogs.pending(), 0);
}

TEST(ProfileColours, WithoutAProfileNothingIsWritten)
{
    ColoursHarness h;
    h.core().CurrentUser.clear();
    h.dialogs.expectMsgBox(QStringLiteral("Cannot save color changes until user profile created"),
                           dialogs::vbNo);
    const QStringList before = h.profileLines();
    tavrin::SaveProfileColors(h.w());
    EXPECT_EQ(h.profileLines(), before);
    EXPECT_FALSE(vb::FileExists(tavrin::UserProfileFile(h.d, QString())));
}

} // namespace
