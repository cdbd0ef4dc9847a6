#pragma once

#include <QDir>
#include <QFile>
#include <memory>

#include "cycler/monitor/monitor.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/vb/text_file.h"
#include "tests/cycler/qstring_stream.h"
#include "tests/support/temp_env.h"

namespace monitor_test {

// The main window's controls that the strip uses, on a small form of their own.
class StripHost : public forms::Form {
public:
    forms::Ctl<forms::TextBox> Text3{this, "Text3"};
    forms::Ctl<forms::Frame> Frame2{this, "Frame2"};
    forms::Ctl<forms::TextBox> Text4{this, "Text4"};
    forms::Ctl<forms::PictureBox> Picture1{this, "Picture1"};
    forms::Ctl<forms::Timer> Timer6{this, "Timer6"};

protected:
    void design() override
    {
        Move(0, 0, 9000, 6000);
        Text3->Move(0, 5000, 8800, 435);
        Text3->setVisible(false);
        Frame2->Move(0, 5000, 8800, 435);
        Frame2->setVisible(false);
        // Text4 is placed relative to Frame2 from here on, so its position 0, 0 is the frame's
        // corner and the frame clips it.
        Text4->setContainer(*Frame2);
        Text4->Move(0, 0, 1000, 435);
        Text4->setVisible(false);
        Picture1->setVisible(false);
        Timer6->setInterval(10);
        Timer6->setEnabled(false);
    }
};

// Quorrel's main window as the monitoring sees it.
class FakeCycler : public monitor::CyclerLink {
public:
    monitor::CyclerFacts facts;
    int layouts = 0;
    QStringList refusals; // what the status line was given to show
    monitor::CyclerFacts cyclerFacts() override { return facts; }
    void LayoutCyclerWindow() override { ++layouts; }
    void showRefusal(const QString& text) override { refusals << text; }
};

class FakeBib : public monitor::BibDisplay {
public:
    // Holds the fields of the latest call only, whereas stops counts up.
    QStringList shown;
    int stops = 0;
    void ShowBrowserInBrowser(const QStringList& fields) override { shown = fields; }
    void StopBrowserInBrowser() override { ++stops; }
};

// A missing, unreadable or empty file gives an empty text, so a test can compare without checking
// first.
inline QString readFirstLine(const QString& path)
{
    const auto lines = vb::readLines(path);
    return lines && !lines->isEmpty() ? lines->first() : QString();
}

} // namespace monitor_test
