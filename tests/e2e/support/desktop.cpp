/*
 * Runs a private X display with its own window manager, and gives tests the means to look at it
 * and act on it as a user would. Desktop::start brings up the server, the Xlib connection, the
 * window manager and the accessibility buses in that order, as each needs the ones before; stop
 * takes them down. Looking goes through window properties, screen grabs and accessible controls;
 * acting goes through XTest for the pointer and through xdotool and wmctrl for keys and windows.
 * Nearly everything that takes time to appear is polled by waitUntil, and noteTime can add up
 * where the time went.
 */
#include "tests/e2e/support/desktop.h"

#include "tests/e2e/support/accessible.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/prctl.h>

// Xlib's macros (None, Bool, Status) clash with Qt's names: it comes after every Qt header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace e2e {

namespace {

// Children of the test program end with it, even when it is killed (a time-out): no server,
// window manager or program is left behind.
void endWithParent(QProcess& p)
{
    // The modifier runs in the child between fork and exec, and the setting outlasts the exec.
    // Linux ties it to the thread that started the child, so processes should be started from a
    // thread that lives as long as the test does.
    p.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

Display* dpy(void* x)
{
    return static_cast<Display*>(x);
}

Atom atom(Display* d, const char* name)
{
    // False has the server create the atom when nobody has used the name yet, so a property can be
    // asked for before a window manager has set it.
    return XInternAtom(d, name, False);
}

// One property of a window as a list of 32-bit items (windows, cardinals, atoms).
QList<unsigned long> longProperty(Display* d, Window w, const char* name, Atom type)
{
    QList<unsigned long> out;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A missing property, or one of another type, also counts as Success but brings no items, so
    // the caller gets an empty list. The length 4096 is in 32-bit units, which here means at most
    // 4096 items.
    if (XGetWindowProperty(d, w, atom(d, name), 0, 4096, False, type, &actual, &format, &count,
                           &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands out format 32 items as C longs, 8 bytes each on 64-bit Linux; reading them as
        // 32-bit integers would give wrong values.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            out << items[i];
    }
    // Freed outside the branch above, as Xlib may also return memory when the format is not the
    // one wanted.
    if (data)
        XFree(data);
    return out;
}

// Xlib's own handler ends the process on an error. With this one, a call on a window that has just
// gone merely reports failure, which the callers turn into an empty result.
int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

// The running total for one label: how often it was noted, and the milliseconds of all those times
// together.
struct Spent {
    int count = 0;
    qint64 ms = 0;
};

QMap<QByteArray, Spent>& timeNoted()
{
    static QMap<QByteArray, Spent> noted;
    return noted;
}

} // namespace

void noteTime(const char* what, qint64 ms)
{
    // Looked up once, at the first call; setting E2E_PROFILE later in the run has no effect.
    static const bool on = qEnvironmentVariableIsSet("E2E_PROFILE");
    if (!on)
        return;
    Spent& s = timeNoted()[QByteArray(what)];
    ++s.count;
    s.ms += ms;
}

void endWithTest(QProcess& p)
{
    endWithParent(p);
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is asked before the clock, so it is tried at least once even with a timeout of
    // zero, and once more after the last pause.
    while (!done()) {
        if (clock.elapsed() > timeout.count()) {
            // The label holds the length of the wait, so that time-outs of the same length add up
            // under one entry.
            noteTime(qPrintable(QStringLiteral("waits of %1 ms that ran out").arg(timeout.count())),
                     clock.elapsed());
            return false;
        }
        // Lets Qt notice what happened to child processes and buses; a condition that depends on
        // such news might otherwise not come true.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(25);
    }
    return true;
}

bool holdsFor(const std::function<bool()>& holds, std::chrono::milliseconds span,
              std::chrono::milliseconds timeout)
{
    // The timeout covers just the wait for the condition to begin; the span comes on top, so the
    // call can take about as long as both together.
    if (!waitUntil(holds, timeout))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < span.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(25);
        // One lapse ends the check with false; the span is not started afresh.
        if (!holds())
            return false;
    }
    return true;
}

Desktop& Desktop::instance()
{
    static Desktop desktop;
    return desktop;
}

QString startXServer(QProcess& server)
{
    // Xvfb picks a free display itself and writes its number on standard output: parallel test
    // programs never race for one.
    server.setProgram(QStringLiteral("Xvfb"));
    server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                         QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp")});
    endWithParent(server);
    server.start();
    QByteArray number;
    waitUntil(
        [&] {
            server.waitForReadyRead(50);
            // The number can arrive in pieces, so it is gathered until the newline shows it is
            // whole: "1" and then "2\n" give ":12", not ":1".
            number += server.readAllStandardOutput();
            // A server that has ended will write nothing more, so there is no point in waiting out
            // the 20 seconds.
            return number.contains('\n') || server.state() == QProcess::NotRunning;
        },
        20s);
    if (!number.contains('\n'))
        return QString();
    return QStringLiteral(":") + QString::fromLatin1(number.trimmed());
}

bool Desktop::start(QString* why)
{
    server_.setStandardErrorFile(dir_.filePath(QStringLiteral("xvfb.log")));
    display_ = startXServer(server_);
    if (display_.isEmpty()) {
        *why = QStringLiteral("Xvfb did not start");
        return false;
    }
    // Put into the test's own environment as well, so that processes started from a copy of it
    // land on this display.
    qputenv("DISPLAY", display_.toLatin1());
    XSetErrorHandler(ignoreXErrors); // a window may go while it is being looked at
    x_ = XOpenDisplay(display_.toLatin1().constData());
    if (!x_) {
        *why = QStringLiteral("cannot open display ") + display_;
        return false;
    }
    // The window manager with Debian's own settings (a home of its own keeps the user's out).
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("DISPLAY"), display_);
    windowManager_.setProcessEnvironment(env);
    endWithParent(windowManager_);
    windowManager_.setProgram(QStringLiteral("openbox"));
    windowManager_.setArguments({QStringLiteral("--sm-disable")});
    windowManager_.setStandardOutputFile(dir_.filePath(QStringLiteral("openbox.log")));
    windowManager_.setStandardErrorFile(dir_.filePath(QStringLiteral("openbox.log")),
                                        QIODevice::Append);
    windowManager_.start();
    // The window manager is up when it names its check window on the root window.
    Display* d = dpy(x_);
    const bool up = waitUntil(
        [&] {
            return !longProperty(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW)
                        .isEmpty();
        },
        20s);
    if (!up) {
        *why = QStringLiteral("openbox did not come up");
        return false;
    }
    // The buses through which the tests find controls as assistive technology does.
    return startAccessibility(why);
}

void Desktop::stop()
{
    for (auto it = timeNoted().cbegin(); it != timeNoted().cend(); ++it)
        std::fprintf(stderr, "time spent in %s: %d times, %lld ms\n", it.key().constData(),
                     it.value().count, it.value().ms);
    // The buses go first, while the display they were started on is still there.
    stopAccessibility();
    // Closed while the server still runs: by default Xlib ends the whole program when it finds
    // that its server has gone.
    if (x_)
        XCloseDisplay(dpy(x_));
    // Cleared so that a second stop does not close the connection twice.
    x_ = nullptr;
    // The window manager is a client of the server, so it is ended before it.
    for (QProcess* p : {&windowManager_, &server_}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

QSize Desktop::screenSize() const
{
    Display* d = dpy(x_);
    return {DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
}

QList<WindowId> Desktop::clientWindows() const
{
    Display* d = dpy(x_);
    XSync(d, False);
    // The window manager keeps this list on the root window, so it holds the windows it manages.
    // Menus and tooltips that bypass it are found by popupWindows instead.
    return longProperty(d, DefaultRootWindow(d), "_NET_CLIENT_LIST", XA_WINDOW);
}

QString Desktop::title(WindowId w) const
{
    Display* d = dpy(x_);
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QString out;
    // The text comes as bytes (format 8), so count is a number of bytes here. A window that is
    // gone or has no such property gives an empty title.
    if (XGetWindowProperty(d, w, atom(d, "_NET_WM_NAME"), 0, 4096, False, atom(d, "UTF8_STRING"),
                           &actual, &format, &count, &after, &data) == Success &&
        data && format == 8)
        out = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
    if (data)
        XFree(data);
    return out;
}

qint64 Desktop::pidOf(WindowId w) const
{
    const auto pid = longProperty(dpy(x_), w, "_NET_WM_PID", XA_CARDINAL);
    // -1 stands for a window that does not say which process it belongs to; real process ids are
    // positive.
    return pid.isEmpty() ? -1 : qint64(pid.first());
}

QRect Desktop::clientGeometry(WindowId w) const
{
    Display* d = dpy(x_);
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a))
        return {};
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which is usually the window manager's
    // frame. Translating the window's own corner 0,0 to the root window gives its place on the
    // screen.
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

QRect Desktop::settledGeometry(WindowId w, std::chrono::milliseconds quiet,
                               std::chrono::milliseconds timeout) const
{
    QRect last = clientGeometry(w);
    QElapsedTimer still;
    still.start();
    waitUntil(
        [&] {
            // Each change starts the quiet time again: with 200 ms of quiet and a last change seen
            // at 150 ms, the answer comes at about 350 ms. If the window keeps changing until the
            // timeout, the last place seen is returned.
            const QRect now = clientGeometry(w);
            if (now != last) {
                last = now;
                still.restart();
            }
            return still.elapsed() >= quiet.count();
        },
        timeout);
    return last;
}

QRect Desktop::frameGeometry(WindowId w) const
{
    const QRect client = clientGeometry(w);
    const auto extents = longProperty(dpy(x_), w, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() != 4)
        return client;
    // The property lists left, right, top, bottom, while adjusted takes left, top, right, bottom.
    // A 400x300 client at 100,100 with extents 1, 1, 20, 5 gives a 402x325 frame at 99,80.
    return client.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
}

QStringList Desktop::states(WindowId w) const
{
    Display* d = dpy(x_);
    QStringList out;
    for (unsigned long a : longProperty(d, w, "_NET_WM_STATE", XA_ATOM)) {
        char* name = XGetAtomName(d, Atom(a));
        if (name) {
            // The common prefix is cut off, so _NET_WM_STATE_FULLSCREEN becomes FULLSCREEN.
            out << QString::fromLatin1(name).remove(QStringLiteral("_NET_WM_STATE_"));
            XFree(name);
        }
    }
    return out;
}

WindowId Desktop::activeWindow() const
{
    Display* d = dpy(x_);
    const auto w = longProperty(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return w.isEmpty() ? 0 : w.first();
}

QList<WindowId> Desktop::popupWindows(qint64 pid) const
{
    Display* d = dpy(x_);
    XSync(d, False);
    QList<WindowId> out;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
        return out;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a{};
        // Menus, drop-down lists and tooltips set override_redirect, which keeps the window
        // manager from framing them, so they are direct children of the root window. The size
        // limit leaves out tiny helper windows. The tree is listed from bottom to top, so the last
        // entry is the topmost.
        if (XGetWindowAttributes(d, children[i], &a) && a.override_redirect &&
            a.map_state == IsViewable && a.width > 8 && a.height > 8 && pidOf(children[i]) == pid)
            out << children[i];
    }
    if (children)
        XFree(children);
    return out;
}

QImage grabScreen(void* display, const QRect& r)
{
    auto* d = static_cast<Display*>(display);
    // The server refuses an area that reaches beyond the screen, and the result is then null;
    // Desktop::grab cuts the area to the screen first.
    XImage* image = XGetImage(d, DefaultRootWindow(d), r.x(), r.y(), unsigned(r.width()),
                              unsigned(r.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage out(r.size(), QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // The pixel carries no opacity, so the top byte is filled in: 0x336699 becomes 0xff336699.
        for (int x = 0; x < r.width(); ++x)
            line[x] = QRgb(XGetPixel(image, x, y)) | 0xff000000u;
    }
    XDestroyImage(image);
    return out;
}

QImage Desktop::grab(const QRect& area) const
{
    Display* d = dpy(x_);
    const QRect screen(QPoint(0, 0), screenSize());
    // A null rectangle asks for the whole screen. Another one is cut to it: 200x100 at 1200,1000
    // leaves 80x24 on a 1280x1024 screen. An area wholly outside gives a null image.
    const QRect r = area.isNull() ? screen : area.intersected(screen);
    if (r.isEmpty())
        return {};
    return grabScreen(d, r);
}

QString Desktop::keep(const QImage& picture, const QString& name) const
{
    const QString folder = QDir::current().filePath(QStringLiteral("e2e-screens"));
    QDir().mkpath(folder);
    // A slash in the name, as parameterised tests have, would point into a folder that does not
    // exist, so it becomes a dot. The same name used again replaces the earlier picture.
    const QString file = folder + QLatin1Char('/') +
                         QString(name).replace(QLatin1Char('/'), QLatin1Char('.')) +
                         QStringLiteral(".png");
    picture.save(file);
    return file;
}

QRect Desktop::findNow(const QString& role, const QString& name, qint64 pid,
                       const QString& inside) const
{
    // One match is enough, so the look-up may end at the first instead of walking the rest of the
    // trees.
    const QList<Accessible> found = findAccessible(role, name, pid, inside, 1);
    return found.isEmpty() ? QRect() : found.first().rect;
}

QRect Desktop::find(const QString& role, const QString& name, qint64 pid, const QString& inside,
                    std::chrono::milliseconds timeout) const
{
    QRect out;
    // Each try stores its result in out. A null rectangle can stand for "not found" because
    // controls without a size are left out of the look-up.
    if (waitUntil([&] { return !(out = findNow(role, name, pid, inside)).isNull(); }, timeout))
        return out;
    // Marks the test as failed but does not stop it: the caller goes on with a null rectangle and
    // has to check for it before clicking there.
    ADD_FAILURE() << "no " << role.toStdString() << " \"" << name.toStdString() << "\""
                  << (inside.isEmpty() ? std::string() : " in \"" + inside.toStdString() + "\"")
                  << " showing; the programs show:\n"
                  << accessibleTree(pid).toStdString();
    return {};
}

QList<QRect> Desktop::parts(const QString& role, const QString& name, const QString& partRole,
                            qint64 pid, std::chrono::milliseconds timeout) const
{
    QList<QRect> out;
    waitUntil(
        [&] {
            // Every try starts from an empty list, so nothing is collected twice. Unlike find,
            // running out of time is no test failure here; the list just comes back empty.
            out.clear();
            for (const Accessible& part : accessibleParts(role, name, pid))
                if (part.role == partRole)
                    out << part.rect;
            return !out.isEmpty();
        },
        timeout);
    return out;
}

bool Desktop::tool(const QString& program, const QStringList& args, QString* output) const
{
    QElapsedTimer clock;
    clock.start();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    p.setProcessEnvironment(env);
    p.start(program, args);
    // Also false when the program could not be started at all, so a missing tool gives false
    // without the 20 second wait.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    // The label joins the program and its first argument, as in "tool xdotool key", so that
    // different uses are added up apart.
    noteTime(qPrintable(QStringLiteral("tool %1 %2").arg(program, args.value(0))), clock.elapsed());
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The pointer is moved and pressed through XTest from this process, as xdotool does it, without
// starting a program for each move (each start costs a good part of a second on a busy machine).
void Desktop::pointerTo(QPoint at) const
{
    Display* d = dpy(x_);
    // Screen -1 means the one the pointer is on. The XSync after it waits until the server has
    // taken the event; otherwise the request could sit in Xlib's buffer while the caller's pause
    // runs out.
    XTestFakeMotionEvent(d, -1, at.x(), at.y(), CurrentTime);
    XSync(d, False);
}

void Desktop::pointerButton(int button, bool down) const
{
    Display* d = dpy(x_);
    XTestFakeButtonEvent(d, unsigned(button), down ? True : False, CurrentTime);
    XSync(d, False);
}

// The pointer travels to `at` in a few steps, as a hand moves it. The web engine's own menu
// takes its entries only after a right click the pointer came to this way; a single jump before
// the press leaves them without effect.
void Desktop::travelTo(QPoint at) const
{
    Display* d = dpy(x_);
    Window root = 0, child = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    // If the pointer's place cannot be read, the journey starts at its goal and the steps all fall
    // on that one point.
    const QPoint from =
        XQueryPointer(d, DefaultRootWindow(d), &root, &child, &x, &y, &wx, &wy, &mask)
            ? QPoint(x, y)
            : at;
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
        // Multiplying before dividing keeps the last step exact: from 0,0 to 100,40 the pointer
        // passes 25,10, 50,20 and 75,30 and ends on 100,40.
        pointerTo(from + (at - from) * i / kSteps);
        QThread::msleep(10);
    }
}

void Desktop::moveTo(QPoint at) const
{
    QElapsedTimer clock;
    clock.start();
    pointerTo(at);
    noteTime("pointer", clock.elapsed());
}

void Desktop::click(QPoint at, int button) const
{
    QElapsedTimer clock;
    clock.start();
    // Two clicks on one spot are two clicks, not a double click: the second waits out the
    // programs' double-click time (400 ms) after the first.
    static QElapsedTimer sinceLast;
    static QPoint lastAt;
    static int lastButton = 0;
    // These records outlive the call. A second click with the same button, 3 pixels away and 120
    // ms after the first, waits another 380 ms; another button or a spot more than 8 pixels off
    // goes ahead at once.
    if (sinceLast.isValid() && button == lastButton && (at - lastAt).manhattanLength() <= 8 &&
        sinceLast.elapsed() < 500)
        QThread::msleep(quint64(500 - sinceLast.elapsed()));
    // The pointer moves there first, and rests a moment as a hand does, so that the program sees
    // it enter before the press.
    pointerTo(at);
    QThread::msleep(100);
    pointerButton(button, true);
    QThread::msleep(12);
    pointerButton(button, false);
    // The time is counted from the release, so the next press on this spot comes at least 500 ms
    // after it.
    sinceLast.start();
    lastAt = at;
    lastButton = button;
    noteTime("pointer", clock.elapsed());
}

void Desktop::doubleClick(QPoint at) const
{
    QElapsedTimer clock;
    clock.start();
    pointerTo(at);
    QThread::msleep(100);
    // The second press follows roughly 112 ms after the first, 12 held and 100 between, well
    // inside the 400 ms in which the programs see a double click.
    for (int i = 0; i < 2; ++i) {
        if (i > 0)
            QThread::msleep(100);
        pointerButton(1, true);
        QThread::msleep(12);
        pointerButton(1, false);
    }
    noteTime("pointer", clock.elapsed());
}

void Desktop::drag(QPoint from, QPoint to, int steps) const
{
    QElapsedTimer clock;
    clock.start();
    pointerTo(from);
    QThread::msleep(100);
    pointerButton(1, true);
    // The moves are spread out so that the program sees the pointer travel with the button held,
    // which toolkits need before they begin a drag. Five steps over 100 pixels go 20 at a time,
    // and the last lands on `to`. With no steps, the button is released where it was pressed.
    for (int i = 1; i <= steps; ++i) {
        QThread::msleep(50);
        pointerTo(from + (to - from) * i / steps);
    }
    QThread::msleep(100);
    pointerButton(1, false);
    noteTime("pointer", clock.elapsed());
}

void Desktop::key(const QString& keys) const
{
    // The keys go to whichever window has the focus, so the right one has to be active first.
    // Names and combinations are xdotool's, such as ctrl+s.
    tool(QStringLiteral("xdotool"),
         {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), keys});
}

void Desktop::type(const QString& text) const
{
    // Here the text is typed character by character, whereas key takes the names of keys.
    tool(QStringLiteral("xdotool"),
         {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

void Desktop::activate(WindowId w) const
{
    // With -i, wmctrl takes the window's number instead of searching titles: 31457287 is passed as
    // 0x1e00007. This and the calls below are requests to the window manager, which may carry them
    // out after the tool has ended, so callers have to wait for the effect.
    tool(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-a"),
                                    QStringLiteral("0x") + QString::number(w, 16)});
}

void Desktop::requestClose(WindowId w) const
{
    // _NET_CLOSE_WINDOW to the window manager, which sends the window WM_DELETE_WINDOW: what
    // the frame's close button does.
    tool(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"),
                                    QStringLiteral("0x") + QString::number(w, 16)});
}

void Desktop::moveResize(WindowId w, const QRect& client) const
{
    // The leading 0 leaves the gravity to the window's own setting. A 300x200 rectangle at 10,20
    // is sent as "0,10,20,300,200".
    tool(QStringLiteral("wmctrl"),
         {QStringLiteral("-i"), QStringLiteral("-r"), QStringLiteral("0x") + QString::number(w, 16),
          QStringLiteral("-e"),
          QStringLiteral("0,%1,%2,%3,%4")
              .arg(client.x())
              .arg(client.y())
              .arg(client.width())
              .arg(client.height())});
}

void Desktop::toggleState(WindowId w, const QString& state) const
{
    // Toggling depends on the state at that moment, so a second call undoes the first; states()
    // tells which ones are set.
    tool(QStringLiteral("wmctrl"),
         {QStringLiteral("-i"), QStringLiteral("-r"), QStringLiteral("0x") + QString::number(w, 16),
          QStringLiteral("-b"), QStringLiteral("toggle,") + state});
}

} // namespace e2e
