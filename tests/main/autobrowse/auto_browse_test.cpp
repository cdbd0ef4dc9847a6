// AutoBrowse on a loaded main window with the test engine and the virtual clock: choosing the
// list, stepping through it, the chain, Previous and Pause, legacy lists and the media pages.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include "controls/lists/autobrowse_list.h"
#include "main/autobrowse/auto_browse.h"
#include "main/autobrowse/autobrowse_window_vars.h"
#include "main/autobrowse/frm_browse12.h"
#include "platform/browser/own_pages.h"
#include "platform/browser/web_runtime.h"
#include "platform/forms/screen.h"
#include "platform/vb/text_file.h"
#include "tests/main/browsing/browsing_window.h"
#include "tests/main/core/xp_buttons.h"
#include "tests/support/event_count.h"
#include "tests/support/hostile_files.h"
#include "tests/support/qstring_print.h"

using namespace browsing_test;
using namespace tavrin;

namespace {

class AutoBrowse : public BrowsingWindow {
protected:
    void SetUp() override
    {
        BrowsingWindow::SetUp();
        // Site icons are not fetched from the network here: a fetch answers "none" at once.
        session->desktop.startIconDownload = [](const QString&, const QString&,
                                                tavrin::DesktopState::IconDone done) {
            done(false);
            return std::function<void()>();
        };
        web.addPage(page("http://c.test/", "Charlie"));
        web.addPage(page("http://www.news.com/", "News"));
        // Without a profile the window starts maximised; the pages here are measured against
        // a normal window's view, and the special popup is a normal window.
        f->setWindowState(forms::vbNormal);
        settle(100);
    }

    QString list(const QString& name, const QStringList& lines)
    {
        const QString path = data + "/" + name;
        EXPECT_TRUE(vb::writeLines(path, lines).ok);
        return path;
    }

    QStringList navigations()
    {
        QStringList out;
        for (const QString& c : engineOf(1)->calls())
            if (c.startsWith("Navigate "))
                out << c.section(' ', 1, 1);
        return out;
    }
    QString lastNavigation() { return navigations().value(navigations().size() - 1); }

    void start(const QString& path)
    {
        autoBrowseVars(*f).selectablist = path;
        ToggleAutoBrowse(*f);
    }
};

} // namespace

TEST_F(AutoBrowse, TheListIsChosenSelectedThenStartupThenPointerThenDefault)
{
    const QString user = session->core.CurrentUser;
    const QString def = data + "/BrowseAuto" + user + ".txt";
    EXPECT_EQ(ChooseAutoBrowseList(*f), def);

    const QString pointer = data + "/DefaultBrowseAuto" + user + ".txt";
    ASSERT_TRUE(lists::writePointerFile(pointer, data + "/BrowseAutoNEWS.txt").ok);
    EXPECT_EQ(ChooseAutoBrowseList(*f), data + "/BrowseAutoNEWS.txt");

    // Only a popup list: the main window passes on to the pointer.
    const QString startup = data + "/StartupBrowseAuto" + user + ".txt";
    ASSERT_TRUE(vb::writeLines(startup, {",B,"}).ok);
    EXPECT_EQ(ChooseAutoBrowseList(*f), data + "/BrowseAutoNEWS.txt");
    ASSERT_TRUE(vb::writeLines(startup, {"A,B,C"}).ok);
    EXPECT_EQ(ChooseAutoBrowseList(*f), "A");
    f->offsw = "x";
    EXPECT_EQ(ChooseAutoBrowseList(*f), "B");
    session->autobrowse.AutoBrowseFromButton = "x";
    EXPECT_EQ(ChooseAutoBrowseList(*f), "C");
    f->offsw.clear();

    autoBrowseVars(*f).selectablist = "/chosen/BrowseAutoX.txt";
    EXPECT_EQ(ChooseAutoBrowseList(*f), "/chosen/BrowseAutoX.txt");
    EXPECT_TRUE(autoBrowseVars(*f).selectablist.isEmpty()); // used once
}

TEST_F(AutoBrowse, EntriesFollowOneAnotherAtTheirDueTimes)
{
    const QString path =
        list("BrowseAutoNEWS.txt", {"Delay1^0^0^10^100^1^^^None", "http://a.test/^30s^0^^0^",
                                    "http://b.test/^2^0^^0^", "http://c.test/^^0^^0^"});
    start(path);
    EXPECT_TRUE(f->mnuauto->Checked());
    EXPECT_EQ(f->autonbr, 3);
    EXPECT_EQ(lastNavigation(), "http://a.test/");
    EXPECT_EQ(f->Timer3->Interval(), 1000);
    EXPECT_EQ(f->Timer6->Interval(), 400);
    EXPECT_TRUE(f->Caption().endsWith("  #1 of 3   List=BrowseAutoNEWS.txt"))
        << f->Caption().toStdString();
    EXPECT_TRUE(f->Caption().contains("*** Auto Browse On Web1 - 30 Second Interval ***"));
    // Each step's new view surfaces reuse the memory the last ones freed.
    EXPECT_TRUE(browser::freedMemoryKept());

    settle(29000);
    EXPECT_EQ(lastNavigation(), "http://a.test/");
    settle(1000);
    EXPECT_EQ(lastNavigation(), "http://b.test/");
    EXPECT_TRUE(f->Caption().contains("2 Minute Interval ***  #2 of 3"))
        << f->Caption().toStdString();
    settle(119000);
    EXPECT_EQ(lastNavigation(), "http://b.test/");
    settle(1000);
    // Blank display time: the header's default of one minute.
    EXPECT_EQ(lastNavigation(), "http://c.test/");
    settle(60000);
    // The end of a list without chain starts it again.
    EXPECT_EQ(lastNavigation(), "http://a.test/");
    EXPECT_EQ(autoBrowseVars(*f).zz, 1);

    // Off: the timers stop and the caption is the profile's again.
    f->mnuauto->Click.raise();
    EXPECT_FALSE(f->mnuauto->Checked());
    EXPECT_EQ(f->Timer3->Interval(), 0);
    EXPECT_EQ(f->Timer6->Interval(), 0);
    EXPECT_EQ(f->Caption(), session->profiles.ProfileTitle);
    EXPECT_FALSE(browser::freedMemoryKept());
}

// The step check runs once a second, and the system may run it a little ahead of time or behind
// it. A check that finds the due time before the next check arranges a wake at the due time
// itself, so the entry is kept up neither a whole second longer (a check just before the due
// time) nor until a late check; a pause, a stop or a step meanwhile leaves the wake idle.
TEST_F(AutoBrowse, ACheckJustBeforeTheDueTimeStepsAtTheDueTime)
{
    start(list("BrowseAutoA.txt", {"Delay1^0^0^10^100^1^^^None", "http://a.test/^5s^0^^0^",
                                   "http://b.test/^5s^0^^0^", "http://c.test/^5s^0^^0^"}));
    ASSERT_EQ(lastNavigation(), "http://a.test/");
    const qsizetype before = navigations().size();
    // The checks run 400 ms after each whole second of the entry from here on: the one of
    // 4.4 s finds the due time 600 ms away, before the next check.
    settle(400);
    f->Timer3->setEnabled(false);
    f->Timer3->setEnabled(true);
    settle(4100);
    // The next check comes late, at 5.5 s.
    f->Timer3->setEnabled(false);
    f->Timer3->setEnabled(true);
    settle(470);
    EXPECT_EQ(lastNavigation(), "http://a.test/");
    settle(29);
    EXPECT_EQ(lastNavigation(), "http://a.test/");
    settle(1); // 5 s: not 5.5 s
    EXPECT_EQ(lastNavigation(), "http://b.test/");
    settle(1000);
    EXPECT_EQ(navigations().size(), before + 1);

    // Paused just after an early check: the entry stays.
    settle(3950);
    AutoBrowseStepTick(*f); // 50 ms early
    f->mnupause->Click.raise();
    settle(2000);
    EXPECT_EQ(lastNavigation(), "http://b.test/");
    f->mnupause->Click.raise();
    settle(1000);
    EXPECT_EQ(lastNavigation(), "http://c.test/");

    // Stopped just after an early check: nothing more is shown.
    settle(4950);
    AutoBrowseStepTick(*f);
    f->mnuauto->Click.raise();
    ASSERT_FALSE(f->mnuauto->Checked());
    const qsizetype stopped = navigations().size();
    settle(3000);
    EXPECT_EQ(navigations().size(), stopped);
}

// From a step until its page's DocumentComplete the window is not painted: the step's and the
// load's changes of the status line, captions and icons go out in one repaint after it, or
// kAutoBrowseRepaintsHeldMs after the step for a page that takes longer, or when AutoBrowse is
// turned off.
TEST_F(AutoBrowse, AStepPaintsTheWindowOnceItsPageHasCompleted)
{
    web.addPage(page("http://quick.test/", "Quick", 40));
    web.addPage(page("http://slow.test/", "Slow", 1000));
    start(list("BrowseAutoPaint.txt", {"Delay1^0^0^10^100^1^^^None", "http://quick.test/^2s^0^^0^",
                                       "http://slow.test/^2s^0^^0^"}));
    ASSERT_EQ(lastNavigation(), "http://quick.test/");
    settle(1000);
    test_support::WindowPaintCount paints(f->window()->window());
    bool complete = false;
    f->WebBrowser1->DocumentComplete.connect([&](browser::Dispatch d, QString) {
        complete = complete || (d == f->WebBrowser1->Object() && !f->WebBrowser1->Busy());
    });
    const auto stepTo = [&](const QString& url) {
        QCoreApplication::processEvents(); // what the window system has for it before the step
        for (int ms = 0; lastNavigation() != url && ms < 3000; ++ms)
            clock->advance(1);
        ASSERT_EQ(lastNavigation(), url);
        complete = false;
        paints.reset();
        QCoreApplication::processEvents();
    };

    // A page slower than the hold: painted after the hold's time, while it still loads.
    stepTo("http://slow.test/");
    for (int ms = 1; ms < kAutoBrowseRepaintsHeldMs; ++ms) {
        clock->advance(1);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(paints.count(), 0);
    clock->advance(1);
    QCoreApplication::processEvents();
    EXPECT_GT(paints.count(), 0);
    EXPECT_TRUE(f->WebBrowser1->Busy());

    // A page that completes within it: painted with its DocumentComplete, not before.
    stepTo("http://quick.test/");
    for (int ms = 0; !complete && ms < kAutoBrowseRepaintsHeldMs; ++ms) {
        ASSERT_EQ(paints.count(), 0) << ms;
        clock->advance(1);
    }
    ASSERT_TRUE(complete);
    QCoreApplication::processEvents();
    EXPECT_GT(paints.count(), 0);

    // Turned off during a step: painted at once.
    settle(1000);
    stepTo("http://slow.test/");
    EXPECT_EQ(paints.count(), 0);
    f->mnuauto->Click.raise();
    QCoreApplication::processEvents();
    EXPECT_GT(paints.count(), 0);
    qApp->removeEventFilter(&paints);
}

TEST_F(AutoBrowse, ItsPagesCompleteWithoutWhatNothingReadsThenAndHaveItOnceDrawn)
{
    // While AutoBrowse runs, tab 1's pages complete without their text and boxes, and without
    // their markup unless website blocking looks into pages (a page with a blocked word in it
    // is still blocked); they follow once the page has drawn. Turned off, pages complete with
    // everything again.
    browser::FakePage plain = page("http://plain.test/", "Plain", 40);
    plain.html = "<p>plain words</p>";
    browser::FakePage words = page("http://words.test/", "Words", 40);
    words.html = "<p>forbidden words</p>";
    web.addPage(plain);
    web.addPage(words);
    QString text, markup;
    int height = -1;
    bool complete = false;
    f->WebBrowser1->DocumentComplete.connect([&](browser::Dispatch d, QString) {
        if (!(d == f->WebBrowser1->Object()) || f->WebBrowser1->Busy())
            return;
        complete = true;
        text = f->WebBrowser1->Document().innerText();
        markup = f->WebBrowser1->Document().innerHTML();
        height = f->WebBrowser1->Document().body().scrollHeight;
    });
    const auto completeAfterStepTo = [&](const QString& url) {
        complete = false;
        for (int ms = 0; lastNavigation() != url && ms < 3000; ++ms)
            clock->advance(1);
        EXPECT_EQ(lastNavigation(), url);
        for (int ms = 0; !complete && ms < 1000; ++ms)
            clock->advance(1);
        return complete;
    };

    start(list("BrowseAutoFacts.txt", {"Delay1^0^0^10^100^1^^^None", "http://plain.test/^2s^0^^0^",
                                       "http://words.test/^2s^0^^0^"}));
    ASSERT_TRUE(completeAfterStepTo("http://plain.test/"));
    EXPECT_EQ(text, "");
    EXPECT_EQ(markup, "");
    EXPECT_EQ(height, 0);
    clock->advance(50);
    EXPECT_EQ(f->WebBrowser1->Document().innerText(), "plain words");
    EXPECT_EQ(f->WebBrowser1->Document().innerHTML(), "<p>plain words</p>");
    EXPECT_GT(f->WebBrowser1->Document().body().scrollHeight, 0);

    session->core.WebBlockingOn = true;
    session->profiles.BlockLevel2 = QStringLiteral("x");
    session->profiles.BlockedKeywords = QStringList{QStringLiteral("forbidden")};
    ASSERT_TRUE(completeAfterStepTo("http://words.test/"));
    EXPECT_EQ(text, "");
    EXPECT_EQ(markup, "<p>forbidden words</p>");
    clock->advance(50);
    EXPECT_TRUE(lastNavigation().endsWith("webblock.htm")) << lastNavigation().toStdString();

    session->core.WebBlockingOn = false;
    f->mnuauto->Click.raise();
    ASSERT_FALSE(f->mnuauto->Checked());
    complete = false;
    f->WebBrowser1->Navigate2(QStringLiteral("http://plain.test/"));
    for (int ms = 0; !complete && ms < 1000; ++ms)
        clock->advance(1);
    ASSERT_TRUE(complete);
    EXPECT_EQ(text, "plain words");
    EXPECT_EQ(markup, "<p>plain words</p>");
    EXPECT_GT(height, 0);
}

TEST_F(AutoBrowse, APopupAndWebsiteBlockingKeepWhatTheyReadAtCompletion)
{
    // A popup is fitted to its page at completion (the boxes) and looks in its markup for a
    // page that resizes itself; website blocking's content levels look into the markup, but
    // only with a keyword that can block.
    struct Case {
        const char* name;
        const char* offsw;
        bool blocking;
        QStringList keywords;
        int atCompletion;
    };
    const Case cases[] = {
        {"tab 1", "", false, {"casino"}, 0},
        {"popup", "x", false, {}, browser::kBoxesAtLoad | browser::kBodyMarkup},
        {"special popup", "s", false, {}, browser::kBoxesAtLoad | browser::kBodyMarkup},
        {"tab 1, content blocking", "", true, {"casino"}, browser::kBodyMarkup},
        {"tab 1, blocking without a usable keyword", "", true, {"", " "}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->offsw = QString::fromLatin1(c.offsw);
        session->core.WebBlockingOn = c.blocking;
        session->profiles.BlockLevel3 = QStringLiteral("x");
        session->profiles.BlockedKeywords = c.keywords;
        EXPECT_EQ(AutoBrowsePageFactsAtCompletion(*f), c.atCompletion);
    }
    f->offsw.clear();
}

TEST_F(AutoBrowse, Tab1StaysLeanAndReadsAtCompletionOnlyWhatItsSettingsNeed)
{
    // Tab 1 is lean as every tab is, before, while and after AutoBrowse runs, a popup too.
    // While it runs, its pages leave for after their DocumentComplete what nothing reads then;
    // website blocking that looks into pages, turned on meanwhile, has the markup read at
    // completion again from the next check on, and stopping has everything read then.
    web.addPage(page("http://a.test/", "Alpha"));
    web.addPage(page("http://b.test/", "Bravo"));
    const browser::Engine* tab1 = f->WebBrowser1->engine();
    ASSERT_NE(tab1, nullptr);
    EXPECT_TRUE(tab1->lean());
    EXPECT_EQ(tab1->costlyFactsAtCompletion(), browser::kAllCostlyFacts);
    start(list("BrowseAutoLean.txt", {"Delay1^0^0^10^100^1^^^None", "http://a.test/^30s^0^^0^",
                                      "http://b.test/^30s^0^^0^"}));
    ASSERT_EQ(lastNavigation(), "http://a.test/");
    EXPECT_TRUE(tab1->lean());
    EXPECT_EQ(tab1->costlyFactsAtCompletion(), 0);

    session->core.WebBlockingOn = true;
    session->profiles.BlockLevel2 = QStringLiteral("x");
    session->profiles.BlockedKeywords = QStringList{QStringLiteral("casino")};
    settle(1100);
    EXPECT_TRUE(tab1->lean());
    EXPECT_EQ(tab1->costlyFactsAtCompletion(), browser::kBodyMarkup);
    session->core.WebBlockingOn = false;
    settle(1100);
    EXPECT_EQ(tab1->costlyFactsAtCompletion(), 0);
    EXPECT_EQ(lastNavigation(), "http://a.test/"); // the same entry all along

    f->mnuauto->Click.raise();
    ASSERT_FALSE(f->mnuauto->Checked());
    EXPECT_TRUE(tab1->lean());
    EXPECT_EQ(tab1->costlyFactsAtCompletion(), browser::kAllCostlyFacts);
    settle(1100);
    EXPECT_EQ(tab1->costlyFactsAtCompletion(), browser::kAllCostlyFacts);

    f->offsw = QStringLiteral("x");
    ReadAutoBrowsePageFactsAfterCompletion(*f);
    EXPECT_TRUE(tab1->lean());
    EXPECT_EQ(tab1->costlyFactsAtCompletion(), browser::kBoxesAtLoad | browser::kBodyMarkup);
    f->offsw.clear();
}

TEST_F(AutoBrowse, AMinimisedWindowWaitsAndPauseHoldsTheEntry)
{
    start(list("BrowseAutoA.txt", {"Delay1^0^0^10^100^1^^^None", "http://a.test/^5s^0^^0^",
                                   "http://b.test/^5s^0^^0^"}));
    f->mnupause->Click.raise();
    EXPECT_TRUE(AutoBrowsePaused(*f));
    EXPECT_TRUE(f->Caption().endsWith("   *** PAUSED ***"));
    settle(10000);
    EXPECT_EQ(lastNavigation(), "http://a.test/");
    dialogs.expectMsgBox("Must Un-Pause 1st", dialogs::vbOK);
    f->mnunext->Click.raise();
    f->mnupause->Click.raise();
    EXPECT_FALSE(f->Caption().contains("PAUSED"));
    EXPECT_TRUE(f->Caption().endsWith("   ")) << f->Caption().toStdString();
    // The due time was not moved by the pause: the next tick moves on.
    settle(1000);
    EXPECT_EQ(lastNavigation(), "http://b.test/");
}

TEST_F(AutoBrowse, PreviousAtTheFirstEntryReloadsTheListAndShowsItAgain)
{
    start(list("BrowseAutoA.txt",
               {"Delay1^0^0^10^100^1^^^None", "http://a.test/^1^0^^0^", "http://b.test/^1^0^^0^"}));
    const int before = int(navigations().size());
    f->mnuprev->Click.raise();
    EXPECT_EQ(autoBrowseVars(*f).zz, 1);
    EXPECT_EQ(navigations().size(), before + 1);
    EXPECT_EQ(lastNavigation(), "http://a.test/");
    f->mnunext->Click.raise();
    EXPECT_EQ(lastNavigation(), "http://b.test/");
    f->mnuprev->Click.raise();
    EXPECT_EQ(lastNavigation(), "http://a.test/");
}

TEST_F(AutoBrowse, StepCommandsNeedARunningList)
{
    dialogs.expectMsgBox("Must Start AutoBrowse 1st", dialogs::vbOK);
    f->mnunext->Click.raise();
    dialogs.expectMsgBox("Must Start AutoBrowse 1st", dialogs::vbOK);
    f->mnuprev->Click.raise();
    dialogs.expectMsgBox("Must Start Auto Browse 1st", dialogs::vbOK);
    f->mnupause->Click.raise();
}

TEST_F(AutoBrowse, TheChainRunsTheNextListAndComesBackToTheFirst)
{
    const QString b =
        list("BrowseAutoB.txt", {"Delay1^0^0^10^100^1^^^None", "http://c.test/^5s^0^^0^"});
    const QString a =
        list("BrowseAutoA.txt", {"Delay1^0^0^10^100^1^^" + b + "^None", "http://a.test/^5s^0^^0^",
                                 "", "http://b.test/^5s^0^^0^"});
    start(a);
    // The empty line ends the list; the caption still counts the later line.
    EXPECT_EQ(f->autonbr, 3);
    settle(5000);
    EXPECT_EQ(lastNavigation(), "http://c.test/");
    EXPECT_EQ(autoBrowseVars(*f).currfile, b);
    EXPECT_EQ(autoBrowseVars(*f).origfile, a);
    settle(5000);
    EXPECT_EQ(lastNavigation(), "http://a.test/");
    EXPECT_EQ(autoBrowseVars(*f).currfile, a);
    EXPECT_TRUE(f->mnuauto->Checked());
}

// A list or a next list that names a FIFO nobody writes to, or a device that never ends, is
// refused at once: AutoBrowse turns off as for a missing list, and the window goes on.
TEST_F(AutoBrowse, AListThatIsAPipeOrADeviceTurnsItOffAtOnce)
{
    const QString fifo = data + "/BrowseAutoPipe.txt";
    ASSERT_TRUE(test_support::makeFifo(fifo));
    for (const QString& hostile : {fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(hostile.toStdString());
        test_support::FifoUnblocker unblock(fifo);
        test_support::MemoryCap cap(rlim_t(1) << 30);
        // Named as the list itself.
        start(hostile);
        EXPECT_FALSE(f->mnuauto->Checked());
        // Named as the next list: the first list runs, then the chain ends it.
        const QString a = list("BrowseAutoA.txt", {"Delay1^0^0^10^100^1^^" + hostile + "^None",
                                                   "http://c.test/^5s^0^^0^"});
        start(a);
        EXPECT_TRUE(f->mnuauto->Checked());
        settle(5000);
        EXPECT_EQ(autoBrowseVars(*f).currfile, hostile);
        EXPECT_FALSE(f->mnuauto->Checked());
        EXPECT_EQ(f->Timer3->Interval(), 0);
        EXPECT_FALSE(unblock.fired()) << "the list's read waited for a writer";
        // The window still browses.
        EXPECT_EQ(lastNavigation(), "http://c.test/");
    }
}

TEST_F(AutoBrowse, AnEmptyOrMissingListTurnsItOffWithoutAMessage)
{
    start(list("BrowseAutoH.txt", {"Delay1^0^0^10^100^1^^^None"}));
    EXPECT_FALSE(f->mnuauto->Checked());
    start(data + "/BrowseAutoMissing.txt");
    EXPECT_FALSE(f->mnuauto->Checked());
    EXPECT_EQ(f->Timer3->Interval(), 0);
}

TEST_F(AutoBrowse, AutoRefreshOnTab1RefusesTheStart)
{
    f->refnext(1) = vb::clock().nowMs() + 60000;
    dialogs.expectMsgBox("Must turn off AutoRefresh first in Web1", dialogs::vbOK);
    start(list("BrowseAutoA.txt", {"Delay1^0^0^10^100^1^^^None", "http://a.test/^1^0^^0^"}));
    EXPECT_FALSE(f->mnuauto->Checked());
}

TEST_F(AutoBrowse, ALegacyListStepsEveryFifthMinuteAndWraps)
{
    start(list("BrowseAutoOld.txt", {"5", "http://a.test/", "http://b.test/", "news"}));
    EXPECT_EQ(f->oldway, "o");
    EXPECT_EQ(f->Timer3->Interval(), 60000);
    EXPECT_EQ(lastNavigation(), "http://a.test/");
    settle(4 * 60000);
    EXPECT_EQ(lastNavigation(), "http://a.test/");
    settle(60000);
    EXPECT_EQ(lastNavigation(), "http://b.test/");
    settle(5 * 60000);
    EXPECT_EQ(lastNavigation(), "www.news.com");
    settle(5 * 60000);
    EXPECT_EQ(lastNavigation(), "http://a.test/");
}

TEST_F(AutoBrowse, ALegacyListInSecondsSetsTheStepTimer)
{
    start(list("BrowseAutoOld.txt", {"30s", "http://a.test/", "http://b.test/"}));
    EXPECT_EQ(f->Timer3->Interval(), 30000);
    settle(30000);
    EXPECT_EQ(lastNavigation(), "http://b.test/");
}

TEST_F(AutoBrowse, PicturesAreShownInAGeneratedPageWithTheAddressEscaped)
{
    start(
        list("BrowseAutoP.txt", {"Delay1^0^0^10^100^1^3^^Fade", "C:\\Pics\\Summer.Beach.jpg^^0^^0^",
                                 "http://h.test/x'><script>.jpg^^0^^0^"}));
    const QString page = data + "/Z_JPGAUTOQvVIEW_Summer.Beach.htm";
    const auto lines = vb::readLines(page);
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 4);
    EXPECT_EQ(lines->at(0), "<html>");
    EXPECT_EQ(lines->at(1), "<meta http-equiv=\"Page-Enter\" ");
    EXPECT_EQ(lines->at(2), "content=\"progid:DXImageTransform.Microsoft.Fade(Duration=1)\">");
    EXPECT_EQ(lines->at(3), "<img src='C:\\Pics\\Summer.Beach.jpg'   width=800 height=600 "
                            "style=\"position: absolute; left: 0; top: 0\" /></td>");
    EXPECT_EQ(lastNavigation().section('/', -1), "Z_JPGAUTOQvVIEW_Summer.Beach.htm");

    f->mnunext->Click.raise();
    const auto evil = vb::readLines(data + "/Z_JPGAUTOQvVIEW_x'><script>.htm");
    ASSERT_TRUE(evil.has_value());
    EXPECT_FALSE(evil->join("\n").contains("<script>"));
    EXPECT_TRUE(evil->join("\n").contains("&lt;script&gt;"));
}

// The picture pages come through the data folder's own scheme, which reaches no file outside the
// folder: a local picture is named by the name it is shared under, or the page would show a
// broken picture. A file address and a path give the same name; a missing file keeps its path.
TEST_F(AutoBrowse, ALocalPictureIsSharedWithThePictureItsPageNames)
{
    QTemporaryDir elsewhere;
    const QString photo = elsewhere.filePath("Holiday.jpg");
    QImage pixels(4, 3, QImage::Format_RGB32);
    pixels.fill(Qt::darkCyan);
    pixels.save(photo, "JPG");
    const QString missing = elsewhere.filePath("Gone.jpg");
    start(list("BrowseAutoL.txt",
               {"Delay1^0^0^10^100^1^^^None", photo + "^^0^^0^",
                QUrl::fromLocalFile(photo).toString() + "^^0^^0^", missing + "^^0^^0^"}));
    const QString shared = browser::shareOwnPagePicture(data, photo);
    ASSERT_TRUE(shared.startsWith("~picture-")) << shared.toStdString();
    const auto lines = vb::readLines(data + "/Z_JPGAUTOQvVIEW_Holiday.htm");
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->value(1), "<img src='" + shared + "'    /></td>");
    EXPECT_EQ(AutoBrowseMediaSource(*f, QUrl::fromLocalFile(photo).toString()), shared);
    EXPECT_EQ(AutoBrowseMediaSource(*f, missing), missing);
    EXPECT_EQ(AutoBrowseMediaSource(*f, "http://h.test/a.jpg"), "http://h.test/a.jpg");
}

// A local film is shared the same way: the video page names it by its shared name, which the
// scheme serves from the file, read as it plays, to the folder's own pages only.
TEST_F(AutoBrowse, ALocalVideoIsSharedWithTheVideoItsPageNames)
{
    QTemporaryDir elsewhere;
    const QString film = elsewhere.filePath("Clip.mpg");
    {
        QFile out(film);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(1024, '\x01'));
    }
    start(list("BrowseAutoV.txt",
               {"Delay1^0^0^10^100^1^^^None", film + "^^0^^0^", "http://h.test/b.mpg^^0^^0^"}));
    const QString shared = browser::shareOwnPageVideo(data, film);
    ASSERT_TRUE(shared.startsWith("~video-")) << shared.toStdString();
    EXPECT_TRUE(shared.endsWith(".mpg"));
    const auto lines = vb::readLines(data + "/Z_MPGAUTOQvVIEW_Clip.htm");
    ASSERT_TRUE(lines.has_value());
    EXPECT_TRUE(lines->contains("  <source src=\"" + shared + "\">"))
        << lines->join("\n").toStdString();
    EXPECT_EQ(AutoBrowseMediaSource(*f, QUrl::fromLocalFile(film).toString()), shared);
    EXPECT_EQ(AutoBrowseMediaSource(*f, "http://h.test/b.mpg"), "http://h.test/b.mpg");

    const QUrl address("appdata://data/" + shared);
    const auto served = browser::ownPageFile(data, address, QUrl("appdata://data"));
    ASSERT_TRUE(served.has_value());
    EXPECT_EQ(served->path, QFileInfo(film).canonicalFilePath());
    EXPECT_EQ(served->mimeType, "video/mpeg");
    EXPECT_TRUE(served->streamed);
    EXPECT_FALSE(browser::ownPageFile(data, address, QUrl("http://example.com/")));
    // Only the shared name reaches the film: its own name does not.
    EXPECT_FALSE(browser::ownPageFile(data, QUrl("appdata://data/Clip.mpg"), QUrl()));
}

TEST_F(AutoBrowse, AutoScrollPagesScrollToTheirEndAndThenMoveOn)
{
    browser::FakePage tall = page("http://long.test/", "Long");
    tall.size = QSize(800, 610); // ten pixels to scroll in a 600-pixel view
    web.addPage(tall);
    start(list("BrowseAutoS.txt", {"Delay1^0^0^10^100^10^^^None", "http://long.test/^10^1^5^0^",
                                   "http://a.test/^1^0^^0^"}));
    EXPECT_EQ(f->wscrollsw, "x");
    EXPECT_TRUE(f->Caption().contains("*** Auto Browse On Web1 - Scroll To Bottom ***"));
    settle(200); // loaded: the scroll timer starts
    settle(20000);
    // Scrolled to the end long before the ten minutes, then the next entry.
    EXPECT_EQ(lastNavigation(), "http://a.test/");
    int scrolls = 0;
    for (const QString& c : engineOf(1)->calls())
        scrolls += c == "scrollBy 0 1";
    EXPECT_GE(scrolls, 10);
}

// An AutoScroll entry without a speed (blank, or no number an interval can hold) leaves its page
// still for its display time.
TEST_F(AutoBrowse, AnAutoScrollEntryWithoutASpeedLeavesThePageStill)
{
    browser::FakePage tall = page("http://long.test/", "Long");
    tall.size = QSize(800, 610);
    web.addPage(tall);
    for (const char* speed : {"", "1e300", "-5"}) {
        SCOPED_TRACE(speed);
        const QString entry = QStringLiteral("http://long.test/^10^1^%1^0^").arg(speed);
        start(list("BrowseAutoB.txt",
                   {"Delay1^0^0^0^100^10^^^None", entry, "http://a.test/^1^0^^0^"}));
        settle(200);
        settle(20000);
        EXPECT_EQ(lastNavigation(), "http://long.test/");
        EXPECT_EQ(f->X, 0);
        for (const QString& c : engineOf(1)->calls())
            EXPECT_NE(c, "scrollBy 0 1");
        ToggleAutoBrowse(*f);
    }
}

TEST_F(AutoBrowse, TheSpecialPopupSitsAtTheBottomOfTheScreen)
{
    forms::Screen().overrideSizeForTests(28800, 16200);
    f->offsw = "x";
    session->autobrowse.AutoBrowseFromButton = "x";
    start(list("BrowseAutoSp.txt", {"Delay1^0^0^40^100^1^^^None", "http://a.test/^1^0^^0^"}));
    EXPECT_EQ(autoBrowseVars(*f).abspec1, "x");
    EXPECT_EQ(autoBrowseVars(*f).wasb1, "x");
    EXPECT_EQ(autoBrowseVars(*f).scrloffset, 40);
    EXPECT_EQ(f->Width(), 11880);
    EXPECT_EQ(f->Height(), 2500);
    EXPECT_EQ(f->Left(), 8460);
    EXPECT_EQ(f->Top(), 12450);
    EXPECT_TRUE(session->autobrowse.AutoBrowseFromButton.isEmpty());
    // Every entry scrolls there, at 25 ms plus the offset.
    EXPECT_EQ(f->X, 65);
    // The strip has no title bar.
    EXPECT_EQ(f->toffsw, "x");
    EXPECT_FALSE(f->mnutbars(0).Checked());
    EXPECT_EQ(f->BorderStyle(), forms::vbBSNone);
    f->offsw.clear();
}

// The XP twin of the AutoBrowse button is pressed and released with it at once; turned off in
// full screen, the indicator button comes back, and in image mode the label stays without words.
TEST_F(AutoBrowse, ItsXpTwinFollowsAtOnceAndFullScreenGetsItsIndicatorBack)
{
    tavrin_test::loadEveryXpButton(*f);
    f->xpsw = "x";
    f->mnutflat->setChecked(true);
    f->mnubprs->setChecked(true);
    start(list("BrowseAutoX.txt", {"Delay1^0^0^10^100^1^^^None", "http://a.test/^1^0^^0^"}));
    ASSERT_TRUE(f->mnuauto->Checked());
    EXPECT_TRUE(f->ucButton1(25).Checked());
    f->fullscr = "x";
    f->Toolbar2->Buttons(35).setEnabled(false);
    f->Toolbar2->Buttons(35).setVisible(false);
    ToggleAutoBrowse(*f);
    f->fullscr.clear();
    EXPECT_FALSE(f->mnuauto->Checked());
    EXPECT_FALSE(f->ucButton1(25).Checked());
    EXPECT_TRUE(f->Toolbar2->Buttons(35).Enabled());
    EXPECT_TRUE(f->Toolbar2->Buttons(35).Visible());
    f->xpsw.clear();

    // Picture buttons without texts: the address row keeps its place and the label no words.
    f->nobutsw = "x";
    f->mnuitxt->setChecked(true);
    start(list("BrowseAutoX.txt", {"Delay1^0^0^10^100^1^^^None", "http://a.test/^1^0^^0^"}));
    ASSERT_TRUE(f->mnuauto->Checked());
    ToggleAutoBrowse(*f);
    EXPECT_TRUE(f->Label1->Caption().isEmpty()) << f->Label1->Caption().toStdString();
    f->nobutsw.clear();
    f->mnuitxt->setChecked(false);
}

TEST_F(AutoBrowse, APopupOpenedForAutoBrowseStartsOnItsFirstPage)
{
    const QString user = session->core.CurrentUser;
    const QString path =
        list("BrowseAutoPop.txt", {"Delay1^0^0^10^100^1^^^None", "http://b.test/^1^0^^0^"});
    ASSERT_TRUE(vb::writeLines(data + "/StartupBrowseAuto" + user + ".txt", {"," + path + ","}).ok);
    f->offsw = "x";
    f->oldway = "auto";
    f->WebBrowser1->Navigate2("http://a.test/");
    settle();
    EXPECT_TRUE(f->mnuauto->Checked());
    EXPECT_EQ(autoBrowseVars(*f).origfile, path);
    EXPECT_EQ(lastNavigation(), "http://b.test/");
    f->mnuauto->Click.raise();
    f->offsw.clear();
}

TEST_F(AutoBrowse, TheStartupDialogWritesTheThreeListsOrDeletesTheFile)
{
    const QString file = data + "/StartupBrowseAuto" + session->core.CurrentUser + ".txt";
    ASSERT_TRUE(vb::writeLines(file, {"a,b,c"}).ok);
    tavrin::frmBrowse12 d(*session);
    forms::Load(d);
    EXPECT_EQ(d.Text1->Text(), "a");
    EXPECT_EQ(d.Text3->Text(), "c");

    // A chosen file that is no list is ignored; a list goes into its box.
    dialogs.expectFileOpen("/x/notes.txt");
    d.Command2->Click.raise();
    EXPECT_EQ(d.Text2->Text(), "b");
    dialogs.expectFileOpen("/x/BrowseAutoPOP.txt");
    d.Command2->Click.raise();
    EXPECT_EQ(d.Text2->Text(), "/x/BrowseAutoPOP.txt");

    dialogs.expectMsgBox("Update Complete", dialogs::vbOK);
    d.Command4->Click.raise();
    EXPECT_EQ(vb::readLines(file).value(), QStringList({"a,/x/BrowseAutoPOP.txt,c"}));

    d.Text1->setText("");
    d.Text2->setText("");
    d.Text3->setText("");
    dialogs.expectMsgBox("Update Complete", dialogs::vbOK);
    d.Command4->Click.raise();
    EXPECT_FALSE(vb::FileExists(file));
}

// The dialog sits over the setup window with the main window's icon; with button-face colours
// all five buttons take them.
TEST_F(AutoBrowse, TheStartupDialogIsCentredAndTakesButtonFaceColours)
{
    session->profiles.ButtonFaceColors = "x";
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    f->setIcon(icon);
    tavrin::frmBrowse12 d(*session);
    forms::Load(d);
    EXPECT_EQ(d.StartUpPosition(), 1);
    EXPECT_EQ(d.Icon(), session->mainWindow().Icon());
    for (forms::CommandButton* b :
         {&*d.Command1, &*d.Command2, &*d.Command3, &*d.Command4, &*d.Command5})
        EXPECT_EQ(b->BackColor(), 0x8000000Fu) << b->Caption().toStdString();
    session->profiles.ButtonFaceColors.clear();
    forms::Unload(d);
}

TEST_F(AutoBrowse, OnlyTheFirstLineCanBeTheHeader)
{
    web.addPage(page("http://delay.test/Delay", "Delay"));
    start(list("BrowseAutoD.txt", {"Delay1^0^0^10^100^5s^^^None", "http://a.test/^^0^^0^",
                                   "http://delay.test/Delay^^0^^0^"}));
    EXPECT_EQ(f->autonbr, 2);
    EXPECT_EQ(autoBrowseVars(*f).deftime, "5s");
    settle(5000);
    EXPECT_EQ(lastNavigation(), "http://delay.test/Delay");
}
