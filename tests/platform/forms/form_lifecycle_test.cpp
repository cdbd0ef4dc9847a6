#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/forms/units.h"
#include "platform/vb/clock.h"
#include "platform/vb/error.h"
#include "tests/support/event_count.h"
#include "tests/support/qt_messages.h"

using namespace forms;

namespace {

// A form as a program writes one: controls as members, set up in design().
class TestForm : public Form {
public:
    TestForm()
    {
        Initialize.connect([this] { log += "Initialize;"; });
        Load.connect([this] {
            log += "Load;";
            ++loads;
        });
        Activate.connect([this] { log += "Activate;"; });
        Resize.connect([this] { log += "Resize;"; });
        QueryUnload.connect([this](bool& cancel, int mode) {
            log += "QueryUnload(" + std::to_string(mode) + ");";
            cancel = cancelQueryUnload;
        });
        Unload.connect([this](bool& cancel) {
            log += "Unload;";
            cancel = cancelUnload;
        });
    }
    Ctl<CommandButton> Command1{this, "Command1"};
    Ctl<TextBox> Text1{this, "Text1"};
    Ctl<Timer> Timer1{this, "Timer1"};
    ControlArray<Label> Label7{this, "Label7"};

    std::string log;
    int loads = 0;
    bool cancelQueryUnload = false;
    bool cancelUnload = false;
    int designs = 0;

protected:
    void design() override
    {
        ++designs;
        setCaption("Test");
        Move(0, 0, 6000, 4500);
        Command1->setCaption("&OK");
        Command1->Move(120, 120, 1200, 375);
        Text1->Move(120, 600, 2400, 315);
        Label7.Load(0);
        Label7.Load(2);
        Label7(2).setCaption("two");
    }
};

} // namespace

TEST(FormLifecycle, LoadRunsOncePerLoadAndInitializeOnlyOnce)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(Load(f));
    EXPECT_TRUE(Load(f)); // already loaded: nothing runs again
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.log, "Initialize;Load;");
    EXPECT_TRUE(Unload(f));
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(Load(f));
    EXPECT_EQ(f.loads, 2);
    EXPECT_EQ(f.designs, 2);
    EXPECT_EQ(f.log, "Initialize;Load;QueryUnload(1);Unload;Load;");
}

TEST(FormLifecycle, UnloadWithCancelKeepsTheForm)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    f.Show();
    f.cancelUnload = true;
    EXPECT_FALSE(Unload(f));
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(f.Visible());
    f.cancelUnload = false;
    f.cancelQueryUnload = true;
    EXPECT_FALSE(Unload(f));
    EXPECT_TRUE(f.isLoaded());
    f.cancelQueryUnload = false;
    EXPECT_TRUE(Unload(f));
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.Visible());
}

TEST(FormLifecycle, FirstAccessToAControlLoadsTheForm)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    f.Text1->setText(""); // touching a control loads the form; Load sees nothing set yet
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.loads, 1);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.Command1->Caption(), "&OK");
}

TEST(FormLifecycle, ControlsAreFreshAfterReload)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    f.Text1->setText("typed");
    Unload(f);
    EXPECT_EQ(f.Text1->Text(), ""); // loads again with design values
}

TEST(FormLifecycle, FormUnloadingItselfInsideAButtonClickIsSafe)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    f.Show();
    f.Command1->Click.connect([&f] { Unload(f); });
    f.Command1->Click.connect([] {}); // a later handler still runs safely
    f.Command1->Click.raise();
    EXPECT_FALSE(f.isLoaded());
    clock->processDue(); // the unloaded controls are destroyed here
}

TEST(FormLifecycle, FormUnloadingItselfInLoad)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    f.Load.connect([&f] { Unload(f); });
    EXPECT_FALSE(Load(f));
    EXPECT_FALSE(f.isLoaded());
}

TEST(FormLifecycle, SeveralInstancesAndDefaultInstance)
{
    vb::ScopedVirtualClock clock;
    TestForm a, b;
    a.Text1->setText("a");
    b.Text1->setText("b");
    EXPECT_NE(a.hWnd(), b.hWnd());
    EXPECT_EQ(a.Text1->Text(), "a");
    EXPECT_EQ(Forms().size(), 2u);
    TestForm& d1 = defaultInstance<TestForm>();
    TestForm& d2 = defaultInstance<TestForm>();
    EXPECT_EQ(&d1, &d2);
    d1.Show();
    EXPECT_EQ(Forms().size(), 3u);
    releaseDefaultInstances();
    EXPECT_EQ(Forms().size(), 2u);
}

TEST(FormLifecycle, ResizeIsRaisedSynchronouslyAndReentrantly)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    f.Show();
    int resizes = 0;
    f.Resize.connect([&] {
        ++resizes;
        // A minimum width, enforced inside Resize as the programs do.
        if (f.Width() < 3000)
            f.setWidth(3000);
    });
    f.setWidth(2000);
    EXPECT_EQ(f.Width(), 3000);
    EXPECT_EQ(resizes, 2); // the outer change and the nested one
    f.setWidth(3000);      // same value: no Resize
    EXPECT_EQ(resizes, 2);
    f.setHeight(5000);
    EXPECT_EQ(resizes, 3);
    EXPECT_EQ(f.window()->frameGeometry().width(), 200); // outer size, frame included
}

TEST(FormLifecycle, ShowRaisesResizeThenActivateOnce)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    f.Show();
    f.Show();
    EXPECT_EQ(f.log, "Initialize;Load;Resize;Activate;");
}

namespace {

// Counts the events of one type that the widgets of one window get while the count lives.
class WindowEventCount : public QObject {
public:
    WindowEventCount(QWidget* window, QEvent::Type type) : window_(window), type_(type)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~WindowEventCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == type_)
            if (auto* w = qobject_cast<QWidget*>(o); w && w->window() == window_)
                ++count;
        return false;
    }
    int count = 0;

private:
    QWidget* window_;
    QEvent::Type type_;
};

} // namespace

// Qt queues a repaint request for each widget it shows. A show leaves none of them queued: on
// a real display the window's first paint (its expose) can come before them, and they would
// then draw every control a second time. The window is still drawn, and what changes after
// the show is drawn again.
TEST(FormLifecycle, AShowLeavesNoRepaintQueuedForAfterTheWindowsFirstPaint)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    ASSERT_TRUE(forms::Load(f));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first show" : "shown again after a hide");
        WindowEventCount paints(f.window(), QEvent::Paint);
        f.Show();
        WindowEventCount queued(f.window(), QEvent::UpdateLater);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
        EXPECT_EQ(queued.count, 0);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_GE(paints.count, 4); // the window, its client and the visible controls

        test_support::EventCount labelPaints(f.Label7(2).widget(), QEvent::Paint);
        f.Label7(2).setCaption(pass == 0 ? "changed" : "two");
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(labelPaints.count(), 1);
        f.Hide();
    }
}

// A click on a control that takes no focus hands the focus to the form. The form shows nothing
// of its focus: neither that nor the focus going back to a control draws the window again (a
// control away from both is not drawn).
TEST(FormLifecycle, TheFocusComingToTheFormAndLeavingItDrawsNothingAgain)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    f.Show();
    f.window()->activateWindow();
    const auto settle = [] {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    };
    settle();
    ASSERT_TRUE(f.window()->isActiveWindow());
    f.Text1->widget()->setFocus();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), f.Text1->widget());

    QWidget* client = f.Label7(2).widget()->parentWidget();
    test_support::EventCount otherLabel(f.Label7(0).widget(), QEvent::Paint);
    QTest::mouseClick(f.Label7(2).widget(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    settle();
    ASSERT_EQ(QApplication::focusWidget(), client);
    EXPECT_EQ(otherLabel.count(), 0);

    f.Text1->widget()->setFocus();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), f.Text1->widget());
    EXPECT_EQ(otherLabel.count(), 0);
}

TEST(FormLifecycle, ScaleSizeIsTheClientArea)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    f.Show();
    // Width/Height are the outer size; the scale size is the client area inside the frame.
    const QRect outer = f.window()->frameGeometry();
    const QRect inner = f.window()->geometry();
    EXPECT_EQ(outer.width(), 400);
    EXPECT_EQ(f.Width(), 6000);
    EXPECT_EQ(f.ScaleWidth(), inner.width() * 15);
    EXPECT_EQ(f.ScaleHeight(), inner.height() * 15);
    f.setScaleMode(vbPixels);
    EXPECT_EQ(f.ScaleWidth(), inner.width());
}

TEST(FormLifecycle, ModalShowUnderVirtualClockRunsScriptAndOtherTimersKeepRunning)
{
    vb::ScopedVirtualClock clock;
    TestForm owner;
    owner.Show();
    int ticks = 0;
    owner.Timer1->Tick.connect([&] { ++ticks; });
    owner.Timer1->setInterval(75);

    TestForm dialog;
    bool afterShow = false;
    pushModalScript([&](Form& f) {
        EXPECT_EQ(&f, &dialog);
        EXPECT_TRUE(f.isModal());
        clock->advance(750); // the user takes a while; the owner's timer keeps ticking
        EXPECT_FALSE(afterShow);
        Unload(f);
    });
    dialog.Show(vbModal, &owner);
    afterShow = true;
    EXPECT_EQ(ticks, 10);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(pendingModalScripts(), 0u);
}

TEST(FormLifecycle, ModalShowWithHideReturns)
{
    vb::ScopedVirtualClock clock;
    TestForm dialog;
    pushModalScript([](Form& f) { f.Hide(); });
    dialog.Show(vbModal);
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_FALSE(dialog.Visible());
}

TEST(FormLifecycle, ModalShowWithoutScriptWarnsAndReturns)
{
    vb::ScopedVirtualClock clock;
    test_support::expectQtMessage("no scripted answer");
    TestForm dialog;
    dialog.Show(vbModal);
    EXPECT_FALSE(dialog.Visible());
}

TEST(FormLifecycle, KeyPreviewSeesKeysFirstAndKeyCodeZeroConsumes)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    f.Show();
    f.setKeyPreview(true);
    std::vector<std::string> seen;
    f.KeyDown.connect([&](int& code, int shift) {
        seen.push_back("form " + std::to_string(code) + "/" + std::to_string(shift));
        if (code == vbKeyF1)
            code = 0; // swallowed
    });
    f.Text1->KeyDown.connect(
        [&](int& code, int) { seen.push_back("text " + std::to_string(code)); });
    int presses = 0;
    f.Text1->KeyPress.connect([&](int&) { ++presses; });

    QWidget* w = f.Text1->widget();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(w, &f1);
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "a");
    QApplication::sendEvent(w, &a);
    ASSERT_EQ(seen.size(), 3u) << ::testing::PrintToString(seen);
    EXPECT_EQ(seen[0], "form 112/0");
    EXPECT_EQ(seen[1], "form 65/3");
    EXPECT_EQ(seen[2], "text 65");
    EXPECT_EQ(presses, 1);

    f.setKeyPreview(false);
    seen.clear();
    QApplication::sendEvent(w, &f1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "text 112");
}

TEST(FormLifecycle, KeyAsciiChangedByHandlerIsWhatTheBoxGets)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    f.Show();
    f.Text1->KeyPress.connect([](int& k) {
        if (k >= 'a' && k <= 'z')
            k -= 32;
        else if (k == '!')
            k = 0;
    });
    QWidget* w = f.Text1->widget();
    for (const char* t : {"a", "!", "b"}) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromLatin1(t));
        QApplication::sendEvent(w, &e);
    }
    EXPECT_EQ(f.Text1->Text(), "AB");
}

TEST(FormLifecycle, HandlerExceptionsDoNotEscape)
{
    vb::ScopedVirtualClock clock;
    Event<int> e;
    int after = 0;
    e.connect([](int) { throw Error(5, "Invalid procedure call"); });
    e.connect([&](int v) { after = v; });
    testing::internal::CaptureStderr();
    e.raise(7);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(after, 7);
    EXPECT_NE(err.find("Invalid procedure call"), std::string::npos);
}

// A handler's exception goes into the trace of swallowed failures: a runtime error by its number
// (a programming error among them fails the test), a standard exception that only a fault
// throws as a programming error; the handlers after it still run.
TEST(FormLifecycle, HandlerExceptionsAreTracedAndJudged)
{
    Event<> e;
    int after = 0;
    e.connect([] { throw std::out_of_range("no such tab"); });
    e.connect([&] { ++after; });
    testing::internal::CaptureStderr();
    EXPECT_NONFATAL_FAILURE(e.raise(), "swallowed programming error: Error 0 (std::out_of_range: "
                                       "no such tab)");
    Event<> empty;
    empty.connect([] { std::function<void()>{}(); });
    EXPECT_NONFATAL_FAILURE(empty.raise(), "bad_function_call");
    Event<> subscript;
    subscript.connect([] { throw vb::Error(vb::errSubscript); });
    EXPECT_NONFATAL_FAILURE(subscript.raise(), "Error 9 (Subscript out of range)");
    // Failures met outside (a missing file, a disk that is gone) do not fail the test.
    Event<> outside;
    outside.connect([] { throw vb::Error(vb::errFileNotFound); });
    outside.connect([] { throw std::runtime_error("disk gone"); });
    outside.raise();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(after, 1);
    EXPECT_NE(err.find("no such tab"), std::string::npos) << "the output keeps the failure";
}

TEST(FormLifecycle, EventDisconnectAndOrder)
{
    Event<> e;
    std::string order;
    auto a = e.connect([&] { order += "a"; });
    e.connect([&] { order += "b"; });
    e.connect([&] {
        order += "c";
        e.disconnect(a);
    });
    e.raise();
    e.raise();
    EXPECT_EQ(order, "abcbc");
}

TEST(FormLifecycle, WindowStateRaisesResize)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    f.Show();
    int resizes = 0;
    f.Resize.connect([&] { ++resizes; });
    f.setWindowState(vbMinimized);
    EXPECT_EQ(f.WindowState(), vbMinimized);
    EXPECT_EQ(resizes, 1);
    f.setWindowState(vbMinimized);
    EXPECT_EQ(resizes, 1);
    f.setWindowState(vbNormal);
    EXPECT_EQ(resizes, 2);
    EXPECT_EQ(f.Width(), 6000);
    f.setWindowState(7); // not a state: ignored
    EXPECT_EQ(f.WindowState(), vbNormal);
}

// Minimised by the program, a maximised window keeps its maximised state underneath, so that the
// window system restores it maximised; a normal one is restored normal.
TEST(FormLifecycle, AMaximisedWindowMinimisedIsRestoredMaximised)
{
    vb::ScopedVirtualClock clock;
    for (const int before : {vbMaximized, vbNormal}) {
        TestForm f;
        f.Show();
        f.setWindowState(before);
        f.setWindowState(vbMinimized);
        EXPECT_EQ(f.WindowState(), vbMinimized);
        const Qt::WindowStates s = f.window()->windowState();
        EXPECT_TRUE(s & Qt::WindowMinimized);
        EXPECT_EQ(bool(s & Qt::WindowMaximized), before == vbMaximized) << before;
        // Restored from outside (the taskbar): the window system takes the minimised state off.
        f.window()->setWindowState(s & ~Qt::WindowMinimized);
        EXPECT_EQ(f.WindowState(), before);
    }
}

// A maximised window stands at the corner of the screen's work area, whatever its normal place
// is, and whether the program or the window manager maximised it: moving the normal place (the
// user moving the restored window, the program setting the place restoring gives back) does not
// move the maximised one. Restored by the program, the window is at its normal place again.
TEST(FormLifecycle, AMaximisedWindowStandsAtTheWorkAreasCornerWhateverItsNormalPlace)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    f.Move(3000, 4500);
    f.Show();
    QApplication::processEvents();
    const QPoint corner = f.window()->screen()->availableGeometry().topLeft();
    const double cornerLeft = pixelsToTwips(corner.x()), cornerTop = pixelsToTwips(corner.y());
    struct Way {
        const char* by;
        std::function<void(bool)> maximise;
    };
    const Way ways[] = {
        {"the window manager",
         [&](bool on) {
             f.window()->setWindowState(on ? Qt::WindowMaximized : Qt::WindowNoState);
         }},
        {"the program", [&](bool on) { f.setWindowState(on ? vbMaximized : vbNormal); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.by);
        way.maximise(true);
        QApplication::processEvents();
        ASSERT_EQ(f.WindowState(), vbMaximized);
        EXPECT_EQ(f.Left(), cornerLeft);
        EXPECT_EQ(f.Top(), cornerTop);
        f.Move(300, 600);
        EXPECT_EQ(f.Left(), cornerLeft);
        EXPECT_EQ(f.Top(), cornerTop);
        way.maximise(false);
        QApplication::processEvents();
        ASSERT_EQ(f.WindowState(), vbNormal);
    }
    EXPECT_EQ(f.Left(), 300);
    EXPECT_EQ(f.Top(), 600);
}

TEST(FormLifecycle, TheFrameAShowBringsRaisesResizeForTheClientItLeaves)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    f.Show();
    f.Hide();
    int resizes = 0;
    double scaleWidth = 0;
    f.Resize.connect([&] {
        ++resizes;
        scaleWidth = f.ScaleWidth();
    });
    // Sized while hidden, the form has no frame yet: the whole outer size is its client area.
    f.setWidth(6600);
    ASSERT_EQ(resizes, 1);
    ASSERT_EQ(scaleWidth, 6600);
    // The frame that comes with the show takes its room from the client area, the outer size
    // staying what the program set: the program lays out again for the client it has.
    f.Show();
    QApplication::processEvents();
    const int client = f.window()->width();
    ASSERT_LT(client, twipsToPixels(6600));
    EXPECT_EQ(f.Width(), 6600);
    EXPECT_EQ(resizes, 2);
    EXPECT_EQ(scaleWidth, pixelsToTwips(client));
}

TEST(FormLifecycle, AClientSizeTheWindowSystemGivesANormalWindowRaisesResizeOnce)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    f.Show();
    QApplication::processEvents();
    int resizes = 0;
    double scaleWidth = 0;
    f.Resize.connect([&] {
        ++resizes;
        scaleWidth = f.ScaleWidth();
    });
    QWindow* handle = f.window()->windowHandle();
    ASSERT_NE(handle, nullptr);
    const QSize settled = f.window()->size() - QSize(20, 10);
    handle->resize(settled);
    QApplication::processEvents();
    ASSERT_EQ(f.window()->size(), settled);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(scaleWidth, pixelsToTwips(settled.width()));
    // A size the program sets raises its one Resize, and the window taking it raises no other.
    f.setWidth(f.Width() + 300);
    QApplication::processEvents();
    EXPECT_EQ(resizes, 2);
}

TEST(FormLifecycle, MouseEventsReachTheControlOnlyInOrderWithScaleCoordinates)
{
    vb::ScopedVirtualClock clock;
    TestForm f;
    f.Show();
    std::vector<std::string> seen;
    Label& l = f.Label7(2);
    l.Move(1500, 1500, 1500, 600);
    l.setVisible(true);
    l.MouseDown.connect([&](int b, int s, double x, double y) {
        seen.push_back("down " + std::to_string(b) + " " + std::to_string(s) + " " +
                       std::to_string(int(x)) + "," + std::to_string(int(y)));
    });
    l.MouseUp.connect(
        [&](int b, int, double, double) { seen.push_back("up " + std::to_string(b)); });
    l.Click.connect([&] { seen.push_back("click"); });
    l.DblClick.connect([&] { seen.push_back("dblclick"); });
    f.MouseDown.connect([&](int, int, double, double) { seen.push_back("form down"); });
    f.Click.connect([&] { seen.push_back("form click"); });

    QWidget* w = l.widget();
    const QPointF at(10, 4); // pixels in the label: 150, 60 twips
    auto send = [&](QEvent::Type t, Qt::MouseButton b, Qt::KeyboardModifiers m) {
        QMouseEvent e(t, at, w->mapToGlobal(at), b,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : b, m);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::ShiftModifier);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::NoModifier);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier);
    const std::vector<std::string> expected{"down 1 1 150,60", "up 1", "click", "dblclick", "up 1"};
    EXPECT_EQ(seen, expected);

    // On the form itself, in the form's scale.
    seen.clear();
    f.setScaleMode(vbPixels);
    double fx = -1;
    f.MouseUp.connect([&](int, int, double x, double) { fx = x; });
    QWidget* client = f.hostWidget();
    const QPointF p(300, 250); // no control there
    QMouseEvent down(QEvent::MouseButtonPress, p, client->mapToGlobal(p), Qt::RightButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(client, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, p, client->mapToGlobal(p), Qt::RightButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(client, &up);
    EXPECT_EQ(seen, (std::vector<std::string>{"form down", "form click"}));
    EXPECT_EQ(fx, 300);
}

namespace {

// A form whose design starts timers, as a program's main window does.
class TimedForm : public TestForm {
public:
    ControlArray<Timer> Ticker{this, "Ticker"};
    int ticks = 0;
    int quietTicks = 0;

protected:
    void design() override
    {
        TestForm::design();
        Timer1->setInterval(100);
        Timer1->Tick.connect([this] { ++ticks; });
        Ticker.Load(0);
        Ticker(0).setInterval(10);
        Ticker(0).setEnabled(false); // stays off once the form loads
        Ticker(0).Tick.connect([this] { ++quietTicks; });
    }
};

bool inForms(const Form& f)
{
    const std::vector<Form*> all = Forms();
    return std::find(all.begin(), all.end(), &f) != all.end();
}

} // namespace

TEST(FormLifecycle, AFormDesignedAheadIsNoLoadedFormAndItsTimersWaitForItsLoad)
{
    vb::ScopedVirtualClock clock;
    TimedForm f;
    f.designAhead();
    EXPECT_TRUE(f.isDesignedAhead());
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(inForms(f));
    EXPECT_EQ(f.hWnd(), win::HWND(0));
    EXPECT_EQ(f.log, "Initialize;");
    ASSERT_NE(f.window(), nullptr);
    // Never shown while it waits; its native window is made, as a first show would make it,
    // and stays unmapped.
    EXPECT_FALSE(f.window()->isVisible());
    EXPECT_TRUE(f.window()->testAttribute(Qt::WA_WState_Created));
    const QWindow* native = f.window()->windowHandle();
    ASSERT_NE(native, nullptr);
    EXPECT_FALSE(native->isVisible());
    EXPECT_FALSE(native->isExposed());

    // Its controls are there as designed, and touching them loads nothing.
    EXPECT_EQ(f.Command1->Caption(), "&OK");
    EXPECT_EQ(f.Label7(2).Caption(), "two");
    f.Show();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.window()->isVisible());
    EXPECT_FALSE(native->isVisible());
    clock->advance(1000);
    EXPECT_EQ(f.ticks, 0);
    EXPECT_EQ(f.log, "Initialize;");

    // The load goes on from the design: no second design, and the timers count from now.
    EXPECT_TRUE(Load(f));
    EXPECT_FALSE(f.isDesignedAhead());
    EXPECT_EQ(f.designs, 1);
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.log, "Initialize;Load;");
    EXPECT_TRUE(inForms(f));
    EXPECT_NE(f.hWnd(), win::HWND(0));
    EXPECT_EQ(f.Command1->Caption(), "&OK");
    clock->advance(99);
    EXPECT_EQ(f.ticks, 0);
    clock->advance(1);
    EXPECT_EQ(f.ticks, 1);
    clock->advance(200);
    EXPECT_EQ(f.ticks, 3);
    EXPECT_EQ(f.quietTicks, 0);
    EXPECT_TRUE(f.Ticker(0).Interval() == 10 && !f.Ticker(0).Enabled());

    // From here on it is any loaded form: shown and unloaded, it raises what one loaded at
    // once raises.
    TimedForm plain;
    Load(plain);
    f.Show();
    plain.Show();
    EXPECT_TRUE(f.window()->isVisible());
    EXPECT_EQ(f.window()->windowHandle(), native); // the one made ahead is the one shown
    EXPECT_TRUE(native->isVisible());
    EXPECT_EQ(f.window()->size(), plain.window()->size());
    EXPECT_EQ(f.window()->windowFlags(), plain.window()->windowFlags());
    EXPECT_EQ(native->geometry(), plain.window()->windowHandle()->geometry());
    for (TimedForm* g : {&f, &plain}) {
        EXPECT_TRUE(Unload(*g));
        EXPECT_FALSE(inForms(*g));
    }
    EXPECT_EQ(f.log, plain.log);
}

TEST(FormLifecycle, ADesignMadeAheadAndPutAwayLeavesNothingBehind)
{
    vb::ScopedVirtualClock clock;
    {
        TimedForm f;
        f.designAhead();
        f.discardDesign();
        EXPECT_FALSE(f.isDesignedAhead());
        EXPECT_EQ(f.window(), nullptr);
        EXPECT_EQ(f.Command1.peek(), nullptr);
        clock->advance(500);
        EXPECT_EQ(f.ticks, 0);
        // A later load makes its design anew, and its timers tick as any form's.
        EXPECT_TRUE(Load(f));
        EXPECT_EQ(f.designs, 2);
        EXPECT_EQ(f.log, "Initialize;Load;");
        clock->advance(100);
        EXPECT_EQ(f.ticks, 1);
        Unload(f);
    }
    {
        // Destroyed while it waits (the program ending with a spare window).
        auto f = std::make_unique<TimedForm>();
        f->designAhead();
        f.reset();
        clock->advance(500);
    }
    EXPECT_TRUE(Forms().empty());
}
