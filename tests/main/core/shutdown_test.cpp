/*
 * Closes the program inside a harness and checks what the close leaves behind: the window's state,
 * the files in the per-user folder, the dialogs shown, the processes started or ended and the
 * screen saver. A test sets up the main window or the session, queues the dialog answers it
 * expects, unloads the window and then advances the ticks by hand. The answers have to be queued
 * first, because the questions come up inside the Unload call. Unload by itself only begins the
 * close; the final pass comes with the 27th tick, or at once on a second end request.
 */
#include <gtest/gtest.h>

#include "main/core/desktop_settings.h"
#include "main/core/instance_count.h"
#include "main/profiles/frmbrowse2.h"
#include "main/profiles/history_password.h"
#include "main/profiles/user_profiles.h"
#include "platform/win/window_calls.h"
#include "tests/main/core/tavrin_fixture.h"

using tavrin_test::TavrinHarness;

namespace {

// A started program with its main window up. The per-user folder is made before the start, and d
// keeps its path so that a test can append file names to it.
struct Running : TavrinHarness {
    QString d;
    Running()
    {
        vb::MkPath(perUserFolder());
        d = perUserFolder();
        startAndHandOver();
    }
    // Looks for an End among the recorded process calls. One or several give the same answer, so
    // this tells that the program ended, not how often.
    bool ended() const
    {
        for (const auto& c : processes.calls())
            if (c.kind == shell::ProcessRecorder::Kind::End)
                return true;
        return false;
    }
    // Each comparison adds 0 or 1, so a record of one Start and one End gives 1.
    int starts() const
    {
        int n = 0;
        for (const auto& c : processes.calls())
            n += c.kind == shell::ProcessRecorder::Kind::Start;
        return n;
    }
    // Answers the password dialog with a text.
    void typePassword(const QString& text)
    {
        // Queued before the dialog exists and run once it opens, so the text is captured by value.
        // The cast is unchecked: the next modal form has to be the password dialog.
        forms::pushModalScript([text](forms::Form& f) {
            auto& dialog = static_cast<tavrin::frmbrowse2&>(f);
            dialog.Text1->setText(text);
            dialog.Command1->Click.raise();
        });
    }
};

TEST(Shutdown, CloseBoxHidesCancelsAndUnloadsAtTick27)
{
    Running r;
    tavrin::frmBrowse& w = r.main();
    w.List1(1).AddItem(QStringLiteral("www.a.test"));
    w.List1(1).AddItem(QStringLiteral("www.b.test"));
    // False means the close was cancelled: the window is hidden but stays loaded while the ticks
    // count down.
    EXPECT_FALSE(forms::Unload(w, forms::vbFormControlMenu));
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.loadsw, QStringLiteral("end"));
    EXPECT_EQ(r.session->core.ClosingHwnd, w.hWnd());
    EXPECT_FALSE(r.ended());

    // Both sides of the limit are checked: after 26 ticks the window is still loaded, and one
    // more, the 27th, unloads it and ends the program.
    r.ticks(26);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.loadsw, QStringLiteral("endd"));
    EXPECT_FALSE(r.ended());
    r.ticks(1);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(r.ended());
    // The final pass: counted out (the files go with the last process), typed addresses kept.
    EXPECT_FALSE(vb::FileExists(tavrin::InstanceCountFile(r.d)));
    EXPECT_EQ(*vb::readLines(r.d + QStringLiteral("/Qvaddr.txt")),
              (QStringList{QStringLiteral("www.a.test"), QStringLiteral("www.b.test")}));
    EXPECT_EQ(r.session->core.HistoryFormMailbox, QStringLiteral("u"));
}

TEST(Shutdown, AnEndRequestClosesLikeTheCloseBoxAndASecondFinishesAtOnce)
{
    Running r;
    tavrin::frmBrowse& w = r.main();
    w.List1(1).AddItem(QStringLiteral("www.a.test"));
    r.session->requestEnd();
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.loadsw, QStringLiteral("end"));
    EXPECT_FALSE(r.ended());
    // Two ticks are far short of 27, so the unload seen below can come only from the second
    // request.
    r.ticks(2);
    EXPECT_FALSE(r.ended());
    // Another TERM while the loop counts down: the final pass runs now.
    r.session->requestEnd();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(r.ended());
    EXPECT_FALSE(vb::FileExists(tavrin::InstanceCountFile(r.d)));
    EXPECT_EQ(*vb::readLines(r.d + QStringLiteral("/Qvaddr.txt")),
              QStringList{QStringLiteral("www.a.test")});
}

TEST(Shutdown, WindowSizeIsWrittenInTheNumberConvention)
{
    Running r;
    tavrin::frmBrowse& w = r.main();
    // Without a profile the window starts maximised, and only a normal window is written.
    w.setWindowState(forms::vbNormal);
    // Move takes left, top, width, height, while the file holds top, left, height, width. Left
    // 1200 and top 600 therefore come out as 600 first, then 1200. The file is written during
    // Unload, with no tick needed.
    w.Move(1200, 600, 9000, 7005);
    forms::Unload(w);
    const auto lines = vb::readLines(r.d + QStringLiteral("/QvSize.txt"));
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (QStringList{QStringLiteral(" 600 "), QStringLiteral(" 1200 "),
                                   QStringLiteral(" 7005 "), QStringLiteral(" 9000 ")}));
}

TEST(Shutdown, SavedSizeComesBackAtTheNextStart)
{
    Running r;
    r.main().setWindowState(forms::vbNormal);
    r.main().Move(1500, 900, 9600, 7200);
    forms::Unload(r.main());
    // Lets the first session run to its end before a new one starts on the same folder.
    r.ticks(27);
    r.newSession();
    r.startAndHandOver();
    // The next start is maximised again (no profile); the saved place is its normal one.
    r.main().setWindowState(forms::vbNormal);
    // The four values all differ, so two that were swapped on saving or loading would show.
    EXPECT_EQ(r.main().Left(), 1500);
    EXPECT_EQ(r.main().Top(), 900);
    EXPECT_EQ(r.main().Width(), 9600);
    EXPECT_EQ(r.main().Height(), 7200);
}

TEST(Shutdown, NoQuestionWithoutCleanOnExit)
{
    Running r;
    forms::Unload(r.main());
    r.ticks(27);
    // No answer was queued, and cleansw is as the start left it: the close has to go through
    // without a single prompt.
    EXPECT_TRUE(r.dialogs.prompts().isEmpty());
    EXPECT_EQ(r.starts(), 0);
}

TEST(Shutdown, WrongHistoryPasswordKeepsTheHistory)
{
    Running r;
    tavrin::frmBrowse& w = r.main();
    // This is what brings up the cleaning question on unload.
    w.cleansw = QStringLiteral("x");
    w.List1(1).AddItem(QStringLiteral("www.kept.test"));
    vb::writeLines(r.d + QStringLiteral("/comboaddr.txt"), {QStringLiteral("www.kept.test")});
    ASSERT_TRUE(tavrin::SetHistoryPassword(r.d, QStringLiteral("secret")));
    r.dialogs.expectMsgBox(QStringLiteral("Do you want to clean History, Cookies,,etc?"),
                           dialogs::vbYes);
    // The answers are queued in the order they are used: Yes to the question, the password, then
    // the refusal box.
    r.typePassword(QStringLiteral("wrong"));
    r.dialogs.expectMsgBox(QStringLiteral("Incorrect Password Entered - Function not Performed"),
                           dialogs::vbOK);
    forms::Unload(w);
    // Nothing pending means that both boxes really came up.
    EXPECT_EQ(r.dialogs.pending(), 0);
    EXPECT_EQ(r.starts(), 0);
    EXPECT_TRUE(vb::FileExists(r.d + QStringLiteral("/BrowseHist.txt")));
    EXPECT_TRUE(vb::FileExists(r.d + QStringLiteral("/comboaddr.txt")));
    r.ticks(27);
    // The refused clean left the address list filled, so the final pass still writes it out.
    EXPECT_EQ(*vb::readLines(r.d + QStringLiteral("/Qvaddr.txt")),
              QStringList{QStringLiteral("www.kept.test")});
    // The dialog text never reached the mailbox.
    EXPECT_EQ(w.byp, QString());
}

TEST(Shutdown, DamagedPasswordFileRefusesTheCleanWithoutAsking)
{
    Running r;
    tavrin::frmBrowse& w = r.main();
    w.cleansw = QStringLiteral("x");
    vb::writeLines(r.d + QStringLiteral("/comboaddr.txt"), {QStringLiteral("www.kept.test")});
    vb::writeLines(tavrin::HistoryPasswordFile(r.d),
                   {QStringLiteral("pbkdf2-sha256$20000000$00$00")});
    r.dialogs.expectMsgBox(QStringLiteral("Do you want to clean History, Cookies,,etc?"),
                           dialogs::vbYes);
    // No password is queued here. The refusal comes from reading the file, and its message names
    // that file.
    r.dialogs.expectMsgBox(QStringLiteral("QvHistP.hst"), dialogs::vbOK);
    forms::Unload(w);
    EXPECT_EQ(r.dialogs.pending(), 0);
    EXPECT_EQ(r.starts(), 0);
    EXPECT_TRUE(vb::FileExists(r.d + QStringLiteral("/comboaddr.txt")));
}

TEST(Shutdown, CleanStartsLindhopBesideTavrinAndEmptiesTheLists)
{
    Running r;
    tavrin::frmBrowse& w = r.main();
    w.cleansw = QStringLiteral("x");
    w.List1(1).AddItem(QStringLiteral("www.gone.test"));
    vb::writeLines(r.d + QStringLiteral("/comboaddr.txt"), {QStringLiteral("www.gone.test")});
    ASSERT_TRUE(tavrin::SetHistoryPassword(r.d, QStringLiteral("secret")));
    r.dialogs.expectMsgBox(QStringLiteral("Do you want to clean"), dialogs::vbYes);
    r.typePassword(QStringLiteral("secret"));
    forms::Unload(w);
    ASSERT_EQ(r.starts(), 1);
    // The start has to be the first call recorded. It is looked at before the ticks, which add the
    // End call to the same record.
    const auto& start = r.processes.calls().front();
    EXPECT_EQ(start.program, r.programFolder + QStringLiteral("/lindhop"));
    EXPECT_EQ(start.arguments, QStringList{QStringLiteral("clean")});
    EXPECT_FALSE(vb::FileExists(r.d + QStringLiteral("/BrowseHist.txt")));
    EXPECT_FALSE(vb::FileExists(r.d + QStringLiteral("/comboaddr.txt")));
    r.ticks(27);
    // The file is still written after a clean, but without lines, because the list was emptied
    // before the final pass.
    EXPECT_EQ(*vb::readLines(r.d + QStringLiteral("/Qvaddr.txt")), QStringList());
}

TEST(Shutdown, CleanWithoutPasswordAsksNoPasswordAndAnswerNoCleansNothing)
{
    Running r;
    r.main().cleansw = QStringLiteral("x");
    r.dialogs.expectMsgBox(QStringLiteral("Do you want to clean"), dialogs::vbNo);
    forms::Unload(r.main());
    EXPECT_EQ(r.starts(), 0);
    EXPECT_TRUE(vb::FileExists(r.d + QStringLiteral("/BrowseHist.txt")));

    // A second program with the other answer. No password was set, so Yes alone is enough to start
    // the cleaning.
    Running s;
    s.main().cleansw = QStringLiteral("x");
    s.dialogs.expectMsgBox(QStringLiteral("Do you want to clean"), dialogs::vbYes);
    forms::Unload(s.main());
    EXPECT_EQ(s.starts(), 1);
}

TEST(Shutdown, AFailedLindhopStartIsReported)
{
    Running r;
    r.main().cleansw = QStringLiteral("x");
    // Has to be queued before Unload, since the start is tried during that call.
    r.processes.queueStartResult({false, 0, QStringLiteral("No such file")});
    r.dialogs.expectMsgBox(QStringLiteral("Do you want to clean"), dialogs::vbYes);
    r.dialogs.expectMsgBox(QStringLiteral("could not be started"), dialogs::vbOK);
    forms::Unload(r.main());
    EXPECT_EQ(r.dialogs.pending(), 0);
    // Tavrin's own part of the cleaning still runs.
    EXPECT_FALSE(vb::FileExists(r.d + QStringLiteral("/BrowseHist.txt")));
}

TEST(Shutdown, ScreenSaverIsTurnedOnOnlyWhenTavrinTurnedItOff)
{
    {
        // Here the screen saver is switched off directly, not through the program, so the close
        // has to leave it off.
        Running r;
        win::setScreenSaverActive(false); // the user's own choice
        forms::Unload(r.main());
        r.ticks(27);
        EXPECT_FALSE(win::screenSaverActive());
        // The setting is reached through free functions and not through Running, so it is put back
        // by hand for what runs next.
        win::setScreenSaverActive(true);
    }
    {
        Running r;
        win::setScreenSaverActive(true);
        // Now the program itself switches it off, and the final pass has to switch it on again.
        tavrin::ShowScreenSaver(*r.session, false);
        EXPECT_FALSE(win::screenSaverActive());
        forms::Unload(r.main());
        r.ticks(27);
        EXPECT_TRUE(win::screenSaverActive());
    }
}

TEST(Shutdown, SplitModeCloseBoxGoesThroughExitOneTickLater)
{
    Running r;
    tavrin::frmBrowse& w = r.main();
    r.session->browsing.ClickSoundPath = r.d + QStringLiteral("/click.wav");
    vb::writeText(r.session->browsing.ClickSoundPath, QStringLiteral("RIFF"));
    w.mnu2b->setChecked(true);
    // The close is cancelled here too, but the window stays visible and loadsw stays empty: the
    // shutdown has not begun, only unldsw notes the request.
    EXPECT_FALSE(forms::Unload(w, forms::vbFormControlMenu));
    EXPECT_EQ(w.unldsw, QStringLiteral("z"));
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.loadsw, QString());
    // Drops earlier sounds, so the first one found below was played by the tick.
    r.sounds.clear();
    r.ticks(1);
    EXPECT_EQ(w.loadsw, QStringLiteral("end"));
    ASSERT_FALSE(r.sounds.plays().empty());
    EXPECT_EQ(r.sounds.plays().front().path, r.session->browsing.ClickSoundPath);
}

} // namespace
