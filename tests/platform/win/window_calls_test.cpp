/*
 * Tests Win32-style window calls carried out on Qt widgets. Registering a widget gives it a
 * numeric handle, the calls find the widget through that handle, and the checks compare their
 * answers with what Qt itself reports. Showing, activating and painting depend on events, so the
 * tests wait for exposure or activation, or process events, before they look. The window lock, key
 * states, press counts, metric overrides and screen saver setting belong to the whole program, so
 * tests release or restore them, or count from a starting value.
 */
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/win/window_calls.h"
#include "platform/win/window_handles.h"

namespace {

using namespace win;

TEST(LockWindowUpdate, OneLockPerProgramReleasedByZeroOrByTheWindowGoingAway)
{
    QWidget a, b;
    const HWND ha = registerWindow(&a), hb = registerWindow(&b);
    ASSERT_TRUE(LockWindowUpdate(ha));
    EXPECT_EQ(lockedWindow(), ha);
    EXPECT_FALSE(LockWindowUpdate(hb)); // another window while one is locked
    EXPECT_FALSE(LockWindowUpdate(ha)); // the same one again
    // A refused lock must leave the window it was asked for untouched.
    EXPECT_TRUE(b.updatesEnabled());
    EXPECT_TRUE(LockWindowUpdate(0));
    EXPECT_TRUE(a.updatesEnabled());
    EXPECT_EQ(lockedWindow(), 0);
    EXPECT_TRUE(LockWindowUpdate(0)); // nothing locked: harmless

    EXPECT_FALSE(LockWindowUpdate(0x7777)); // no such window
    ASSERT_TRUE(LockWindowUpdate(hb));
    EXPECT_TRUE(LockWindowUpdate(0));

    // A window that was already frozen by its owner stays frozen after the unlock.
    a.setUpdatesEnabled(false);
    // The lock has to remember whether updates were on before it; switching them on blindly at the
    // release would undo the owner's own freeze.
    ASSERT_TRUE(LockWindowUpdate(ha));
    EXPECT_TRUE(LockWindowUpdate(0));
    EXPECT_FALSE(a.updatesEnabled());

    auto c = std::make_unique<QWidget>();
    ASSERT_TRUE(LockWindowUpdate(registerWindow(c.get())));
    // Destroying the locked window must free the single lock. If it stayed taken, the lock on the
    // other window below would be refused for good.
    c.reset();
    EXPECT_EQ(lockedWindow(), 0);
    EXPECT_TRUE(LockWindowUpdate(hb));
    LockWindowUpdate(0);
}

// Counts its paints; it covers what lies below it.
class PaintCounter : public QWidget {
public:
    explicit PaintCounter(QWidget* parent = nullptr) : QWidget(parent)
    {
        // Qt then takes the widget to fill its whole area and need not paint the parent below it.
        // Without this, an update of a child would also raise the window's count.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(LockWindowUpdate, ALockedWindowPaintsNothingAndAtTheReleaseOnlyWhatChanged)
{
    PaintCounter window;
    window.setGeometry(100, 100, 300, 200);
    auto* changed = new PaintCounter(&window);
    changed->setGeometry(0, 0, 100, 100);
    auto* untouched = new PaintCounter(&window);
    // The two children don't overlap (x 0 to 99 and 150 to 249), so repainting one gives no reason
    // to repaint the other.
    untouched->setGeometry(150, 0, 100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    // How many paints it takes to show a window depends on the platform, so the counts are taken
    // once it has settled and only differences are checked.
    const int windowPaints = window.paints, untouchedPaints = untouched->paints;
    const int changedPaints = changed->paints;

    ASSERT_TRUE(LockWindowUpdate(registerWindow(&window)));
    changed->update();
    changed->repaint(); // asked for at once: held all the same
    QCoreApplication::processEvents();
    EXPECT_EQ(changed->paints, changedPaints);

    EXPECT_TRUE(LockWindowUpdate(0));
    QCoreApplication::processEvents();
    // The update and the repaint asked for under the lock merge into a single paint.
    EXPECT_EQ(changed->paints, changedPaints + 1); // painted once at the release
    EXPECT_EQ(untouched->paints, untouchedPaints); // the rest of the window is not repainted
    EXPECT_EQ(window.paints, windowPaints);

    // A child window's lock turns its updates off, and the release on again.
    ASSERT_TRUE(LockWindowUpdate(registerWindow(untouched)));
    EXPECT_FALSE(untouched->updatesEnabled());
    EXPECT_TRUE(LockWindowUpdate(0));
    EXPECT_TRUE(untouched->updatesEnabled());

    // Nothing changed under the lock: nothing is painted after it.
    ASSERT_TRUE(LockWindowUpdate(registerWindow(&window)));
    EXPECT_TRUE(LockWindowUpdate(0));
    QCoreApplication::processEvents();
    EXPECT_EQ(changed->paints, changedPaints + 1);
}

TEST(WindowCalls, TopmostOnAndOffKeepsPositionAndSize)
{
    QWidget w;
    w.setGeometry(100, 120, 300, 200);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const HWND h = registerWindow(&w);
    const QRect before = w.geometry();

    // The zeros are not a position or size: the two NO flags tell the call to ignore them, and the
    // geometry check below would catch it if they were used.
    EXPECT_TRUE(
        SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_TRUE(IsTopmost(h));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The widget's flags and those of its native window are separate copies, so both are checked.
    EXPECT_TRUE(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    // Changing window flags through QWidget::setWindowFlags hides the widget, so visibility and
    // geometry are checked after each switch.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry(), before);

    EXPECT_TRUE(SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_FALSE(IsTopmost(h));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry(), before);

    // SWP_NOZORDER makes the call ignore HWND_TOP, so only the rectangle counts here.
    EXPECT_TRUE(SetWindowPos(h, HWND_TOP, 10, 20, 330, 220, SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_EQ(w.size(), QSize(330, 220));
    EXPECT_FALSE(SetWindowPos(0, HWND_TOPMOST, 0, 0, 0, 0, 3));

    // A window not shown yet takes the flag for when it is.
    QWidget later;
    const HWND hl = registerWindow(&later);
    // 19 is 1 + 2 + 16: no resize, no move, no activation. Nothing in it asks for the window to be
    // shown.
    EXPECT_TRUE(SetWindowPos(hl, HWND_TOPMOST, 0, 0, 0, 0, 19));
    EXPECT_TRUE(IsTopmost(hl));
    EXPECT_FALSE(later.isVisible());
}

TEST(WindowCalls, TextVisibilityParentsAndRectangles)
{
    QWidget form;
    form.setGeometry(50, 60, 400, 300);
    auto* inner = new QWidget(&form); // a container without a handle
    auto* layout = new QVBoxLayout(inner);
    auto* button = new QPushButton("OK");
    auto* label = new QLabel("hello");
    auto* edit = new QLineEdit;
    auto* group = new QGroupBox("Frame1");
    // Adding the controls to the layout makes them children of the inner container, so that
    // container stands between each control and the form.
    for (QWidget* c : {static_cast<QWidget*>(button), static_cast<QWidget*>(label),
                       static_cast<QWidget*>(edit), static_cast<QWidget*>(group)})
        layout->addWidget(c);
    const HWND hf = registerWindow(&form), hb = registerWindow(button), hl = registerWindow(label),
               he = registerWindow(edit), hg = registerWindow(group);

    // The same call reaches a different property for each kind of widget: the window title, the
    // text of a button or line edit, and the title of a group box.
    EXPECT_TRUE(SetWindowText(hf, "Tavrin - page"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tavrin - page"));
    EXPECT_TRUE(SetWindowText(hb, "Go"));
    EXPECT_EQ(button->text(), QStringLiteral("Go"));
    EXPECT_TRUE(SetWindowText(he, "typed"));
    EXPECT_EQ(GetWindowText(he), QStringLiteral("typed"));
    EXPECT_TRUE(SetWindowText(hg, "Options"));
    EXPECT_EQ(group->title(), QStringLiteral("Options"));
    EXPECT_EQ(GetWindowText(hl), QStringLiteral("hello"));
    EXPECT_FALSE(SetWindowText(0x9999, "x"));
    EXPECT_EQ(GetWindowText(0x9999), QString());

    EXPECT_EQ(GetParent(hb), hf); // skips the container that has no handle
    EXPECT_EQ(GetParent(hf), 0);
    EXPECT_TRUE(IsWindow(hb));
    EXPECT_FALSE(IsWindow(0));

    // The button isn't hidden itself, but a child counts as visible only when its parents are
    // shown too.
    EXPECT_FALSE(IsWindowVisible(hb));
    // The result tells whether the window was visible before, not whether the call worked: false
    // for the form's first show, true when the visible button is hidden below.
    EXPECT_FALSE(ShowWindow(hf, SW_SHOWNORMAL));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(IsWindowVisible(hb));
    EXPECT_TRUE(ShowWindow(hb, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(hb));
    EXPECT_TRUE(IsWindowVisible(hf));

    // The result tells whether the window was disabled before the call. The label was enabled, so
    // false is the right answer here.
    EXPECT_TRUE(EnableWindow(hl, false) == false);
    EXPECT_FALSE(IsWindowEnabled(hl));

    RECT client;
    ASSERT_TRUE(GetClientRect(hf, &client));
    // A client rectangle starts at 0, 0 whatever the form's place on the screen, and its right and
    // bottom edges lie one past the last pixel.
    EXPECT_EQ(client, (RECT{0, 0, 400, 300}));
    RECT r;
    ASSERT_TRUE(GetWindowRect(he, &r));
    const QPoint topLeft = edit->mapToGlobal(QPoint(0, 0));
    // The edges are left plus width and top plus height. QRect::right() would be one less, so it
    // can't be used for the comparison.
    EXPECT_EQ(r, (RECT{topLeft.x(), topLeft.y(), topLeft.x() + edit->width(),
                       topLeft.y() + edit->height()}));

    POINT p{7, 9};
    ASSERT_TRUE(ClientToScreen(he, &p));
    EXPECT_EQ(p, (POINT{topLeft.x() + 7, topLeft.y() + 9}));
    // The point now holds screen coordinates, so converting it for the form instead of the edit
    // gives the same spot measured from the form's corner.
    ASSERT_TRUE(ScreenToClient(hf, &p));
    const QPoint inForm = form.mapFromGlobal(topLeft + QPoint(7, 9));
    EXPECT_EQ(p, (POINT{inForm.x(), inForm.y()}));
    EXPECT_FALSE(ScreenToClient(0, &p));

    const QPoint mid = edit->mapToGlobal(edit->rect().center());
    // The point also lies inside the form and the container, yet the innermost widget with a
    // handle must be the answer.
    EXPECT_EQ(WindowFromPoint({mid.x(), mid.y()}), he);
}

TEST(WindowCalls, ActiveAndForegroundWindow)
{
    QWidget a, b;
    const HWND ha = registerWindow(&a), hb = registerWindow(&b);
    a.show();
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
    SetActiveWindow(ha);
    // Activation is confirmed by a later event, so the active window is read only after waiting
    // for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
    EXPECT_EQ(GetActiveWindow(), ha);
    EXPECT_EQ(GetForegroundWindow(), ha);
    // The call returns the window that was active before, not the one it activates.
    EXPECT_EQ(SetActiveWindow(hb), ha);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
    EXPECT_EQ(GetActiveWindow(), hb);
}

TEST(WindowCalls, MouseButtonsAndKeysReadAsDownWhileHeld)
{
    QWidget w;
    w.resize(100, 100);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(10, 10));
    // Bit 0x8000 means held down now. Only that bit is tested, so other bits in the result don't
    // matter.
    EXPECT_NE(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 0);
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    QTest::mousePress(&w, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_NE(GetAsyncKeyState(VK_RBUTTON) & 0x8000, 0);
    QTest::mouseRelease(&w, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 0);

    QTest::keyPress(&w, Qt::Key_F8);
    // Function keys have consecutive codes, so F1 + 7 is F8.
    EXPECT_NE(GetAsyncKeyState(VK_F1 + 7) & 0x8000, 0);
    QTest::keyRelease(&w, Qt::Key_F8);
    EXPECT_EQ(GetAsyncKeyState(VK_F1 + 7), 0);
    // A code with no key behind it reads as not pressed.
    EXPECT_EQ(GetAsyncKeyState(0xFF), 0);
}

// A click pressed and released between two looks at the state leaves its mark: the count of
// presses, once for each press however many widgets it passes through.
TEST(WindowCalls, QuickClicksShowInThePressCountOfTheirButton)
{
    QWidget w;
    auto* inner = new QPushButton(QStringLiteral("inner"), &w);
    // The button covers x 5 to 64 and y 5 to 34, so a click at 20, 20 lands on it and one at 80,
    // 80 on the bare window.
    inner->setGeometry(5, 5, 60, 30);
    w.resize(100, 100);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Clicks as the platform delivers them: to the window, which passes them to its widgets.
    QWindow* window = w.windowHandle();
    ASSERT_NE(window, nullptr);
    // The counts run on for the whole program and earlier tests have pressed buttons too, so only
    // the increase is compared.
    const int lefts = MouseButtonPresses(VK_LBUTTON);
    const int rights = MouseButtonPresses(VK_RBUTTON);
    const int middles = MouseButtonPresses(VK_MBUTTON);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(80, 80));
    // The button is already up again, so the held state shows nothing of the click; only the count
    // does.
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    EXPECT_EQ(MouseButtonPresses(VK_LBUTTON), lefts + 1);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20)); // on the button
    // The press passes through the window and then the button but must be counted once.
    EXPECT_EQ(MouseButtonPresses(VK_LBUTTON), lefts + 2);
    QTest::mouseClick(window, Qt::RightButton, {}, QPoint(80, 80));
    QTest::mouseClick(window, Qt::MiddleButton, {}, QPoint(80, 80));
    EXPECT_EQ(MouseButtonPresses(VK_LBUTTON), lefts + 2);
    EXPECT_EQ(MouseButtonPresses(VK_RBUTTON), rights + 1);
    EXPECT_EQ(MouseButtonPresses(VK_MBUTTON), middles + 1);
    // A key is not a mouse button, so it has no press count and answers 0.
    EXPECT_EQ(MouseButtonPresses(VK_F1), 0);
}

TEST(WindowCalls, VirtualKeysMapBothWays)
{
    // Each code must survive the trip to a Qt key and back.
    for (int vk : {int('A'), int('Z'), int('0'), VK_F1, VK_F1 + 11, VK_RETURN, VK_ESCAPE, VK_SPACE,
                   VK_LEFT, VK_DOWN, VK_DELETE, VK_SHIFT, VK_CONTROL, VK_MENU, VK_BACK, VK_TAB})
        EXPECT_EQ(virtualKeyFromQtKey(qtKeyFromVirtualKey(vk)), vk) << vk;
    // Several keys can share one target: left shift gives the plain Shift key and the keypad's
    // Enter gives VK_RETURN. These are therefore checked in one direction only.
    EXPECT_EQ(qtKeyFromVirtualKey(VK_LSHIFT), int(Qt::Key_Shift));
    EXPECT_EQ(virtualKeyFromQtKey(Qt::Key_Enter), VK_RETURN);
    // A key without a counterpart gives 0 rather than a near match.
    EXPECT_EQ(virtualKeyFromQtKey(Qt::Key_Eacute), 0);
}

TEST(WindowCalls, MetricsAndParameters)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen.width());
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), screen.height());
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENUSIZE), 18);
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), avail.width());
    EXPECT_EQ(GetSystemMetrics(9999), 0);
    overrideSystemMetricForTests(SM_CYCAPTION, 22);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 22);
    // A value of -1 takes the override away and brings the built-in 19 back, which also keeps it
    // from leaking into later tests.
    overrideSystemMetricForTests(SM_CYCAPTION, -1);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);

    RECT wa;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &wa, 0));
    // QRect::right() is left + width - 1, while a RECT ends one past the last pixel: a 1920 wide
    // area at 0 has right() 1919 and RECT right 1920.
    EXPECT_EQ(wa, (RECT{avail.left(), avail.top(), avail.right() + 1, avail.bottom() + 1}));
    EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
    EXPECT_FALSE(SystemParametersInfo(0x4242, 0, &wa, 0));

    // Starting at -1, which is neither on nor off, shows that the call really writes its answer.
    int on = -1;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETSCREENSAVEACTIVE, 0, &on, 0));
    EXPECT_EQ(on, 1);
    // The new state travels in the second argument here, 0 for off and 1 for on, so the pointer
    // may be null.
    ASSERT_TRUE(SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, 0, nullptr, 0));
    SystemParametersInfo(SPI_GETSCREENSAVEACTIVE, 0, &on, 0);
    EXPECT_EQ(on, 0);
    ASSERT_TRUE(SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, 1, nullptr, 0));
    SystemParametersInfo(SPI_GETSCREENSAVEACTIVE, 0, &on, 0);
    EXPECT_EQ(on, 1);
    EXPECT_FALSE(screenSaverInhibitedByService());

    // This setting takes its value in the pointer argument itself: the 1 is the new state, not an
    // address to read from.
    ASSERT_TRUE(SystemParametersInfo(SPI_SETGRADIENTCAPTIONS, 0, reinterpret_cast<void*>(1), 3));
    SystemParametersInfo(SPI_GETGRADIENTCAPTIONS, 0, &on, 0);
    EXPECT_EQ(on, 1);
}

// Handles of widgets that went away answer nothing and are never given out again; the table
// forgets them in its own time but never grows past a bound set by the widgets alive.
TEST(WindowHandles, GoneWidgetsAnswerNothingAndTheTableStaysBounded)
{
    // These 300 widgets live through the whole test, so the table always has live entries to keep
    // while it drops the gone ones.
    std::vector<std::unique_ptr<QWidget>> alive;
    std::vector<HWND> aliveHandles;
    for (int i = 0; i < 300; ++i) {
        alive.push_back(std::make_unique<QWidget>());
        aliveHandles.push_back(registerWindow(alive.back().get()));
    }

    HWND last = aliveHandles.back();
    std::vector<HWND> goneHandles;
    for (int i = 0; i < 20000; ++i) {
        auto w = std::make_unique<QWidget>();
        const HWND h = registerWindow(w.get());
        ASSERT_GT(h, last) << "a handle is never given out twice";
        last = h;
        EXPECT_EQ(registerWindow(w.get()), h) << "the same widget keeps its handle";
        EXPECT_EQ(handleOf(w.get()), h);
        // Kept only as a number to look up. The widget behind it is about to be destroyed, so it
        // must never be dereferenced.
        const QWidget* address = w.get();
        w.reset();
        // Both directions must answer nothing at once, even if the table hasn't dropped the entry
        // yet.
        EXPECT_EQ(widgetOf(h), nullptr);
        EXPECT_EQ(handleOf(address), 0);
        if (i % 1000 == 0)
            goneHandles.push_back(h);
        // With 300 widgets kept alive the bound is 900 entries, though more than 20000 handles are
        // given out in all.
        ASSERT_LE(handleTableSize(), std::size_t(2 * 300 + 300)) << "after " << i;
    }

    // A widget made where a gone one was gets a handle of its own, not the gone one's.
    for (HWND gone : goneHandles)
        EXPECT_EQ(widgetOf(gone), nullptr);
    auto fresh = std::make_unique<QWidget>();
    // The allocator may well reuse the address of a gone widget, so a match on the address alone
    // would return an old handle here.
    EXPECT_EQ(handleOf(fresh.get()), 0) << "not registered yet";
    EXPECT_GT(registerWindow(fresh.get()), last);

    // The widgets alive all along kept their handles through the sweeps.
    for (std::size_t i = 0; i < alive.size(); ++i) {
        EXPECT_EQ(widgetOf(aliveHandles[i]), alive[i].get());
        EXPECT_EQ(handleOf(alive[i].get()), aliveHandles[i]);
    }
}

} // namespace
