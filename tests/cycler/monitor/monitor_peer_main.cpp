// A Quorrel machine for the two-process test of the monitoring: a window with the message strip,
// the status writer and command poll on the real three-second beat, and nothing else of the
// cycler. Its machine name comes from COMPUTERNAME, as the program's does. With
// QUORREL_PEER_SHOT set it saves a picture of its window once a message has been on screen for a
// second.
#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "cycler/engine/cycler_files.h"
#include "cycler/monitor/monitor_files.h"
#include "cycler/monitor/monitoring.h"
#include "cycler/process/restart.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/shell/process.h"

namespace {

// The window is its own CyclerLink: monitoring asks it for facts and layout through that
// interface, and Timer5 drives monitoring.
class PeerWindow : public forms::Form, public monitor::CyclerLink {
public:
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::TextBox> Text3{this, "Text3"};
    forms::Ctl<forms::Frame> Frame2{this, "Frame2"};
    forms::Ctl<forms::TextBox> Text4{this, "Text4"};
    forms::Ctl<forms::PictureBox> Picture1{this, "Picture1"};
    forms::Ctl<forms::Timer> Timer5{this, "Timer5"};
    forms::Ctl<forms::Timer> Timer6{this, "Timer6"};
    forms::Ctl<forms::Timer> ShotTimer{this, "ShotTimer"};

    // Declared after the controls, so it is built after them and destroyed before them; attach
    // hands it pointers to those controls.
    monitor::QuorrelMonitoring monitoring{*this, quorrel::QuorrelFolder()};

    // Fixed facts, so this machine reports Started on a blank page, 1 of 1, and only the
    // monitoring's own parts of the status change.
    monitor::CyclerFacts cyclerFacts() override
    {
        monitor::CyclerFacts f;
        f.started = true;
        f.locationURL = QStringLiteral("about:blank");
        f.counter = QStringLiteral("1 of 1");
        return f;
    }
    void LayoutCyclerWindow() override
    {
        // The strip lies along the foot of the window. Text3 must be moved first, because Frame2
        // copies its position and width to cover the same place.
        Text3->Move(0, ScaleHeight() - 435, ScaleWidth(), 435);
        Frame2->Move(Text3->Left(), Text3->Top(), Text3->Width(), 435);
    }

protected:
    void design() override
    {
        setCaption(QStringLiteral("Quorrel ") + monitor::machineName());
        Move(0, 0, 9000, 5000);
        Label1->Move(240, 240, 8000, 600);
        Label1->setFontSize(14);
        Label1->setCaption(QStringLiteral("Quorrel machine ") + monitor::machineName());
        for (forms::TextBox* t : {&*Text3, &*Text4}) {
            t->setFontName(QStringLiteral("MS Sans Serif"));
            t->setFontSize(18);
            t->setVisible(false);
        }
        Frame2->setVisible(false);
        Text4->setContainer(*Frame2);
        Text4->Move(0, 0, 1000, 435);
        Picture1->setVisible(false);
        Timer6->setInterval(10);
        Timer6->setEnabled(false);
        Timer5->setInterval(3000);
        Timer5->Tick.connect([this] { monitoring.Timer5_Tick(); });
        Timer5->setEnabled(true);
        ShotTimer->setInterval(1000);
        ShotTimer->Tick.connect([this] { shoot(); });
        // With the variable unset or empty the timer stays off and no picture is taken.
        ShotTimer->setEnabled(!qEnvironmentVariableIsEmpty("QUORREL_PEER_SHOT"));
        Load.connect([this] {
            monitoring.attach({&*Text3, &*Frame2, &*Text4, &*Picture1, &*Timer6});
            LayoutCyclerWindow();
        });
        Unload.connect([this](bool&) { monitoring.unload(); });
    }

private:
    void shoot()
    {
        if (!monitoring.monitor.strip.shown())
            return;
        // The first tick that finds a message makes the count 1 and returns; the second, 1000 ms
        // later, makes it 2 and saves. Ticks without a message return earlier and leave the count
        // as it is.
        if (++shownTicks_ < 2)
            return;
        hostWidget()->window()->grab().save(qEnvironmentVariable("QUORREL_PEER_SHOT"));
        // Stops after one picture, so a later message does not overwrite it.
        ShotTimer->setEnabled(false);
    }
    int shownTicks_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    shell::ignoreBrokenPipes();
    // Read from argv because QCoreApplication::arguments() needs an application object, which does
    // not exist yet. Index 0, the program's path, is left out.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Comes before the window, since a predecessor with the same machine name uses the same status
    // and command files.
    monitor::awaitPredecessor(args);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorrel"));
    // Created after app, as widgets require, and therefore destroyed before it.
    PeerWindow window;
    window.Show();
    return app.exec();
}
