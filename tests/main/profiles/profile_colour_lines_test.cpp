// Lines 5 and 6 of a profile, the colours, applied at the profile's load: the targets take the
// colours, and the Colors menu marks the items whose colour differs from the default, so that
// it shows what the profile changed. Saved again, the lines come back as they were.
#include <gtest/gtest.h>

#include "main/colours/colours_members.h"
#include "main/colours/profile_colours.h"
#include "main/profiles/profile_files.h"
#include "tests/main/profiles/profile_fixture.h"

namespace {

using tavrin_test::ProfileHarness;

// An index that the menu array does not hold counts as unmarked, so the item is not touched before
// Exists() has confirmed it.
bool checked(forms::ControlArray<forms::Menu>& items, int i)
{
    return items.Exists(i) && items(i).Checked();
}

// The marks of the Colors menu, named as a user finds them.
struct Marks {
    bool browserBack, gradient, browserText, locationText, locationBack, pageFrame, tabBars,
        favButtons, favListBack, favListText, addressBack, addressText, progressBack, progressBar,
        clockBack, clockText;
};

Marks marksOf(tavrin::frmBrowse& w)
{
    // These two stand for whole groups: they stay true only if each item in the range is checked.
    // A single unmarked item gives false, so false does not prove that the whole group is
    // unmarked.
    bool tabBars = true, favButtons = true;
    for (int i = 3; i <= 8; ++i)
        tabBars = tabBars && checked(w.mnutchange1, i);
    for (int i = 1; i <= 4; ++i)
        favButtons = favButtons && checked(w.mnuflf, i);
    // The values fill Marks by position, and since each field is a bool, a swapped pair would
    // still compile. Keep this order in step with the struct, and with the positional lists in the
    // cases below.
    return {checked(w.mnuchange, 0),
            checked(w.mnuchange, 1),
            w.colours().mnutchange->Checked(),
            checked(w.mnutchange1, 0),
            checked(w.mnutchange1, 1),
            checked(w.mnutchange1, 2),
            tabBars,
            favButtons,
            w.colours().mnuflb->Checked(),
            checked(w.mnuflf, 0),
            w.colours().mnucadd->Checked(),
            w.colours().mnutadd->Checked(),
            w.colours().mnucprg->Checked(),
            w.colours().mnufprg->Checked(),
            w.colours().mnubclk->Checked(),
            w.colours().mnufclk->Checked()};
}

// Compares field by field rather than as a whole, so that a failure names the mark that is wrong.
void expectMarks(const Marks& got, const Marks& want)
{
    EXPECT_EQ(got.browserBack, want.browserBack);
    EXPECT_EQ(got.gradient, want.gradient);
    EXPECT_EQ(got.browserText, want.browserText);
    EXPECT_EQ(got.locationText, want.locationText);
    EXPECT_EQ(got.locationBack, want.locationBack);
    EXPECT_EQ(got.pageFrame, want.pageFrame);
    EXPECT_EQ(got.tabBars, want.tabBars);
    EXPECT_EQ(got.favButtons, want.favButtons);
    EXPECT_EQ(got.favListBack, want.favListBack);
    EXPECT_EQ(got.favListText, want.favListText);
    EXPECT_EQ(got.addressBack, want.addressBack);
    EXPECT_EQ(got.addressText, want.addressText);
    EXPECT_EQ(got.progressBack, want.progressBack);
    EXPECT_EQ(got.progressBar, want.progressBar);
    EXPECT_EQ(got.clockBack, want.clockBack);
    EXPECT_EQ(got.clockText, want.clockText);
}

// Fields are counted from 1 in the tests below. Most values differ from each other, so a colour
// that lands on the wrong target shows up. Field 13 keeps its default, -2147483640, which read as
// an unsigned number is 0x80000008.
const QString kChangedLine5 = QStringLiteral(
    "255,  ,16711680,65280,16776960,0,100,200,  ,x,n,x,-2147483640,123,777,888,65280,1,2,3,4,5,"
    "6,7,8,9");
const QString kChangedLine6 = QStringLiteral("255,0,16777215,Dawn");

TEST(ProfileColourLines, ItemsAreMarkedOnlyWhereTheColourIsNotTheDefault)
{
    const QString defaults5 = tavrin_test::DefaultProfileHeader()[4];
    const QString defaults6 = tavrin_test::DefaultProfileHeader()[5];
    // The window colour as the page frame and the location bar: not a change of its own.
    const QString sameAsWindow = QStringLiteral(
        "255,  ,-2147483643,-2147483640,-2147483643,-2147483640,12632256,255,  ,n,n,n,"
        "-2147483640,0,255,255,,,,,,,,,,");
    const struct {
        const char* name;
        QString line5, line6;
        Marks marks;
    } cases[] = {
        {"as Add User writes them", defaults5, defaults6, {}},
        {"every colour changed",
         kChangedLine5,
         kChangedLine6,
         {true, true, true, false, true, true, true, true, true, true, true, true, true, true, true,
          true}},
        {"frame and bar in the window colour",
         sameAsWindow,
         defaults6,
         {true, false, false, false, false, false, false, false, false, false, false, false, false,
          false, false, false}},
        {"one colour without commas", QStringLiteral("12345"), defaults6, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The colours are applied when the profile loads at the start, so each case needs a Tavrin
        // of its own, with its files written before startAndHandOver().
        ProfileHarness h;
        h.writeList({QStringLiteral("Anna^x")});
        h.writeProfile(QStringLiteral("Anna"), {{5, c.line5}, {6, c.line6}});
        h.startAndHandOver();
        tavrin::frmBrowse& w = h.main();
        expectMarks(marksOf(w), c.marks);
        // A group's "Use Default Colors" item is on exactly while none of its items is marked.
        const Marks m = marksOf(w);
        // favButtons is true only for a fully marked group. That is enough here, because in these
        // cases the four buttons are either all marked or all unmarked.
        EXPECT_EQ(w.colours().mnudef2->Checked(),
                  !(m.favListBack || m.favListText || m.favButtons));
        EXPECT_EQ(w.colours().mnudef3->Checked(), !(m.addressBack || m.addressText));
        EXPECT_EQ(w.colours().mnudclk->Checked(), !(m.clockBack || m.clockText));
    }
}

TEST(ProfileColourLines, TheColoursReachTheirTargets)
{
    ProfileHarness h;
    h.writeList({QStringLiteral("Anna^x")});
    h.writeProfile(QStringLiteral("Anna"), {{5, kChangedLine5}, {6, kChangedLine6}});
    h.startAndHandOver();
    tavrin::frmBrowse& w = h.main();
    // Toolbar mode shows the button face round the bars; the window's own colour is kept.
    EXPECT_EQ(w.colours().holdbc, 255u);
    EXPECT_EQ(w.TreeBackColor, 16711680u);
    EXPECT_EQ(w.TreeForeColor, 65280u);
    EXPECT_EQ(w.Combo1->BackColor(), 16776960u);
    EXPECT_EQ(w.Combo2(0).BackColor(), 16776960u);
    EXPECT_EQ(w.Combo2(0).ForeColor(), 0u);
    // The progress colours are held as text, unlike the numeric colours around them, so they are
    // compared as strings.
    EXPECT_EQ(w.ProgressBackColor, QStringLiteral("100"));
    EXPECT_EQ(w.ProgressBarColor, QStringLiteral("200"));
    EXPECT_EQ(w.colours().gradcolr, 123u);
    EXPECT_EQ(w.StatusBarBackColor, 777u);
    EXPECT_EQ(w.PageFrameColor, 888u);
    EXPECT_EQ(w.colours().mcstrip, QStringLiteral("65280"));
    EXPECT_EQ(w.colours().mcfbuttxt, QStringLiteral("9"));
    // The flags in fields 10 to 12 are x, n, x, and x means checked.
    EXPECT_TRUE(w.mnuabld->Checked());
    EXPECT_FALSE(w.colours().mnuabld1->Checked());
    EXPECT_TRUE(w.colours().mnuabld2->Checked());
    EXPECT_EQ(w.picClock->BackColor(), 0u);
    EXPECT_EQ(w.picClock->ForeColor(), 16777215u);
    EXPECT_EQ(w.Label1->ForeColor(), 255u);
    // In toolbar mode the location bar shows the location text colour of field 13.
    EXPECT_EQ(w.Label2->ForeColor(), 0x80000008u);
    EXPECT_EQ(h.session->profiles.ClockBackColor, QStringLiteral("0"));
    EXPECT_EQ(h.session->core.StartupColorScheme, QStringLiteral("Dawn"));
}

TEST(ProfileColourLines, SavedAgainTheLinesComeBackAsTheyWere)
{
    ProfileHarness h;
    h.writeList({QStringLiteral("Anna^x")});
    h.writeProfile(QStringLiteral("Anna"), {{5, kChangedLine5}, {6, kChangedLine6}},
                   {QStringLiteral("Folder>News")});
    h.startAndHandOver();
    // The lines are written from what the running window holds, so a field that was lost or
    // changed at load would come back different here.
    tavrin::SaveProfileColors(h.main());
    const QStringList lines =
        vb::readLines(tavrin::UserProfileFile(h.d, QStringLiteral("Anna"))).value_or(QStringList());
    // 51 header lines and one favorite. An unreadable file gives an empty list, which stops the
    // test here before the indexing below.
    ASSERT_EQ(lines.size(), 52);
    EXPECT_EQ(lines[4], kChangedLine5);
    EXPECT_EQ(lines[5], kChangedLine6);
    EXPECT_EQ(lines[51], QStringLiteral("Folder>News"));
}

} // namespace
