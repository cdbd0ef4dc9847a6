/*
 * Runs whole starts of the program on a virtual clock and a fake web engine, and checks which
 * windows come up for each kind of profile list. startWith puts the list on disk, queues a script
 * that answers the chooser, starts the session and notes what was shown before the test moves the
 * clock. Tests that go on then move it themselves: after 200 ms the main window must be up, and
 * after 1 ms more the splash must be gone. The later tests build the main window while the splash
 * is still up and compare it, through MainWindowFacts, with one built at the tick.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "main/core/frm_browse.h"
#include "main/core/frm_browse4.h"
#include "main/profiles/frmbrowse2.h"
#include "main/profiles/user_profiles.h"
#include "tests/main/core/tavrin_fixture.h"

using tavrin::StartupChoice;
using tavrin::startupChoiceFor;
using tavrin_test::TavrinHarness;

namespace {

// The table pins the rule down by its edges. A line that begins with ASK brings the chooser and
// the splash, but exactly ASKN drops the splash, and exactly N drops both. Case and trailing
// spaces count: "askn" and "N " match neither form and fall back to the plain splash, as do an
// empty line and a profile name.
TEST(StartupChoice, FirstLineOfTheProfileList)
{
    const struct {
        const char* line;
        StartupChoice choice;
    } cases[] = {
        {"ASK", StartupChoice::ChooserAndSplash},
        {"ASKN", StartupChoice::ChooserOnly},
        {"N", StartupChoice::Direct},
        {"n", StartupChoice::Splash},
        {"", StartupChoice::Splash},
        {"ASKME", StartupChoice::ChooserAndSplash},
        {"askn", StartupChoice::Splash},
        {"N ", StartupChoice::Splash},
        {"Fred^x", StartupChoice::Splash},
    };
    for (const auto& c : cases)
        EXPECT_EQ(startupChoiceFor(QString::fromLatin1(c.line)), c.choice) << c.line;
}

// What one start-up did: whether the chooser and the splash were shown.
struct StartRecord {
    // Counted by the modal script, so it stays 0 when the start opens no dialog.
    int choosers = 0;
    bool splashShown = false;
};

// A null profileList writes no file at all, which is a different case from a list with one line.
// The pick is compared with the text of each chooser row; when no row matches, the chooser keeps
// the selection it opened with.
StartRecord startWith(TavrinHarness& h, const QStringList* profileList, const QString& pick = {})
{
    // The per-user folder exists, so it is the data folder.
    vb::MkPath(h.perUserFolder());
    if (profileList)
        vb::writeLines(h.perUserFolder() + QStringLiteral("/BrowseProfiles.txt"), *profileList);
    StartRecord r;
    // The script has to be queued before start(), because the chooser is answered while start() is
    // still running. A start that asks nothing leaves the script queued with its reference to the
    // local r, so a test that opens a chooser later must drop it first.
    forms::pushModalScript([&r, pick](forms::Form& f) {
        ++r.choosers;
        auto& chooser = static_cast<tavrin::frmbrowse2&>(f);
        for (int i = 0; i < chooser.List1->ListCount(); ++i)
            if (chooser.List1->List(i) == pick)
                chooser.List1->setListIndex(i);
        chooser.Command1->Click.raise();
        // With nothing to select the dialog stays open; "Exit" after "Select" goes on.
        if (chooser.isLoaded() && chooser.Visible())
            chooser.Command2->Click.raise();
    });
    h.session->start();
    // Read before the clock moves, so it tells what start() itself put on screen. The order of the
    // terms matters: splash() is asked for only once hasSplash() has said there is one.
    r.splashShown =
        h.session->hasSplash() && h.session->splash().isLoaded() && h.session->splash().Visible();
    return r;
}

TEST(Startup, NoProfileListShowsTheSplashForOneTickThenTheMainWindow)
{
    TavrinHarness h;
    const StartRecord r = startWith(h, nullptr);
    EXPECT_EQ(r.choosers, 0);
    EXPECT_TRUE(r.splashShown);
    // Holds both when no main window exists yet and when one exists but is not loaded, so building
    // it early would not break this check.
    EXPECT_FALSE(h.session->hasMainWindow() && h.main().isLoaded());
    EXPECT_EQ(h.session->core.MainWindowStarted, QString());
    h.clock->advance(200);
    ASSERT_TRUE(h.session->hasMainWindow());
    EXPECT_TRUE(h.main().isLoaded());
    EXPECT_TRUE(h.main().Visible());
    EXPECT_EQ(h.session->core.MainWindowStarted, QStringLiteral("x"));
    EXPECT_EQ(h.session->core.StartupDone, QStringLiteral("x"));
    // The splash is looked for only after one more millisecond, so the test leaves open whether it
    // is still there at 200 ms.
    h.clock->advance(1);
    EXPECT_FALSE(h.session->hasSplash());
    // No profile list: the image-viewer index keeps its start value.
    EXPECT_EQ(h.session->core.ImageViewSizeIndex, 0);
}

// The first line is the mode and the lines after it are the profiles. The chosen name is already
// in RequestedProfile when start() returns, while CurrentUser is checked only after the tick has
// loaded the main window.
TEST(Startup, AskShowsTheChooserThenTheSplash)
{
    TavrinHarness h;
    const QStringList list{QStringLiteral("ASK"), QStringLiteral("Anna"), QStringLiteral("Bert^x")};
    const StartRecord r = startWith(h, &list, QStringLiteral("Anna"));
    EXPECT_EQ(r.choosers, 1);
    EXPECT_TRUE(r.splashShown);
    EXPECT_EQ(h.session->core.RequestedProfile, QStringLiteral("Anna"));
    EXPECT_EQ(h.session->core.StartupState, QString());
    EXPECT_EQ(h.session->core.ImageViewSizeIndex, 2);
    h.clock->advance(200);
    EXPECT_TRUE(h.main().isLoaded());
    EXPECT_EQ(h.session->core.CurrentUser, QStringLiteral("Anna"));
}

// The list has a mode line but no profiles, so the script has nothing to pick. It presses
// "Select", then "Exit" if the dialog is still open, and the splash shows that the start went on.
TEST(Startup, AskWithMoreLettersAlsoShowsTheChooser)
{
    TavrinHarness h;
    const QStringList list{QStringLiteral("ASKED")};
    const StartRecord r = startWith(h, &list);
    EXPECT_EQ(r.choosers, 1);
    EXPECT_TRUE(r.splashShown);
}

// The clock is not moved here: without a splash there is no tick to wait for, and the main window
// must be up when start() returns.
TEST(Startup, AsknShowsTheChooserAndNeverTheSplash)
{
    TavrinHarness h;
    const QStringList list{QStringLiteral("ASKN"), QStringLiteral("Anna")};
    const StartRecord r = startWith(h, &list, QStringLiteral("Anna"));
    EXPECT_EQ(r.choosers, 1);
    EXPECT_FALSE(r.splashShown);
    EXPECT_TRUE(h.main().isLoaded());
    EXPECT_TRUE(h.main().Visible());
    EXPECT_EQ(h.session->core.StartupDone, QStringLiteral("x"));
}

// How the start-up profile question was left, and whether Tavrin then ran.
TEST(Startup, LeavingTheProfileQuestionUnansweredEndsTheProgram)
{
    enum class Leave { Exit, CloseBox, SelectNothingThenExit, SelectNothingThenCloseBox };
    const struct {
        const char* first;
        Leave leave;
        bool ends;
    } cases[] = {
        {"ASK", Leave::Exit, true},
        {"ASK", Leave::CloseBox, true},
        {"ASKN", Leave::Exit, true},
        {"ASKN", Leave::CloseBox, true},
        // "Select" with nothing chosen is an answer: the marked profile starts.
        {"ASK", Leave::SelectNothingThenExit, false},
        {"ASKN", Leave::SelectNothingThenCloseBox, false},
    };
    for (const auto& c : cases) {
        TavrinHarness h;
        vb::MkPath(h.perUserFolder());
        vb::writeLines(
            h.perUserFolder() + QStringLiteral("/BrowseProfiles.txt"),
            {QString::fromLatin1(c.first), QStringLiteral("Anna"), QStringLiteral("Bert^x")});
        bool stayedOpen = false;
        forms::pushModalScript([&](forms::Form& f) {
            auto& chooser = static_cast<tavrin::frmbrowse2&>(f);
            // Done in every case, so the rows differ only in whether "Select" was pressed and in
            // how the dialog was then left.
            chooser.List1->setListIndex(-1);
            if (c.leave == Leave::SelectNothingThenExit ||
                c.leave == Leave::SelectNothingThenCloseBox) {
                chooser.Command1->Click.raise();
                // Shows that "Select" without a chosen row does not close the dialog, which is why
                // these cases need a second step to leave it.
                stayedOpen = chooser.isLoaded();
            }
            if (c.leave == Leave::CloseBox || c.leave == Leave::SelectNothingThenCloseBox)
                forms::Unload(chooser, forms::vbFormControlMenu);
            else
                chooser.Command2->Click.raise();
        });
        h.session->start();
        // Goes well past the 200 ms tick and the end of the splash, so a main window that a
        // pending timer still brought up would be caught.
        h.clock->advance(400);
        int ends = 0;
        // The recorder notes the request to end and the test process runs on, so the state left
        // behind can still be examined. Exactly one such call is expected when the question goes
        // unanswered.
        for (const auto& call : h.processes.calls())
            if (call.kind == shell::ProcessRecorder::Kind::End) {
                ++ends;
                EXPECT_EQ(call.exitCode, 0);
            }
        SCOPED_TRACE(c.first);
        SCOPED_TRACE(int(c.leave));
        if (c.ends) {
            EXPECT_EQ(ends, 1);
            EXPECT_FALSE(h.session->hasMainWindow() && h.main().isLoaded());
            EXPECT_FALSE(h.session->hasSplash() && h.session->splash().isLoaded() &&
                         h.session->splash().Visible());
            EXPECT_TRUE(h.session->core.CurrentUser.isEmpty());
        } else {
            EXPECT_EQ(ends, 0);
            EXPECT_TRUE(stayedOpen);
            EXPECT_TRUE(h.main().isLoaded());
            // The mark is not part of the name: "Bert^x" in the list starts the user "Bert",
            // although "Anna" stands before it.
            EXPECT_EQ(h.session->core.CurrentUser, QStringLiteral("Bert"));
        }
    }
}

// The same button that ends the program during the start must only close the dialog once the main
// window is up.
TEST(Startup, ExitOnALaterProfileQuestionOnlyClosesIt)
{
    TavrinHarness h;
    const QStringList list{QStringLiteral("N"), QStringLiteral("Anna^x"), QStringLiteral("Bert")};
    startWith(h, &list);
    ASSERT_TRUE(h.main().isLoaded());
    // Drops whatever the start recorded, so the loop below sees only what the later question
    // causes.
    h.processes.clear();
    forms::clearModalScripts(); // "N": the start asked nothing
    forms::pushModalScript(
        [](forms::Form& f) { static_cast<tavrin::frmbrowse2&>(f).Command2->Click.raise(); });
    tavrin::ShowProfileChooser(*h.session);
    for (const auto& call : h.processes.calls())
        EXPECT_NE(call.kind, shell::ProcessRecorder::Kind::End);
    EXPECT_TRUE(h.session->core.RequestedProfile.isEmpty());
    EXPECT_TRUE(h.main().isLoaded());
}

// With no question asked, the profile marked with ^x becomes the user, and this is already so when
// start() returns.
TEST(Startup, NGoesStraightToTheMainWindow)
{
    TavrinHarness h;
    const QStringList list{QStringLiteral("N"), QStringLiteral("Anna^x")};
    const StartRecord r = startWith(h, &list);
    EXPECT_EQ(r.choosers, 0);
    EXPECT_FALSE(r.splashShown);
    EXPECT_TRUE(h.main().isLoaded());
    EXPECT_EQ(h.session->core.CurrentUser, QStringLiteral("Anna"));
}

TEST(Startup, LowerCaseNStillShowsTheSplash)
{
    TavrinHarness h;
    const QStringList list{QStringLiteral("n")};
    const StartRecord r = startWith(h, &list);
    EXPECT_EQ(r.choosers, 0);
    EXPECT_TRUE(r.splashShown);
    EXPECT_FALSE(h.session->hasMainWindow());
}

// A key takes the place of the tick: the main window is loaded without any move of the clock. The
// 1000 ms afterwards run past the moment the tick was due, and the splash must be gone by then.
TEST(Startup, AKeyBeforeTheFirstTickStillBringsUpTheMainWindow)
{
    TavrinHarness h;
    const StartRecord r = startWith(h, nullptr);
    ASSERT_TRUE(r.splashShown);
    int key = 'a';
    h.session->splash().KeyPress.raise(key);
    EXPECT_TRUE(h.main().isLoaded());
    EXPECT_TRUE(h.main().Visible());
    h.clock->advance(1000);
    EXPECT_FALSE(h.session->hasSplash());
}

TEST(Startup, SplashRecordsTheButtonFaceAndShowsTheVersion)
{
    TavrinHarness h;
    startWith(h, nullptr);
    EXPECT_EQ(h.session->core.OriginalButtonFace, win::GetSysColor(15));
    EXPECT_EQ(h.session->splash().Label1->Caption(),
              QStringLiteral("Version ") + shell::appVersionText());
}

// The splash window's face: its picture, the product name and the version lettering. The same
// window is the About box.
void expectSplashFace(tavrin::frmBrowse4& splash, const char* when)
{
    // Names the caller's situation in each failure, since one test calls this several times. The
    // ASSERT below leaves only this helper; the calling test goes on.
    SCOPED_TRACE(when);
    ASSERT_TRUE(splash.isLoaded());
    EXPECT_TRUE(splash.Visible());
    EXPECT_FALSE(splash.Image1->Picture().isNull());
    EXPECT_FALSE(splash.imgLogo->Picture().isNull());
    EXPECT_EQ(splash.lblProductName->Caption(), QStringLiteral("Tavrin"));
    EXPECT_EQ(splash.lblProductName->Font().Name, QStringLiteral("Arial"));
    EXPECT_TRUE(splash.lblProductName->Font().Bold);
    EXPECT_EQ(splash.Label1->Font().Name, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(splash.Label1->Caption(), QStringLiteral("Version ") + shell::appVersionText());
}

// The pictures the splash loads from the program folder.
void putSplashPictures(const TavrinHarness& h)
{
    // Any picture that loads will do, because the face check asks only that the pictures are not
    // null. The files must be in place before the splash is made.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(h.programFolder + QStringLiteral("/splash.jpg"), "JPG"));
    ASSERT_TRUE(picture.save(h.programFolder + QStringLiteral("/logo.png"), "PNG"));
}

TEST(Startup, TheSplashAndTheAboutBoxShowTheirFaceWhetherOrNotTheStartSkippedIt)
{
    {
        // Each start has its own block, so the first harness, with its clock and engine, is gone
        // before the second is built.
        TavrinHarness h;
        putSplashPictures(h);
        ASSERT_TRUE(startWith(h, nullptr).splashShown);
        expectSplashFace(h.session->splash(), "the splash at a start without a profile list");
        // Shown again as the About box once the start-up's splash has gone.
        h.clock->advance(400);
        ASSERT_FALSE(h.session->hasSplash());
        h.main().ShowSplashForm();
        expectSplashFace(h.session->splash(), "the About box after the splash");
    }
    {
        TavrinHarness h;
        putSplashPictures(h);
        const QStringList list{QStringLiteral("N")};
        ASSERT_FALSE(startWith(h, &list).splashShown);
        ASSERT_TRUE(h.main().isLoaded());
        h.main().ShowSplashForm();
        expectSplashFace(h.session->splash(), "the About box after a start without the splash");
    }
}

} // namespace

namespace {

// What a person finds of the main window once the start is over, and what the window keeps
// ready for its tabs.
struct MainWindowFacts {
    bool loaded = false;
    bool visible = false;
    QString caption;
    int left = 0, top = 0, width = 0, height = 0;
    int tabs = 0;
    QString tab1Address;
    int tabBrowsers = 0;       // browsers 1..20 made
    int parkedTabBrowsers = 0; // of them, out of sight
    // Compares all fields, so a new one joins the comparison by itself, but factsOf must fill it
    // or both sides will just hold the default.
    bool operator==(const MainWindowFacts&) const = default;
};

MainWindowFacts factsOf(tavrin::frmBrowse& w)
{
    MainWindowFacts f;
    f.loaded = w.isLoaded();
    f.visible = w.Visible();
    f.caption = w.Caption();
    f.left = int(w.Left());
    f.top = int(w.Top());
    f.width = int(w.Width());
    f.height = int(w.Height());
    f.tabs = w.TabStrip1(0).Tabs().Count();
    f.tab1Address = w.WebBrowser1->LocationURL();
    for (int n = 1; n <= 20; ++n) {
        // Numbers without a browser are skipped before their place on screen is asked for, so the
        // parked count can't exceed the count of browsers made.
        if (!w.WebBrowser9.Exists(n))
            continue;
        ++f.tabBrowsers;
        if (!w.IsTabOnScreen(n))
            ++f.parkedTabBrowsers;
    }
    return f;
}

// One start with the splash, the main window designed while the splash shows or not, up to the
// splash's end.
MainWindowFacts startThroughTheSplash(bool designDuringSplash)
{
    TavrinHarness h;
    const StartRecord r = startWith(h, nullptr);
    EXPECT_TRUE(r.splashShown);
    if (designDuringSplash) {
        // The test makes this call itself, between the start and the tick, so the early design
        // happens at a known point.
        h.session->designMainWindowDuringSplash();
        // Designed, not started: nothing of it shows and the splash keeps its tick.
        EXPECT_TRUE(h.session->hasMainWindow());
        EXPECT_TRUE(h.main().isDesignedAhead());
        EXPECT_FALSE(h.main().isLoaded());
        EXPECT_FALSE(h.main().Visible());
        EXPECT_EQ(h.session->core.MainWindowStarted, QString());
        EXPECT_TRUE(h.session->splash().Visible());
        EXPECT_TRUE(h.main().WebBrowser9.Exists(20));
    }
    h.clock->advance(200);
    EXPECT_EQ(h.session->core.MainWindowStarted, QStringLiteral("x"));
    h.clock->advance(1);
    EXPECT_FALSE(h.session->hasSplash());
    return factsOf(h.main());
}

} // namespace

// Each start runs in a harness of its own, so nothing carries over from one to the other. The
// single fields are checked first because they name what differs; the comparison of the whole then
// adds the position, the size and the number of tabs.
TEST(Startup, AMainWindowDesignedWhileTheSplashShowsComesUpAsOneDesignedAtItsTick)
{
    const MainWindowFacts atTick = startThroughTheSplash(false);
    const MainWindowFacts ahead = startThroughTheSplash(true);
    EXPECT_TRUE(ahead.loaded);
    EXPECT_TRUE(ahead.visible);
    // A fixed number is needed here, since two starts that both lacked browsers would still
    // compare as equal.
    EXPECT_EQ(ahead.tabBrowsers, 20);
    EXPECT_EQ(ahead.parkedTabBrowsers, atTick.parkedTabBrowsers);
    EXPECT_EQ(ahead.caption, atTick.caption);
    EXPECT_EQ(ahead.tab1Address, atTick.tab1Address);
    EXPECT_TRUE(ahead == atTick);
}

TEST(Startup, AKeyOnTheSplashAfterTheMainWindowsDesignStillBringsItUp)
{
    TavrinHarness h;
    ASSERT_TRUE(startWith(h, nullptr).splashShown);
    h.session->designMainWindowDuringSplash();
    int key = 'a';
    h.session->splash().KeyPress.raise(key);
    EXPECT_TRUE(h.main().isLoaded());
    EXPECT_TRUE(h.main().Visible());
    // The designed-ahead state ends once the window is really started, here by the key instead of
    // the tick.
    EXPECT_FALSE(h.main().isDesignedAhead());
    h.clock->advance(1000);
    EXPECT_FALSE(h.session->hasSplash());
    EXPECT_TRUE(h.main().isLoaded());
}

TEST(Startup, NothingIsDesignedDuringTheSplashWhenThereIsNoneOrItsMainWindowHasStarted)
{
    const struct {
        const char* what;
        bool noSplash;    // straight to the main window: it is loaded already
        bool afterTick;   // the splash is gone and the window loaded
        bool aboutSplash; // the splash made for the About box later is no start-up splash
    } cases[] = {
        {"no splash", true, false, false},
        {"after the tick", false, true, false},
        {"the About box's splash", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TavrinHarness h;
        const QStringList list{QStringLiteral("N")};
        ASSERT_EQ(startWith(h, c.noSplash ? &list : nullptr).splashShown, !c.noSplash);
        // 200 ms for the tick and 1 ms for the splash to go, in one step.
        if (c.afterTick)
            h.clock->advance(201);
        if (c.aboutSplash)
            h.main().ShowSplashForm();
        // Must change nothing in any row. In the last row a splash does exist again, so its
        // presence alone can't be what allows the early design; the window has to stay loaded and
        // not fall back to designed-ahead.
        h.session->designMainWindowDuringSplash();
        EXPECT_TRUE(h.main().isLoaded());
        EXPECT_FALSE(h.main().isDesignedAhead());
    }
}
