// The toolbar lists of the main window rebuilt for the icon set, size and style, and the
// right-hand, favorites-area and popup bars given their pictures by button key.
#include <gtest/gtest.h>

#include "main/layout/popup_layout.h"
#include "main/toolbar_styles/favorites_tab_icons.h"
#include "main/toolbar_styles/icon_state.h"
#include "main/toolbar_styles/toolbar_icons.h"
#include "main/toolbars/button_mode_state.h"
#include "platform/forms/user_control.h"
#include "platform/vb/error.h"
#include "tests/main/toolbar_styles/icons_fixture.h"

namespace {

using icons_test::cell;
using icons_test::centre;
using icons_test::IconsHarness;
using icons_test::kBlue;
using icons_test::keySet;
using icons_test::kGreen;
using icons_test::kRed;
using icons_test::same;

// Loads element i of the button array when it is absent and runs loadProperties on an unfilled
// property bag, so a fresh button starts from its defaults. An element that already exists is
// returned untouched, which lets the tests call this both to create a button before the code under
// test runs and to read it afterwards.
controls::ucButton& xpButton(tavrin::frmBrowse& w, int i)
{
    if (!w.ucButton1.find(i)) {
        forms::PropertyBag defaults;
        w.ucButton1.Load(i);
        w.ucButton1(i).loadProperties(&defaults);
    }
    return w.ucButton1(i);
}

// Set "d7" has its own pair of lists: with large icons on, the bars 2 and 11 take list 2 while bar
// 9 stays on the small list 3.
TEST(ApplyToolbarIcons, IeIconsWithLargeIconsUseTheDesignedLists)
{
    IconsHarness h;
    h.startWithSet(QStringLiteral("d7"));
    tavrin::frmBrowse& w = h.w();
    w.mnularge->setChecked(true);
    tavrin::ApplyToolbarIcons(w);
    EXPECT_EQ(w.Toolbar2->imageList(), &w.ImageList2(2));
    EXPECT_EQ(w.Toolbar11->imageList(), &w.ImageList2(2));
    EXPECT_EQ(w.Toolbar9->imageList(), &w.ImageList2(3));
    // The general large list gets no pictures for this set, yet its width is still set to 24. An
    // empty list therefore says nothing about the size in force.
    EXPECT_EQ(w.ImageList2(1).ListImages().Count(), 0);
    EXPECT_EQ(w.ImageList2(1).ImageWidth(), 24);
    // "disss" joins the IE-look small list once.
    EXPECT_TRUE(w.ImageList2(3).ListImages().Exists(QStringLiteral("disss")));
}

// Each file gets a colour of its own, so the centre pixel of a cell tells which file the picture
// came from, whichever route it took into the list.
TEST(ApplyToolbarIcons, OwnSetLargePicturesComeFromFilesThenFromTheKidsButtons)
{
    IconsHarness h;
    // The solid icons are written after the set's files, so theirs is the content that stays under
    // those two names, and before the window starts. The assertion ends the test early if the set
    // was not written out.
    ASSERT_GT(tavrin::art::WriteIconSetFiles(h.d), 100);
    icons_test::writeSolidIcon(h.file(QStringLiteral("back3.ico")), kRed);
    icons_test::writeSolidIcon(h.file(QStringLiteral("go32.ico")), kGreen);
    h.startWithSet(QStringLiteral("d8"), false);
    tavrin::frmBrowse& w = h.w();
    // Must be set before the call, because the large list is built for this size there. The "d9"
    // test leaves it alone and gets a list 32 wide instead of 24.
    tavrin::iconSettings(w).LargeIconSize = 24;
    w.mnularge1->setChecked(true);
    tavrin::ApplyToolbarIcons(w);
    const forms::ImageList& large = w.ImageList2(1);
    EXPECT_EQ(large.ImageWidth(), 24);
    EXPECT_EQ(w.Toolbar2->imageList(), &w.ImageList2(1));
    // At 24 px the small column serves the large list; "go" has no file there and comes
    // from its picture button, which shows the set's go32.ico.
    EXPECT_EQ(centre(cell(large, QStringLiteral("back"))), kRed);
    EXPECT_EQ(centre(cell(large, QStringLiteral("go"))), kGreen);
    EXPECT_EQ(h.session->core.IconSetRefresh, QStringLiteral("x"));
    // The two own sets differ here: "d8" leaves the small list without a mask colour, while "d9"
    // in the next test has it switched on.
    EXPECT_FALSE(w.ImageList2(0).UseMaskColor());
}

// With the large size at 32, the blue written to print32.ico has to turn up under the key "print"
// in the large list.
TEST(ApplyToolbarIcons, SecondOwnSetSharesTheFixedFiles)
{
    IconsHarness h;
    ASSERT_GT(tavrin::art::WriteIconSetFiles(h.d), 100);
    icons_test::writeSolidIcon(h.file(QStringLiteral("print32.ico")), kBlue);
    h.startWithSet(QStringLiteral("d9"), false);
    tavrin::frmBrowse& w = h.w();
    w.mnularge->setChecked(true);
    tavrin::ApplyToolbarIcons(w);
    EXPECT_EQ(w.ImageList2(1).ImageWidth(), 32);
    EXPECT_EQ(centre(cell(w.ImageList2(1), QStringLiteral("print"))), kBlue);
    EXPECT_TRUE(w.ImageList2(0).UseMaskColor());
}

// Applies the icons three times to one window: large with the full-screen bar kept small, large
// throughout, then small throughout. Bar 11 goes from list 0 to list 1 while bar 2 is on list 1,
// so the two choices must stay independent, and each call has to follow the current settings
// rather than the result of the last one.
TEST(ApplyToolbarIcons, FullScreenBarKeepsSmallPicturesWhenAsked)
{
    IconsHarness h;
    h.startWithSet(QStringLiteral("d2"));
    tavrin::frmBrowse& w = h.w();
    w.mnularge->setChecked(true);
    tavrin::iconSettings(w).SmallFullScreenIcons = QStringLiteral("x");
    tavrin::ApplyToolbarIcons(w);
    EXPECT_EQ(w.Toolbar2->imageList(), &w.ImageList2(1));
    EXPECT_EQ(w.Toolbar11->imageList(), &w.ImageList2(0));
    tavrin::iconSettings(w).SmallFullScreenIcons.clear();
    tavrin::ApplyToolbarIcons(w);
    EXPECT_EQ(w.Toolbar11->imageList(), &w.ImageList2(1));
    // Normal size: everything small, and the compact strip shows no captions.
    w.mnularge->setChecked(false);
    tavrin::ApplyToolbarIcons(w);
    EXPECT_EQ(w.Toolbar2->imageList(), &w.ImageList2(0));
    EXPECT_EQ(w.Toolbar2->Buttons(26).Caption(), QString());
    EXPECT_EQ(w.Toolbar2->Buttons(1).Image().toString(), QStringLiteral("back"));
    EXPECT_EQ(w.Toolbar2->Buttons(33).Image().toString(), QStringLiteral("exit"));
    EXPECT_EQ(w.Toolbar10->Buttons(5).Image().toString(), QStringLiteral("disss"));
    // Keys the set leaves out come from the built-in list.
    EXPECT_TRUE(w.ImageList2(0).ListImages().Exists(QStringLiteral("newtab")));
    EXPECT_TRUE(w.ImageList2(0).ListImages().Exists(QStringLiteral("disss")));
}

TEST(ApplyToolbarIcons, BusyFramesFollowTheAnimation)
{
    IconsHarness h;
    h.startWithSet(QStringLiteral("d2"));
    tavrin::frmBrowse& w = h.w();
    // Collects the busy keys in the order keysOf gives them, so the comparison below checks order
    // and number as well as presence. It reads the list afresh each time, which allows its use
    // before and after the rebuild.
    auto busyKeys = [&] {
        QStringList out;
        for (const QString& k : icons_test::keysOf(w.ImageList2(0)))
            if (k.startsWith(QLatin1String("busy")))
                out << k;
        return out;
    };
    w.AnimationFrameCount = 0;
    tavrin::ApplyToolbarIcons(w);
    EXPECT_TRUE(busyKeys().isEmpty());
    QImage frame(16, 16, QImage::Format_ARGB32);
    frame.fill(kRed);
    // The picture controls count from 0 and the list keys from 1: controls 0 to 2 with a frame
    // count of 3 give busy1 to busy3.
    for (int i = 0; i <= 2; ++i)
        w.ipic2(i).setPicture(frame);
    w.AnimationFrameCount = 3;
    tavrin::ApplyToolbarIcons(w);
    EXPECT_EQ(busyKeys(), (QStringList{"busy1", "busy2", "busy3"}));
}

// The cases spell out the guard. An offsw of "s" stops the work even though first3sw is filled.
// With window2 set, first2sw must be filled and first3sw does not help; with window2 empty,
// first3sw alone decides.
TEST(ApplyToolbarIcons, NothingHappensBeforeTheWindowIsSetUp)
{
    const struct {
        const char* offsw;
        const char* window2;
        const char* first2sw;
        const char* first3sw;
        bool runs;
    } cases[] = {{"s", "", "", "z", false},
                 {"", "x", "", "z", false},
                 {"", "x", "x", "", true},
                 {"", "", "", "", false},
                 {"", "", "", "x", true}};
    for (const auto& c : cases) {
        IconsHarness h;
        h.startWithSet(QStringLiteral("d2"));
        tavrin::frmBrowse& w = h.w();
        // Startup may already have attached a list, so it is taken away first. A list found here
        // afterwards can then come from this call alone.
        w.Toolbar9->setImageList(nullptr);
        w.offsw = QLatin1String(c.offsw);
        w.window2 = QLatin1String(c.window2);
        w.first2sw = QLatin1String(c.first2sw);
        w.first3sw = QLatin1String(c.first3sw);
        tavrin::ApplyToolbarIcons(w);
        EXPECT_EQ(w.Toolbar9->imageList() != nullptr, c.runs)
            << c.offsw << "/" << c.window2 << "/" << c.first2sw << "/" << c.first3sw;
        // The harness is destroyed at the end of each pass, so the flags are emptied first and its
        // teardown does not run with them set.
        w.window2.clear();
        w.offsw.clear();
    }
}

TEST(ApplyToolbarIcons, XpStyleGivesTheXpButtonsTheirPictures)
{
    IconsHarness h;
    h.startWithSet(QStringLiteral("d5"));
    tavrin::frmBrowse& w = h.w();
    w.butsw = QStringLiteral("t");
    w.xpsw = QStringLiteral("x");
    w.mnutbars(6).setChecked(true);
    // Button 0 has to exist before the call to receive its picture. Were it first loaded by the
    // check below, it would be a fresh button without one.
    xpButton(w, 0);
    tavrin::ApplyToolbarIcons(w);
    EXPECT_TRUE(same(xpButton(w, 28).ButtonPicture().image(), cell(w.ImageList2(0), "back")));
    EXPECT_TRUE(same(xpButton(w, 0).ButtonPicture().image(), cell(w.ImageList2(0), "find")));
    // The classic bar and its XP pane are exclusive: one is hidden whenever the other shows, and
    // clearing xpsw has to swap both back.
    EXPECT_FALSE(w.Toolbar9->Visible());
    EXPECT_TRUE(w.Picture6(0).Visible());
    EXPECT_EQ(xpButton(w, 28).Enabled1, QStringLiteral("c"));
    // XP off again: the classic bar returns.
    w.xpsw.clear();
    tavrin::ApplyToolbarIcons(w);
    EXPECT_TRUE(w.Toolbar9->Visible());
    EXPECT_FALSE(w.Picture6(0).Visible());
}

TEST(AssignToolbarIcons, RightBarUsesTheSetListsOnlyForSetsWithAListOfTheirOwn)
{
    const struct {
        const char* set;
        bool setList;
    } cases[] = {{"d", false}, {"m", true}, {"d2", true}, {"d7", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        IconsHarness h;
        h.startWithSet(QLatin1String(c.set));
        tavrin::frmBrowse& w = h.w();
        tavrin::AssignToolbarIcons(w, QStringLiteral("x"));
        // For "d" this is the built-in ImageList1, for "m" and "d2" the small list 0, and for "d7"
        // the small list 3.
        forms::ImageList* expected =
            !c.setList ? &*w.ImageList1
                       : (QLatin1String(c.set) == QLatin1String("d7") ? &w.ImageList2(3)
                                                                      : &w.ImageList2(0));
        EXPECT_EQ(w.Toolbar4->imageList(), expected);
        EXPECT_EQ(w.Toolbar3->imageList(), expected);
        // The button key stays "exit", but its picture key depends on the attached list: "a5" in
        // the built-in list, "exit" in a set's list. List and picture keys have to change
        // together.
        EXPECT_EQ(w.Toolbar4->Buttons(QStringLiteral("exit")).Image().toString(),
                  c.setList ? QStringLiteral("exit") : QStringLiteral("a5"));
        EXPECT_EQ(w.Toolbar3->Buttons(QStringLiteral("menu")).Image().toString(),
                  c.setList ? QStringLiteral("menu") : QStringLiteral("a6"));
        // A set's list replaces ImageList1 for the whole bar, so pictures the bar still needs
        // under their built-in keys, such as the tab numbers "onen" and "tenn", must be present in
        // it too.
        if (c.setList) {
            for (const char* k : {"a2", "a3", "a4", "a62", "onen", "tenn"})
                EXPECT_TRUE(expected->ListImages().Exists(QLatin1String(k))) << k;
        }
    }
}

// Every failure swallowed while the object lives, taken over from the test main's listener (a
// missing element is not a programming error by its number, so the main lets it pass).
class SwallowedDuring {
public:
    // The list is shared by all objects of this class, so it is emptied first and failures from an
    // earlier test do not count. The former listener is kept for the destructor to put back, so
    // objects must end in the reverse order of their creation.
    SwallowedDuring()
    {
        lines().clear();
        previous_ = vb::setSwallowedFailureListener(&SwallowedDuring::take);
    }
    ~SwallowedDuring() { vb::setSwallowedFailureListener(previous_); }
    // The listener is a plain function with no object to write to, hence the static list. It
    // outlives the objects that fill it.
    static QStringList& lines()
    {
        static QStringList all;
        return all;
    }

private:
    static void take(const vb::SwallowedFailure& f) { lines() << vb::describeSwallowed(f); }
    vb::SwallowedFailureListener previous_ = nullptr;
};

// The user-interface loop assigns the pictures again on every tick while the favorites slider
// is narrow, and a popup lays its bar out again and again: a button looked up that the bar does
// not have failed each time (thousands of lines in the trace of one session).
TEST(AssignToolbarIcons, LooksUpOnlyTheButtonsEachBarHas)
{
    for (const char* set : {"d", "m", "d7"}) {
        SCOPED_TRACE(set);
        IconsHarness h;
        h.startWithSet(QLatin1String(set));
        tavrin::frmBrowse& w = h.w();
        // Created after the window has started and destroyed before the harness, so failures
        // during startup and teardown are not counted against the calls below.
        SwallowedDuring swallowed;
        // Covers the first tab, one within the ten number pictures and one beyond them, each with
        // and without "x", since the two modes touch different bars.
        for (int web : {1, 4, 12}) {
            w.websw = web;
            tavrin::AssignToolbarIcons(w, QStringLiteral("x"));
            tavrin::AssignToolbarIcons(w, QString());
        }
        EXPECT_TRUE(swallowed.lines().isEmpty()) << swallowed.lines().join('\n').toStdString();
        // The bar without captions has the four further buttons, with their pictures.
        for (const char* key : {"home", "search", "history", "print"}) {
            EXPECT_FALSE(w.Toolbar4->Buttons(QLatin1String(key)).Image().toString().isEmpty())
                << key;
            // find answers a missing key with a null pointer, so absence can be checked without
            // the failing lookup this test is about.
            EXPECT_EQ(w.Toolbar3->Buttons().find(QLatin1String(key)), nullptr) << key;
        }
    }
}

// Three calls may add three buttons in total. Without the check for buttons already there, the
// count would rise by nine or the repeated keys would fail.
TEST(AddPopupToolbarButtons, AddsItsButtonsOnceAndQuietly)
{
    IconsHarness h;
    h.startWithSet(QStringLiteral("d"));
    tavrin::frmBrowse& w = h.w();
    const int before = w.Toolbar5->Buttons().Count();
    SwallowedDuring swallowed;
    for (int i = 0; i < 3; ++i)
        tavrin::AddPopupToolbarButtons(w);
    EXPECT_TRUE(swallowed.lines().isEmpty()) << swallowed.lines().join('\n').toStdString();
    EXPECT_EQ(w.Toolbar5->Buttons().Count(), before + 3);
    EXPECT_EQ(w.Toolbar5->Buttons(QStringLiteral("t5off")).ToolTipText(),
              QStringLiteral("ToolBar AutoHide On/Off(Shift=StatusBar On/Off)"));
}

// Browser 10 shows "tenn" and 3 shows "threen"; 12 has no number picture and falls back to "onen".
TEST(AssignToolbarIcons, TabNumberFollowsTheFirstTenBrowsers)
{
    IconsHarness h;
    h.startWithSet(QStringLiteral("d"));
    tavrin::frmBrowse& w = h.w();
    w.websw = 10;
    tavrin::AssignToolbarIcons(w, QStringLiteral("x"));
    EXPECT_EQ(w.Toolbar3->Buttons(1).Image().toString(), QStringLiteral("tenn"));
    EXPECT_EQ(w.Toolbar4->Buttons(1).Image().toString(), QStringLiteral("tenn"));
    w.websw = 12;
    tavrin::AssignToolbarIcons(w, QStringLiteral("x"));
    EXPECT_EQ(w.Toolbar4->Buttons(1).Image().toString(), QStringLiteral("onen"));
    w.websw = 3;
    tavrin::AssignToolbarIcons(w, QString());
    EXPECT_EQ(w.Toolbar4->Buttons(1).Image().toString(), QStringLiteral("threen"));
}

TEST(AssignToolbarIcons, FavoritesBarsFollowTheDirectionAndTheSet)
{
    const struct {
        const char* dirsw;
        const char* picture;
    } sides[] = {{"1", "lleft"}, {"2", "rright"}, {"", "rright"}};
    for (const auto& s : sides) {
        IconsHarness h;
        h.startWithSet(QStringLiteral("d8"));
        tavrin::frmBrowse& w = h.w();
        // Loaded before the call so that it can be given the same side picture as button 2 of the
        // classic bar.
        xpButton(w, 65);
        w.dirsw = QLatin1String(s.dirsw);
        tavrin::AssignToolbarIcons(w, QString());
        // The side arrow comes from ImageList1 even under "d8", whereas the popup bar below it
        // uses the set's list. An empty dirsw counts as "2".
        EXPECT_EQ(w.Toolbar7->Buttons(2).Image().toString(), QLatin1String(s.picture));
        EXPECT_TRUE(same(xpButton(w, 65).ButtonPicture().image(),
                         cell(*w.ImageList1, QLatin1String(s.picture))));
        // Sets "d7" and "d8" take the popup bar's pictures from the IE-look list.
        EXPECT_EQ(w.Toolbar5->imageList(), &w.ImageList2(3));
        EXPECT_EQ(w.Toolbar5->Buttons(2).Image().toString(), QStringLiteral("back1"));
        EXPECT_TRUE(same(xpButton(w, 58).ButtonPicture().image(),
                         cell(w.ImageList2(3), QStringLiteral("back1"))));
        EXPECT_EQ(xpButton(w, 58).ToolTipText(), w.Toolbar5->Buttons(2).ToolTipText());
    }
    // With "x" the favorites-area and popup bars are left alone.
    IconsHarness h;
    h.startWithSet(QStringLiteral("d2"));
    tavrin::frmBrowse& w = h.w();
    // "a5" serves as a marker: a dirsw of "1" would replace it with "lleft", so finding it
    // unchanged proves the bar was skipped.
    w.Toolbar7->Buttons(2).setImage(QStringLiteral("a5"));
    w.dirsw = QStringLiteral("1");
    tavrin::AssignToolbarIcons(w, QStringLiteral("x"));
    EXPECT_EQ(w.Toolbar7->Buttons(2).Image().toString(), QStringLiteral("a5"));
    // Without "x" the popup bar is served. Under "d2" it stays on the built-in list with key "a7",
    // where "d8" above gave "back1" from list 3.
    tavrin::AssignToolbarIcons(w, QString());
    EXPECT_EQ(w.Toolbar5->imageList(), &*w.ImageList1);
    EXPECT_EQ(w.Toolbar5->Buttons(2).Image().toString(), QStringLiteral("a7"));
}

// The favorites pages share the toolbar's small list instead of owning one, so their three keys
// have to be added to whichever list the set uses: 3 for "d7", 0 for "d3".
TEST(FavoritesTabIcons, PagesTakeTheSetsSmallListOrTheIeList)
{
    for (const char* set : {"d3", "d7"}) {
        SCOPED_TRACE(set);
        IconsHarness h;
        h.startWithSet(QLatin1String(set));
        tavrin::frmBrowse& w = h.w();
        tavrin::SetFavoritesTabIcons(w);
        const bool ie = QLatin1String(set) == QLatin1String("d7");
        forms::ImageList& list = ie ? w.ImageList2(3) : w.ImageList2(0);
        EXPECT_EQ(w.TabStrip1(1).imageList(), &list);
        for (const char* k : {"groups", "bib", "web"})
            EXPECT_TRUE(list.ListImages().Exists(QLatin1String(k))) << k;
    }
}

} // namespace

TEST(ApplyToolbarIcons, TheSubstitutePicturesTakeTheSmallListAndTheButtonsTooltips)
{
    // The two arrays run in parallel by substitute index. Substitute 0 shows "fullscreen" with the
    // tooltip of imgdef(10), and substitute 5 shows "go" with that of imgdef(8).
    const char* const keys[11] = {"fullscreen", "newuser", "menu",    "autor", "autob", "go",
                                  "print",      "home",    "refresh", "stop",  "email"};
    const int buttons[11] = {10, 11, 12, 13, 14, 8, 9, 2, 3, 5, 15};
    for (const char* set : {"d5", "d7"}) {
        SCOPED_TRACE(set);
        IconsHarness h;
        h.startWithSet(QLatin1String(set));
        tavrin::frmBrowse& w = h.w();
        // Given before the call because the tooltips are copied during it. The number in each text
        // shows which button a substitute took it from.
        for (int b : buttons)
            w.imgdef(b).setToolTipText(QStringLiteral("tip %1").arg(b));
        tavrin::ApplyToolbarIcons(w);
        forms::ImageList& small =
            QLatin1String(set) == QLatin1String("d7") ? w.ImageList2(3) : w.ImageList2(0);
        for (int i = 0; i <= 10; ++i) {
            SCOPED_TRACE(i);
            forms::Image* sub = tavrin::immg1(w, i);
            // Ends the test here if the substitute does not exist, since the next checks
            // dereference the pointer.
            ASSERT_NE(sub, nullptr);
            EXPECT_TRUE(same(sub->Picture(), cell(small, QLatin1String(keys[i]))));
            EXPECT_EQ(sub->ToolTipText(), QStringLiteral("tip %1").arg(buttons[i]));
        }
    }
}
