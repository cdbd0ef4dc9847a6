#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <functional>

// The desktop a person sits at: an X server of its own (Xvfb) with a real window manager
// (openbox), and what can be seen and done on it from outside any program: the windows the
// window manager manages, their titles and places, the picture on the screen, and real pointer
// and key events (XTest: the pointer from this process, the keys through xdotool).
namespace e2e {

// A rectangle as a failure message gives it: "x,y wxh".
inline QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

using WindowId = unsigned long;
using namespace std::chrono_literals;

// Polls `done` until it holds or `timeout` passes; the wait for a title, a file or a pixel.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 20s);

// Waits until `holds` is true, then checks that it stays true for `span` (a program that may
// still move its window or repaint for a while after it first looks right); false when it never
// holds within `timeout` or fails within the span.
bool holdsFor(const std::function<bool()>& holds, std::chrono::milliseconds span,
              std::chrono::milliseconds timeout = 20s);

// With E2E_PROFILE set, the test program tells at its end where its time went: `what` ("look-up",
// "tool", "wait ran out") took `ms` once more.
void noteTime(const char* what, qint64 ms);

// Makes a process started by the test end when the test program ends, however it ends.
void endWithTest(QProcess& p);

// Starts an X server of 1280x1024 in `server` (which ends with the test) and gives its display
// name (":N"); an empty name when it did not start.
QString startXServer(QProcess& server);

// The picture of `r` on the root window of an open X display (an Xlib Display*).
QImage grabScreen(void* display, const QRect& r);

class Desktop {
public:
    // The one desktop of this test program, started by the test main before the first test.
    static Desktop& instance();

    bool start(QString* why);
    void stop();
    QString display() const { return display_; }
    QSize screenSize() const;

    // Windows the window manager manages, in stacking order of mapping.
    QList<WindowId> clientWindows() const;
    QString title(WindowId w) const;
    qint64 pidOf(WindowId w) const;
    // The client area on the screen (without the frame) and the frame around it.
    QRect clientGeometry(WindowId w) const;
    QRect frameGeometry(WindowId w) const;
    // Waits until the client area has kept its place and size for `quiet` (a window manager and
    // a program may both move a window in turn); returns it.
    QRect settledGeometry(WindowId w, std::chrono::milliseconds quiet = 800ms,
                          std::chrono::milliseconds timeout = 15s) const;
    // _NET_WM_STATE names without their prefix: "MAXIMIZED_VERT", "FULLSCREEN", "HIDDEN"...
    QStringList states(WindowId w) const;
    WindowId activeWindow() const;
    // Menus and other windows that a program shows over the others without the window
    // manager (override-redirect), now on the screen.
    QList<WindowId> popupWindows(qint64 pid) const;

    // What the screen shows now (the whole screen, or one part of it).
    QImage grab(const QRect& area = QRect()) const;
    // Writes a picture next to the test's output when a check fails, and says where.
    QString keep(const QImage& picture, const QString& name) const;

    // Real input from outside: pointer moves and clicks at screen points, keys by their X
    // names ("ctrl+t", "Return", "alt+F4"), text typed key by key.
    void click(QPoint at, int button = 1) const;
    void doubleClick(QPoint at) const;
    // Moves the pointer to `at` in a few steps, as a hand does.
    void travelTo(QPoint at) const;
    void moveTo(QPoint at) const;
    // Presses the left button at `from`, moves to `to` in `steps` moves, and lets go.
    void drag(QPoint from, QPoint to, int steps = 5) const;
    void key(const QString& keys) const;
    void type(const QString& text) const;
    // Asks the window manager to close, maximise, restore, activate a window, as its title-bar
    // buttons and keys do.
    void activate(WindowId w) const;
    void requestClose(WindowId w) const;
    void moveResize(WindowId w, const QRect& client) const;
    void toggleState(WindowId w, const QString& state) const; // "maximized_vert,maximized_horz"

    // The place on the screen of a control as assistive technology finds it: by its role
    // ("push button", "menu item", "page tab", "text", "tool bar"...) and its accessible name,
    // among the controls now showing in the program of process `pid` (0: any program); with
    // `inside`, only in a control of that name (a tool bar, a window's title). Waits up to
    // `timeout` for it to show; a null rectangle (and a failure of the running test, with what
    // the program shows) when it does not.
    QRect find(const QString& role, const QString& name, qint64 pid = 0,
               const QString& inside = QString(), std::chrono::milliseconds timeout = 10s) const;
    // The same, without waiting or failing: null when the control is not showing now.
    QRect findNow(const QString& role, const QString& name, qint64 pid = 0,
                  const QString& inside = QString()) const;
    // The places of the showing parts of role `partRole` of a control (the buttons of a tool
    // bar), in order; waits up to `timeout` for at least one.
    QList<QRect> parts(const QString& role, const QString& name, const QString& partRole,
                       qint64 pid = 0, std::chrono::milliseconds timeout = 10s) const;

    // Runs one outside tool on this desktop; false when it fails.
    bool tool(const QString& program, const QStringList& args, QString* output = nullptr) const;

private:
    Desktop() = default;
    void pointerTo(QPoint at) const;
    void pointerButton(int button, bool down) const;
    QTemporaryDir dir_;
    QProcess server_;
    QProcess windowManager_;
    QString display_;
    void* x_ = nullptr; // Display*
};

} // namespace e2e
