// libatspi (through glib) comes before every Qt header: glib's names must not meet Qt's
// keyword macros.
#include <atspi/atspi.h>

#include "tests/e2e/support/accessible.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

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

// What a walk sees of one control: its role, name, states and the names of the controls it lies
// in (the program's first); its place is read only when asked for, since most controls a walk
// passes are not the one looked for and each reading is a call to the program.
struct Seen {
    QString role;
    QString name;
    QStringList ancestors;
    States states;
    AtspiAccessible* object = nullptr;
    int depth() const { return int(ancestors.size()); }
    QRect rect() const
    {
        if (!place)
            place = depth() > 0 ? screenRect(object) : QRect();
        return *place;
    }
    mutable std::optional<QRect> place = {}; // read on the first rect()
};
// A visit returns false to end the walk (the one control looked for is found).
using Visit = std::function<bool(const Seen&)>;

// Walks `a` and what lies in it, depth first; false when a visit ended the walk.
bool walk(AtspiAccessible* a, QStringList& ancestors, const Visit& visit)
{
    const int depth = int(ancestors.size());
    if (depth > 40)
        return true;
    GError* error = nullptr;
    const AtspiRole role = atspi_accessible_get_role(a, &error);
    if (error) {
        g_error_free(error);
        return true;
    }
    const States states = depth > 0 ? statesOf(a) : States{true, false, true};
    if (!states.showing)
        return true;
    // The role's name is the library's own for every standard role (no call to the program).
    const QString roleName = takeString(atspi_accessible_get_role_name(a, nullptr));
    const QString name = readable(takeString(atspi_accessible_get_name(a, nullptr)));
    if (!visit(Seen{roleName, name, ancestors, states, a}))
        return false;
    if (isDocument(role))
        return true;
    ancestors << name;
    bool go = true;
    const int count = atspi_accessible_get_child_count(a, nullptr);
    for (int i = 0; go && i < count && i < 2000; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(a, i, nullptr);
        if (!child)
            continue;
        go = walk(child, ancestors, visit);
        g_object_unref(child);
    }
    ancestors.removeLast();
    return go;
}

// Walks the programs of `pid` (0: all), each read afresh: names and captions change while a
// test runs, and the library would otherwise answer from what it read before.
void walkPrograms(qint64 pid, const Visit& visit)
{
    if (!buses().up)
        return;
    QElapsedTimer clock;
    clock.start();
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    AtspiAccessible* desktop = atspi_get_desktop(0);
    if (!desktop)
        return;
    atspi_accessible_clear_cache(desktop);
    const int count = atspi_accessible_get_child_count(desktop, nullptr);
    bool go = true;
    for (int i = 0; go && i < count; ++i) {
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
            go = walk(app, ancestors, visit);
        }
        g_object_unref(app);
    }
    g_object_unref(desktop);
    noteTime("look-up, whole programs", clock.elapsed());
}

// The controls that others are looked up in (a tool bar, a window), as the last walk found them
// (and, under "control:" and role and name, controls looked up by name):
// a look-up inside one walks only that control while it still shows under its name, instead of
// every control of the program. A program shows some hundreds of controls and each costs
// several calls to it, so a whole walk takes about a second.
struct Container {
    AtspiAccessible* object = nullptr;
    QStringList ancestors; // the names of the controls it lies in, the program's first
};
QHash<QPair<qint64, QString>, Container>& containers()
{
    static QHash<QPair<qint64, QString>, Container> known;
    return known;
}

void forgetContainer(qint64 pid, const QString& name)
{
    const Container c = containers().take({pid, name});
    if (c.object)
        g_object_unref(c.object);
}

void keepContainer(qint64 pid, const QString& name, AtspiAccessible* object,
                   const QStringList& ancestors)
{
    forgetContainer(pid, name);
    containers().insert({pid, name}, Container{g_object_ref(object), ancestors});
}

// Whether every control `a` lies in still shows, up to its program. A walk never enters a
// hidden control; a control remembered from an earlier walk is reached without one, and an item
// of a list or tree reports only whether it lies in its view's visible part, not whether the
// view itself shows: the items of a tree that was hidden since would still read as showing.
bool insideShowing(AtspiAccessible* a)
{
    AtspiAccessible* up = atspi_accessible_get_parent(a, nullptr);
    bool showing = true;
    while (up && showing) {
        GError* error = nullptr;
        const AtspiRole role = atspi_accessible_get_role(up, &error);
        if (error) {
            g_error_free(error);
            showing = false;
            break;
        }
        if (role == ATSPI_ROLE_APPLICATION)
            break;
        atspi_accessible_clear_cache(up);
        showing = statesOf(up).showing;
        AtspiAccessible* next = atspi_accessible_get_parent(up, nullptr);
        g_object_unref(up);
        up = next;
    }
    if (up)
        g_object_unref(up);
    return showing;
}

// A control looked up by its own name (not "*") that an earlier look-up found, read afresh: it
// answers the next look-up of that role and name while it still shows under them; empty when
// it is not known or no longer does. A control's look-up for its first match then costs a few
// calls instead of a walk.
std::optional<Accessible> rememberedControl(qint64 pid, const QString& role, const QString& name)
{
    const QString key = QStringLiteral("control:") + role + QLatin1Char('\x1f') + name;
    if (!buses().up || pid == 0 || name == QLatin1String("*"))
        return std::nullopt;
    const auto it = containers().constFind({pid, key});
    if (it == containers().constEnd())
        return std::nullopt;
    AtspiAccessible* a = it->object;
    atspi_accessible_clear_cache(a);
    GError* error = nullptr;
    const QString now = readable(takeString(atspi_accessible_get_name(a, &error)));
    const States states = error ? States{} : statesOf(a);
    if (error)
        g_error_free(error);
    const QString roleNow = takeString(atspi_accessible_get_role_name(a, nullptr));
    const QRect rect = states.showing && insideShowing(a) ? screenRect(a) : QRect();
    if (now != name || (!role.isEmpty() && roleNow != role) || rect.isEmpty()) {
        forgetContainer(pid, key);
        return std::nullopt;
    }
    return Accessible{roleNow,        now,
                      rect,           states.checked,
                      states.enabled, takeString(atspi_accessible_get_description(a, nullptr))};
}

void rememberControl(qint64 pid, const QString& role, const QString& name, AtspiAccessible* a)
{
    // A menu's items belong to a popup that comes and goes: they are looked up afresh.
    if (pid != 0 && name != QLatin1String("*") && !role.isEmpty() &&
        role != QLatin1String("menu item"))
        keepContainer(pid, QStringLiteral("control:") + role + QLatin1Char('\x1f') + name, a, {});
}

// Walks what lies in the container named `name` that an earlier walk found, read afresh; false
// (nothing visited) when it is not known or no longer shows under that name.
bool walkContainer(qint64 pid, const QString& name, const Visit& visit)
{
    if (!buses().up || pid == 0)
        return false;
    const auto it = containers().constFind({pid, name});
    if (it == containers().constEnd())
        return false;
    const Container c = *it;
    QElapsedTimer clock;
    clock.start();
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    atspi_accessible_clear_cache(c.object);
    GError* error = nullptr;
    const QString now = readable(takeString(atspi_accessible_get_name(c.object, &error)));
    if (error) {
        g_error_free(error);
        forgetContainer(pid, name);
        return false;
    }
    if (now != name || !statesOf(c.object).showing) {
        forgetContainer(pid, name);
        return false;
    }
    QStringList ancestors = c.ancestors;
    ancestors << name;
    const int count = atspi_accessible_get_child_count(c.object, nullptr);
    bool go = true;
    for (int i = 0; go && i < count && i < 2000; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(c.object, i, nullptr);
        if (!child)
            continue;
        go = walk(child, ancestors, visit);
        g_object_unref(child);
    }
    noteTime("look-up, one container", clock.elapsed());
    return true;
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
    for (const Container& c : std::as_const(containers()))
        g_object_unref(c.object);
    containers().clear();
    if (b.up)
        atspi_exit();
    b.up = false;
    stopProcess(b.launcher);
    stopProcess(b.session);
}

QList<Accessible> findAccessible(const QString& role, const QString& name, qint64 pid,
                                 const QString& inside, int most)
{
    QList<Accessible> out;
    const QString wanted = readable(name);
    const QString within = readable(inside);
    auto matches = [&](const Seen& c) {
        return c.depth() > 0 && (role.isEmpty() || c.role == role) &&
               (wanted == QLatin1String("*") || c.name == wanted) &&
               (within.isEmpty() || c.ancestors.contains(within)) && !c.rect().isEmpty();
    };
    auto take = [&](const Seen& c) {
        out << Accessible{
            c.role,           c.name,
            c.rect(),         c.states.checked,
            c.states.enabled, takeString(atspi_accessible_get_description(c.object, nullptr))};
        return most < 0 || out.size() < most;
    };
    // The first control of a name, found before and still there.
    if (most == 1 && within.isEmpty())
        if (const std::optional<Accessible> known = rememberedControl(pid, role, wanted))
            return {*known};
    // Inside a container found before, for the first control: only what lies in it is read.
    if (most == 1 && !within.isEmpty() &&
        walkContainer(pid, within, [&](const Seen& c) { return matches(c) ? take(c) : true; })) {
        if (!out.isEmpty())
            return out;
        // Nothing there now: the whole programs are read, in case the control moved.
    }
    out.clear();
    walkPrograms(pid, [&](const Seen& c) {
        if (!matches(c))
            return true;
        if (most == 1 && within.isEmpty())
            rememberControl(pid, role, wanted, c.object);
        if (pid != 0) {
            // The container the first control found lies in serves the next look-up in it; not
            // a window (just under the program), which holds nearly all there is to read.
            const qsizetype at = c.ancestors.lastIndexOf(within);
            if (!within.isEmpty() && at > 1 && out.isEmpty()) {
                AtspiAccessible* container = atspi_accessible_get_parent(c.object, nullptr);
                for (qsizetype up = c.ancestors.size() - 1; container && up > at; --up) {
                    AtspiAccessible* parent = atspi_accessible_get_parent(container, nullptr);
                    g_object_unref(container);
                    container = parent;
                }
                // Menus are left out: a menu's items belong to a popup that comes and goes,
                // and several windows' menus share their titles.
                static const QStringList kMenus{
                    QStringLiteral("menu item"), QStringLiteral("menu"),
                    QStringLiteral("menu bar"),  QStringLiteral("popup menu"),
                    QStringLiteral("frame"),     QStringLiteral("window"),
                    QStringLiteral("dialog")};
                if (container && !kMenus.contains(takeString(
                                     atspi_accessible_get_role_name(container, nullptr))))
                    keepContainer(pid, within, container, c.ancestors.mid(0, at));
                if (container)
                    g_object_unref(container);
            }
        }
        return take(c);
    });
    return out;
}

QList<Accessible> accessibleParts(const QString& role, const QString& name, qint64 pid)
{
    QList<Accessible> out;
    const QString wanted = readable(name);
    // The control found before and still showing: only its parts are read, not the programs.
    if (rememberedControl(pid, role, wanted)) {
        const auto it = containers().constFind(
            {pid, QStringLiteral("control:") + role + QLatin1Char('\x1f') + wanted});
        if (it != containers().constEnd()) {
            QElapsedTimer clock;
            clock.start();
            AtspiAccessible* parent = it->object;
            const int count = atspi_accessible_get_child_count(parent, nullptr);
            for (int i = 0; i < count && i < 2000; ++i) {
                AtspiAccessible* child = atspi_accessible_get_child_at_index(parent, i, nullptr);
                if (!child)
                    continue;
                const States states = statesOf(child);
                const QRect rect = states.showing ? screenRect(child) : QRect();
                if (!rect.isEmpty())
                    out << Accessible{
                        takeString(atspi_accessible_get_role_name(child, nullptr)),
                        readable(takeString(atspi_accessible_get_name(child, nullptr))),
                        rect,
                        states.checked,
                        states.enabled,
                        takeString(atspi_accessible_get_description(child, nullptr))};
                g_object_unref(child);
            }
            noteTime("look-up, parts of a known control", clock.elapsed());
            return out;
        }
    }
    int parentDepth = -1;
    walkPrograms(pid, [&](const Seen& c) {
        // The walk goes depth first: the parent's children follow it, deeper than it.
        if (parentDepth >= 0 && c.depth() <= parentDepth)
            return false;
        if (parentDepth >= 0 && c.depth() == parentDepth + 1 && !c.rect().isEmpty())
            out << Accessible{
                c.role,           c.name,
                c.rect(),         c.states.checked,
                c.states.enabled, takeString(atspi_accessible_get_description(c.object, nullptr))};
        if (parentDepth == -1 && c.depth() > 0 && (role.isEmpty() || c.role == role) &&
            c.name == wanted) {
            parentDepth = c.depth();
            rememberControl(pid, role, wanted, c.object);
        }
        return true;
    });
    return out;
}

QString accessibleTree(qint64 pid)
{
    QString out;
    walkPrograms(pid, [&](const Seen& c) {
        const QRect r = c.rect();
        out += QString(c.depth() * 2, QLatin1Char(' ')) +
               QStringLiteral("%1 '%2' %3,%4 %5x%6")
                   .arg(c.role, c.name)
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height()) +
               QLatin1String(c.states.checked ? " checked" : "") +
               QLatin1String(c.states.enabled ? "" : " disabled") + QLatin1Char('\n');
        return true;
    });
    return out;
}

} // namespace e2e
