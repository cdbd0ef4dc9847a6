/*
 * Checks how listeners hooked to a window's messages share them with the procedure that was there
 * before. The tests mostly pair a bare widget whose procedure logs "prev" with listeners that log
 * their names, send messages synchronously, then compare the log and the returned value. A
 * listener's MsgResponse decides whether the previous procedure runs after it, before it or not at
 * all. The last test repeats this on a real form button, with mouse events in place of sent
 * messages. Listeners are attached by pointer, so tests detach them before they go out of scope,
 * unless WM_DESTROY has already done so.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "controls/common/control_error.h"
#include "controls/subclass/subclass.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/vb/clock.h"
#include "platform/win/window_handles.h"
#include "tests/support/temp_env.h"

using namespace controls;

namespace {

// A window whose own procedure writes "prev" into a shared log.
struct LoggedWindow {
    explicit LoggedWindow(std::vector<std::string>* log) : widget(new QWidget)
    {
        hwnd = win::registerWindow(widget.get());
        // The procedure keeps the log's address, so the log must be declared before the window and
        // outlive it. The value 77 differs from a Listener's 5, so the result of SendMessage shows
        // who answered last.
        original = MakeWindowProc([log](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
            log->push_back("prev");
            return 77;
        });
        SetWindowProc(hwnd, original);
    }
    std::unique_ptr<QWidget> widget;
    HWND hwnd = 0;
    // Kept so that tests can tell whether the window has its own procedure back.
    WNDPROC original;
};

struct Listener : ISubclass {
    Listener(std::string n, std::vector<std::string>* l, long r)
        : name(std::move(n)), log(l), response(r)
    {
    }
    LRESULT WindowProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam) override
    {
        // The name is logged before onCall runs, so entries from a message sent inside onCall come
        // after it.
        log->push_back(name);
        if (onCall)
            onCall(hwnd, iMsg);
        return result;
    }
    long MsgResponse() const override { return response; }
    std::string name;
    std::vector<std::string>* log;
    long response;
    LRESULT result = 5;
    std::function<void(HWND, UINT)> onCall;
};

} // namespace

TEST(Subclassing, ListenersAreCalledLastAttachedFirstAndResponsesPlaceThePreviousProcedure)
{
    struct Case {
        long firstResponse;
        std::vector<std::string> order;
        LRESULT result;
    };
    // The second listener answers 0 throughout, so only the first one's answer places "prev". With
    // 0 the previous procedure is left out; with 2 it runs before the first listener, whose 5 is
    // returned; with 1 it runs last and its 77 is returned.
    const Case cases[] = {
        {0, {"second", "first"}, 5},
        {2, {"second", "prev", "first"}, 5},
        {1, {"second", "first", "prev"}, 77},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        LoggedWindow w(&log);
        Listener first("first", &log, c.firstResponse);
        Listener second("second", &log, 0);
        AttachMessage(&first, w.hwnd, WM_MOUSEMOVE);
        AttachMessage(&second, w.hwnd, WM_MOUSEMOVE);
        EXPECT_EQ(SendMessage(w.hwnd, WM_MOUSEMOVE, 0, 0), c.result);
        EXPECT_EQ(log, c.order) << "first answers " << c.firstResponse;
        // The message number can still be read after the dispatch has returned.
        EXPECT_EQ(CurrentMessage(), WM_MOUSEMOVE);
        DetachMessage(&second, w.hwnd, WM_MOUSEMOVE);
        DetachMessage(&first, w.hwnd, WM_MOUSEMOVE);
    }
}

TEST(Subclassing, AttachingTwiceRaisesAndKeepsTheFirst)
{
    std::vector<std::string> log;
    LoggedWindow w(&log);
    Listener a("a", &log, 0);
    AttachMessage(&a, w.hwnd, WM_LBUTTONDOWN);
    try {
        AttachMessage(&a, w.hwnd, WM_LBUTTONDOWN);
        // FAIL leaves the test function by returning, not by raising a ControlError, so the
        // handler below cannot hide it.
        FAIL() << "second attach must raise";
    } catch (const ControlError& e) {
        EXPECT_EQ(e.code(), kErrAlreadyHandled);
        EXPECT_EQ(e.number(), long(0x80040000L | kErrAlreadyHandled));
        EXPECT_EQ(e.description(), "Message already handled by another class");
        EXPECT_TRUE(e.source().endsWith(".WindowProc"));
    }
    // The refused attach must leave no trace: one listener, one attachment and, on sending, one
    // "a". There is no "prev" because the listener answers 0.
    EXPECT_EQ(ListenerCount(w.hwnd, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(AttachmentCount(w.hwnd), 1);
    SendMessage(w.hwnd, WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    DetachMessage(&a, w.hwnd, WM_LBUTTONDOWN);
}

TEST(Subclassing, WindowIsRestoredOnlyWhenItsLastAttachmentLeaves)
{
    std::vector<std::string> log;
    LoggedWindow w(&log);
    Listener a("a", &log, 1);
    AttachMessage(&a, w.hwnd, WM_MOUSEMOVE);
    AttachMessage(&a, w.hwnd, WM_MOUSELEAVE);
    // Attachments are counted per message, so one listener on two messages counts as two.
    EXPECT_EQ(AttachmentCount(w.hwnd), 2);
    EXPECT_NE(GetWindowProc(w.hwnd), w.original);
    DetachMessage(&a, w.hwnd, WM_MOUSEMOVE);
    EXPECT_TRUE(IsSubclassed(w.hwnd));
    EXPECT_NE(GetWindowProc(w.hwnd), w.original);
    DetachMessage(&a, w.hwnd, WM_MOUSELEAVE);
    EXPECT_FALSE(IsSubclassed(w.hwnd));
    EXPECT_EQ(GetWindowProc(w.hwnd), w.original);
    // Detaching again, or what was never attached, is silent.
    DetachMessage(&a, w.hwnd, WM_MOUSELEAVE);
    // With no previous procedure on record the call yields 0, not the 77 the window itself would
    // return.
    EXPECT_EQ(CallOldWindowProc(w.hwnd, WM_MOUSEMOVE, 0, 0), 0);
}

TEST(Subclassing, InvalidWindowRaises)
{
    std::vector<std::string> log;
    Listener a("a", &log, 0);
    try {
        AttachMessage(&a, 0, WM_MOUSEMOVE);
        FAIL();
    } catch (const ControlError& e) {
        EXPECT_EQ(e.code(), kErrInvalidWindow);
        EXPECT_EQ(e.description(), "Invalid window");
    }
}

TEST(Subclassing, NestedDispatchDoesNotSwallowTheOuterMessage)
{
    std::vector<std::string> log;
    LoggedWindow w(&log);
    // The first listener asks for the previous procedure after it (1), but only for mouse moves.
    struct ByMessage : Listener {
        using Listener::Listener;
        // The answer depends on the message being dispatched, so a nested timer message gets 0
        // while the outer move must still get 1.
        long MsgResponse() const override { return CurrentMessage() == WM_MOUSEMOVE ? 1 : 0; }
    } first("first", &log, 0);
    Listener second("second", &log, 0);
    AttachMessage(&first, w.hwnd, WM_MOUSEMOVE);
    AttachMessage(&first, w.hwnd, WM_TIMER);
    AttachMessage(&second, w.hwnd, WM_MOUSEMOVE);
    // While handling the move, the first listener causes a timer message on the same window.
    first.onCall = [&](HWND h, UINT m) {
        // Without this test the timer message would send itself again without end.
        if (m == WM_MOUSEMOVE)
            SendMessage(h, WM_TIMER, 1, 0);
    };
    EXPECT_EQ(SendMessage(w.hwnd, WM_MOUSEMOVE, 0, 0), 77);
    // The second "first" comes from the nested timer, which the second listener is not attached
    // to. If the timer's answer of 0 were applied to the move as well, "prev" would be missing and
    // the result would be 5.
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first", "first", "prev"}));
    DetachMessage(&second, w.hwnd, WM_MOUSEMOVE);
    DetachMessage(&first, w.hwnd, WM_TIMER);
    DetachMessage(&first, w.hwnd, WM_MOUSEMOVE);
}

TEST(Subclassing, DestroyWithoutListenerUnsubclasses)
{
    std::vector<std::string> log;
    LoggedWindow w(&log);
    Listener a("a", &log, 0);
    AttachMessage(&a, w.hwnd, WM_MOUSEMOVE);
    // Nobody listens for WM_DESTROY, yet it must reach the previous procedure and also drop the
    // mouse-move attachment, so no detach follows.
    SendMessage(w.hwnd, WM_DESTROY, 0, 0);
    EXPECT_FALSE(IsSubclassed(w.hwnd));
    EXPECT_EQ(GetWindowProc(w.hwnd), w.original);
    EXPECT_EQ(log, (std::vector<std::string>{"prev"}));
}

namespace {

class frmSubclassed : public forms::Form {
public:
    forms::Ctl<forms::CommandButton> Command1{this, "Command1"};

protected:
    void design() override
    {
        Move(0, 0, 4800, 3600);
        Command1->Move(150, 150, 1500, 450);
    }
};

} // namespace

TEST(Subclassing, ASubclassedFormsControlStillRaisesItsEventsAroundTheListener)
{
    test_support::TempEnv env;
    vb::ScopedVirtualClock clock;
    // Answer 2: the control's own handling first, then the listener; answer 1: the other way.
    const std::pair<long, std::vector<std::string>> cases[] = {
        {2, {"MouseDown", "listener", "MouseUp", "Click", "listener"}},
        {1, {"listener", "MouseDown", "listener", "MouseUp", "Click"}},
    };
    for (const auto& [response, order] : cases) {
        frmSubclassed f;
        f.Show();
        forms::CommandButton& button = *f.Command1;
        std::vector<std::string> log;
        button.MouseDown.connect([&](int, int, double, double) { log.push_back("MouseDown"); });
        button.MouseUp.connect([&](int, int, double, double) { log.push_back("MouseUp"); });
        button.Click.connect([&] { log.push_back("Click"); });
        struct Logger : ISubclass {
            std::vector<std::string>* log;
            long response;
            LRESULT WindowProc(HWND, UINT, WPARAM, LPARAM) override
            {
                log->push_back("listener");
                return 0;
            }
            long MsgResponse() const override { return response; }
        } listener;
        // Both fields start uninitialised and are read during dispatch, so they must be set before
        // attaching.
        listener.log = &log;
        listener.response = response;
        AttachMessage(&listener, button.hWnd(), WM_LBUTTONDOWN);
        AttachMessage(&listener, button.hWnd(), WM_LBUTTONUP);
        QWidget* w = button.widget();
        // The button is 1500 by 450 twips, 100 by 30 pixels at 15 twips each, so this point lies
        // inside it and the release counts as a click.
        const QPointF at(10, 10);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        // The button state describes the moment after the event, hence no button held on release.
        // Click belongs to the control's own handling of the release, so the listener comes before
        // or after MouseUp and Click together, never between them.
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
        EXPECT_EQ(log, order) << "answer " << response;
        DetachMessage(&listener, button.hWnd(), WM_LBUTTONUP);
        DetachMessage(&listener, button.hWnd(), WM_LBUTTONDOWN);
        // The form is declared before the log and so outlives it; unloading here happens while the
        // log its handlers write to still exists.
        forms::Unload(f);
        clock->processDue();
    }
}
