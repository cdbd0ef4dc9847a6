// libatspi (through glib) comes before every Qt header: glib's names must not meet Qt's
// keyword macros.
#include <atspi/atspi.h>

#include "tests/e2e/support/accessible.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "tests/e2e/support/desktop.h"

namespace e2e {

namespace {

struct Buses {
    QTemporaryDir dir;
    QProcess session;
    QProcess launcher;
    bool up = false;
};

Buses& buses()
{
    static Buses b;
    return b;
}

void stopProcess(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

// A session bus of the test's own that any account may join (a journey may run a program under
// another account). It starts no service by itself: asked for the accessibility bus before its
// launcher has taken its name, it would start a second launcher, and the two would take the name
// from each other.
QString sessionConfig(const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("session.conf"));
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig>\n"
            "  <type>session</type>\n"
            "  <listen>unix:tmpdir=/tmp</listen>\n"
            "  <auth>EXTERNAL</auth>\n"
            "  <policy context=\"default\">\n"
            "    <allow user=\"*\"/>\n"
            "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
            "    <allow eavesdrop=\"true\"/>\n"
            "    <allow own=\"*\"/>\n"
            "  </policy>\n"
            "</busconfig>\n");
    return file;
}

// The accessibility bus's address as its launcher gives it on the session bus; empty until the
// launcher has taken its name.
QString accessibilityBusAddress()
{
    QProcess ask;
    ask.start(QStringLiteral("dbus-send"),
              {QStringLiteral("--session"), QStringLiteral("--print-reply=literal"),
               QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
               QStringLiteral("org.a11y.Bus.GetAddress")});
    if (!ask.waitForFinished(5000) || ask.exitCode() != 0)
        return {};
    return QString::fromUtf8(ask.readAllStandardOutput()).trimmed();
}

QString takeString(gchar* s)
{
    const QString out = s ? QString::fromUtf8(s) : QString();
    g_free(s);
    return out;
}

// A name as a person reads it: without the ampersand that marks an access key.
QString readable(QString name)
{
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    name.remove(QLatin1Char('&'));
    name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return name.trimmed();
}

// The states a walk reads of one control.
struct States {
    bool showing = false;
    bool checked = false;
    bool enabled = true;
};

States statesOf(AtspiAccessible* a)
{
    States out;
    AtspiStateSet* states = atspi_accessible_get_state_set(a);
    if (!states)
        return out;
    out.showing = atspi_state_set_contains(states, ATSPI_STATE_SHOWING) &&
                  atspi_state_set_contains(states, ATSPI_STATE_VISIBLE);
    out.checked = atspi_state_set_contains(states, ATSPI_STATE_CHECKED) ||
                  atspi_state_set_contains(states, ATSPI_STATE_PRESSED);
    out.enabled = atspi_state_set_contains(states, ATSPI_STATE_SENSITIVE) ||
                  atspi_state_set_contains(states, ATSPI_STATE_ENABLED);
    g_object_unref(states);
    return out;
}

QRect screenRect(AtspiAccessible* a)
{
    AtspiComponent* component = atspi_accessible_get_component_iface(a);
    if (!component)
        return {};
    GError* error = nullptr;
    AtspiRect* r = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, &error);
    g_object_unref(component);
    if (error)
        g_error_free(error);
    if (!r)
        return {};
    const QRect out(r->x, r->y, r->width, r->height);
    g_free(r);
    return out;
}

// Pages keep their own contents: a look-up never walks into a web document.
bool isDocument(AtspiRole role)
{
    return role == ATSPI_ROLE_DOCUMENT_WEB || role == ATSPI_ROLE_DOCUMENT_FRAME;
}

// What a walk sees of one control: its role, name, place and the names of the controls it lies
// in (the program's first).
struct Seen {
    QString role;
    QString name;
    QRect rect;
    QStringList ancestors;
    States states;
    // The control itself, for what a look-up reads of a match alone; valid during the visit.
    AtspiAccessible* object = nullptr;
    int depth() const { return int(ancestors.size()); }
};
using Visit = std::function<void(const Seen&)>;

void walk(AtspiAccessible* a, QStringList& ancestors, const Visit& visit)
{
    const int depth = int(ancestors.size());
    if (depth > 40)
        return;
    GError* error = nullptr;
    const AtspiRole role = atspi_accessible_get_role(a, &error);
    if (error) {
        g_error_free(error);
        return;
    }
    const States states = depth > 0 ? statesOf(a) : States{true, false, true};
    if (!states.showing)
        return;
    const QString roleName = takeString(atspi_accessible_get_role_name(a, nullptr));
    const QString name = readable(takeString(atspi_accessible_get_name(a, nullptr)));
    visit(Seen{roleName, name, depth > 0 ? screenRect(a) : QRect(), ancestors, states, a});
    if (isDocument(role))
        return;
    ancestors << name;
    const int count = atspi_accessible_get_child_count(a, nullptr);
    for (int i = 0; i < count && i < 2000; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(a, i, nullptr);
        if (!child)
            continue;
        walk(child, ancestors, visit);
        g_object_unref(child);
    }
    ancestors.removeLast();
}

// Walks the programs of `pid` (0: all), each read afresh: names and captions change while a
// test runs, and the library would otherwise answer from what it read before.
void walkPrograms(qint64 pid, const Visit& visit)
{
    if (!buses().up)
        return;
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    AtspiAccessible* desktop = atspi_get_desktop(0);
    if (!desktop)
        return;
    atspi_accessible_clear_cache(desktop);
    const int count = atspi_accessible_get_child_count(desktop, nullptr);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (!app)
            continue;
        GError* error = nullptr;
        const qint64 appPid = qint64(atspi_accessible_get_process_id(app, &error));
        if (error)
            g_error_free(error);
        if (pid == 0 || appPid == pid) {
            atspi_accessible_clear_cache(app);
            QStringList ancestors;
            walk(app, ancestors, visit);
        }
        g_object_unref(app);
    }
    g_object_unref(desktop);
}

} // namespace

bool startAccessibility(QString* why)
{
    Buses& b = buses();
    if (b.up)
        return true;
    b.session.setProgram(QStringLiteral("dbus-daemon"));
    b.session.setArguments({QStringLiteral("--config-file=") + sessionConfig(b.dir),
                            QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    endWithTest(b.session);
    b.session.start();
    QByteArray address;
    waitUntil(
        [&] {
            b.session.waitForReadyRead(50);
            address += b.session.readAllStandardOutput();
            return address.contains('\n') || b.session.state() == QProcess::NotRunning;
        },
        20s);
    if (!address.contains('\n')) {
        *why = QStringLiteral("the session bus did not start");
        return false;
    }
    // From here on the test and every program it starts use this bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.trimmed());
    // The launcher gets no display: on one it would also name the bus on the root window, and
    // a program that finds the bus there and on the session bus both never switches its
    // accessibility on (the first finding's notice goes out before anyone listens, and the
    // second changes nothing). The session bus alone names it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), b.dir.path());
    b.launcher.setProcessEnvironment(env);
    b.launcher.setProgram(QStringLiteral("/usr/libexec/at-spi-bus-launcher"));
    b.launcher.setArguments({QStringLiteral("--launch-immediately")});
    b.launcher.setStandardOutputFile(b.dir.filePath(QStringLiteral("launcher.log")));
    b.launcher.setStandardErrorFile(b.dir.filePath(QStringLiteral("launcher.log")),
                                    QIODevice::Append);
    endWithTest(b.launcher);
    b.launcher.start();
    QString a11y;
    waitUntil(
        [&] {
            a11y = accessibilityBusAddress();
            return !a11y.isEmpty() || b.launcher.state() == QProcess::NotRunning;
        },
        20s);
    if (a11y.isEmpty()) {
        *why = QStringLiteral("the accessibility bus did not start");
        return false;
    }
    // The library asks the session bus for the accessibility bus, as the programs do. Naming
    // the bus in AT_SPI_BUS_ADDRESS instead would reach the programs too, and a Qt program told
    // the bus that way connects before it listens for its own notice and stays switched off.
    if (atspi_init() > 1) {
        *why = QStringLiteral("the accessibility library did not start");
        return false;
    }
    // A program that hangs must not hold a look-up for the library's default 25 seconds.
    atspi_set_timeout(3000, 15000);
    b.up = true;
    return true;
}

void stopAccessibility()
{
    Buses& b = buses();
    if (b.up)
        atspi_exit();
    b.up = false;
    stopProcess(b.launcher);
    stopProcess(b.session);
}

QList<Accessible> findAccessible(const QString& role, const QString& name, qint64 pid,
                                 const QString& inside)
{
    QList<Accessible> out;
    const QString wanted = readable(name);
    const QString within = readable(inside);
    walkPrograms(pid, [&](const Seen& c) {
        if (c.depth() > 0 && (role.isEmpty() || c.role == role) &&
            (wanted == QLatin1String("*") || c.name == wanted) && !c.rect.isEmpty() &&
            (within.isEmpty() || c.ancestors.contains(within)))
            out << Accessible{
                c.role,           c.name,
                c.rect,           c.states.checked,
                c.states.enabled, takeString(atspi_accessible_get_description(c.object, nullptr))};
    });
    return out;
}

QList<Accessible> accessibleParts(const QString& role, const QString& name, qint64 pid)
{
    QList<Accessible> out;
    const QString wanted = readable(name);
    int parentDepth = -1;
    walkPrograms(pid, [&](const Seen& c) {
        // The walk goes depth first: the parent's children follow it, deeper than it.
        if (parentDepth >= 0 && c.depth() <= parentDepth)
            parentDepth = -2;
        if (parentDepth >= 0 && c.depth() == parentDepth + 1 && !c.rect.isEmpty())
            out << Accessible{c.role, c.name, c.rect, c.states.checked, c.states.enabled};
        if (parentDepth == -1 && c.depth() > 0 && (role.isEmpty() || c.role == role) &&
            c.name == wanted)
            parentDepth = c.depth();
    });
    return out;
}

QString accessibleTree(qint64 pid)
{
    QString out;
    walkPrograms(pid, [&](const Seen& c) {
        out += QString(c.depth() * 2, QLatin1Char(' ')) +
               QStringLiteral("%1 '%2' %3,%4 %5x%6")
                   .arg(c.role, c.name)
                   .arg(c.rect.x())
                   .arg(c.rect.y())
                   .arg(c.rect.width())
                   .arg(c.rect.height()) +
               QLatin1String(c.states.checked ? " checked" : "") +
               QLatin1String(c.states.enabled ? "" : " disabled") + QLatin1Char('\n');
    });
    return out;
}

} // namespace e2e
