// The handler trace: one line per raise that reaches a handler, naming form, control and event.
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/handler_trace.h"
#include "platform/forms/menu.h"
#include "platform/forms/text_box.h"
#include "platform/vb/clock.h"

using namespace forms;

namespace {

// Raises events on a form holding single controls, control arrays and menus, then compares the
// lines in the trace file with the names expected. The fixture points the trace at a file in a
// fresh temporary folder before each test and switches it off afterwards. Handlers are connected
// first, since a raise without one leaves no line.
class frmTraced : public Form {
public:
    Ctl<CommandButton> cmdGo{this, "cmdGo"};
    ControlArray<CommandButton> cmdPick{this, "cmdPick"};
    Ctl<TextBox> txtAddress{this, "txtAddress"};
    Ctl<Menu> mnuFile{this, "mnuFile"};
    ControlArray<Menu> mnuRecent{this, "mnuRecent"};

protected:
    void design() override
    {
        Move(0, 0, 6000, 4000);
        cmdGo->Move(150, 150, 1500, 375);
        cmdPick.Load(3);
        mnuFile->setCaption("&File");
        mnuRecent.Load(2);
        mnuRecent(2).setCaption("Recent");
        mnuRecent(2).setParentMenu(&*mnuFile);
    }
};

// A file that can't be opened gives an empty list, so a trace that was never written shows up as a
// failed comparison. Skipping empty parts drops the piece after a final newline: "a\nb\n" gives
// two entries.
QStringList traceLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class HandlerTrace : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("handlers.txt"));
        setHandlerTraceFile(path_);
    }
    // Runs before the fixture's members are destroyed, so tracing is off by the time dir_ removes
    // its folder.
    void TearDown() override { setHandlerTraceFile(QString()); }

    vb::ScopedVirtualClock clock_;
    QTemporaryDir dir_;
    QString path_;
};

} // namespace

TEST_F(HandlerTrace, NamesFormControlElementAndEventOfEachHandledRaise)
{
    frmTraced f;
    // Connected before Load(f) below, or Form_Load would be missing from the expected lines.
    f.Load.connect([] {});
    f.KeyDown.connect([](int&, int) {});
    f.cmdGo->Click.connect([] {});
    f.cmdPick.Click.connect([](int) {});
    f.txtAddress->KeyDown.connect([](int&, int) {});
    f.mnuRecent.Click.connect([](int) {});
    Load(f);

    f.cmdGo->Click.raise();
    f.cmdPick(3).Click.raise();
    // Goes through the menu's Qt action instead of raising Click directly; the line must still
    // carry the index 2.
    f.mnuRecent(2).action()->trigger();
    int key = 13;
    f.txtAddress->KeyDown.raise(key, 0);
    f.KeyDown.raise(key, 2);
    // Events without a handler leave no line: the control's own DblClick, the form's Resize.
    f.cmdGo->DblClick.raise();
    f.Resize.raise();

    // List equality checks order and count too, so one stray line fails the test.
    EXPECT_EQ(traceLines(path_), (QStringList{
                                     "frmTraced.Form_Load",
                                     "frmTraced.cmdGo_Click",
                                     "frmTraced.cmdPick(3)_Click",
                                     "frmTraced.mnuRecent(2)_Click",
                                     "frmTraced.txtAddress_KeyDown",
                                     "frmTraced.Form_KeyDown",
                                 }));
    Unload(f);
    clock_->processDue();
}

TEST_F(HandlerTrace, RealClickOnTheButtonIsTraced)
{
    frmTraced f;
    f.cmdGo->Click.connect([] {});
    f.Show();
    QTest::mouseClick(f.cmdGo->widget(), Qt::LeftButton);
    EXPECT_EQ(traceLines(path_), QStringList{"frmTraced.cmdGo_Click"});
    Unload(f);
    clock_->processDue();
}

TEST_F(HandlerTrace, AHandlerThatUnloadsItsFormStillGetsItsLineFirst)
{
    frmTraced f;
    f.cmdGo->Click.connect([&f] { Unload(f); });
    f.Show();
    // The handler unloads the form while this raise is still running.
    f.cmdGo->Click.raise();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(traceLines(path_), QStringList{"frmTraced.cmdGo_Click"});
    clock_->processDue();
}

TEST_F(HandlerTrace, OffWritesNothing)
{
    setHandlerTraceFile(QString());
    frmTraced f;
    f.cmdGo->Click.connect([] {});
    f.cmdGo->Click.raise();
    // Checks for the file itself, because traceLines returns the same empty list for a missing
    // file and an empty one.
    EXPECT_FALSE(QFile::exists(path_));
    Unload(f);
    clock_->processDue();
}
