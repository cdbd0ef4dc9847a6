#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>

#include "cycler/monitor/console_window.h"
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

// A ticker sent after a centred message moves across the strip on screen, also after an entry
// switch, which brings the strip (with the centred message's old text) in front of the picture
// held over the page.
TEST_F(QuorrelMonitoring, TickerStaysInFrontAndMovesAfterAnEntrySwitch)
{
    quorrel::frmQuorrel1& f = open();
    f.Show();
    auto command = [&](const QString& line) {
        ASSERT_TRUE(vb::writeLines(monitor::MachineCommandFile(share, "LOBBY1"), {line}));
        clock->advance(3000);
    };
    command("Display Message Centered^Old centred^10M^op^65280^0");
    command("Display Marquee Message^Moving news^10M^op^65280^0");
    ASSERT_TRUE(f.Frame2->Visible());
    f.holdShownPage();
    clock->advance(10);
    // The strip as it shows: the ticker's frame in front of Text3, the text moving through it.
    const QWidget* strip = f.Text3->widget();
    const QObjectList& order = strip->parentWidget()->children();
    EXPECT_GT(order.indexOf(f.Frame2->widget()), order.indexOf(strip));
    auto stripPicture = [&] {
        const QRect r(f.Text3->widget()->mapTo(f.window(), QPoint(0, 0)), strip->size());
        return f.window()->grab(r).toImage();
    };
    clock->advance(2000);
    const QImage first = stripPicture();
    clock->advance(500);
    EXPECT_NE(first, stripPicture()) << "the strip stands still";
}

// Closing the main window ends the program: the console and the picture-in-picture window do not
// stay behind to keep it running.
TEST_F(QuorrelMonitoring, ClosingTheWindowClosesTheConsoleAndPictureInPicture)
{
    quorrel::frmQuorrel1& f = open();
    f.Show();
    f.st.password.clear();
    quorrel::monitorServices().monitorOtherMachines(f);
    monitor::frmQuorrel6* console = nullptr;
    for (forms::Form* form : forms::Forms())
        if (auto* c = dynamic_cast<monitor::frmQuorrel6*>(form))
            console = c;
    ASSERT_NE(console, nullptr);
    console->readInBackground = false;
    console->McToolBar4->Click.raise(1); // Setup BIB
    ASSERT_EQ(forms::Forms().size(), 3u);
    close();
    EXPECT_TRUE(forms::Forms().empty());
    for (const QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->windowTitle().toStdString();
}

// A command this machine refuses shows on its own screen, in the status line under the page.
TEST_F(QuorrelMonitoring, ARefusedCommandShowsInTheStatusLine)
{
    quorrel::frmQuorrel1& f = open();
    f.Show();
    ASSERT_TRUE(vb::writeLines(monitor::MachineCommandFile(share, "LOBBY1"),
                               {"Restart Quorrel^^^mallory^0^0"}));
    clock->advance(3000);
    EXPECT_EQ(f.Label1->Caption(),
              "09:00:03 Refused command 'Restart Quorrel': no monitor key set");
    // The page's status texts write over it; the next ticks of the minute put it back.
    f.Label1->setCaption("Quorrel Stopped");
    clock->advance(3000);
    EXPECT_TRUE(f.Label1->Caption().contains("Refused command")) << f.Label1->Caption();
}

} // namespace
