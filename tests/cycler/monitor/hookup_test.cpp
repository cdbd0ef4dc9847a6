#include <QDir>
#include <QFile>

#include "cycler/monitor/install_monitoring.h"
#include "cycler/monitor/monitor_files.h"
#include "cycler/setup/password_form.h"
#include "cycler/setup/password_hash.h"
#include "cycler/setup/playlist_editor.h"
#include "platform/vb/text_file.h"
#include "tests/cycler/qstring_stream.h"
#include "tests/cycler/quorrel_fixture.h"

namespace {

// Quorrel's own window with the real setup and monitoring windows behind its services, through
// its start, its three-second beat and its close.
class QuorrelMonitoring : public QuorrelTest {
protected:
    QString share;
    void SetUp() override
    {
        QuorrelTest::SetUp();
        quorrel::installMonitoring();
        env.set("COMPUTERNAME", "LOBBY1");
        env.set("USERNAME", "kiosk");
        share = env.path("share");
        QDir().mkpath(share);
        ASSERT_TRUE(monitor::writeStatusFolderLine(folder, share + "/"));
    }
    void TearDown() override
    {
        QuorrelTest::TearDown();
        quorrel::resetMonitoring();
    }
    QStringList status() const
    {
        const auto lines = vb::readLines(monitor::MachineStatusFile(share, "LOBBY1"));
        return lines && !lines->isEmpty() ? lines->first().split('^') : QStringList();
    }
};

TEST_F(QuorrelMonitoring, StatusFromTheWindowMessagesOnItsStripDeletedAtClose)
{
    quorrel::frmQuorrel1& f = open();
    clock->advance(3000);
    QStringList s = status();
    ASSERT_EQ(s.size(), 11) << s.join('^').toStdString();
    EXPECT_EQ(s[1], "kiosk");
    EXPECT_EQ(s[2], f.mnustart->Checked()   ? "Started"
                    : f.mnupause->Checked() ? "Paused"
                                            : "Stopped");
    EXPECT_EQ(f.st.statloc, share);

    ASSERT_TRUE(vb::writeLines(monitor::MachineCommandFile(share, "LOBBY1"),
                               {"Display Message Centered^Lunch at noon^10M^op^65280^0"}));
    clock->advance(3000);
    EXPECT_TRUE(f.Text3->Visible());
    EXPECT_EQ(f.Text3->Text(), "Lunch at noon");
    EXPECT_EQ(f.st.firstsw, "c");
    clock->advance(3000);
    EXPECT_EQ(status().value(8), "Yes - Msg='Lunch at noon'");
    // Timer6 is the window's: the message ends at its end time.
    clock->advance(10 * 60 * 1000);
    EXPECT_FALSE(f.Text3->Visible());

    close();
    EXPECT_FALSE(QFile::exists(monitor::MachineStatusFile(share, "LOBBY1")));
}

TEST_F(QuorrelMonitoring, SetupOpensTheRealEditorBehindTheRealPasswordForm)
{
    quorrel::frmQuorrel1& f = open();
    quorrel::monitorServices().showPlayListEditor = nullptr;
    quorrel::installMonitoring(); // the fixture's editor double goes
    f.st.password = setup::hashPassword("Door");
    bool editorShown = false;
    forms::pushModalScript([](forms::Form& p) {
        auto& form = static_cast<setup::frmQuorrel3&>(p);
        form.Text1->setText("Door");
        form.McToolBar1->Click.raise(1);
    });
    forms::pushModalScript([&](forms::Form& e) {
        editorShown = e.Caption().startsWith("Quorrel PlayList Setup   --   List = ");
        forms::Unload(e);
    });
    f.mnusetup_Click();
    EXPECT_TRUE(editorShown);
}

} // namespace
