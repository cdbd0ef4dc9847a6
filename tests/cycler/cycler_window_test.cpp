// Quorrel's window: the options file through the program's own start and close, the toolbar's
// states, keys and full screen, the layout, the Office settings, the daily restart and the setup
// commands.
#include "tests/cycler/quorrel_fixture.h"

#include <QAction>
#include <QCoreApplication>

#include "controls/common/theme_state.h"
#include "controls/misc/registry.h"
#include "controls/xp_look/chosen_look.h"
#include "controls/xp_look/engine.h"
#include "cycler/setup/password_hash.h"
#include "platform/forms/constants.h"
#include "platform/forms/screen.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/text_file.h"

using quorrel::frmQuorrel1;
using test_support::fileBytes;

namespace {

// A settings line followed by two entries, so a step to the next entry shows as a change from
// a.test to b.test.
const QByteArray kTwoPageList =
    "Delay1^100^^^^None\r\nhttp://a.test/^1^0^^0^\r\nhttp://b.test/^1^0^^0^\r\n";

} // namespace

// Adds short helpers for the window's buttons and keys to the shared fixture. Tests prepare their
// files first and then call open(), because the window reads them as it starts.
class Window : public QuorrelTest {
protected:
    void withList()
    {
        page("http://a.test/");
        page("http://b.test/");
        write("QuorrelDefault.txt", kTwoPageList);
    }
    bool pressed(const char* key)
    {
        return form->Toolbar1->Buttons(QString(key)).Value() == forms::tbrPressed;
    }
    bool enabled(const char* key) { return form->Toolbar1->Buttons(QString(key)).Enabled(); }
    // Handlers get the key code by reference and set it to 0 to swallow the key. The result is
    // therefore 0 for a key the window used and the unchanged code for one it passed on.
    int key(int code, int shift = 0)
    {
        form->KeyDown.raise(code, shift);
        return code;
    }
};

// With no options file, the popup and scroll bar items come up checked as defaults, yet spopsw
// stays empty until a start applies them. Closing without choosing anything must not create the
// file.
TEST_F(Window, FirstStartWithoutOptionsFile)
{
    open();
    EXPECT_TRUE(form->mnustop->Checked());
    EXPECT_TRUE(form->mnuspop->Checked());
    EXPECT_TRUE(form->mnuscr->Checked());
    for (forms::Menu* m :
         {&*form->mnustart, &*form->mnupause, &*form->mnuAutoStart, &*form->mnuMax, &*form->mnufscr,
          &*form->mnudaily1, &*form->mnudaily2, &*form->mnudaily3, &*form->mnuatop})
        EXPECT_FALSE(m->Checked()) << m->Name().toStdString();
    EXPECT_EQ(form->st.spopsw, "");
    close();
    EXPECT_FALSE(QFile::exists(file("Quorrel1.ini")));
}

TEST_F(Window, OptionsSurviveAStartAndClose)
{
    withList();
    open();
    form->mnuAutoStart->Click.raise();
    EXPECT_EQ(fileBytes(file("Quorrel1.ini")), QByteArray(" \r\nx\r\nx\r\nx\r\n \r\n,\r\n0\r\n"));
    form->mnudaily2->Click.raise();
    form->mnudaily3->Click.raise(); // one daily item at a time
    form->mnuMax->Click.raise();
    close();
    EXPECT_EQ(fileBytes(file("Quorrel1.ini")), QByteArray("x\r\nx\r\nx\r\nx\r\n \r\n,\r\n3\r\n"));

    open(); // auto-start, maximised, stop popups, scroll bars off
    EXPECT_TRUE(form->mnuAutoStart->Checked());
    EXPECT_TRUE(form->mnuMax->Checked());
    EXPECT_EQ(form->WindowState(), forms::vbMaximized);
    EXPECT_TRUE(form->mnudaily3->Checked());
    EXPECT_FALSE(form->mnudaily2->Checked());
    EXPECT_TRUE(form->engine.running());
    // The automatic start puts the checked items into effect, so both switches are set here
    // without a click.
    EXPECT_EQ(form->st.spopsw, "x");
    EXPECT_EQ(form->st.scrlsw, "no");
    EXPECT_EQ(shown(), "http://a.test/");
}

TEST_F(Window, ScrollBarOptionWhilePausedChangesOnlyTheMarkAndFile)
{
    withList();
    open();
    form->mnustart->Click.raise();
    form->mnupause->Click.raise();
    form->mnuscr->Click.raise();
    EXPECT_FALSE(form->mnuscr->Checked());
    EXPECT_EQ(form->st.scrlsw, "yes");
    EXPECT_EQ(vb::readLines(file("Quorrel1.ini"))->value(3), " ");
}

TEST_F(Window, PasswordWithACommaAndThePasswordGate)
{
    open();
    // The answers are queued before the click because the dialogs are asked for inside the click's
    // handler.
    dialogs.expectInputBox("Enter Password", "a,b")
        .expectInputBox("Verify Password", "a,b")
        .expectMsgBox("Password has been Set", dialogs::vbOK);
    form->mnupass->Click.raise();
    const QString six = vb::readLines(file("Quorrel1.ini"))->value(5);
    EXPECT_TRUE(six.startsWith("pbkdf2-sha256$")) << six.toStdString();
    EXPECT_FALSE(six.contains("a,b"));
    const QString user = form->st.setby;
    close();

    open();
    EXPECT_EQ(form->st.setby, user);
    // "a" is what would be left of the password if it were cut at its comma, so it has to be
    // refused. A refusal ends this click without opening the editor, and the next click asks
    // again.
    dialogs.expectInputBox("Enter Password", "a")
        .expectMsgBox("Wrong Password - Try again", dialogs::vbOK);
    form->mnusetup->Click.raise();
    EXPECT_TRUE(editorCalls.isEmpty());
    dialogs.expectInputBox("Enter Password", "a,b");
    form->mnusetup->Click.raise();
    EXPECT_EQ(editorCalls, QStringList({"editor"}));
}

// Opening the window is enough to replace the plain line: the password becomes a hash record, the
// name after the comma stays, and the old password still verifies.
TEST_F(Window, PlainPasswordOfAnEarlierVersionIsRewrittenAtStart)
{
    write("Quorrel1.ini", " \r\n \r\n \r\n \r\n \r\nsecret,bob\r\n0\r\n");
    open();
    const QString six = vb::readLines(file("Quorrel1.ini"))->value(5);
    EXPECT_TRUE(six.startsWith("pbkdf2-sha256$"));
    EXPECT_TRUE(six.endsWith(",bob"));
    EXPECT_TRUE(setup::verifyPassword("secret", form->st.password));
}

TEST_F(Window, SetupReopensTheEditorAndRestartsAfterAnUpdate)
{
    withList();
    open();
    form->mnuatop->Click.raise();
    EXPECT_TRUE(form->mnuatop->Checked());
    form->mnustart->Click.raise();
    // Moving on to the second entry first makes the restart visible: coming back to a.test below
    // can't be mistaken for cycling that simply went on.
    form->engine.NextEntry();
    clock->advance(150);
    ASSERT_EQ(shown(), "http://b.test/");
    int shows = 0;
    // Stands in for the editor. The first two calls set locksw to "Again", which makes setup open
    // it once more; the third leaves it alone, so the loop ends after 3 calls. The "Stop" in
    // timersec is what leads to the restart.
    quorrel::monitorServices().showPlayListEditor = [&](frmQuorrel1& f) {
        if (++shows < 3)
            f.st.locksw = "Again";
        f.st.timersec = "Stop";
    };
    form->mnusetup->Click.raise();
    clock->advance(150);
    EXPECT_EQ(shows, 3);
    EXPECT_FALSE(form->mnuatop->Checked()); // setup turns always-on-top off for good
    EXPECT_TRUE(form->engine.running());
    EXPECT_EQ(shown(), "http://a.test/"); // cycling began again from the start
}

// Walks through stopped, running, paused and stopped again. The browsing buttons are off only
// while cycling runs, since a page opened by hand would compete with the list; a pause gives them
// back.
TEST_F(Window, ToolbarFollowsTheCyclingState)
{
    withList();
    open();
    EXPECT_TRUE(pressed("stop"));
    EXPECT_FALSE(pressed("start"));
    EXPECT_TRUE(pressed("spop") == false && form->st.spopsw.isEmpty());
    for (const char* k : {"back", "forward", "stop1", "refresh", "addr", "go", "open"})
        EXPECT_TRUE(enabled(k)) << k;

    form->Toolbar1->ButtonClick.raise(form->Toolbar1->Buttons(QString("start")));
    EXPECT_TRUE(pressed("start"));
    EXPECT_FALSE(pressed("stop"));
    for (const char* k : {"back", "forward", "stop1", "refresh", "addr", "go", "open"})
        EXPECT_FALSE(enabled(k)) << k;
    EXPECT_FALSE(form->Text1->Enabled());

    form->Toolbar1->ButtonClick.raise(form->Toolbar1->Buttons(QString("pause")));
    EXPECT_TRUE(pressed("pause"));
    EXPECT_TRUE(enabled("back"));

    // "spop" flips the blocker without touching the menu or the file.
    EXPECT_EQ(form->st.spopsw, "x"); // the start applied the checked menu item
    // The menu item keeps its check mark, so the blocker's current state and the saved choice can
    // differ after this click.
    form->Toolbar1->ButtonClick.raise(form->Toolbar1->Buttons(QString("spop")));
    EXPECT_EQ(form->st.spopsw, "");
    EXPECT_FALSE(pressed("spop"));
    EXPECT_TRUE(form->mnuspop->Checked());
    // Neither the start nor the toolbar's switch saves options, so there is still no file.
    EXPECT_FALSE(QFile::exists(file("Quorrel1.ini")));

    form->Toolbar1->ButtonClick.raise(form->Toolbar1->Buttons(QString("stop")));
    EXPECT_TRUE(pressed("stop"));
    EXPECT_FALSE(pressed("start"));
    EXPECT_FALSE(pressed("pause"));
    EXPECT_TRUE(enabled("go"));
    EXPECT_EQ(form->Caption(), "Quorrel");
}

TEST_F(Window, KeysWhileCyclingAndF11)
{
    withList();
    open();
    // Not cycling: paging keys go on to the focused control.
    EXPECT_EQ(key(forms::vbKeyPageDown), forms::vbKeyPageDown);
    // F11 with Shift is not the full screen key: the code comes back unchanged and fullscr stays
    // empty.
    EXPECT_EQ(key(forms::vbKeyF11, forms::vbShiftMask), forms::vbKeyF11);
    EXPECT_TRUE(form->st.fullscr.isEmpty());

    form->mnustart->Click.raise();
    clock->advance(150);
    // While cycling, Shift with Page Down is taken by the window and moves to the next entry,
    // which has loaded once the clock has advanced.
    EXPECT_EQ(key(forms::vbKeyPageDown, forms::vbShiftMask), 0);
    clock->advance(150);
    EXPECT_EQ(shown(), "http://b.test/");
    EXPECT_EQ(key('A'), 0); // swallowed
    EXPECT_EQ(key(forms::vbKeyPause), 0);
    EXPECT_TRUE(form->engine.paused());

    // F11: full screen and back.
    const int state = form->WindowState();
    // The first F11 empties the caption and hides the toolbar and menu, so the frame moves up to 0
    // and takes the full inner height. The second has to bring back the window state saved just
    // above.
    EXPECT_EQ(key(forms::vbKeyF11), 0);
    EXPECT_EQ(form->st.fullscr, "x");
    EXPECT_EQ(form->Caption(), "");
    EXPECT_FALSE(form->Toolbar1->Visible());
    EXPECT_FALSE(form->mnust->Visible());
    EXPECT_TRUE(pressed("fullscreen"));
    EXPECT_EQ(form->Frame1->Top(), 0);
    EXPECT_EQ(form->Frame1->Height(), form->ScaleHeight());
    form->mnupause->Click.raise(); // the caption stays empty in full screen
    EXPECT_EQ(form->Caption(), "");
    key(forms::vbKeyF11);
    EXPECT_EQ(form->st.fullscr, "");
    EXPECT_EQ(form->WindowState(), state);
    EXPECT_TRUE(form->Toolbar1->Visible());
    EXPECT_FALSE(pressed("fullscreen"));
    // The caption is put together from its two stored parts, so the pause made during full screen
    // shows in it only now.
    EXPECT_EQ(form->Caption(), form->st.capt + form->st.capt1);
}

TEST_F(Window, FullScreenCoversTheWholeScreenWithoutAFrameAndGivesTheWindowBack)
{
    // A window without a frame over the whole screen: a maximised window keeps the window
    // manager's caption bar, and without a window manager nothing maximises a window on screen.
    for (const int from : {int(forms::vbNormal), int(forms::vbMaximized)}) {
        SCOPED_TRACE(from);
        open();
        frmQuorrel1& f = *form;
        f.Show();
        // The normal position is set before the state changes, so the maximised pass has bounds to
        // return to as well. In pixels at 96 dpi it is 800 by 600 at (100, 60).
        f.Move(1500, 900, 12000, 9000);
        f.setWindowState(from);
        f.ToggleCyclerFullScreen();
        EXPECT_EQ(f.BorderStyle(), forms::vbBSNone);
        // The state is normal even when the window was maximised before: the size comes from the
        // screen's measurements, not from maximising.
        EXPECT_EQ(f.WindowState(), forms::vbNormal);
        EXPECT_EQ(f.Left(), 0);
        EXPECT_EQ(f.Top(), 0);
        EXPECT_EQ(f.Width(), forms::Screen().Width());
        EXPECT_EQ(f.Height(), forms::Screen().Height());
        // The page fills what the window shows.
        EXPECT_EQ(f.ScaleWidth(), forms::Screen().Width());
        EXPECT_EQ(f.ScaleHeight(), forms::Screen().Height());
        EXPECT_EQ(f.Frame1->Top(), 0);
        EXPECT_EQ(f.Frame1->Width(), f.ScaleWidth());
        EXPECT_EQ(f.Frame1->Height(), f.ScaleHeight());
        // The browser keeps a margin of 75 twips above and below inside the frame, 150 in all.
        EXPECT_EQ(f.WebBrowser1->Height(), f.ScaleHeight() - 150);

        f.ToggleCyclerFullScreen();
        EXPECT_EQ(f.BorderStyle(), forms::vbSizable);
        EXPECT_EQ(f.WindowState(), from);
        // A maximised window doesn't show its normal bounds, so it is set back to normal before
        // they are compared with the ones given above.
        f.setWindowState(forms::vbNormal);
        EXPECT_EQ(f.Left(), 1500);
        EXPECT_EQ(f.Top(), 900);
        EXPECT_EQ(f.Width(), 12000);
        EXPECT_EQ(f.Height(), 9000);
        close();
    }
    // "Startup In Fullscreen": the window comes up over the whole screen.
    write("Quorrel1.ini", " \r\n \r\n \r\n \r\nx\r\n,\r\n0\r\n");
    open();
    form->Show();
    EXPECT_EQ(form->st.fullscr, "x");
    EXPECT_EQ(form->BorderStyle(), forms::vbBSNone);
    EXPECT_EQ(form->Width(), forms::Screen().Width());
    EXPECT_EQ(form->Height(), forms::Screen().Height());
    EXPECT_EQ(form->Frame1->Height(), forms::Screen().Height());
}

TEST_F(Window, GoAndOpenStayOnTheToolbarOfAWideWindow)
{
    open();
    frmQuorrel1& f = *form;
    f.Show();
    for (const double width : {11805.0, 18000.0, 30000.0}) {
        SCOPED_TRACE(width);
        // The widths are in twips: 18000 is 1200 pixels at 96 dpi. The layout is then run
        // directly, without relying on a resize event.
        f.setWidth(width);
        f.LayoutCyclerWindow();
        EXPECT_EQ(f.Toolbar1->Width(), f.ScaleWidth());
        for (const char* k : {"go", "open"}) {
            const forms::ToolbarButton& b = f.Toolbar1->Buttons(QString(k));
            // Each button must end within the toolbar and begin to the right of the address box,
            // however far the box has grown with the window.
            EXPECT_LE(b.Left() + b.Width(), f.Toolbar1->Width()) << k;
            EXPECT_GE(b.Left(), f.Text1->Left() + f.Text1->Width()) << k;
        }
    }
}

TEST_F(Window, ProgressBarIsEmptyAfterAStopAndSeparatorsHaveNoText)
{
    browser::FakePage slow;
    slow.url = "http://a.test/";
    slow.loadMs = 2000;
    web.addPage(slow);
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://a.test/^1^0^^0^\r\n");
    open();
    form->mnustart->Click.raise();
    clock->advance(1200);
    ASSERT_GT(form->ProgressBar1->Value(), 0); // half way through the load
    form->mnustop->Click.raise();
    // The load had about 800 ms left when it was stopped. Waiting 3000 ms shows that no late
    // progress fills the bar again.
    clock->advance(3000);
    EXPECT_EQ(form->ProgressBar1->Value(), 0);
    // A load that ends leaves it empty too.
    form->WebBrowser1->ProgressChange.raise(browser::kProgressMax, browser::kProgressMax);
    EXPECT_EQ(form->ProgressBar1->Value(), 0);

    // The Options menu's separators are lines without a stray "-".
    for (forms::Menu* m :
         {&*form->mnusep1, &*form->mnusep2, &*form->mnusep3, &*form->mnusep4, &*form->mnusep5}) {
        // The action becomes a real separator with no text, while the menu's own Caption still
        // answers "-".
        EXPECT_TRUE(m->action()->isSeparator()) << m->Name().toStdString();
        EXPECT_EQ(m->action()->text(), "") << m->Name().toStdString();
        EXPECT_EQ(m->Caption(), "-");
    }
}

TEST_F(Window, LayoutFormulas)
{
    open();
    frmQuorrel1& f = *form;
    f.LayoutCyclerWindow(); // what the first Show's Resize does
    // Checks the same formulas for both window states; maximised changes only the progress bar's
    // height and the labels' top. The status row is placed from the right: for a Width of 12000
    // the bar starts at 9700, Label2 at 8850 and Image1 at 8700, and Label1 is 8600 wide.
    auto check = [&](bool maximised) {
        EXPECT_EQ(f.Frame1->Top(), f.Toolbar1->Top() + f.Toolbar1->Height());
        EXPECT_EQ(f.Frame1->Height(), f.ScaleHeight() - f.Frame1->Top() - f.Label1->Height());
        EXPECT_EQ(f.Frame1->Width(), f.ScaleWidth());
        EXPECT_EQ(f.WebBrowser1->Left(), 75);
        EXPECT_EQ(f.WebBrowser1->Width(), f.Frame1->Width() - 150);
        EXPECT_EQ(f.WebBrowser1->Height(), f.Frame1->Height() - 150);
        EXPECT_EQ(f.ProgressBar1->Left(), f.Width() - 2175 - 125);
        EXPECT_EQ(f.Label2->Left(), f.ProgressBar1->Left() - 850);
        EXPECT_EQ(f.Image1->Left(), f.ProgressBar1->Left() - 150 - 850);
        EXPECT_EQ(f.Label1->Width(), f.Image1->Left() - 100);
        // The status row begins 30 twips below the frame, and the progress bar sits 25 above that
        // line.
        const double rowTop = f.Frame1->Top() + f.Frame1->Height() + 30;
        EXPECT_EQ(f.ProgressBar1->Top(), rowTop - 25);
        EXPECT_EQ(f.ProgressBar1->Height(), maximised ? 220 : 255);
        EXPECT_EQ(f.Label1->Top(), maximised ? rowTop - 10 : rowTop);
        EXPECT_EQ(f.Label2->Top(), f.Label1->Top());
        EXPECT_EQ(f.Text1->Left(), f.Toolbar1->Buttons(QString("addr")).Left());
    };
    check(false);
    EXPECT_EQ(f.st.firsttime, "x"); // centred once
    f.setWindowState(forms::vbMaximized);
    check(true);
    f.setWindowState(forms::vbNormal);

    // The message strip shortens the browser.
    f.Text3->setVisible(true);
    f.LayoutCyclerWindow();
    // The strip is 435 twips high, and the browser gives up just that much on top of its margins
    // of 150.
    EXPECT_EQ(f.WebBrowser1->Height(), f.Frame1->Height() - 150 - 435);
    EXPECT_EQ(f.Frame2->Top(), f.Text3->Top());
    EXPECT_EQ(f.Text3->Top(),
              f.Frame1->Top() + f.Frame1->Height() - 435 - f.Label1->Height() - 200);
    // Full screen with the strip: the strip starts at the browser's lower edge.
    f.ToggleCyclerFullScreen();
    EXPECT_EQ(f.Text3->Top(), f.WebBrowser1->Top() + f.WebBrowser1->Height());
    // The strip takes the space the browser gave up, so it ends where the browser would have: 75
    // twips above the frame's lower edge.
    EXPECT_EQ(f.Text3->Top() + 435, f.Frame1->Top() + f.Frame1->Height() - 75);
}

TEST_F(Window, OfficeFlagsAreGivenBackAtExitAndAfterACrash)
{
    using controls::ReadRegistryValue;
    using controls::WriteRegistryValue;
    // CurVer names the versioned key that holds the flags, so both keys are needed before the
    // window can find and change them.
    WriteRegistryValue(win::HKEY_CLASSES_ROOT, "Word.Document\\CurVer", "", "Word.Document.8");
    WriteRegistryValue(win::HKEY_CLASSES_ROOT, "Word.Document.8", "BrowserFlags", 8);
    WriteRegistryValue(win::HKEY_CLASSES_ROOT, "Excel.Sheet\\CurVer", "", "Excel.Sheet.8");
    WriteRegistryValue(win::HKEY_CLASSES_ROOT, "Excel.Sheet.8", "BrowserFlags", 0);
    auto word = [] {
        return ReadRegistryValue(win::HKEY_CLASSES_ROOT, "Word.Document.8", "BrowserFlags").toInt();
    };
    open();
    // While the window is open the flag is 0; the original 8 is kept in a note file, which closing
    // removes once the value is back.
    EXPECT_EQ(word(), 0);
    EXPECT_EQ(form->st.m_savedBrowserFlags2, 1000);
    EXPECT_EQ(form->st.m_savedBrowserFlags3, 0);
    EXPECT_TRUE(QFile::exists(file("QuorrelOfficeFlags.txt")));
    close();
    EXPECT_EQ(word(), 8);
    EXPECT_FALSE(QFile::exists(file("QuorrelOfficeFlags.txt")));

    // A run that ended without giving them back left 0 and its note of the originals.
    WriteRegistryValue(win::HKEY_CLASSES_ROOT, "Word.Document.8", "BrowserFlags", 0);
    // The next start has to take the originals from this note. If it read the registry instead, it
    // would save the 0 left there and give back 0 at close, not 8.
    write("QuorrelOfficeFlags.txt", "8\r\n1000\r\n0\r\n");
    open();
    close();
    EXPECT_EQ(word(), 8);
}

TEST_F(Window, DailyRestartStartsTheSuccessorBeforeEnding)
{
    open();
    form->mnudaily1->Click.raise();
    // Starts at 00:00:30. After 20 s it is 00:00:50 and nothing may have happened; another 11.5 s
    // passes 00:01, when the restart is due.
    clock->setDateTime(QDateTime(QDate(2026, 1, 6), QTime(0, 0, 30), Qt::LocalTime));
    clock->advance(20000);
    EXPECT_TRUE(processes.calls().empty());
    clock->advance(11500); // 00:01:01
    // The order matters: the successor is started first and only then does this process end, so a
    // failed start can still be noticed.
    ASSERT_EQ(processes.calls().size(), 2u);
    EXPECT_EQ(processes.calls()[0].kind, shell::ProcessRecorder::Kind::Start);
    // The successor waits for this process to end before it opens its window.
    EXPECT_TRUE(processes.calls()[0].arguments.contains(
        QString::number(QCoreApplication::applicationPid())));
    EXPECT_EQ(processes.calls()[1].kind, shell::ProcessRecorder::Kind::End);
}

TEST_F(Window, DailyRestartKeepsRunningWhenTheSuccessorFails)
{
    open();
    form->mnudaily2->Click.raise();
    // The queued result makes the start fail. No End call may follow, and the reason is shown in
    // the status line.
    processes.queueStartResult({false, 0, "no such program"});
    clock->setDateTime(QDateTime(QDate(2026, 1, 5), QTime(12, 0, 2), Qt::LocalTime));
    clock->advance(60000);
    ASSERT_EQ(processes.calls().size(), 1u);
    EXPECT_EQ(processes.calls()[0].kind, shell::ProcessRecorder::Kind::Start);
    EXPECT_EQ(form->Label1->Caption(), "Daily restart failed: no such program");
    clock->advance(60000);
    EXPECT_EQ(processes.calls().size(), 1u); // no retry before the next restart hour
}

TEST_F(Window, OpenLocalFileByType)
{
    // The type is the text after the last dot in capitals, so "data.tar.gz" gives "GZ"; a name
    // without a dot is taken whole.
    EXPECT_EQ(quorrel::localFileType("/d/page.Htm"), "HTM");
    EXPECT_EQ(quorrel::localFileType("/d/data.tar.gz"), "GZ");
    EXPECT_EQ(quorrel::localFileType("noext"), "NOEXT");
    EXPECT_TRUE(quorrel::browserShowsType("HTM"));
    EXPECT_FALSE(quorrel::browserShowsType("DOC")); // Office documents go to their programs
    open();
    write("report.doc", "x");
    dialogs.expectFileOpen(file("report.doc"));
    form->OpenLocalFile();
    ASSERT_EQ(processes.calls().size(), 1u);
    // The document itself is handed over as the program to start, which leaves the choice of
    // application to the system.
    EXPECT_EQ(processes.calls()[0].program, file("report.doc"));
    dialogs.expectFileOpenCancel();
    form->OpenLocalFile();
    // Cancelling the file dialog starts nothing, so the count stays at the one call made before.
    EXPECT_EQ(processes.calls().size(), 1u);
}

TEST_F(Window, WearsTheXpLookThatTavrinsStartupProfileChose)
{
    const QString tavrin = shell::dataFolder("Tavrin");
    ASSERT_TRUE(QDir().mkpath(tavrin));
    vb::writeLines(tavrin + "/BrowseProfiles.txt", {"N", "Anna^x"});
    vb::writeLines(tavrin + "/QvWinXPAnna.txt", {"1"});
    const QString saved = controls::themeState().XpColorScheme;
    // The profile files must exist before this call, and the call must come before the window
    // opens, because the window takes its scheme from the state set here.
    controls::xp::FollowTavrinXpLook(); // as the program starts

    frmQuorrel1& f = open();
    EXPECT_TRUE(f.WindowsXPC1.EngineStarted);
    EXPECT_EQ(f.WindowsXPC1.ColorScheme, 3); // Olive green
    EXPECT_EQ(controls::xp::WindowScheme(f.hWnd()), 3);
    EXPECT_GT(f.WindowsXPC1.engineCount(), 0);
    // Unloads the form directly, so that f can still be asked whether its engines have gone.
    forms::Unload(f);
    EXPECT_FALSE(f.WindowsXPC1.EngineStarted);
    EXPECT_EQ(f.WindowsXPC1.engineCount(), 0);
    // The theme state is shared by the whole process, so the earlier scheme is put back for the
    // tests that follow.
    controls::themeState().XpColorScheme = saved;
}
