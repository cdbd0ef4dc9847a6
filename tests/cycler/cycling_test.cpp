// Starting and stopping, showing entries, the end of a list, the startup queue, display times,
// the scroll machine, stepping and pausing, on the window with the test engine.
#include "tests/cycler/quorrel_fixture.h"

#include <QSet>

#include "platform/browser/web_runtime.h"
#include "platform/vb/text_file.h"
#include "platform/win/window_calls.h"
#include "tests/support/hostile_files.h"

using quorrel::frmQuorrel1;

namespace {

// The text of the message box a start raises when no usable list is found. It is matched word for
// word by the tests below.
const QString kNotSetup = "Web Address's Not Setup - Click Setup to Setup Quorrel Address Lists";

} // namespace

// Test bed for the cycle. The tests write list files, open the window, start it and move the clock
// by hand, so a display time of 2s is crossed by advancing 2000 ms instead of by waiting.
class Cycling : public QuorrelTest {
protected:
    // The addresses the browser was sent to, in order, from the first call on.
    QStringList navigations() const
    {
        QStringList out;
        for (const QString& c : engine->calls()) {
            if (c.startsWith("Navigate "))
                out << c.section(' ', 1, 1);
        }
        return out;
    }
    // The addresses shown from now on, one per step of ms.
    QStringList run(int steps, int ms)
    {
        QStringList out;
        for (int i = 0; i < steps; ++i) {
            // The clock moves before the page is sampled, so the page showing at the call is
            // listed only if it is still there one step later. Repeats in a row collapse into one
            // entry: a list that reloads the same page adds nothing. A page that comes and goes
            // within a step is missed, so ms must be shorter than the display times.
            clock->advance(ms);
            if (out.isEmpty() || out.last() != shown())
                out << shown();
        }
        return out;
    }
    void start()
    {
        form->mnustart->Click.raise();
        // Gives the first page time to load, so that callers can check shown() right away. Later
        // timings in a test therefore start about 150 ms into the first entry.
        clock->advance(150);
    }
};

TEST_F(Cycling, StartFailsWithoutAnyList)
{
    open();
    // The expected box is registered before the start because it is raised during the start
    // itself.
    dialogs.expectMsgBox(kNotSetup, dialogs::vbOK);
    start();
    EXPECT_TRUE(form->engine.stopped());
    EXPECT_FALSE(form->engine.running());
    EXPECT_EQ(form->Label1->Caption(), "Quorrel Stopped");
}

// A pointer file that exists but is empty blocks the start. The default list beside it is valid,
// and other tests start from the same list when there is no pointer file, so the empty file is not
// treated as an absent one.
TEST_F(Cycling, EmptyPointerFileFailsEvenWithTheDefaultList)
{
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://a.test/^1^0^^0^\r\n");
    write("DefaultQuorrel.txt", "");
    open();
    dialogs.expectMsgBox(kNotSetup, dialogs::vbOK);
    start();
    EXPECT_TRUE(form->engine.stopped());
}

TEST_F(Cycling, StartWhileRunningOrPausedAndStopWhileStopped)
{
    page("http://a.test/");
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://a.test/^1^0^^0^\r\n");
    open();
    form->mnustop->Click.raise(); // nothing happens
    EXPECT_TRUE(form->engine.stopped());
    start();
    EXPECT_TRUE(form->engine.running());
    // Counting the engine's calls shows that a second start does not navigate again or restart the
    // list.
    const int calls = int(engine->calls().size());
    form->mnustart->Click.raise(); // ignored, no message
    EXPECT_EQ(int(engine->calls().size()), calls);
    form->engine.TogglePause();
    dialogs.expectMsgBox("Must Un-Pause 1st", dialogs::vbOK);
    // Called directly instead of through the menu. While paused, a start answers with a message
    // and leaves the pause in place, unlike a start while running, which is silent.
    form->engine.StartCycling();
    EXPECT_TRUE(form->engine.paused());
}

TEST_F(Cycling, HeaderValuesAndEntryCount)
{
    QByteArray list = "Delay5,50,2,3,,Fade\r\n"; // the older comma form
    // The entries leave their display time blank, so the header's default applies. With 150 of
    // them the list also has to grow past 100 entries.
    for (int i = 1; i <= 150; ++i)
        list += "http://e" + QByteArray::number(i) + ".test/^^0^^0^\r\n";
    write("QuorrelDefault.txt", list);
    open();
    start();
    const auto& s = form->st;
    // The delay is kept as text: the digits after "Delay" with "000" appended, so "5" becomes
    // "5000" milliseconds.
    EXPECT_EQ(s.delaytime, "5000");
    EXPECT_EQ(s.deftime, "2");
    EXPECT_EQ(s.defpicsz, "3");
    EXPECT_EQ(s.piceffect, "Fade");
    EXPECT_EQ(s.autocnt, 150);
    // The entry array counts from 0 and the addresses from 1, so index 100 holds e101. The
    // position text counts from 1 as well.
    EXPECT_EQ(s.entrylist[100], "http://e101.test/^^0^^0^");
    EXPECT_EQ(form->Label2->Caption(), "1 of 150");
    // A time without a suffix means minutes, so the header's "2" reads as 2 minutes. Seconds need
    // an "s", as in "2s".
    EXPECT_EQ(form->Caption(), "Quorrel             *** AUTO BROWSE ON ***    List = " +
                                   file("QuorrelDefault.txt") + "   (Interval = 2 Minutes)");
}

TEST_F(Cycling, ShortHeadersInQuorrelsOwnFolderAreReadInQuorrelsLayout)
{
    // The folder is named "Quorrel", as Quorrel's own folder is.
    ASSERT_TRUE(folder.endsWith("/Quorrel"));
    struct Case {
        QByteArray header;
        QString deftime, defpicsz, chain;
    };
    // Headers cut off after the third or fourth field, with either separator. Fields that are not
    // there read as empty, and the ones before them keep their places: "Delay2,100,5s,3" still
    // gives a default time of 5s and a picture size of 3.
    const Case cases[] = {
        {"Delay2^100^5s", "5s", "", ""},
        {"Delay2,100,5s,3", "5s", "3", ""},
        {"Delay2^100^5s^4^", "5s", "4", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header.toStdString());
        write("QuorrelDefault.txt", c.header + "\r\nhttp://a.test/^^0^^0^\r\n");
        open();
        start();
        EXPECT_EQ(form->st.delaytime, "2000");
        EXPECT_EQ(form->st.deftime, c.deftime);
        EXPECT_EQ(form->st.defpicsz, c.defpicsz);
        EXPECT_TRUE(form->Caption().endsWith("   (Interval = 5 Seconds)"))
            << form->Caption().toStdString();
        // Ends this round's window so that the next header is read by a newly opened one.
        close();
    }
}

// Only the first line is taken as a header. The second entry has "Delay9" inside its address and
// must still count as an entry. The header's "Delay" has no digits, so the appended zeros stand
// alone as "000".
TEST_F(Cycling, OnlyTheFirstLineIsAHeader)
{
    write("QuorrelDefault.txt", "Delay^100^2^^^None\r\nhttp://a.test/^1^0^^0^\r\n"
                                "http://b.test/Delay9^1^0^^0^\r\n");
    open();
    start();
    EXPECT_EQ(form->st.delaytime, "000");
    EXPECT_EQ(form->st.autocnt, 2);
    EXPECT_EQ(form->st.entrylist[1], "http://b.test/Delay9^1^0^^0^");
}

TEST_F(Cycling, ListRunsInOrderAndIsReadAgainAtItsEnd)
{
    for (const char* u : {"http://a.test/", "http://b.test/", "http://c.test/", "http://d.test/"})
        page(u);
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://a.test/^2s^0^^0^\r\n"
                                "http://b.test/^2s^0^^0^\r\nhttp://c.test/^2s^0^^0^\r\n");
    open();
    start();
    EXPECT_EQ(shown(), "http://a.test/");
    EXPECT_EQ(form->Label2->Caption(), "1 of 3");
    EXPECT_TRUE(form->Caption().endsWith("   (Interval = 2 Seconds)"));
    // The list is read from disk again when it ends.
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://d.test/^2s^0^^0^\r\n");
    // The file was replaced while the first entry was showing, yet b and c still appear, because
    // the running list works from the entries read at the start. The new content is used after c
    // ends. Three entries of 2 s take 6 s, so ten steps of 1 s reach d, whose own reloads collapse
    // into one item.
    EXPECT_EQ(run(10, 1000), QStringList({"http://a.test/", "http://b.test/", "http://c.test/",
                                          "http://d.test/"}));
}

TEST_F(Cycling, BlankLineEndsTheList)
{
    page("http://a.test/");
    page("http://b.test/");
    write("QuorrelDefault.txt",
          "Delay1^100^^^^None\r\nhttp://a.test/^1s^0^^0^\r\n\r\nhttp://b.test/^1s^0^^0^\r\n");
    open();
    start();
    // The blank line and the entry after it are counted, giving 3, but the cycle stops at the
    // blank line and begins the list again, so b is not reached.
    EXPECT_EQ(form->st.autocnt, 3);
    const QStringList seen = run(8, 1000);
    EXPECT_FALSE(seen.contains("http://b.test/")) << seen.join(' ').toStdString();
}

TEST_F(Cycling, StartupQueueRotatesAndSurvivesAStop)
{
    page("http://a.test/");
    page("http://b.test/");
    write("QuorrelA.txt", "Delay1^100^^^^None\r\nhttp://a.test/^2s^0^^0^\r\n");
    write("QuorrelB.txt", "Delay1^100^^^^None\r\nhttp://b.test/^2s^0^^0^\r\n");
    write("StartupQuorrel.txt",
          (file("QuorrelA.txt") + "\r\n" + file("QuorrelB.txt") + "\r\n").toUtf8());
    open();
    start();
    // Each list holds one entry of 2 s, so five steps of 1 s cross two list ends: A, then B, then
    // back to A.
    EXPECT_EQ(run(5, 1000), QStringList({"http://a.test/", "http://b.test/", "http://a.test/"}));
    clock->advance(1000); // B again
    ASSERT_EQ(shown(), "http://b.test/");
    form->mnustop->Click.raise();
    clock->advance(200);
    start();
    EXPECT_EQ(shown(), "http://a.test/"); // a start opens the first list
    // Goes past A's 2 s. A start opens the first list without resetting the place in the rotation,
    // so the list after B comes next, which is A. Had the stop reset the rotation, B would show
    // here.
    clock->advance(2500);
    EXPECT_EQ(shown(), "http://a.test/"); // the rotation had reached B, so A follows
    EXPECT_EQ(form->st.currentplaylist, file("QuorrelA.txt"));
}

// The header's fifth field names the list to go on with. When the single 2 s entry ends, that list
// is opened instead of the current one being read again.
TEST_F(Cycling, ChainedListWins)
{
    page("http://a.test/");
    page("http://c.test/");
    write("QuorrelC.txt", "Delay1^100^^^^None\r\nhttp://c.test/^2s^0^^0^\r\n");
    write(
        "QuorrelDefault.txt",
        ("Delay1^100^^^" + file("QuorrelC.txt") + "^None\r\nhttp://a.test/^2s^0^^0^\r\n").toUtf8());
    open();
    start();
    EXPECT_EQ(run(3, 1000), QStringList({"http://a.test/", "http://c.test/"}));
}

TEST_F(Cycling, UnreadableChainedListIsTriedAgainLessOften)
{
    page("http://a.test/");
    write("QuorrelDefault.txt",
          ("Delay1^100^^^" + file("QuorrelMissing.txt") + "^None\r\nhttp://a.test/^1s^0^^0^\r\n")
              .toUtf8());
    open();
    start();
    // Long enough for the 1 s entry to end and the first try at the missing list to fail.
    clock->advance(2000);
    // The failed list's reason is in the position text; the last page stays on screen.
    EXPECT_EQ(form->Label2->Caption(), "List not found, retry in 1 s");
    EXPECT_EQ(shown(), "http://a.test/");
    QList<int> delays;
    for (int i = 0; i < 400 && delays.size() < 8; ++i) {
        clock->advance(1000);
        // Records the delay when it changes, sampled once a second for up to 400 s. The first wait
        // of 1 s is over by the first sample, so the record begins with 2.
        if (delays.isEmpty() || delays.last() != form->st.retrydelay)
            delays << form->st.retrydelay;
    }
    // The wait doubles after each failure and is capped at 60, so 32 is followed by 60 and not 64.
    // The expected list is cut to the number of values collected, while a value beyond the cap
    // would make the record longer and fail.
    EXPECT_EQ(delays, QList<int>({2, 4, 8, 16, 32, 60}).mid(0, delays.size()));
    EXPECT_LE(form->st.retrydelay, 60);
    // Once the list exists it runs.
    page("http://z.test/");
    write("QuorrelMissing.txt", "Delay1^100^^^^None\r\nhttp://z.test/^1s^0^^0^\r\n");
    // Longer than the largest wait of 60 s, so a retry falls inside it wherever the current wait
    // stands. The 200 ms that follow let the page load. A list that opens sets the delay back to
    // 0.
    clock->advance(62000);
    clock->advance(200);
    EXPECT_EQ(shown(), "http://z.test/");
    EXPECT_EQ(form->st.retrydelay, 0);
}

// A next list that names a FIFO nobody writes to, or a device that never ends, is refused at
// once: the cycle goes on with the last page, the position text names the file and why, and the
// same list is tried again later.
TEST_F(Cycling, ANextListThatIsAPipeOrADeviceIsRefusedAndTheCycleGoesOn)
{
    const QString fifo = file("QuorrelPipe.txt");
    ASSERT_TRUE(test_support::makeFifo(fifo));
    struct Case {
        const char* name;
        QString chain;
        const char* because;
    };
    const Case cases[] = {
        {"a FIFO", fifo, "a FIFO, not a regular file"},
        {"a device", QStringLiteral("/dev/zero"), "a device, not a regular file"},
    };
    page("http://a.test/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("QuorrelDefault.txt",
              ("Delay1^100^^^" + c.chain + "^None\r\nhttp://a.test/^1s^0^^0^\r\n").toUtf8());
        open();
        // Opening a FIFO for reading normally blocks until a writer appears, which would hang the
        // test. fired() reports that such a wait took place, so it has to stay false.
        test_support::FifoUnblocker unblock(fifo);
        // Reading /dev/zero meets no end of file. The cap of 1 GiB makes an attempt to read it
        // whole fail here instead of using up the machine's memory. It lasts for this round only.
        test_support::MemoryCap cap(rlim_t(1) << 30);
        start();
        clock->advance(2000);
        EXPECT_FALSE(unblock.fired()) << "the read of the next list waited for a writer";
        // The refused list still becomes the current one, which is why the retry goes back to it
        // and not to the default list.
        EXPECT_EQ(form->st.currentplaylist, c.chain);
        EXPECT_EQ(shown(), "http://a.test/");
        EXPECT_TRUE(form->Label2->Caption().contains(c.chain + ": " + c.because))
            << form->Label2->Caption().toStdString();
        EXPECT_TRUE(form->Label1->Caption().contains("next try in"))
            << form->Label1->Caption().toStdString();
        // The next try is refused the same way, and the window still closes on request.
        clock->advance(3000);
        EXPECT_EQ(shown(), "http://a.test/");
        EXPECT_FALSE(unblock.fired());
        close();
    }
}

TEST_F(Cycling, PicturesAndVideosAreShownInGeneratedPages)
{
    // The header's fourth field is the default picture size and an entry's last field overrides
    // it. Here size 2 gives 640 by 480 for the first picture and the video, and the second
    // picture's own 1 gives 400 by 300.
    write("QuorrelDefault.txt", "Delay1^100^^2^^None\r\n/pics/beach.jpg^5s^0^^0^\r\n"
                                "/pics/it's.jpg^5s^0^^0^1\r\n/vids/clip.avi^5s^0^^0^\r\n");
    open();
    start();
    // The browser is sent to a page written into the list folder and named after the picture, not
    // to the picture itself.
    EXPECT_TRUE(navigations().last().endsWith("/Z_JPGQUORVIEW_beach.htm"))
        << navigations().last().toStdString();
    EXPECT_EQ(test_support::fileBytes(file("Z_JPGQUORVIEW_beach.htm")),
              QByteArray("<html>\r\n<img src='file:///pics/beach.jpg'   width=640 height=480 "
                         "style=\"position: absolute; left: 0; top: 0\" /></td>\r\n"));
    clock->advance(6000);
    // The src attribute is in single quotes, so an apostrophe in the path has to be written as
    // &#39; or it would end the attribute early. The name of the generated file keeps the plain
    // apostrophe.
    EXPECT_TRUE(test_support::fileBytes(file("Z_JPGQUORVIEW_it's.htm"))
                    .contains("<img src='file:///pics/it&#39;s.jpg'   width=400 height=300"));
    clock->advance(6000);
    EXPECT_TRUE(test_support::fileBytes(file("Z_MPGQUORVIEW_clip.htm"))
                    .contains("<video ID=\"Player\" width=\"640\" height=\"480\" autoplay"));
    // A regular exit removes the generated pages.
    close();
    EXPECT_FALSE(QFile::exists(file("Z_JPGQUORVIEW_beach.htm")));
    EXPECT_FALSE(QFile::exists(file("Z_MPGQUORVIEW_clip.htm")));
}

TEST_F(Cycling, CaptionSuffixesByScrollMode)
{
    for (const char* u : {"http://a.test/", "http://b.test/", "http://c.test/"})
        page(u);
    // Of an entry's fields, the third turns on scrolling to the bottom, the fourth is the time per
    // scroll step in milliseconds and the fifth turns on scrolling until the display time is over.
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://a.test/^3s^1^5^0^\r\n"
                                "http://b.test/^3s^0^5^1^\r\nhttp://c.test/^3s^0^^0^\r\n");
    open();
    start();
    const QString base = form->st.capt;
    // No interval is shown in this mode, although the entry has 3s, because reaching the bottom
    // ends the entry. The other two modes show it.
    EXPECT_EQ(form->Caption(), base + "      Scroll To Bottom");
    form->engine.NextEntry();
    EXPECT_EQ(form->Caption(), base + "      Scroll To Time   (Interval = 3 Seconds)");
    form->engine.NextEntry();
    EXPECT_EQ(form->Caption(), base + "   (Interval = 3 Seconds)");
}

// An entry that scrolls to the bottom ends when the scroll does, without waiting for its display
// time, here one minute.
TEST_F(Cycling, AutoScrollEndsAfterTheBottomAndTheEndPause)
{
    page("http://long.test/", 700); // 100 pixels to scroll
    page("http://next.test/");
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://long.test/^1^1^10^0^\r\n"
                                "http://next.test/^1^0^^0^\r\n");
    open();
    start();
    // Top pause (1 s), 100 steps of 10 ms, six unchanged checks, end pause (1 s).
    clock->advance(1000 + 100 * 10);
    EXPECT_EQ(shown(), "http://long.test/");
    // The page offset may be held by the body or by the document element, depending on the
    // document mode. Adding the two gives the offset in either case.
    EXPECT_EQ(form->WebBrowser1->Document().body().scrollTop +
                  form->WebBrowser1->Document().documentElement().scrollTop,
              100);
    // The bottom has been reached but not yet recognised: the position must stay unchanged for six
    // checks, about 60 ms at 10 ms each, before the state turns to "end". The next 200 ms cover
    // that.
    EXPECT_EQ(form->st.scrollsw1, "x");
    clock->advance(200);
    EXPECT_EQ(form->st.scrollsw1, "end");
    clock->advance(1100);
    EXPECT_EQ(shown(), "http://next.test/"); // long before its minute was over
}

TEST_F(Cycling, PagesAreShownWithoutTheirTextOrMarkupAndTheirBoxesFollowTheirDrawing)
{
    // Quorrel reads none of a page's text or markup, and the boxes its scroll machine reads
    // only once the page is shown: its pages are not laid out for them before their load ends.
    browser::FakePage p;
    p.url = QStringLiteral("http://words.test/");
    p.text = QStringLiteral("Some words");
    p.size = QSize(800, 700);
    web.addPage(p);
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://words.test/^1^1^10^0^\r\n");
    open();
    browser::ElementBox atCompletion{-1};
    // Connected before the start so that it catches the body's box at the moment the load
    // completes. It is still 0 high there, and 700 once the page is shown.
    form->WebBrowser1->DocumentComplete.connect(
        [&](browser::Dispatch, QString) { atCompletion = form->WebBrowser1->Document().body(); });
    start();
    clock->advance(500);
    ASSERT_EQ(shown(), "http://words.test/");
    EXPECT_EQ(atCompletion.scrollHeight, 0);
    const browser::Document doc = form->WebBrowser1->Document();
    // The page does have text, so an empty result means the text was not collected, not that there
    // was none.
    EXPECT_EQ(doc.innerText(), "");
    EXPECT_EQ(doc.innerHTML(), "");
    EXPECT_EQ(doc.body().scrollHeight, 700);
    EXPECT_EQ(doc.body().clientHeight, engine->facts().body.clientHeight);
}

TEST_F(Cycling, ForceScrollRunsUntilTheDisplayTime)
{
    page("http://long.test/", 700);
    page("http://next.test/");
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://long.test/^5s^0^10^1^\r\n"
                                "http://next.test/^1^0^^0^\r\n");
    open();
    start();
    clock->advance(3500);
    // The 100 pixels are scrolled well before this point, yet the page stays. In this mode the 5 s
    // display time ends the entry, not the bottom.
    EXPECT_EQ(shown(), "http://long.test/");
    EXPECT_EQ(form->WebBrowser1->Document().body().scrollTop +
                  form->WebBrowser1->Document().documentElement().scrollTop,
              100);
    clock->advance(2000);
    EXPECT_EQ(shown(), "http://next.test/");
}

TEST_F(Cycling, PauseAndResumeRestoreTheTimers)
{
    // With 3000 pixels the scroll takes many seconds at 10 ms a step, so it cannot reach the
    // bottom by itself during the checks.
    page("http://long.test/", 3000);
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://long.test/^1^1^10^0^\r\n");
    open();
    start();
    // Past the 1 s pause at the top, so the pause lands in the middle of the scroll.
    clock->advance(1500);
    auto y = [&] {
        return form->WebBrowser1->Document().body().scrollTop +
               form->WebBrowser1->Document().documentElement().scrollTop;
    };
    const int before = y();
    EXPECT_GT(before, 0);
    form->mnupause->Click.raise();
    EXPECT_TRUE(form->engine.paused());
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_FALSE(form->Timer2->Enabled());
    EXPECT_TRUE(form->Caption().endsWith("   *** PAUSED ***"));
    EXPECT_TRUE(form->Text1->Enabled());
    clock->advance(10000);
    EXPECT_EQ(y(), before);
    form->mnupause->Click.raise();
    EXPECT_FALSE(form->engine.paused());
    // Resuming has to restore the intervals as well as switch the timers back on: 10 ms is the
    // entry's scroll step, and the second timer runs once a second.
    EXPECT_EQ(form->Timer1->Interval(), 10);
    EXPECT_TRUE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer2->Interval(), 1000);
    EXPECT_FALSE(form->Caption().contains("PAUSED"));
    EXPECT_FALSE(form->Text1->Enabled());
    clock->advance(100);
    EXPECT_GT(y(), before);
}

TEST_F(Cycling, NextAndPreviousMessages)
{
    page("http://a.test/");
    page("http://b.test/");
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://a.test/^1^0^^0^\r\n"
                                "http://b.test/^1^0^^0^\r\n");
    open();
    // While stopped, both next and pause are refused with the same message. Once the cycle is
    // paused, stepping is refused with a different one.
    dialogs.expectMsgBox("Must Start Browser 1st", dialogs::vbOK);
    form->mnunext->Click.raise();
    dialogs.expectMsgBox("Must Start Browser 1st", dialogs::vbOK);
    form->mnupause->Click.raise();
    start();
    form->mnunext->Click.raise();
    clock->advance(150);
    EXPECT_EQ(shown(), "http://b.test/");
    form->mnuprev->Click.raise();
    clock->advance(150);
    EXPECT_EQ(shown(), "http://a.test/");
    form->mnupause->Click.raise();
    dialogs.expectMsgBox("Must Un-Pause 1st", dialogs::vbOK);
    form->mnuprev->Click.raise();
}

TEST_F(Cycling, ScreenSaverAndFreedMemoryHeldOnlyWhileCycling)
{
    page("http://a.test/");
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://a.test/^1^0^^0^\r\n");
    // Switched on beforehand so that giving it back can be told apart from leaving it off.
    win::setScreenSaverActive(true);
    open();
    EXPECT_FALSE(browser::freedMemoryKept());
    start();
    EXPECT_FALSE(win::screenSaverActive());
    EXPECT_TRUE(browser::freedMemoryKept());
    form->mnustop->Click.raise();
    EXPECT_TRUE(win::screenSaverActive());
    EXPECT_FALSE(browser::freedMemoryKept());
    start();
    EXPECT_FALSE(win::screenSaverActive());
    EXPECT_TRUE(browser::freedMemoryKept());
    // Closes while the cycle is still running, so the release has to come from the exit and not
    // from an earlier stop.
    close(); // the exit gives both back too
    EXPECT_TRUE(win::screenSaverActive());
    EXPECT_FALSE(browser::freedMemoryKept());
}

TEST_F(Cycling, BusyPictureBlinksWhileALoadRunsAndTheWindowRestsOnceItCompletes)
{
    for (const char* u : {"http://a.test/", "http://b.test/"}) {
        browser::FakePage p;
        p.url = u;
        // The load must outlast the sampling below, which takes 6 times 150 ms, or 900 ms.
        p.loadMs = 1000;
        web.addPage(p);
    }
    // Display times of 60 s keep the page from changing during the 20 s of quiet that are checked
    // after each load.
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://a.test/^60s^0^^0^\r\n"
                                "http://b.test/^60s^0^^0^\r\n");
    open();
    int ticks = 0;
    form->Timer3->Tick.connect([&] { ++ticks; });
    // Sampled while each page loads, the busy picture is both shown and hidden; once the page
    // has completed it stays shown and its timer no longer wakes the window.
    auto blinkWhileLoading = [&] {
        QSet<bool> seen;
        for (int i = 0; i < 6; ++i) {
            clock->advance(150);
            seen.insert(form->Image1->Visible());
        }
        // The set holds the distinct states seen, so a size of 2 means the picture was both
        // visible and hidden.
        EXPECT_EQ(seen.size(), 2);
        clock->advance(1000);
        EXPECT_EQ(form->WebBrowser1->ReadyState(), 4);
        EXPECT_TRUE(form->Image1->Visible());
        ticks = 0;
        clock->advance(20000);
        // One tick is allowed, since the timer may need a last one to notice that the load is done
        // and switch itself off.
        EXPECT_LE(ticks, 1);
        EXPECT_TRUE(form->Image1->Visible());
    };
    // Clicks directly instead of calling start(), whose 150 ms would push the last samples past
    // the end of the 1000 ms load.
    form->mnustart->Click.raise();
    blinkWhileLoading();
    EXPECT_EQ(shown(), "http://a.test/");
    form->engine.NextEntry();
    blinkWhileLoading();
    EXPECT_EQ(shown(), "http://b.test/");
    // After a stop the busy picture shows and stays.
    form->engine.StopCycling();
    clock->advance(2000);
    EXPECT_TRUE(form->Image1->Visible());
}

TEST_F(Cycling, ScrollBarsAreHiddenOncePerPageWhileCycling)
{
    for (const char* u : {"http://a.test/", "http://b.test/", "http://c.test/"})
        page(u);
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://a.test/^2s^0^^0^\r\n"
                                "http://b.test/^2s^0^^0^\r\nhttp://c.test/^2s^0^^0^\r\n");
    open();
    ASSERT_TRUE(form->mnuscr->Checked()); // "scroll bars off when running" is the default
    start();
    run(6, 1000);
    // Each page shown had its scroll bars taken away, and only once.
    QStringList writes;
    for (const QString& c : engine->calls())
        if (c.startsWith("body.scroll") || c.startsWith("Navigate "))
            writes << c.section(' ', 0, 1);
    // Drops what was logged before the first list page. From there, navigations and scroll bar
    // writes must alternate: a second write for one page would break the pairs.
    writes = writes.mid(writes.indexOf("Navigate http://a.test/"));
    EXPECT_EQ(writes.mid(0, 6),
              QStringList({"Navigate http://a.test/", "body.scroll no", "Navigate http://b.test/",
                           "body.scroll no", "Navigate http://c.test/", "body.scroll no"}));
    EXPECT_EQ(form->WebBrowser1->Document().bodyScroll(), "no");
    // A stop gives them back.
    form->engine.StopCycling();
    // The last write counts, because the earlier ones are the "no" of each page.
    EXPECT_EQ(engine->calls().filter("body.scroll").last(), "body.scroll yes");
}
