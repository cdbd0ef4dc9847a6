// A sweep of what a person can reach in Quorrel, in two parts on one running Quorrel each (the
// main window; the set-up windows and the console): every menu item of the
// main window and of the monitoring console, every button of the tool bar and of the set-up
// windows, the keys the window gives an effect to, the right click and the pointer at the top
// edge in full screen. Each row of the table names the input, the handler it must reach, what
// the person then sees and the way back (tests/e2e/support/sweep_table.h).
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "tests/e2e/quorrel_journey.h"
#include "tests/e2e/support/accessible.h"
#include "tests/e2e/support/page_server.h"
#include "tests/e2e/support/sweep_table.h"

namespace e2e {
namespace {

const QString kPause =
    QStringLiteral("Pause Quorrel") + QString(20, QLatin1Char(' ')) + QStringLiteral("Pause");
const QString kNext =
    QStringLiteral("Next Web Site") + QString(30, QLatin1Char(' ')) + QStringLiteral("PageDown");
const QString kPrev =
    QStringLiteral("Previous Web Site") + QString(24, QLatin1Char(' ')) + QStringLiteral("PageUp");

class QuorrelSweep : public QuorrelJourney {
protected:
    void TearDown() override
    {
        QuorrelJourney::TearDown();
        qunsetenv("SUITE_TRACE_HANDLERS");
        qunsetenv("SUITE_TRACE_SWALLOWED");
    }

    qint64 pid() const { return programPid(first); }
    // The main window. Qt makes a window anew when its kind changes (kept above the others,
    // framed or not): the main window is then the one of Quorrel's that is none of the others.
    WindowId mainWindow() const
    {
        const QList<WindowId> all = windowsOf(first);
        if (all.contains(first.window))
            return first.window;
        static const QRegularExpression others(
            QStringLiteral("^Quorrel (PlayList Setup|Monitor|Password|Status Setup|Monitor Key)|"
                           "^Quorrel - Select"));
        for (WindowId w : all)
            if (!others.match(desktop.title(w)).hasMatch() &&
                desktop.clientGeometry(w).width() > 600)
                return const_cast<QuorrelMachine&>(first).window = w;
        return first.window;
    }
    // The main window's title as the accessibility bus names its top control.
    QString mainName() const { return desktop.title(mainWindow()); }

    // A control now showing in Quorrel, by role and name (and the control it lies in).
    std::optional<Accessible> control(const QString& role, const QString& name,
                                      const QString& inside = QString()) const
    {
        const QList<Accessible> found = findAccessible(role, name, pid(), inside, 1);
        if (found.isEmpty())
            return std::nullopt;
        return found.first();
    }
    QRect wait(const QString& role, const QString& name, const QString& inside = QString()) const
    {
        return desktop.find(role, name, pid(), inside, 10s);
    }
    void press(const QString& role, const QString& name, const QString& inside = QString()) const
    {
        const QRect r = wait(role, name, inside);
        if (!r.isNull())
            desktop.click(r.center());
    }
    // The main window's tool bar button of that name.
    void toolbar(const QString& name) const
    {
        QRect r;
        waitUntil(
            [&] {
                for (const QString& role :
                     {QStringLiteral("push button"), QStringLiteral("check box")})
                    if (!(r = desktop.findNow(role, name, pid(), QStringLiteral("Toolbar1")))
                             .isNull())
                        return true;
                return false;
            },
            10s);
        if (r.isNull())
            ADD_FAILURE() << "no tool bar button \"" << name.toStdString() << "\"\n"
                          << accessibleTree(pid()).toStdString();
        else
            desktop.click(r.center());
    }
    std::optional<bool> toolbarPressed(const QString& name) const
    {
        for (const QString& role : {QStringLiteral("push button"), QStringLiteral("check box")})
            if (auto c = control(role, name, QStringLiteral("Toolbar1")))
                return c->checked;
        return std::nullopt;
    }
    // Opens the menu titled `title` of the window named `window` and clicks its item `item`.
    void menuItem(const QString& window, const QString& title, const QString& item) const
    {
        QRect found;
        for (int attempt = 0; attempt < 3 && found.isNull(); ++attempt) {
            const QRect t = desktop.find(QStringLiteral("menu item"), title, pid(), window, 10s);
            if (t.isNull())
                return;
            desktop.click(t.center());
            waitUntil(
                [&] {
                    return !(found =
                                 desktop.findNow(QStringLiteral("menu item"), item, pid(), title))
                                .isNull();
                },
                5s);
            if (found.isNull()) {
                desktop.key(QStringLiteral("Escape"));
                waitUntil([&] { return desktop.popupWindows(pid()).isEmpty(); }, 5s);
            }
        }
        if (found.isNull()) {
            ADD_FAILURE() << "no menu item \"" << item.toStdString() << "\" under \""
                          << title.toStdString() << "\"";
            return;
        }
        desktop.click(found.center());
        waitUntil([&] { return desktop.popupWindows(pid()).isEmpty(); }, 5s);
    }
    // Whether the item shows its check mark, read with its menu open; the menu is closed again.
    std::optional<bool> menuChecked(const QString& window, const QString& title,
                                    const QString& item) const
    {
        const QRect t = desktop.find(QStringLiteral("menu item"), title, pid(), window, 10s);
        if (t.isNull())
            return std::nullopt;
        desktop.click(t.center());
        std::optional<Accessible> found;
        waitUntil(
            [&] { return (found = control(QStringLiteral("menu item"), item, title)).has_value(); },
            5s);
        desktop.key(QStringLiteral("Escape"));
        waitUntil([&] { return desktop.popupWindows(pid()).isEmpty(); }, 5s);
        if (!found)
            return std::nullopt;
        return found->checked;
    }
    QString checkSays(const QString& title, const QString& item, bool on) const
    {
        const std::optional<bool> c = menuChecked(mainName(), title, item);
        if (c == on)
            return {};
        return c ? QStringLiteral("\"%1\" %2 its check mark").arg(item, on ? "lacks" : "shows")
                 : QStringLiteral("\"%1\" not found").arg(item);
    }
    QString pressedSays(const QString& button, bool on) const
    {
        const std::optional<bool> p = toolbarPressed(button);
        if (p == on)
            return {};
        return p ? QStringLiteral("\"%1\" shows %2").arg(button, on ? "released" : "pressed")
                 : QStringLiteral("no button \"%1\"").arg(button);
    }
    // Line `n` (from 1) of Quorrel1.ini.
    QString optionLine(int n) const
    {
        QFile f(first.folder() + QStringLiteral("/Quorrel1.ini"));
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("(no file)");
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n")).value(n - 1);
    }
    QString lineSays(int n, const QString& wanted) const
    {
        const QString l = optionLine(n);
        return l == wanted ? QString()
                           : QStringLiteral("line %1 of Quorrel1.ini is \"%2\", not \"%3\"")
                                 .arg(n)
                                 .arg(l, wanted);
    }
    // A window of Quorrel's other than those in `before` whose title matches.
    WindowId newWindow(const QList<WindowId>& before, const QString& pattern) const
    {
        const QRegularExpression re(pattern);
        for (WindowId w : windowsOf(first))
            if (!before.contains(w) && re.match(desktop.title(w)).hasMatch())
                return w;
        return 0;
    }
    QString windowSays(const QList<WindowId>& before, const QString& pattern) const
    {
        if (newWindow(before, pattern))
            return {};
        QStringList titles;
        for (WindowId w : windowsOf(first))
            titles << QLatin1Char('"') + desktop.title(w) + QLatin1Char('"');
        return QStringLiteral("windows: ") + titles.join(QStringLiteral(", "));
    }
    QString goneSays(const QList<WindowId>& before) const
    {
        const QList<WindowId> now = windowsOf(first);
        QStringList extra;
        for (WindowId w : now)
            if (!before.contains(w))
                extra << QLatin1Char('"') + desktop.title(w) + QLatin1Char('"');
        return extra.isEmpty() ? QString() : QStringLiteral("still open: ") + extra.join(", ");
    }
    // Closes a window of Quorrel's as its title bar's close button does.
    void closeNew(const QList<WindowId>& before, const QString& pattern) const
    {
        if (const WindowId w = newWindow(before, pattern)) {
            desktop.requestClose(w);
            waitUntil([&] { return !windowsOf(first).contains(w); }, 10s);
        }
    }
    QString stateSays(WindowId w, const QString& state, bool on) const
    {
        return desktop.states(w).contains(state) == on
                   ? QString()
                   : QStringLiteral("window state %1 %2 (%3)")
                         .arg(state, on ? "missing" : "still set",
                              desktop.states(w).join(QLatin1Char(' ')));
    }
    // Full screen: the window, without its frame, covers the whole screen.
    QString fullScreenSays(bool on) const
    {
        const QRect client = desktop.clientGeometry(mainWindow());
        const bool covers = client == QRect(QPoint(0, 0), desktop.screenSize());
        const bool framed = desktop.frameGeometry(mainWindow()) != client;
        if (on ? covers : (!covers && framed))
            return {};
        return QStringLiteral("the window is at %1,%2 %3x%4 %5 a frame")
            .arg(client.x())
            .arg(client.y())
            .arg(client.width())
            .arg(client.height())
            .arg(framed ? "with" : "without");
    }
    // A label of the main window whose caption holds `text` (the status line, the position).
    QString labelSays(const QString& text) const
    {
        QStringList seen;
        for (const Accessible& a :
             findAccessible(QStringLiteral("label"), QStringLiteral("*"), pid()))
            if (a.name.contains(text))
                return {};
            else
                seen << a.name;
        return QStringLiteral("no label holds \"%1\" (%2)")
            .arg(text, seen.join(QStringLiteral(" / ")));
    }
    bool running() const { return toolbarPressed(QStringLiteral("Start Quorrel")) == true; }
    // Where the address box is, typed into after a click there.
    void typeAddress(const QString& text) const
    {
        press(QStringLiteral("text"), QStringLiteral("Enter Web Address"));
        desktop.key(QStringLiteral("ctrl+a"));
        desktop.type(text);
    }

    // Answers the box titled "Quorrel" that Quorrel put up since `before`: `text` typed over
    // what it holds, then Return; waits until it has gone.
    void answerBox(const QList<WindowId>& before, const QString& text) const
    {
        const WindowId w = newWindow(before, QStringLiteral("^Quorrel$"));
        if (!w)
            return;
        desktop.activate(w);
        waitUntil([&] { return desktop.activeWindow() == w; }, 5s);
        desktop.key(QStringLiteral("ctrl+a"));
        if (!text.isEmpty())
            desktop.type(text);
        desktop.key(QStringLiteral("Return"));
        waitUntil([&] { return !windowsOf(first).contains(w); }, 5s);
    }
    // Answers the newest window Quorrel put up since `before` with `key` (closed by the window
    // manager when the key does not close it).
    void answerNew(const QList<WindowId>& before, const QString& key) const
    {
        const WindowId w = newWindow(before, QStringLiteral("."));
        if (!w)
            return;
        desktop.activate(w);
        waitUntil([&] { return desktop.activeWindow() == w; }, 5s);
        desktop.key(key);
        if (!waitUntil([&] { return !windowsOf(first).contains(w); }, 5s)) {
            desktop.requestClose(w);
            waitUntil([&] { return !windowsOf(first).contains(w); }, 5s);
        }
    }
    // The lines of a BIB settings file Quorrel saved somewhere in the home.
    QStringList bibSettings(const QString& name) const
    {
        QDirIterator it(first.home.root(), {name}, QDir::Files, QDirIterator::Subdirectories);
        if (!it.hasNext())
            return {};
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    }
    // What the play-list editor shows of its rows, read in one look (a look at its hundred
    // rows is slow): its text boxes and the number label of its first row.
    struct EditorView {
        QList<Accessible> boxes;
        std::optional<Accessible> one;
        // The box whose text ends with `text`.
        std::optional<Accessible> box(const QString& text) const
        {
            for (const Accessible& t : boxes)
                if (t.name.endsWith(text))
                    return t;
            return std::nullopt;
        }
        // The row (from 1) of the box named `address`; 0: none.
        int row(const QString& address) const
        {
            for (const Accessible& t : boxes)
                if (t.name == address && one)
                    return (t.rect.y() - one->rect.y() + 12) / 24 + 1;
            return 0;
        }
        // The widest box of row `n`: its address box, empty or not.
        std::optional<Accessible> addressOf(int n) const
        {
            if (!one)
                return std::nullopt;
            const int y = one->rect.y() + (n - 1) * 24;
            std::optional<Accessible> best;
            for (const Accessible& t : boxes)
                if (qAbs(t.rect.y() - y) <= 10 && (!best || t.rect.width() > best->rect.width()))
                    best = t;
            return best;
        }
    };
    EditorView editorView(const QString& editor) const
    {
        EditorView v;
        for (const Accessible& a : findAccessible(QString(), QStringLiteral("*"), pid(), editor))
            if (a.role == QLatin1String("text"))
                v.boxes << a;
            else if (a.role == QLatin1String("label") && a.name == QLatin1String("1") && !v.one)
                v.one = a;
        return v;
    }
    // Opens the drop-down list named by what it shows, `current`, in `window`, and clicks its
    // entry `item`.
    void choose(const QString& window, const QString& current, const QString& item) const
    {
        const QRect box = wait(QStringLiteral("combo box"), current, window);
        if (!box.isNull())
            choose(box, item);
    }
    // The same for the drop-down list at `box` on the screen.
    void choose(const QRect& box, const QString& item) const
    {
        // On its arrow: a box a person may also type into opens its list only there.
        desktop.click(QPoint(box.right() - 6, box.center().y()));
        QRect found;
        waitUntil(
            [&] {
                return !(found = desktop.findNow(QStringLiteral("list item"), item, pid()))
                            .isNull();
            },
            5s);
        if (found.isNull()) {
            QStringList near;
            for (const QString& line : accessibleTree(pid()).split(QLatin1Char('\n')))
                if (line.contains(QStringLiteral("list")) || line.contains(QStringLiteral("combo")))
                    near << line;
            ADD_FAILURE() << "no entry \"" << item.toStdString() << "\" in the list\n"
                          << near.join(QLatin1Char('\n')).toStdString();
            desktop.key(QStringLiteral("Escape"));
            return;
        }
        desktop.click(found.center());
        waitUntil([&] { return desktop.popupWindows(pid()).isEmpty(); }, 5s);
    }

    PageServer server;

    // The table in two parts, each on a Quorrel of its own: the main window's rows, and the
    // set-up windows' and the console's.
    enum class Part { MainWindow, SetupWindows };
    void sweep(Part part);
};

void QuorrelSweep::sweep(Part part)
{
    for (const char* p : {"a", "b", "c"})
        server.page(QStringLiteral("/%1.html").arg(QLatin1String(p)),
                    QStringLiteral("Page %1").arg(QString(QLatin1String(p)).toUpper()),
                    QStringLiteral("<h1>%1</h1>").arg(QLatin1String(p)));
    const QString a = server.url(QStringLiteral("/a.html")).toString();
    const QString b = server.url(QStringLiteral("/b.html")).toString();
    const QString c = server.url(QStringLiteral("/c.html")).toString();
    writeOptions(first, false, false, false);
    writeList(first, {QStringLiteral("Delay1^100^600s^^^None"), a + QStringLiteral("^600s^0^^0^"),
                      b + QStringLiteral("^600s^0^^0^"), c + QStringLiteral("^600s^0^^0^")});
    {
        // A page of the person's own in the home, which the file chooser opens on.
        QFile own(first.home.path(QStringLiteral("sweep-page.html")));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("<h1>own</h1>");
    }
    const QString statusFolder = first.home.path(QStringLiteral("status"));
    QDir().mkpath(statusFolder);
    writeStatusFolder(first, statusFolder);

    HandlerTrace handlers(first.home.path(QStringLiteral("handlers.txt")));
    const TraceFile swallowed(first.home.path(QStringLiteral("swallowed.txt")));
    handlers.enable();
    qputenv("SUITE_TRACE_SWALLOWED", swallowed.path().toUtf8());
    ASSERT_NO_FATAL_FAILURE(start(first));
    ASSERT_FALSE(wait(QStringLiteral("menu item"), QStringLiteral("Start")).isNull());

    const QString main = QStringLiteral("frmQuorrel1.");
    QList<WindowId> before;
    QString title;
    const auto remember = [&] {
        before = windowsOf(first);
        title = desktop.title(mainWindow());
    };
    const auto backToMain = [&] { return goneSays(before); };

    std::vector<SweepRow> rows;
    // ---- The main window's menus, while stopped.
    const auto optionRow = [&](const QString& item, const QString& handler, int line) {
        SweepRow r;
        r.kind = QStringLiteral("menu item");
        r.input = QStringLiteral("Options > ") + item;
        r.handler = main + handler;
        r.effect = QStringLiteral("check mark, line %1 of Quorrel1.ini \"x\"").arg(line);
        r.act = [=, this] { menuItem(mainName(), QStringLiteral("Options"), item); };
        r.seen = [=, this] {
            const QString l = lineSays(line, QStringLiteral("x"));
            return l.isEmpty() ? checkSays(QStringLiteral("Options"), item, true) : l;
        };
        r.back = r.act;
        r.backSeen = [=, this] {
            const QString l = lineSays(line, QStringLiteral(" "));
            return l.isEmpty() ? checkSays(QStringLiteral("Options"), item, false) : l;
        };
        rows.push_back(r);
    };
    optionRow(QStringLiteral("Automatically Start Quorrel when Program Starts"),
              QStringLiteral("mnuAutoStart_Click"), 2);
    optionRow(QStringLiteral("Startup Maximized"), QStringLiteral("mnuMax_Click"), 1);
    optionRow(QStringLiteral("Startup In Fullscreen"), QStringLiteral("mnufscr_Click"), 5);
    optionRow(QStringLiteral("Stop Popups When Running"), QStringLiteral("mnuspop_Click"), 3);
    optionRow(QStringLiteral("ScrollBars Off When Running"), QStringLiteral("mnuscr_Click"), 4);
    const QStringList daily = {QStringLiteral("Reset Program Once Daily At MidNight"),
                               QStringLiteral("Reset Program Twice Daily At Noon And MidNight"),
                               QStringLiteral("Reset Program 4 Times Daily At 6AM/PM And 12AM/PM")};
    for (int i = 0; i < 3; ++i) {
        SweepRow r;
        r.kind = QStringLiteral("menu item");
        r.input = QStringLiteral("Options > ") + daily[i];
        r.handler = main + QStringLiteral("mnudaily%1_Click").arg(i + 1);
        r.effect = QStringLiteral("check mark, line 7 of Quorrel1.ini \"%1\"").arg(i + 1);
        r.act = [=, this] { menuItem(mainName(), QStringLiteral("Options"), daily[i]); };
        r.seen = [=, this] {
            const QString l = lineSays(7, QString::number(i + 1));
            return l.isEmpty() ? checkSays(QStringLiteral("Options"), daily[i], true) : l;
        };
        r.back = r.act;
        r.backSeen = [=, this] {
            const QString l = lineSays(7, QStringLiteral("0"));
            return l.isEmpty() ? checkSays(QStringLiteral("Options"), daily[i], false) : l;
        };
        rows.push_back(r);
    }
    {
        SweepRow r;
        r.kind = QStringLiteral("menu item");
        r.input = QStringLiteral("Options > Always On Top");
        r.handler = main + QStringLiteral("mnuatop_Click");
        r.effect =
            QStringLiteral("check mark, the window kept above the others, its button pressed");
        r.act = [&, this] {
            menuItem(mainName(), QStringLiteral("Options"), QStringLiteral("Always On Top"));
        };
        r.seen = [&, this] {
            QString s = stateSays(mainWindow(), QStringLiteral("ABOVE"), true);
            if (s.isEmpty())
                s = pressedSays(QStringLiteral("Make This Screen Always On Top Of Other Screens"),
                                true);
            return s.isEmpty()
                       ? checkSays(QStringLiteral("Options"), QStringLiteral("Always On Top"), true)
                       : s;
        };
        r.back = r.act;
        r.backSeen = [&, this] {
            const QString s = stateSays(mainWindow(), QStringLiteral("ABOVE"), false);
            return s.isEmpty() ? checkSays(QStringLiteral("Options"),
                                           QStringLiteral("Always On Top"), false)
                               : s;
        };
        rows.push_back(r);
    }
    // Menu items that open a window: the window, and its own way out.
    const auto windowRow = [&](const QString& kind, const QString& input, const QString& handler,
                               const std::function<void()>& act, const QString& pattern,
                               const std::function<void()>& back) {
        SweepRow r;
        r.kind = kind;
        r.input = input;
        r.handler = handler;
        r.effect = QStringLiteral("a window titled /%1/").arg(pattern);
        r.act = [=] {
            remember();
            act();
        };
        r.seen = [=, &before, this] { return windowSays(before, pattern); };
        r.back =
            back ? back : std::function<void()>([=, &before, this] { closeNew(before, pattern); });
        r.backSeen = backToMain;
        rows.push_back(r);
    };
    const auto mainMenu = [this](const QString& title, const QString& item) {
        return [=, this] { menuItem(mainName(), title, item); };
    };
    windowRow(QStringLiteral("menu item"),
              QStringLiteral("Options > Set Location For Monitor Status Files"),
              main + QStringLiteral("mnustatloc_Click"),
              mainMenu(QStringLiteral("Options"),
                       QStringLiteral("Set Location For Monitor Status Files")),
              QStringLiteral("^Quorrel Status Setup$"), [this] {
                  press(QStringLiteral("push button"), QStringLiteral("Cancel"),
                        QStringLiteral("Quorrel Status Setup"));
              });
    windowRow(QStringLiteral("menu item"),
              QStringLiteral("Options > Set Password For Setup Screen/Monitor Screen"),
              main + QStringLiteral("mnupass_Click"),
              mainMenu(QStringLiteral("Options"),
                       QStringLiteral("Set Password For Setup Screen/Monitor Screen")),
              QStringLiteral("^Quorrel Password$"), [this] {
                  press(QStringLiteral("push button"), QStringLiteral("Exit"),
                        QStringLiteral("Quorrel Password"));
              });
    windowRow(QStringLiteral("menu item"),
              QStringLiteral("Setup > Set Startup Quorrel PlayList(s)"),
              main + QStringLiteral("mnuslist_Click"),
              mainMenu(QStringLiteral("Setup"), QStringLiteral("Set Startup Quorrel PlayList(s)")),
              QStringLiteral("^Quorrel - Select Startup PlayList\\(s\\)$"), [this] {
                  press(QStringLiteral("push button"), QStringLiteral("Exit"),
                        QStringLiteral("Quorrel - Select Startup PlayList(s)"));
              });
    windowRow(QStringLiteral("menu item"), QStringLiteral("Setup > Setup Quorrel Address PlayList"),
              main + QStringLiteral("mnusetup_Click"),
              mainMenu(QStringLiteral("Setup"), QStringLiteral("Setup Quorrel Address PlayList")),
              QStringLiteral("^Quorrel PlayList Setup"), nullptr);
    windowRow(QStringLiteral("menu item"), QStringLiteral("About > About"),
              main + QStringLiteral("mnuabout_Click"),
              mainMenu(QStringLiteral("About"), QStringLiteral("About")),
              QStringLiteral("^Quorrel$"), [this] {
                  press(QStringLiteral("push button"), QStringLiteral("OK"),
                        QStringLiteral("Quorrel"));
              });
    windowRow(QStringLiteral("menu item"),
              QStringLiteral("Options > Monitor Quorrels On Other Machines/Message Sending"),
              main + QStringLiteral("mnumon_Click"),
              mainMenu(QStringLiteral("Options"),
                       QStringLiteral("Monitor Quorrels On Other Machines/Message Sending")),
              QStringLiteral("^Quorrel Monitor$"), nullptr);

    // ---- Start, pause, step and stop, from the menus.
    {
        SweepRow r;
        r.kind = QStringLiteral("menu item");
        r.input = QStringLiteral("Start > Start Quorrel");
        r.handler = main + QStringLiteral("mnustart_Click");
        r.effect = QStringLiteral("\"1 of 3\", Start's button pressed, the list in the title");
        r.act = mainMenu(QStringLiteral("Start"), QStringLiteral("Start Quorrel"));
        r.seen = [&, this] {
            QString s = labelSays(QStringLiteral("1 of 3"));
            if (s.isEmpty())
                s = pressedSays(QStringLiteral("Start Quorrel"), true);
            return s.isEmpty() &&
                           !desktop.title(mainWindow()).contains(QStringLiteral("QuorrelDefault"))
                       ? QStringLiteral("title \"") + desktop.title(mainWindow()) + QLatin1Char('"')
                       : s;
        };
        rows.push_back(r);
    }
    {
        SweepRow r;
        r.kind = QStringLiteral("menu item");
        r.input = QStringLiteral("Options > ") + kNext.simplified() + QStringLiteral(" (running)");
        r.handler = main + QStringLiteral("mnunext_Click");
        r.effect = QStringLiteral("\"2 of 3\"");
        r.act = [&, this] { menuItem(mainName(), QStringLiteral("Options"), kNext); };
        r.seen = [this] { return labelSays(QStringLiteral("2 of 3")); };
        rows.push_back(r);
    }
    {
        SweepRow r;
        r.kind = QStringLiteral("menu item");
        r.input = QStringLiteral("Options > ") + kPrev.simplified() + QStringLiteral(" (running)");
        r.handler = main + QStringLiteral("mnuprev_Click");
        r.effect = QStringLiteral("\"1 of 3\"");
        r.act = [&, this] { menuItem(mainName(), QStringLiteral("Options"), kPrev); };
        r.seen = [this] { return labelSays(QStringLiteral("1 of 3")); };
        rows.push_back(r);
    }
    {
        SweepRow r;
        r.kind = QStringLiteral("menu item");
        r.input = QStringLiteral("Start > Pause Quorrel (running)");
        r.handler = main + QStringLiteral("mnupause_Click");
        r.effect = QStringLiteral("Pause's check mark and pressed button");
        r.act = [&, this] { menuItem(mainName(), QStringLiteral("Start"), kPause); };
        r.seen = [this] {
            const QString s = pressedSays(QStringLiteral("Pause Quorrel"), true);
            return s.isEmpty() ? checkSays(QStringLiteral("Start"), kPause, true) : s;
        };
        r.back = r.act;
        r.backSeen = [this] { return pressedSays(QStringLiteral("Pause Quorrel"), false); };
        rows.push_back(r);
    }
    // ---- Keys while cycling runs.
    const auto keyRow = [&](const QString& key, const QString& handler, const QString& effect,
                            const std::function<QString()>& seen) {
        SweepRow r;
        r.kind = QStringLiteral("key");
        r.input = key + QStringLiteral(" (running)");
        r.handler = handler;
        r.effect = effect;
        r.act = [=, this] {
            desktop.activate(mainWindow());
            waitUntil([&] { return desktop.activeWindow() == mainWindow(); }, 5s);
            desktop.key(key);
        };
        r.seen = seen;
        rows.push_back(r);
    };
    keyRow(QStringLiteral("Next"), main + QStringLiteral("Form_KeyDown"),
           QStringLiteral("\"2 of 3\""), [this] { return labelSays(QStringLiteral("2 of 3")); });
    keyRow(QStringLiteral("shift+Next"), main + QStringLiteral("Form_KeyDown"),
           QStringLiteral("\"3 of 3\""), [this] { return labelSays(QStringLiteral("3 of 3")); });
    keyRow(QStringLiteral("Prior"), main + QStringLiteral("Form_KeyDown"),
           QStringLiteral("\"2 of 3\""), [this] { return labelSays(QStringLiteral("2 of 3")); });
    keyRow(QStringLiteral("Pause"), main + QStringLiteral("Form_KeyDown"),
           QStringLiteral("Pause's button pressed"),
           [this] { return pressedSays(QStringLiteral("Pause Quorrel"), true); });
    rows.back().back = [this] { desktop.key(QStringLiteral("Pause")); };
    rows.back().backSeen = [this] { return pressedSays(QStringLiteral("Pause Quorrel"), false); };
    {
        SweepRow r;
        r.kind = QStringLiteral("menu item");
        r.input = QStringLiteral("Start > Stop Quorrel (running)");
        r.handler = main + QStringLiteral("mnustop_Click");
        r.effect = QStringLiteral("\"Quorrel Stopped\" (read out by the status row too), Stop's "
                                  "button pressed, Start's released");
        r.act = mainMenu(QStringLiteral("Start"), QStringLiteral("Stop Quorrel"));
        r.seen = [this] {
            QString s = labelSays(QStringLiteral("Quorrel Stopped"));
            if (s.isEmpty() && statusText(first) != QLatin1String("Quorrel Stopped"))
                s = QStringLiteral("the status row reads \"%1\"").arg(statusText(first));
            if (s.isEmpty())
                s = pressedSays(QStringLiteral("Stop Quorrel"), true);
            return s.isEmpty() ? pressedSays(QStringLiteral("Start Quorrel"), false) : s;
        };
        rows.push_back(r);
    }

    // ---- The tool bar's buttons.
    const auto buttonRow = [&](const QString& button, const QString& effect,
                               const std::function<QString()>& seen, bool clickBack,
                               const std::function<QString()>& backSeen) {
        SweepRow r;
        r.kind = QStringLiteral("button");
        r.input = QStringLiteral("tool bar: ") + button;
        r.handler = main + QStringLiteral("Toolbar1_ButtonClick");
        r.effect = effect;
        r.act = [=, this] {
            remember();
            toolbar(button);
        };
        r.seen = seen;
        if (clickBack)
            r.back = [=, this] { toolbar(button); };
        r.backSeen = backSeen;
        rows.push_back(r);
    };
    buttonRow(
        QStringLiteral("Popup Blocker On/Off"),
        QStringLiteral("pressed, the menu's check unchanged"),
        [this] {
            const QString s = pressedSays(QStringLiteral("Popup Blocker On/Off"), true);
            return s.isEmpty() ? checkSays(QStringLiteral("Options"),
                                           QStringLiteral("Stop Popups When Running"), false)
                               : s;
        },
        true, [this] { return pressedSays(QStringLiteral("Popup Blocker On/Off"), false); });
    buttonRow(
        QStringLiteral("Turn ScrollBars On/Off"), QStringLiteral("released (scroll bars off)"),
        [this] { return pressedSays(QStringLiteral("Turn ScrollBars On/Off"), false); }, true,
        [this] { return pressedSays(QStringLiteral("Turn ScrollBars On/Off"), true); });
    buttonRow(
        QStringLiteral("Make This Screen Always On Top Of Other Screens"),
        QStringLiteral("pressed, the window kept above the others"),
        [this] {
            const QString s = stateSays(mainWindow(), QStringLiteral("ABOVE"), true);
            return s.isEmpty() ? pressedSays(QStringLiteral(
                                                 "Make This Screen Always On Top Of Other Screens"),
                                             true)
                               : s;
        },
        true, [this] { return stateSays(mainWindow(), QStringLiteral("ABOVE"), false); });
    buttonRow(
        QStringLiteral("Go To Setup Screen"), QStringLiteral("the play-list editor's window"),
        [&before, this] { return windowSays(before, QStringLiteral("^Quorrel PlayList Setup")); },
        false, backToMain);
    rows.back().back = [&, this] { closeNew(before, QStringLiteral("^Quorrel PlayList Setup")); };
    buttonRow(
        QStringLiteral("Click to Open a File"), QStringLiteral("a window to choose a file"),
        [&before, this] { return windowSays(before, QStringLiteral(".")); }, false, backToMain);
    rows.back().back = [this] { desktop.key(QStringLiteral("Escape")); };
    buttonRow(
        QStringLiteral("Turn FullScreen On/Off"), QStringLiteral("the window fills the screen"),
        [this] { return fullScreenSays(true); }, false, [this] { return fullScreenSays(false); });
    // In full screen the tool bar shows only while the pointer touches the top edge: the way
    // back is F11.
    rows.back().back = [this] { desktop.key(QStringLiteral("F11")); };
    // The pointer at the top edge in full screen.
    {
        SweepRow r;
        r.kind = QStringLiteral("pointer");
        r.input = QStringLiteral("full screen (F11), the pointer to the top edge, then away");
        r.handler = main + QStringLiteral("Form_KeyDown");
        r.effect = QStringLiteral("the tool bar shows while the pointer is at the top edge");
        r.act = [this] {
            desktop.activate(mainWindow());
            waitUntil([&] { return desktop.activeWindow() == mainWindow(); }, 5s);
            desktop.key(QStringLiteral("F11"));
            waitUntil([&] { return fullScreenSays(true).isEmpty(); }, 10s);
            desktop.settledGeometry(mainWindow(), 500ms);
            desktop.moveTo(QPoint(400, 300));
            desktop.moveTo(QPoint(400, 0));
        };
        r.seen = [this] {
            return control(QStringLiteral("tool bar"), QStringLiteral("Toolbar1"))
                       ? QString()
                       : QStringLiteral("no tool bar at the top edge");
        };
        r.back = [this] {
            desktop.moveTo(QPoint(400, 400));
            waitUntil(
                [&] { return !control(QStringLiteral("tool bar"), QStringLiteral("Toolbar1")); },
                10s);
            desktop.key(QStringLiteral("F11"));
        };
        r.backSeen = [this] {
            const QString s = fullScreenSays(false);
            return s.isEmpty() && !control(QStringLiteral("tool bar"), QStringLiteral("Toolbar1"))
                       ? QStringLiteral("no tool bar after full screen")
                       : s;
        };
        rows.push_back(r);
    }
    // Manual browsing, while stopped: the address box, Go, back, forward, stop and refresh.
    {
        SweepRow r;
        r.kind = QStringLiteral("key");
        r.input = QStringLiteral("Return in the address box");
        r.handler = main + QStringLiteral("Text1_KeyPress");
        r.effect = QStringLiteral("the typed page's title in the status line");
        r.act = [&, this] {
            typeAddress(a);
            desktop.key(QStringLiteral("Return"));
        };
        r.seen = [this] { return labelSays(QStringLiteral("Page A")); };
        rows.push_back(r);
    }
    {
        SweepRow r;
        r.kind = QStringLiteral("right-click");
        r.input = QStringLiteral("right button on the address box");
        r.handler = main + QStringLiteral("Text1_MouseDown");
        r.act = [this] {
            desktop.click(
                wait(QStringLiteral("text"), QStringLiteral("Enter Web Address")).center(), 3);
        };
        // The box's own edit menu opens with the right button; Escape closes it.
        r.back = [this] { desktop.key(QStringLiteral("Escape")); };
        r.backSeen = [this] {
            return desktop.popupWindows(pid()).isEmpty() ? QString()
                                                         : QStringLiteral("a menu stays open");
        };
        rows.push_back(r);
    }
    {
        SweepRow r;
        r.kind = QStringLiteral("pointer");
        r.input = QStringLiteral("click into the address box");
        r.handler = main + QStringLiteral("Text1_Click");
        r.act = [this] { press(QStringLiteral("text"), QStringLiteral("Enter Web Address")); };
        rows.push_back(r);
    }
    buttonRow(
        QStringLiteral("Go To Specified Web Address"),
        QStringLiteral("the typed page's title in the status line"),
        [this] { return labelSays(QStringLiteral("Page B")); }, false, nullptr);
    rows.back().act = [&, this] {
        typeAddress(b);
        toolbar(QStringLiteral("Go To Specified Web Address"));
    };
    buttonRow(
        QStringLiteral("GoBack"), QStringLiteral("the page before in the status line"),
        [this] { return labelSays(QStringLiteral("Page A")); }, false, nullptr);
    buttonRow(
        QStringLiteral("GoFoward"), QStringLiteral("the page after in the status line"),
        [this] { return labelSays(QStringLiteral("Page B")); }, false, nullptr);
    buttonRow(
        QStringLiteral("Refresh Web Page"), QStringLiteral("the page stays"),
        [this] { return labelSays(QStringLiteral("Page B")); }, false, nullptr);
    buttonRow(QStringLiteral("Stop The Current Web Page"), QString(), nullptr, false, nullptr);
    // Start, next, previous, pause and stop from the tool bar.
    buttonRow(
        QStringLiteral("Start Quorrel"), QStringLiteral("\"1 of 3\", pressed"),
        [this] {
            const QString s = labelSays(QStringLiteral("1 of 3"));
            return s.isEmpty() ? pressedSays(QStringLiteral("Start Quorrel"), true) : s;
        },
        false, nullptr);
    buttonRow(
        QStringLiteral("Next Quorrel Web Page"), QStringLiteral("\"2 of 3\""),
        [this] { return labelSays(QStringLiteral("2 of 3")); }, false, nullptr);
    buttonRow(
        QStringLiteral("Previous Quorrel Web Page"), QStringLiteral("\"1 of 3\""),
        [this] { return labelSays(QStringLiteral("1 of 3")); }, false, nullptr);
    buttonRow(
        QStringLiteral("Pause Quorrel"), QStringLiteral("pressed"),
        [this] { return pressedSays(QStringLiteral("Pause Quorrel"), true); }, true,
        [this] { return pressedSays(QStringLiteral("Pause Quorrel"), false); });
    buttonRow(
        QStringLiteral("Stop Quorrel"), QStringLiteral("\"Quorrel Stopped\", pressed"),
        [this] {
            const QString s = labelSays(QStringLiteral("Quorrel Stopped"));
            return s.isEmpty() ? pressedSays(QStringLiteral("Stop Quorrel"), true) : s;
        },
        false, nullptr);
    // F11 while stopped.
    {
        SweepRow r;
        r.kind = QStringLiteral("key");
        r.input = QStringLiteral("F11");
        r.handler = main + QStringLiteral("Form_KeyDown");
        r.effect = QStringLiteral("the window fills the screen; F11 again: as it was");
        r.act = [this] {
            desktop.activate(mainWindow());
            waitUntil([&] { return desktop.activeWindow() == mainWindow(); }, 5s);
            desktop.key(QStringLiteral("F11"));
        };
        r.seen = [this] { return fullScreenSays(true); };
        r.back = [this] { desktop.key(QStringLiteral("F11")); };
        r.backSeen = [this] { return fullScreenSays(false); };
        rows.push_back(r);
    }
    // Hovering a tool bar button shows its tip.
    {
        SweepRow r;
        r.kind = QStringLiteral("hover");
        r.input = QStringLiteral("the pointer rests on the tool bar's Start button");
        r.effect = QStringLiteral("its tip \"Start Quorrel\"");
        r.act = [this] {
            const QRect b =
                desktop.find(QStringLiteral("push button"), QStringLiteral("Start Quorrel"), pid(),
                             QStringLiteral("Toolbar1"));
            // From the page onto the button, as a hand moves.
            desktop.moveTo(desktop.clientGeometry(mainWindow()).center());
            for (int step = 3; step >= 0; --step)
                desktop.moveTo(b.center() + QPoint(step * 2, step * 6));
        };
        r.seen = [this] {
            return desktop.popupWindows(pid()).isEmpty() &&
                           !control(QStringLiteral("tool tip"), QStringLiteral("*"))
                       ? QStringLiteral("no tip shows ") +
                             desktop.keep(desktop.grab(), QStringLiteral("hover"))
                       : QString();
        };
        r.back = [this] { desktop.moveTo(desktop.clientGeometry(mainWindow()).center()); };
        r.backSeen = [this] {
            return desktop.popupWindows(pid()).isEmpty() ? QString()
                                                         : QStringLiteral("the tip stays");
        };
        rows.push_back(r);
    }

    const std::size_t setupFrom = rows.size();
    // ---- The set-up windows: each row starts with its window open (the row before opens it
    // when it is not) and ends with it open.
    const QString editorTitle = QStringLiteral("^Quorrel PlayList Setup");
    const QString editorName =
        QStringLiteral("Quorrel PlayList Setup   --   List = QuorrelDefault.txt");
    const auto inWindow = [&](const QString& where, const QString& kind, const QString& input,
                              const QString& handler, const QString& effect) -> SweepRow& {
        SweepRow r;
        r.kind = kind;
        r.input = where + QStringLiteral(": ") + input;
        r.handler = handler;
        r.effect = effect;
        rows.push_back(r);
        return rows.back();
    };
    // A button of a set-up window that puts up a box or a dialog, answered to go back.
    const auto boxButton = [&](const QString& where, const QString& form, const QString& button,
                               const QString& handler, const QString& pattern,
                               const QString& answerKey) {
        SweepRow& r = inWindow(where, QStringLiteral("button"), button, form + handler,
                               QStringLiteral("a window titled /%1/").arg(pattern));
        r.act = [=, &before, this] {
            before = windowsOf(first);
            press(QStringLiteral("push button"), button);
        };
        r.seen = [=, &before, this] { return windowSays(before, pattern); };
        r.back = [=, &before, this] {
            if (const WindowId w = newWindow(before, pattern)) {
                desktop.activate(w);
                waitUntil([&] { return desktop.activeWindow() == w; }, 5s);
                desktop.key(answerKey);
                if (!waitUntil([&] { return !windowsOf(first).contains(w); }, 5s))
                    desktop.requestClose(w);
            }
        };
        r.backSeen = [&before, this] { return goneSays(before); };
    };
    // The editor.
    boxButton(QStringLiteral("editor"), QStringLiteral("frmQuorrel2."), QStringLiteral("Update"),
              QStringLiteral("McToolBar1_Click"), QStringLiteral("^Quorrel$"),
              QStringLiteral("Return"));
    boxButton(QStringLiteral("editor"), QStringLiteral("frmQuorrel2."), QStringLiteral("<---"),
              QStringLiteral("McToolBar2_Click"), QStringLiteral("."), QStringLiteral("Escape"));
    boxButton(QStringLiteral("editor"), QStringLiteral("frmQuorrel2."),
              QStringLiteral("Select Files"), QStringLiteral("McToolBar3_Click"),
              QStringLiteral("."), QStringLiteral("Escape"));
    boxButton(QStringLiteral("editor"), QStringLiteral("frmQuorrel2."),
              QStringLiteral("Create New AB List"), QStringLiteral("McToolBar4_Click"),
              QStringLiteral("."), QStringLiteral("Escape"));
    boxButton(QStringLiteral("editor"), QStringLiteral("frmQuorrel2."),
              QStringLiteral("Open AB List"), QStringLiteral("McToolBar5_Click"),
              QStringLiteral("."), QStringLiteral("Escape"));
    boxButton(QStringLiteral("editor"), QStringLiteral("frmQuorrel2."),
              QStringLiteral("Copy List To"), QStringLiteral("McToolBar6_Click"),
              QStringLiteral("."), QStringLiteral("Escape"));
    for (const QString& check : {QStringLiteral("AutoScroll"), QStringLiteral("ForceScroll")}) {
        SweepRow& r = inWindow(QStringLiteral("editor"), QStringLiteral("check box"),
                               check + QStringLiteral(" of the first row"), QString(),
                               QStringLiteral("checked; clicked again: unchecked"));
        const auto at = [=, this] {
            QList<Accessible> all = findAccessible(QStringLiteral("check box"), check, pid());
            std::sort(all.begin(), all.end(), [](const Accessible& x, const Accessible& y) {
                return x.rect.y() < y.rect.y();
            });
            return all.isEmpty() ? std::optional<Accessible>()
                                 : std::optional<Accessible>(all.first());
        };
        r.act = [=, this] {
            if (auto c = at())
                desktop.click(c->rect.center());
        };
        // One look at the editor's hundred rows is slow: each check looks once.
        r.seen = [=] {
            const auto c = at();
            return c && c->checked ? QString() : QStringLiteral("not checked");
        };
        r.back = r.act;
        r.backSeen = [=] {
            const auto c = at();
            return c && !c->checked ? QString() : QStringLiteral("still checked");
        };
    }
    {
        // F1 on the first row's address moves it down a row; F2 moves it back.
        SweepRow& r = inWindow(QStringLiteral("editor"), QStringLiteral("key"),
                               QStringLiteral("F1 in the first row's address, then F2"),
                               QStringLiteral("frmQuorrel2.Form_KeyDown"),
                               QStringLiteral("the address a row lower; F2: back up"));
        const auto rowOf = [=, this] {
            const auto t = control(QStringLiteral("text"), a);
            const auto one = control(QStringLiteral("label"), QStringLiteral("1"), editorName);
            return t && one ? (t->rect.y() - one->rect.y() + 12) / 24 + 1 : 0;
        };
        r.act = [=, this] {
            press(QStringLiteral("text"), a);
            desktop.key(QStringLiteral("F1"));
        };
        r.seen = [=] {
            return rowOf() == 2 ? QString() : QStringLiteral("the address in row %1").arg(rowOf());
        };
        r.back = [this] { desktop.key(QStringLiteral("F2")); };
        r.backSeen = [=] {
            return rowOf() == 1 ? QString() : QStringLiteral("the address in row %1").arg(rowOf());
        };
    }
    {
        SweepRow& r = inWindow(QStringLiteral("editor"), QStringLiteral("drag"),
                               QStringLiteral("the scroll bar's thumb dragged down, then back up"),
                               QString(), QStringLiteral("the rows scroll up"));
        const auto firstRowY = [=, this] {
            const auto one = control(QStringLiteral("label"), QStringLiteral("1"), editorName);
            return one ? one->rect.y() : -1;
        };
        r.act = [=, &title, this] {
            const QRect bar = wait(QStringLiteral("scroll bar"), QStringLiteral("VScroll1"));
            title = QString::number(firstRowY());
            desktop.drag(QPoint(bar.center().x(), bar.top() + 25),
                         QPoint(bar.center().x(), bar.top() + 200), 6);
        };
        r.seen = [=, &title] {
            return firstRowY() < title.toInt() - 100 ? QString()
                                                     : QStringLiteral("row 1 still at its place");
        };
        r.back = [=, &title, this] {
            const QRect bar = wait(QStringLiteral("scroll bar"), QStringLiteral("VScroll1"));
            for (int i = 0; i < 3 && QString::number(firstRowY()) != title; ++i)
                desktop.drag(QPoint(bar.center().x(), bar.top() + 200),
                             QPoint(bar.center().x(), bar.top()), 6);
        };
        r.backSeen = [=, &title] {
            return QString::number(firstRowY()) == title ? QString()
                                                         : QStringLiteral("row 1 not back");
        };
    }
    // The password form.
    boxButton(QStringLiteral("password"), QStringLiteral("frmQuorrel3."), QStringLiteral("Save"),
              QStringLiteral("McToolBar1_Click"), QStringLiteral("^Quorrel"),
              QStringLiteral("Return"));
    // The startup lists.
    boxButton(QStringLiteral("startup lists"), QStringLiteral("frmQuorrel5."),
              QStringLiteral("Update"), QStringLiteral("McToolBar4_Click"),
              QStringLiteral("^Quorrel$"), QStringLiteral("Return"));
    {
        SweepRow& r = inWindow(QStringLiteral("startup lists"), QStringLiteral("button"),
                               QStringLiteral("<--- of the first box"),
                               QStringLiteral("frmQuorrel5.Command1_Click"),
                               QStringLiteral("a window to choose a list"));
        r.act = [&, this] {
            before = windowsOf(first);
            QList<Accessible> all =
                findAccessible(QStringLiteral("push button"), QStringLiteral("<---"), pid());
            std::sort(all.begin(), all.end(), [](const Accessible& x, const Accessible& y) {
                return x.rect.y() < y.rect.y();
            });
            if (!all.isEmpty())
                desktop.click(all.first().rect.center());
        };
        r.seen = [&, this] { return windowSays(before, QStringLiteral(".")); };
        r.back = [this] { desktop.key(QStringLiteral("Escape")); };
        r.backSeen = backToMain;
    }
    // The monitoring console.
    const QString console = QStringLiteral("Quorrel Monitor");
    const auto consoleMenu = [&](const QString& item, const QString& handler,
                                 const QString& pattern) {
        SweepRow& r =
            inWindow(QStringLiteral("console"), QStringLiteral("menu item"),
                     QStringLiteral("Setup > ") + item, QStringLiteral("frmQuorrel6.") + handler,
                     QStringLiteral("a window titled /%1/").arg(pattern));
        r.act = [=, &before, this] {
            before = windowsOf(first);
            menuItem(console, QStringLiteral("Setup"), item);
        };
        r.seen = [=, &before, this] { return windowSays(before, pattern); };
        r.back = [=, &before, this] { closeNew(before, pattern); };
        r.backSeen = [&before, this] { return goneSays(before); };
    };
    consoleMenu(QStringLiteral("Setup Status File Location"), QStringLiteral("mnuset_Click"),
                QStringLiteral("^Quorrel Status Setup$"));
    consoleMenu(QStringLiteral("Set Monitor Key"), QStringLiteral("mnukey_Click"),
                QStringLiteral("Key"));
    {
        SweepRow& r = inWindow(QStringLiteral("console"), QStringLiteral("menu item"),
                               QStringLiteral("Setup > Always On Top"),
                               QStringLiteral("frmQuorrel6.mnuatop_Click"),
                               QStringLiteral("the console kept above the others"));
        const auto consoleWindow = [=, this] {
            for (WindowId w : windowsOf(first))
                if (desktop.title(w) == console)
                    return w;
            return WindowId(0);
        };
        r.act = [=, this] {
            menuItem(console, QStringLiteral("Setup"), QStringLiteral("Always On Top"));
        };
        r.seen = [=, this] { return stateSays(consoleWindow(), QStringLiteral("ABOVE"), true); };
        r.back = r.act;
        r.backSeen = [=, this] {
            return stateSays(consoleWindow(), QStringLiteral("ABOVE"), false);
        };
    }
    // With no message function and no machine chosen, Send Message and Retrieve Msg do nothing.
    for (const auto& [button, handler] :
         {std::pair{QStringLiteral("Send Message"), QStringLiteral("McToolBar1_Click")},
          std::pair{QStringLiteral("Retrieve Msg"), QStringLiteral("McToolBar3_Click")}}) {
        SweepRow& r = inWindow(QStringLiteral("console"), QStringLiteral("button"),
                               button + QStringLiteral(" (nothing chosen)"),
                               QStringLiteral("frmQuorrel6.") + handler, QString());
        r.act = [=, this] { press(QStringLiteral("push button"), button); };
    }
    boxButton(QStringLiteral("console"), QStringLiteral("frmQuorrel6."),
              QStringLiteral("Select BIB"), QStringLiteral("McToolBar5_Click"), QStringLiteral("."),
              QStringLiteral("Escape"));
    boxButton(QStringLiteral("console"), QStringLiteral("frmQuorrel6."),
              QStringLiteral("Setup BIB"), QStringLiteral("McToolBar4_Click"), QStringLiteral("."),
              QStringLiteral("Escape"));
    boxButton(QStringLiteral("console"), QStringLiteral("frmQuorrel6."),
              QStringLiteral("Click to change the background color for message display"),
              QStringLiteral("Picture1_Click"), QStringLiteral("."), QStringLiteral("Escape"));
    boxButton(QStringLiteral("console"), QStringLiteral("frmQuorrel6."),
              QStringLiteral("Click to change the text color for message display"),
              QStringLiteral("Picture2_Click"), QStringLiteral("."), QStringLiteral("Escape"));
    {
        SweepRow& r = inWindow(QStringLiteral("console"), QStringLiteral("button"),
                               QStringLiteral("Reset Selections"),
                               QStringLiteral("frmQuorrel6.McToolBar2_Click"), QString());
        r.act = [this] {
            press(QStringLiteral("push button"), QStringLiteral("Reset Selections"));
        };
    }
    {
        SweepRow& r = inWindow(
            QStringLiteral("console"), QStringLiteral("menu item"), QStringLiteral("File > Exit"),
            QStringLiteral("frmQuorrel6.mnuexit_Click"), QStringLiteral("the console closes"));
        r.act = [=, &before, this] {
            before = windowsOf(first);
            menuItem(console, QStringLiteral("File"), QStringLiteral("Exit"));
        };
        r.seen = [=, this] {
            for (WindowId w : windowsOf(first))
                if (desktop.title(w) == console)
                    return QStringLiteral("the console stays");
            return QString();
        };
    }

    // The BIB window the console's Setup BIB opens: its eight menu items. The three boxes'
    // answers show in the settings file the Save item writes.
    const QString bib = QStringLiteral("Quorrel  Browser-In-Browser Setup");
    const QString bibForm = QStringLiteral("frmQuorrel7.");
    const auto bibBoxRow = [&](const QString& item, const QString& handler, const QString& prompt,
                               const QString& answer) {
        SweepRow& r =
            inWindow(QStringLiteral("BIB window"), QStringLiteral("menu item"),
                     QStringLiteral("Setup > %1, answered \"%2\"").arg(item, answer),
                     bibForm + handler, QStringLiteral("a box asking \"%1\"").arg(prompt));
        r.act = [=, &before, this] {
            before = windowsOf(first);
            menuItem(bib, QStringLiteral("Setup"), item);
        };
        r.seen = [=, &before, this] {
            const QString s = windowSays(before, QStringLiteral("^Quorrel$"));
            return s.isEmpty() ? labelSays(prompt) : s;
        };
        r.back = [=, &before, this] { answerBox(before, answer); };
        r.backSeen = [&before, this] { return goneSays(before); };
    };
    bibBoxRow(QStringLiteral("Enter Web Address For This BIB"), QStringLiteral("mnuent_Click"),
              QStringLiteral("Enter a Web Address To Go To"), a);
    bibBoxRow(QStringLiteral("Set Refresh Interval For This BIB"),
              QStringLiteral("mnusetref_Click"), QStringLiteral("Enter a refresh interval"),
              QStringLiteral("5"));
    bibBoxRow(QStringLiteral("Set BIB Screen Position"), QStringLiteral("mnusetpos_Click"),
              QStringLiteral("Enter screen position for this BIB"), QStringLiteral("tr"));
    {
        SweepRow& r = inWindow(
            QStringLiteral("BIB window"), QStringLiteral("menu item"),
            QStringLiteral("Setup > Save BrowserInBrowser Settings, named \"Sweep\""),
            bibForm + QStringLiteral("mnusave_Click"),
            QStringLiteral("\"BrowserInBrowser Settings Saved.\"; Quorrel-BIB-Sweep.bib holds the "
                           "position, address and refresh interval answered above"));
        r.act = [=, &before, this] {
            before = windowsOf(first);
            menuItem(bib, QStringLiteral("Setup"),
                     QStringLiteral("Save BrowserInBrowser Settings"));
            waitUntil([&] { return newWindow(before, QStringLiteral("^Quorrel$")) != 0; }, 10s);
            answerBox(before, QStringLiteral("Sweep"));
        };
        r.seen = [=, &before, this] {
            QString s = windowSays(before, QStringLiteral("^Quorrel$"));
            if (s.isEmpty())
                s = labelSays(QStringLiteral("BrowserInBrowser Settings Saved."));
            if (!s.isEmpty())
                return s;
            const QStringList lines = bibSettings(QStringLiteral("Quorrel-BIB-Sweep.bib"));
            return lines.value(0) == QLatin1String("TR") && lines.value(5) == a &&
                           lines.value(6) == QLatin1String("5")
                       ? QString()
                       : QStringLiteral("the settings file holds \"%1\"")
                             .arg(lines.join(QLatin1Char('|')));
        };
        r.back = [=, &before, this] { answerBox(before, QString()); };
        r.backSeen = [&before, this] { return goneSays(before); };
    }
    {
        SweepRow& r =
            inWindow(QStringLiteral("BIB window"), QStringLiteral("menu item"),
                     QStringLiteral("Setup > Open/Renam/Delete a Saved BrowserInBrowser Setting"),
                     bibForm + QStringLiteral("mnuopen_Click"),
                     QStringLiteral("a window to choose a saved setting"));
        r.act = [=, &before, this] {
            before = windowsOf(first);
            menuItem(bib, QStringLiteral("Setup"),
                     QStringLiteral("Open/Renam/Delete a Saved BrowserInBrowser Setting"));
        };
        r.seen = [&before, this] { return windowSays(before, QStringLiteral(".")); };
        r.back = [&before, this] { answerNew(before, QStringLiteral("Escape")); };
        r.backSeen = [&before, this] { return goneSays(before); };
    }
    {
        SweepRow& r = inWindow(QStringLiteral("BIB window"), QStringLiteral("menu item"),
                               QStringLiteral("Setup > Refresh Web Site"),
                               bibForm + QStringLiteral("mnuref_Click"), QString());
        r.act = [=, this] {
            menuItem(bib, QStringLiteral("Setup"), QStringLiteral("Refresh Web Site"));
        };
    }
    {
        SweepRow& r = inWindow(QStringLiteral("BIB window"), QStringLiteral("menu item"),
                               QStringLiteral("Setup > Turn Off/On Scrollbars"),
                               bibForm + QStringLiteral("mnusbar_Click"),
                               QStringLiteral("its check mark; again: none"));
        const QString item = QStringLiteral("Turn Off/On Scrollbars");
        r.act = [=, this] { menuItem(bib, QStringLiteral("Setup"), item); };
        r.seen = [=, this] {
            return menuChecked(bib, QStringLiteral("Setup"), item) == true
                       ? QString()
                       : QStringLiteral("no check mark");
        };
        r.back = r.act;
        r.backSeen = [=, this] {
            return menuChecked(bib, QStringLiteral("Setup"), item) == false
                       ? QString()
                       : QStringLiteral("the check mark stays");
        };
    }
    {
        SweepRow& r =
            inWindow(QStringLiteral("BIB window"), QStringLiteral("menu item"),
                     QStringLiteral("Info > Info"), bibForm + QStringLiteral("mnuinfo_Click"),
                     QStringLiteral("a box telling what a BrowserInBrowser is"));
        r.act = [=, &before, this] {
            before = windowsOf(first);
            menuItem(bib, QStringLiteral("Info"), QStringLiteral("Info"));
        };
        r.seen = [&before, this] {
            const QString s = windowSays(before, QStringLiteral("."));
            return s.isEmpty() ? labelSays(QStringLiteral("With BrowserInBrowser")) : s;
        };
        r.back = [&before, this] { answerNew(before, QStringLiteral("Return")); };
        r.backSeen = [&before, this] { return goneSays(before); };
    }
    // The key window: Save with the key typed twice, then with both boxes empty (which takes
    // the key away again).
    for (const auto& [key, says] :
         {std::pair{QStringLiteral("sweep-key-1234"), QStringLiteral("Monitor Key has been Set")},
          std::pair{QString(), QStringLiteral("Monitor Key has been Removed")}}) {
        SweepRow& r = inWindow(QStringLiteral("key window"), QStringLiteral("button"),
                               key.isEmpty() ? QStringLiteral("Save with both boxes empty")
                                             : QStringLiteral("Save with the key typed twice"),
                               QStringLiteral("frmQuorrelKey.McToolBar1_Click"),
                               QStringLiteral("\"%1\"; answered, the key window closes").arg(says));
        r.act = [=, &before, this] {
            before = windowsOf(first);
            QList<Accessible> boxes =
                findAccessible(QStringLiteral("password text"), QStringLiteral("*"), pid());
            std::sort(boxes.begin(), boxes.end(), [](const Accessible& x, const Accessible& y) {
                return x.rect.y() < y.rect.y();
            });
            for (const Accessible& box : boxes) {
                desktop.click(box.rect.center());
                desktop.key(QStringLiteral("ctrl+a"));
                desktop.key(QStringLiteral("BackSpace"));
                if (!key.isEmpty())
                    desktop.type(key);
            }
            press(QStringLiteral("push button"), QStringLiteral("Save"));
        };
        r.seen = [=, &before, this] {
            const QString s = windowSays(before, QStringLiteral("^Quorrel"));
            return s.isEmpty() ? labelSays(says) : s;
        };
        r.back = [&before, this] { answerNew(before, QStringLiteral("Return")); };
        r.backSeen = [&before, this] {
            for (WindowId w : windowsOf(first))
                if (desktop.title(w).contains(QStringLiteral("Monitor Key")))
                    return QStringLiteral("the key window stays");
            return goneSays(before);
        };
    }
    // The file chooser the editor's Select Files opens.
    {
        SweepRow& r = inWindow(
            QStringLiteral("file chooser"), QStringLiteral("button"),
            QStringLiteral("Put File(s) in Address List, with sweep-page.html chosen in its list"),
            QStringLiteral("frmQuorrel4.McToolBar1_Click"),
            QStringLiteral("the file in the editor's first empty address box; back: F4 there"));
        r.act = [this] {
            press(QStringLiteral("list item"), QStringLiteral("sweep-page.html"));
            press(QStringLiteral("push button"), QStringLiteral("Put File(s) in Address List"));
        };
        r.seen = [=, this] {
            return editorView(editorName).box(QStringLiteral("sweep-page.html"))
                       ? QString()
                       : QStringLiteral("no address box holds the file");
        };
        r.back = [=, &before, this] {
            before = windowsOf(first);
            closeNew({}, QStringLiteral("^Quorrel Select Files$"));
            if (const auto box = editorView(editorName).box(QStringLiteral("sweep-page.html"))) {
                desktop.click(box->rect.center());
                desktop.key(QStringLiteral("F4"));
            }
        };
        r.backSeen = [=, this] {
            return editorView(editorName).box(QStringLiteral("sweep-page.html"))
                       ? QStringLiteral("the file's row stays")
                       : QString();
        };
    }
    // F4 deletes the row whose address box has the cursor, and no other.
    const auto rowsSay = [=](const EditorView& v, const QStringList& order) {
        QStringList seen;
        bool right = true;
        for (int i = 0; i < order.size(); ++i) {
            const int row = v.row(order[i]);
            seen << QString::number(row);
            right = right && row == i + 1;
        }
        return right ? QString()
                     : QStringLiteral("the addresses in rows %1").arg(seen.join(QLatin1Char(',')));
    };
    {
        SweepRow& r = inWindow(
            QStringLiteral("editor"), QStringLiteral("key"),
            QStringLiteral("F4 in the second row's address"),
            QStringLiteral("frmQuorrel2.Form_KeyDown"),
            QStringLiteral("the second address gone, the third a row up; back: typed into the "
                           "third row again and moved up with F2"));
        r.act = [=, this] {
            press(QStringLiteral("text"), b);
            desktop.key(QStringLiteral("F4"));
        };
        r.seen = [=, this] {
            const EditorView v = editorView(editorName);
            const QString s = rowsSay(v, {a, c});
            return s.isEmpty() && v.row(b) ? QStringLiteral("the address stays") : s;
        };
        r.back = [=, this] {
            if (const auto box = editorView(editorName).addressOf(3))
                desktop.click(box->rect.center());
            desktop.type(b);
            desktop.key(QStringLiteral("F2"));
        };
        r.backSeen = [=, this] { return rowsSay(editorView(editorName), {a, b, c}); };
    }
    {
        SweepRow& r = inWindow(
            QStringLiteral("editor"), QStringLiteral("key"),
            QStringLiteral("F4 after a click from the second row's address into the scroll delay "
                           "box"),
            QStringLiteral("frmQuorrel2.Form_KeyDown"),
            QStringLiteral("no row deleted: the cursor is in no address box"));
        r.act = [=, this] {
            press(QStringLiteral("text"), b);
            const QRect label =
                wait(QStringLiteral("label"), QStringLiteral("Start/End Scroll Delay Seconds"));
            // Its box stands just left of its caption.
            desktop.click(QPoint(label.left() - 19, label.top() + 9));
            desktop.key(QStringLiteral("F4"));
        };
        r.seen = [=, this] { return rowsSay(editorView(editorName), {a, b, c}); };
        // Nothing to undo; looked at once more, so that a deletion that came late shows.
        r.backSeen = [=, this] { return rowsSay(editorView(editorName), {a, b, c}); };
    }
    // The drop-down lists: each chosen from its list by the pointer.
    {
        // What it showed and where it is, from one look at the editor (each look is slow).
        auto was = std::make_shared<QString>();
        auto place = std::make_shared<QRect>();
        SweepRow& r =
            inWindow(QStringLiteral("editor"), QStringLiteral("drop-down"),
                     QStringLiteral("Picture Effects: the other of None and Random "
                                    "Effects chosen from its list"),
                     QString(), QStringLiteral("the box shows the choice; back: as it was"));
        r.act = [=, this] {
            const QList<Accessible> box =
                findAccessible(QStringLiteral("combo box"), QStringLiteral("*"), pid(), editorName);
            *was = box.isEmpty() ? QString() : box.first().name;
            *place = box.isEmpty() ? QRect() : box.first().rect;
            if (!place->isNull())
                choose(*place, *was == QLatin1String("None") ? QStringLiteral("Random Effects")
                                                             : QStringLiteral("None"));
        };
        r.seen = [=, this] {
            const QList<Accessible> box =
                findAccessible(QStringLiteral("combo box"), QStringLiteral("*"), pid(), editorName);
            return !box.isEmpty() && !was->isEmpty() && box.first().name != *was &&
                           (box.first().name == QLatin1String("None") ||
                            box.first().name == QLatin1String("Random Effects"))
                       ? QString()
                       : QStringLiteral("the box shows \"%1\"")
                             .arg(box.isEmpty() ? QString() : box.first().name);
        };
        r.back = [=, this] {
            if (!place->isNull())
                choose(*place, *was);
        };
        r.backSeen = [=, this] {
            return control(QStringLiteral("combo box"), *was, editorName)
                       ? QString()
                       : QStringLiteral("not back to \"%1\"").arg(*was);
        };
    }
    {
        const QString marquee = QStringLiteral("Display Marquee Message");
        SweepRow& r =
            inWindow(QStringLiteral("console"), QStringLiteral("drop-down"),
                     QStringLiteral("Message Function: \"%1\" chosen").arg(marquee), QString(),
                     QStringLiteral("the box shows it; back: the console closed"));
        r.act = [=, this] {
            const QList<Accessible> box =
                findAccessible(QStringLiteral("combo box"), QStringLiteral("*"), pid(),
                               QStringLiteral("Message Sending"));
            choose(console, box.isEmpty() ? QString() : box.first().name, marquee);
        };
        r.seen = [=, this] {
            return control(QStringLiteral("combo box"), marquee, console)
                       ? QString()
                       : QStringLiteral("the box does not show it");
        };
        r.back = [=, &before, this] {
            before = windowsOf(first);
            closeNew({}, QStringLiteral("^Quorrel Monitor$"));
        };
        r.backSeen = [=, this] {
            for (WindowId w : windowsOf(first))
                if (desktop.title(w) == console)
                    return QStringLiteral("the console stays");
            return QString();
        };
    }
    {
        // The machine's own status file names it in the console's list.
        SweepRow& r =
            inWindow(QStringLiteral("console"), QStringLiteral("pointer"),
                     QStringLiteral("click on the machine HALL in the list"),
                     QStringLiteral("frmQuorrel6.ListView1_Click"),
                     QStringLiteral("HALL among the machines to send to; back: Reset Selections"));
        const auto count = [this] {
            return findAccessible(QString(), QStringLiteral("HALL"), pid()).size();
        };
        r.act = [=, this] {
            QList<Accessible> found;
            waitUntil(
                [&] {
                    return !(found = findAccessible(QString(), QStringLiteral("HALL"), pid()))
                                .isEmpty();
                },
                20s);
            if (!found.isEmpty())
                desktop.click(found.first().rect.center());
        };
        r.seen = [=] {
            return count() == 2 ? QString() : QStringLiteral("HALL shows %1 times").arg(count());
        };
        r.back = [this] {
            press(QStringLiteral("push button"), QStringLiteral("Reset Selections"));
        };
        r.backSeen = [=] {
            return count() == 1 ? QString() : QStringLiteral("HALL shows %1 times").arg(count());
        };
    }

    // The Exit buttons of the set-up windows: the window closes.
    const auto exitRow = [&](const QString& where, const QString& handler, const QString& title) {
        SweepRow& r = inWindow(where, QStringLiteral("button"), QStringLiteral("Exit"), handler,
                               QStringLiteral("the window closes"));
        r.act = [=, this] { press(QStringLiteral("push button"), QStringLiteral("Exit"), title); };
        r.seen = [=, this] {
            for (WindowId w : windowsOf(first))
                if (desktop.title(w) == title)
                    return QStringLiteral("the window stays");
            return QString();
        };
    };
    exitRow(QStringLiteral("key window"), QStringLiteral("frmQuorrelKey.McToolBar2_Click"),
            QStringLiteral("Quorrel Monitor Key"));
    exitRow(QStringLiteral("password"), QStringLiteral("frmQuorrel3.McToolBar2_Click"),
            QStringLiteral("Quorrel Password"));
    exitRow(QStringLiteral("startup lists"), QStringLiteral("frmQuorrel5.McToolBar5_Click"),
            QStringLiteral("Quorrel - Select Startup PlayList(s)"));

    // The pointer resting on one of the editor's one-button bars: the bar lights up in its
    // hover colour and shows its tip.
    {
        SweepRow& r =
            inWindow(QStringLiteral("editor"), QStringLiteral("hover"),
                     QStringLiteral("the pointer rests on the Update bar, then leaves"), QString(),
                     QStringLiteral("the bar lit in its hover colour, its tip \"Click to "
                                    "save changes.\"; away: as before"));
        const QRgb hover = qRgb(0xFF, 0xC0, 0x80);
        auto plain = std::make_shared<double>(0);
        const auto bar = [this] {
            return wait(QStringLiteral("push button"), QStringLiteral("Update"));
        };
        const auto tip = [this] {
            return !desktop.popupWindows(pid()).isEmpty() ||
                   control(QStringLiteral("tool tip"), QStringLiteral("*"));
        };
        r.act = [=, this] {
            const QRect b = bar();
            *plain = Look::share(desktop.grab(b), hover, 30);
            // From below the bars onto it, as a hand moves.
            for (int step = 3; step >= 0; --step)
                desktop.moveTo(b.center() + QPoint(step * 3, step * 12));
        };
        r.seen = [=, this] {
            const double lit = Look::share(desktop.grab(bar()), hover, 30);
            // Lit, the bar's gradient runs through the hover colour: a share of it matches.
            if (lit < *plain + 0.08)
                return QStringLiteral(
                           "the bar is not lit (%1 of it in the hover colour, %2 before)")
                    .arg(lit)
                    .arg(*plain);
            return tip() ? QString() : QStringLiteral("no tip shows");
        };
        r.back = [=, this] {
            const QRect label =
                wait(QStringLiteral("label"), QStringLiteral("Start/End Scroll Delay Seconds"));
            desktop.moveTo(label.center());
        };
        r.backSeen = [=, this] {
            const double lit = Look::share(desktop.grab(bar()), hover, 30);
            if (lit > *plain + 0.04)
                return QStringLiteral("the bar stays lit");
            return tip() ? QStringLiteral("the tip stays") : QString();
        };
    }

    // Before each row, the window it needs is open and has the keyboard.
    const auto openOnly = [&](const QString& title, const std::function<void()>& open,
                              const QString& alsoKeep = QString()) {
        WindowId keep = 0;
        for (WindowId w : windowsOf(first)) {
            if (w == mainWindow())
                continue;
            if (!title.isEmpty() && QRegularExpression(title).match(desktop.title(w)).hasMatch())
                keep = w;
        }
        // Close what is open besides (the newest first: a box stands over its window).
        QList<WindowId> others = windowsOf(first);
        for (auto it = others.crbegin(); it != others.crend(); ++it)
            if (*it != mainWindow() && *it != keep &&
                (alsoKeep.isEmpty() ||
                 !QRegularExpression(alsoKeep).match(desktop.title(*it)).hasMatch())) {
                desktop.requestClose(*it);
                waitUntil([&] { return !windowsOf(first).contains(*it); }, 10s);
            }
        if (title.isEmpty())
            return mainWindow();
        if (!keep) {
            open();
            keep = waitForWindow(first, title, 15s);
            desktop.settledGeometry(keep, 400ms);
        }
        return keep;
    };
    // Opens a window from another one (opened first when it is not).
    const auto from = [&](const QString& owner, const std::function<void()>& openOwner,
                          const std::function<void()>& then) {
        return [=, this] {
            WindowId w = 0;
            for (WindowId x : windowsOf(first))
                if (QRegularExpression(owner).match(desktop.title(x)).hasMatch())
                    w = x;
            if (!w) {
                openOwner();
                w = waitForWindow(first, owner, 15s);
                desktop.settledGeometry(w, 400ms);
            }
            desktop.activate(w);
            waitUntil([&] { return desktop.activeWindow() == w; }, 5s);
            then();
        };
    };
    const QString consoleTitle = QStringLiteral("^Quorrel Monitor$");
    const auto openConsole =
        mainMenu(QStringLiteral("Options"),
                 QStringLiteral("Monitor Quorrels On Other Machines/Message Sending"));
    const auto prepare = [&](const SweepRow& row) {
        WindowId w = mainWindow();
        if (row.input.startsWith(QStringLiteral("BIB window:")))
            w = openOnly(QStringLiteral("Browser-In-Browser Setup$"),
                         from(consoleTitle, openConsole,
                              [&, this] {
                                  press(QStringLiteral("push button"), QStringLiteral("Setup BIB"));
                              }),
                         consoleTitle);
        else if (row.input.startsWith(QStringLiteral("key window:")))
            w = openOnly(QStringLiteral("^Quorrel Monitor Key$"),
                         from(consoleTitle, openConsole,
                              [&, this] {
                                  menuItem(console, QStringLiteral("Setup"),
                                           QStringLiteral("Set Monitor Key"));
                              }),
                         consoleTitle);
        else if (row.input.startsWith(QStringLiteral("file chooser:")))
            w = openOnly(QStringLiteral("^Quorrel Select Files$"),
                         from(editorTitle,
                              mainMenu(QStringLiteral("Setup"),
                                       QStringLiteral("Setup Quorrel Address PlayList")),
                              [&, this] {
                                  press(QStringLiteral("push button"),
                                        QStringLiteral("Select Files"));
                              }),
                         editorTitle);
        else if (row.input.startsWith(QStringLiteral("editor:")))
            w = openOnly(editorTitle, mainMenu(QStringLiteral("Setup"),
                                               QStringLiteral("Setup Quorrel Address PlayList")));
        else if (row.input.startsWith(QStringLiteral("password:")))
            w = openOnly(QStringLiteral("^Quorrel Password$"),
                         mainMenu(QStringLiteral("Options"),
                                  QStringLiteral("Set Password For Setup Screen/Monitor Screen")));
        else if (row.input.startsWith(QStringLiteral("startup lists:")))
            w = openOnly(QStringLiteral("^Quorrel - Select Startup"),
                         mainMenu(QStringLiteral("Setup"),
                                  QStringLiteral("Set Startup Quorrel PlayList(s)")));
        else if (row.input.startsWith(QStringLiteral("console:")))
            w = openOnly(
                QStringLiteral("^Quorrel Monitor$"),
                mainMenu(QStringLiteral("Options"),
                         QStringLiteral("Monitor Quorrels On Other Machines/Message Sending")));
        else
            openOnly(QString(), nullptr);
        if (row.input.endsWith(QStringLiteral("(running)")) && !running()) {
            toolbar(QStringLiteral("Start Quorrel"));
            waitUntil([&] { return running() && labelSays(QStringLiteral("of 3")).isEmpty(); },
                      20s);
        }
        desktop.activate(w);
        waitUntil([&] { return desktop.activeWindow() == w; }, 5s);
    };
    if (part == Part::MainWindow)
        rows.erase(rows.begin() + std::ptrdiff_t(setupFrom), rows.end());
    else
        rows.erase(rows.begin(), rows.begin() + std::ptrdiff_t(setupFrom));
    runSweep(part == Part::MainWindow ? QStringLiteral("Quorrel's main window")
                                      : QStringLiteral("Quorrel's set-up windows and console"),
             rows, handlers, swallowed, prepare, 10s,
             [this] { return first.app && first.app->running(); });
    const QStringList faults =
        swallowed.lines().filter(QStringLiteral("swallowed programming error"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(QuorrelSweep, TheMainWindow)
{
    sweep(Part::MainWindow);
}

TEST_F(QuorrelSweep, TheSetupWindowsAndTheConsole)
{
    sweep(Part::SetupWindows);
}

} // namespace
} // namespace e2e
