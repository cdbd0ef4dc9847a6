/*
 * Drives the startup list form the way a user would, through its boxes, pick buttons and toolbar
 * events, and checks the file it leaves under a temporary root. Each test first sets up the file
 * and the dialog answers it needs, then passes open() a script that works on the form while it is
 * shown. Once open() returns, the test looks at the file on disk or at the dialogs that were
 * recorded.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "cycler/setup/startup_lists_form.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/vb/clock.h"
#include "platform/vb/text_file.h"
#include "tests/cycler/qstring_stream.h"
#include "tests/support/temp_env.h"

using namespace setup;

namespace {

class StartupLists : public ::testing::Test {
protected:
    test_support::TempEnv env;
    vb::ScopedVirtualClock clock;
    dialogs::ScriptedDialogs dialogs;

    // The script is queued before the form is shown, because the modal call gives the test no
    // other chance to act. The cast is unchecked, so the next modal form to appear must be a
    // frmQuorrel5.
    void open(std::function<void(frmQuorrel5&)> user)
    {
        forms::pushModalScript([user](forms::Form& f) { user(static_cast<frmQuorrel5&>(f)); });
        ShowStartupListsForm(env.root(), nullptr);
    }
    QString file() const { return StartupPlayListsFile(env.root()); }
};

TEST_F(StartupLists, TenLinesWithGapsThenDeletedWhenAllEmpty)
{
    dialogs.expectMsgBox("Update Complete", dialogs::vbOK);
    open([](frmQuorrel5& f) {
        EXPECT_EQ(f.Caption(), "Quorrel - Select Startup PlayList(s)");
        f.box(1).setText("/q/QuorrelA.txt");
        f.box(3).setText("/q/QuorrelC.txt");
        EXPECT_EQ(f.box(3).ToolTipText(), "/q/QuorrelC.txt");
        f.McToolBar4->Click.raise(1);
        EXPECT_TRUE(f.isLoaded()); // the form stays open
        forms::Unload(f);
    });
    EXPECT_EQ(vb::readText(file()).value(),
              "/q/QuorrelA.txt\r\n\r\n/q/QuorrelC.txt\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");

    dialogs.expectMsgBox("Update Complete", dialogs::vbOK);
    open([](frmQuorrel5& f) {
        EXPECT_EQ(f.box(1).Text(), "/q/QuorrelA.txt"); // read back at load
        EXPECT_EQ(f.box(2).Text(), QString());
        f.box(1).setText(QString());
        f.box(3).setText(QString());
        f.McToolBar4->Click.raise(1);
        forms::Unload(f);
    });
    // With all boxes empty the file is removed, not written as ten blank lines.
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(StartupLists, MoreThanTenLinesShowTheFirstTenAndExitKeepsTheFile)
{
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << QString("/q/Quorrel%1.txt").arg(i);
    ASSERT_TRUE(vb::writeLines(file(), twelve));
    open([](frmQuorrel5& f) {
        EXPECT_EQ(f.box(10).Text(), "/q/Quorrel10.txt");
        f.box(1).setText("typed, unchecked");
        f.McToolBar5->Click.raise(1); // Exit: nothing saved
    });
    // A save from the form's ten boxes would have left ten lines, so twelve shows that Exit wrote
    // nothing.
    EXPECT_EQ(vb::readLines(file())->size(), 12);
}

TEST_F(StartupLists, PickTakesOnlyQuorrelListsAndStartsInTheFolderOnce)
{
    // The answers are used in this order: a name that does not fit Quorrel*.txt, one that fits,
    // and a cancel.
    dialogs.expectFileOpen("/data/lists/other.txt", "AutoBrowseLists")
        .expectFileOpen("/data/QuorrelStuff/daily.txt")
        .expectFileOpenCancel();
    open([](frmQuorrel5& f) {
        f.Command1->Click.raise();
        EXPECT_EQ(f.box(1).Text(), QString());
        // Button numbers do not follow box numbers: Command6 fills box 4 and Command12 box 10.
        f.Command6->Click.raise();
        EXPECT_EQ(f.box(4).Text(), "/data/QuorrelStuff/daily.txt");
        f.Command12->Click.raise();
        EXPECT_EQ(f.box(10).Text(), QString());
        forms::Unload(f);
    });
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[0].initDir, env.root() + "/");
    EXPECT_EQ(dialogs.shown()[0].prompt, "AutoBrowseLists (Quorrel*.txt)|;Quorrel*.txt|");
}

TEST_F(StartupLists, AWriteThatFailsIsReported)
{
    ASSERT_TRUE(vb::writeLines(file(), {"/q/QuorrelA.txt"}));
    // The read-only mark is what makes the save fail; it is lifted again at the end, before the
    // fixture removes its folder.
    ASSERT_TRUE(vb::SetAttr(file(), vb::vbReadOnly));
    dialogs.expectMsgBox("Update failed", dialogs::vbOK);
    open([](frmQuorrel5& f) {
        f.box(2).setText("/q/QuorrelB.txt");
        f.McToolBar4->Click.raise(1);
        forms::Unload(f);
    });
    vb::SetAttr(file(), vb::vbNormal);
}

} // namespace
