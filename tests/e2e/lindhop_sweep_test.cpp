// A sweep of what a person can reach in Lindhop, on one running Lindhop: its two buttons (each
// question answered No, then Yes), its three kinds, the day box chosen and typed into, the list
// clicked and sorted by its headers, and the window's frame dragged smaller than it may be. Each
// row of the table names the input, the handler it must reach, what the person then sees and
// the way back (tests/e2e/support/sweep_table.h).
#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

#include "tests/e2e/support/accessible.h"
#include "tests/e2e/support/app.h"
#include "tests/e2e/support/page_server.h"
#include "tests/e2e/support/sweep_table.h"

namespace e2e {
namespace {

// Tavrin and Lindhop are started on the same `home`, which is how the pages visited in one come to
// be listed in the other. The helpers ending in "Says", and noBox(), share one convention: an
// empty string means the screen is as expected, any other text tells what was found instead. The
// rows hand these strings on as the results of `seen` and `backSeen`.
class LindhopSweep : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The screen, the output and the control tree are taken while Lindhop still runs; after
        // the reset below there would be no process left to ask.
        if (HasFailure() && lindhop) {
            std::printf("screen at the failure: %s\n",
                        qPrintable(desktop.keep(desktop.grab(), QStringLiteral("lindhop-sweep"))));
            std::printf("Lindhop's last output:\n%s\n", qPrintable(lindhop->output()));
            std::printf("Lindhop's controls:\n%s\n", qPrintable(accessibleTree(lindhop->pid())));
        }
        lindhop.reset();
        // The environment belongs to the whole test process, so the trace variables are cleared
        // here, or programs started by later tests would inherit them.
        qunsetenv("SUITE_TRACE_HANDLERS");
        qunsetenv("SUITE_TRACE_SWALLOWED");
    }
    // The day's pages: Tavrin visits two, and is closed from the window manager.
    void browseTwoPages()
    {
        for (const char* name : {"alpha", "beta"})
            server.page(QStringLiteral("/%1.html").arg(QLatin1String(name)),
                        QStringLiteral("%1 page").arg(QLatin1String(name)),
                        QStringLiteral("<h1>%1</h1>").arg(QLatin1String(name)));
        App tavrin(tavrinProgram(), home);
        const WindowId w =
            tavrin.waitForWindow(QRegularExpression(QStringLiteral(" - Tavrin$")), 60s);
        ASSERT_NE(w, 0u) << tavrin.output().toStdString();
        // Typing waits for the start page's title, so that the first address is not entered while
        // that page is still loading.
        ASSERT_TRUE(waitUntil(
            [&] { return desktop.title(w).startsWith(QStringLiteral("Tavrin Start Web Page")); },
            30s));
        for (const char* name : {"alpha", "beta"}) {
            // The address box is hit by a fixed offset from the client area's corner, so a change
            // to Tavrin's toolbar layout has to be followed here. Ctrl+A then makes the typed
            // address replace the old one.
            desktop.click(desktop.clientGeometry(w).topLeft() + QPoint(400, 84));
            desktop.key(QStringLiteral("ctrl+a"));
            desktop.type(
                server.url(QStringLiteral("/%1.html").arg(QLatin1String(name))).toString());
            desktop.key(QStringLiteral("Return"));
            ASSERT_TRUE(waitUntil(
                [&] {
                    // The title proves that the page itself arrived: "/alpha.html" is served with
                    // the title "alpha page", so the window must begin with "alpha page - ".
                    return desktop.title(w).startsWith(QLatin1String(name) +
                                                       QStringLiteral(" page - "));
                },
                20s));
        }
        desktop.requestClose(w);
        // Waiting for the exit keeps Tavrin from still writing to the shared home when Lindhop
        // starts reading it.
        ASSERT_TRUE(tavrin.waitForExit(30s)) << "Tavrin did not end after a close request";
    }

    qint64 pid() const { return lindhop ? lindhop->pid() : 0; }
    std::optional<Accessible> control(const QString& role, const QString& name) const
    {
        const QList<Accessible> found = findAccessible(role, name, pid(), QString(), 1);
        if (found.isEmpty())
            return std::nullopt;
        return found.first();
    }
    void press(const QString& role, const QString& name) const
    {
        // A control that does not turn up within the time limit is not clicked and raises no
        // failure here; the row shows it when its expected effect stays away.
        const QRect r = desktop.find(role, name, pid(), QString(), 10s);
        if (!r.isNull())
            desktop.click(r.center());
    }
    // The rows of the list (their addresses), in their order on the screen.
    QStringList listed() const
    {
        QList<Accessible> items;
        // The rows may be exposed under any of these three roles, so all are gathered and then
        // sorted by height, which restores the screen order across roles. Only names with "://"
        // are kept, which drops the cells of other columns, and an address shown twice counts
        // once.
        for (const QString& role : {QStringLiteral("table cell"), QStringLiteral("list item"),
                                    QStringLiteral("tree item")})
            items += findAccessible(role, QStringLiteral("*"), pid());
        QStringList out;
        std::sort(items.begin(), items.end(),
                  [](const Accessible& a, const Accessible& b) { return a.rect.y() < b.rect.y(); });
        for (const Accessible& a : items)
            if (a.name.contains(QStringLiteral("://")) && !out.contains(a.name))
                out << a.name;
        return out;
    }
    // Lindhop's boxes (other windows than its own).
    WindowId box() const
    {
        // Gives the first window that is not the main one, or 0 when there is none. Lindhop must
        // be running and `window` must be set, or the main window itself would pass for a box.
        for (WindowId w : lindhop->windows())
            if (w != window)
                return w;
        return 0;
    }
    QString boxSays(const QString& title) const
    {
        const WindowId b = box();
        if (b && desktop.title(b) == title)
            return {};
        // The text separates a wrong box from a missing one, for example: a box titled "Lindhop"
        // where "Warning" was expected.
        return b ? QStringLiteral("a box titled \"%1\"").arg(desktop.title(b))
                 : QStringLiteral("no box");
    }
    // Answers the box on the screen with its button `button`.
    void answer(const QString& button) const
    {
        const WindowId b = box();
        if (!b)
            return;
        press(QStringLiteral("push button"), button);
        // Waits for this very window to go, not for the absence of boxes, because a Yes may bring
        // up a report box straight after the question.
        waitUntil([&] { return !lindhop->windows().contains(b); }, 10s);
    }
    QString noBox() const
    {
        const WindowId b = box();
        return b ? QStringLiteral("a box \"%1\" stays").arg(desktop.title(b)) : QString();
    }
    // An option button (its group kept by the program, not by Qt) shows as a check box to
    // assistive technology; chosen, it is checked.
    QString checkedSays(const QString& option) const
    {
        const auto c = control(QStringLiteral("check box"), option);
        if (c && c->checked)
            return {};
        // A missing option and one that is present but unchecked give different texts, so a
        // renamed button is not mistaken for a click without effect.
        return c ? QStringLiteral("\"%1\" not chosen").arg(option)
                 : QStringLiteral("no option \"%1\"").arg(option);
    }
    QString labelSays(const QString& text) const
    {
        QStringList seen;
        for (const Accessible& a :
             findAccessible(QStringLiteral("label"), QStringLiteral("*"), pid())) {
            if (a.name == text)
                return {};
            // The labels passed over are collected so that the failure text can show what stood
            // there instead.
            seen << a.name;
        }
        return QStringLiteral("no label \"%1\" (%2)").arg(text, seen.join(QStringLiteral(" / ")));
    }

    Desktop& desktop = Desktop::instance();
    Home home;
    PageServer server;
    std::unique_ptr<App> lindhop;
    WindowId window = 0;
};

TEST_F(LindhopSweep, EveryInputReachesItsHandlerAndShowsItsEffect)
{
    // A fatal assertion in a helper ends only that helper; this wrapper makes the test stop too.
    ASSERT_NO_FATAL_FAILURE(browseTwoPages());
    HandlerTrace handlers(home.path(QStringLiteral("handlers.txt")));
    const TraceFile swallowed(home.path(QStringLiteral("swallowed.txt")));
    // Both traces are switched on before Lindhop is started, since a process takes its copy of the
    // environment at its start.
    handlers.enable();
    qputenv("SUITE_TRACE_SWALLOWED", swallowed.path().toUtf8());
    lindhop = std::make_unique<App>(lindhopProgram(), home);
    window = lindhop->waitForWindow(
        QRegularExpression(QStringLiteral("^Internet History,Temp Files, Cookies Viewer$")), 30s);
    ASSERT_NE(window, 0u) << lindhop->output().toStdString();
    // Kept as the size the drag row later goes back to.
    const QRect start = desktop.settledGeometry(window);
    ASSERT_TRUE(waitUntil([&] { return listed().size() >= 2; }, 15s))
        << "the day's pages are not listed:\n"
        << accessibleTree(pid()).toStdString();
    if (qEnvironmentVariableIsSet("SWEEP_DUMP"))
        std::printf("%s\n", qPrintable(accessibleTree(pid())));

    const QString form = QStringLiteral("Form1.");
    // The C locale gives English weekday names whatever the machine is set to, to match the label
    // in Lindhop.
    const QLocale c = QLocale::c();
    const QString today = c.toString(QDate::currentDate(), QStringLiteral("dddd"));
    const QString yesterday = c.toString(QDate::currentDate().addDays(-1), QStringLiteral("dddd"));
    // Shared by several rows: a row that compares lists fills it in its own `act`, and its later
    // checks read it. The rows hold it by reference, as they do the weekdays and `start`, so
    // runSweep() has to be called while these locals are alive.
    QStringList before;
    std::vector<SweepRow> rows;
    // ---- The kinds.
    const auto optionRow = [&](const QString& option, const QString& handler) {
        SweepRow r;
        r.kind = QStringLiteral("option button");
        r.input = option;
        r.handler = form + handler;
        r.effect = QStringLiteral("\"%1\" chosen").arg(option);
        // Captured by value, because `option` is a reference parameter that is gone by the time
        // the row runs.
        r.act = [=, this] { press(QStringLiteral("check box"), option); };
        r.seen = [=, this] { return checkedSays(option); };
        r.back = [this] { press(QStringLiteral("check box"), QStringLiteral("History")); };
        r.backSeen = [&, this] {
            const QString s = checkedSays(QStringLiteral("History"));
            // The checked button alone is not enough: at least the two visited pages must be back,
            // since later rows work on them.
            return s.isEmpty() && listed().size() < 2
                       ? QStringLiteral("the history is not listed again")
                       : s;
        };
        rows.push_back(r);
    };
    optionRow(QStringLiteral("Temp.files"), QStringLiteral("Option2_Click"));
    optionRow(QStringLiteral("Cookies"), QStringLiteral("Option3_Click"));
    // Placed after the other two, whose way back already chooses History. This row therefore
    // presses an option that is already checked and still expects its handler to be reached.
    optionRow(QStringLiteral("History"), QStringLiteral("Option1_Click"));
    // ---- The day box.
    {
        SweepRow r;
        r.kind = QStringLiteral("drop-down");
        r.input = QStringLiteral("day box: yesterday chosen from its list");
        r.handler = form + QStringLiteral("cmbday_Click");
        r.effect = QStringLiteral("yesterday's weekday, no page listed");
        r.act = [this] {
            const QRect box = desktop.find(QStringLiteral("combo box"), QStringLiteral("*"), pid());
            // Five pixels inside the right edge lies on the drop-down arrow. From today, one step
            // down is yesterday, and the way back takes one step up.
            desktop.click(QPoint(box.right() - 5, box.center().y()));
            desktop.key(QStringLiteral("Down"));
            desktop.key(QStringLiteral("Return"));
        };
        r.seen = [&, this] {
            const QString s = labelSays(yesterday);
            // The pages were all visited today, so yesterday's list must be empty. The weekday is
            // checked first, and a wrong label is reported before the list is looked at.
            return s.isEmpty() && !listed().isEmpty() ? QStringLiteral("pages still listed") : s;
        };
        r.back = [this] {
            const QRect box = desktop.find(QStringLiteral("combo box"), QStringLiteral("*"), pid());
            desktop.click(QPoint(box.right() - 5, box.center().y()));
            desktop.key(QStringLiteral("Up"));
            desktop.key(QStringLiteral("Return"));
        };
        r.backSeen = [&, this] {
            const QString s = labelSays(today);
            return s.isEmpty() && listed().size() < 2
                       ? QStringLiteral("the day's pages not listed again")
                       : s;
        };
        rows.push_back(r);
    }
    {
        SweepRow r;
        r.kind = QStringLiteral("key");
        r.input = QStringLiteral("day box: yesterday's date typed in");
        r.handler = form + QStringLiteral("cmbday_Change");
        r.effect = QStringLiteral("yesterday's weekday; the list stays");
        r.act = [&, this] {
            // Typing reaches the Change handler, which is expected to update the weekday only. The
            // list is noted here so that `seen` can tell that it was not reloaded, unlike after a
            // choice from the drop-down.
            before = listed();
            const auto box = control(QStringLiteral("combo box"), QStringLiteral("*"));
            if (!box)
                return;
            // A quarter of the width left of the centre lands in the text and well away from the
            // arrow: in a box 200 wide, 50 pixels from its left edge.
            desktop.click(box->rect.center() - QPoint(box->rect.width() / 4, 0));
            desktop.key(QStringLiteral("ctrl+a"));
            // In the form the box shows its days in ("17 Dec 2026").
            desktop.type(QLocale::c().toString(QDate::currentDate().addDays(-1),
                                               QStringLiteral("d MMM yyyy")));
        };
        r.seen = [&, this] {
            const QString s = labelSays(yesterday);
            return s.isEmpty() && listed() != before ? QStringLiteral("the list changed") : s;
        };
        r.back = [this] {
            const auto box = control(QStringLiteral("combo box"), QStringLiteral("*"));
            if (!box)
                return;
            desktop.click(QPoint(box->rect.right() - 5, box->rect.center().y()));
            // Home goes to the first entry, today, whatever entry the typed text left current; a
            // single step up would depend on that.
            desktop.key(QStringLiteral("Home"));
            desktop.key(QStringLiteral("Return"));
        };
        r.backSeen = [&, this] {
            const QString s = labelSays(today);
            return s.isEmpty() && listed().size() < 2
                       ? QStringLiteral("the day's pages not listed again")
                       : s;
        };
        rows.push_back(r);
    }
    // ---- The list.
    {
        SweepRow r;
        r.kind = QStringLiteral("pointer");
        r.input = QStringLiteral("click on the first listed page");
        r.handler = form + QStringLiteral("ListView1_Click");
        // This row has no visible effect to check, so it rests on the handler trace alone. The
        // first address is looked up under the same three roles that listed() uses.
        r.act = [this] {
            QList<Accessible> items;
            for (const QString& role : {QStringLiteral("table cell"), QStringLiteral("list item"),
                                        QStringLiteral("tree item")})
                items += findAccessible(role, listed().value(0), pid());
            if (!items.isEmpty())
                desktop.click(items.first().rect.center());
        };
        rows.push_back(r);
    }
    {
        SweepRow r;
        r.kind = QStringLiteral("pointer");
        r.input = QStringLiteral("click on the header \"url\", twice");
        r.handler = form + QStringLiteral("ListView1_ColumnClick");
        r.effect = QStringLiteral("the rows sorted by address, then the other way round");
        r.act = [&, this] {
            press(QStringLiteral("table column header"), QStringLiteral("url"));
            // The second click must wait until the first has sorted the rows upwards; otherwise
            // `before` could hold the old order and the comparison would mean nothing. With two
            // pages, the order goes from alpha, beta to beta, alpha.
            waitUntil(
                [&] {
                    QStringList l = listed();
                    return l.size() >= 2 && l.first() < l.last();
                },
                5s);
            before = listed();
            press(QStringLiteral("table column header"), QStringLiteral("url"));
        };
        r.seen = [&, this] {
            const QStringList now = listed();
            QStringList reversed(before.crbegin(), before.crend());
            // The size is checked as well, because an empty list equals its own reverse and would
            // pass.
            return now.size() >= 2 && now == reversed
                       ? QString()
                       : QStringLiteral("rows %1 after %2").arg(now.join(' '), before.join(' '));
        };
        r.back = [this] {
            // Sorting by the access time takes the rows out of the address order again for those
            // that follow.
            press(QStringLiteral("table column header"), QStringLiteral("lastaccesstime"));
        };
        rows.push_back(r);
    }
    // ---- The buttons: the question answered No leaves everything, Yes deletes.
    {
        SweepRow r;
        r.kind = QStringLiteral("button");
        r.input = QStringLiteral("Delete Selected Item, answered No");
        r.handler = form + QStringLiteral("Command2_Click");
        r.effect = QStringLiteral("the question \"Warning\"; No: every page stays");
        // The question is left open here: `seen` has to find it on the screen, and only the way
        // back answers it. The list is noted beforehand, so that `backSeen` can compare contents
        // and order, not just the count.
        r.act = [&, this] {
            before = listed();
            press(QStringLiteral("push button"), QStringLiteral("Delete Selected Item"));
        };
        r.seen = [this] { return boxSays(QStringLiteral("Warning")); };
        r.back = [this] { answer(QStringLiteral("No")); };
        r.backSeen = [&, this] {
            const QString s = noBox();
            return s.isEmpty() && listed() != before ? QStringLiteral("the list changed") : s;
        };
        rows.push_back(r);
    }
    {
        SweepRow r;
        r.kind = QStringLiteral("button");
        r.input = QStringLiteral("Delete All History Items, answered No");
        r.handler = form + QStringLiteral("Command1_Click");
        r.effect = QStringLiteral("the question \"Warning\"; No: every page stays");
        // Follows the same steps as the row above, with the button that would empty the whole
        // list.
        r.act = [&, this] {
            before = listed();
            press(QStringLiteral("push button"), QStringLiteral("Delete All History Items"));
        };
        r.seen = [this] { return boxSays(QStringLiteral("Warning")); };
        r.back = [this] { answer(QStringLiteral("No")); };
        r.backSeen = [&, this] {
            const QString s = noBox();
            return s.isEmpty() && listed() != before ? QStringLiteral("the list changed") : s;
        };
        rows.push_back(r);
    }
    // ---- The window's frame dragged smaller than the window may be.
    {
        SweepRow r;
        r.kind = QStringLiteral("drag");
        r.input = QStringLiteral("the window's lower right corner dragged far up and left");
        r.handler = form + QStringLiteral("Form_Resize");
        r.effect = QStringLiteral("the window snaps back to 780 x 420 at the least");
        r.act = [&, this] {
            const QRect frame = desktop.frameGeometry(window);
            // The drag starts one pixel inside the corner and ends 200 x 150 from the frame's
            // upper left, far below the smallest size allowed, so the window has to correct
            // itself.
            desktop.drag(frame.bottomRight() - QPoint(1, 1), frame.topLeft() + QPoint(200, 150), 8);
        };
        r.seen = [this] {
            const QRect c = desktop.settledGeometry(window, 500ms, 5s);
            const QRect f = desktop.frameGeometry(window);
            // The least size is measured on the frame. The upper bound on the client width makes
            // sure that the drag shrank the window at all: 780 x 420 passes, while a client area
            // still 1000 wide does not.
            return f.width() >= 780 && f.height() >= 420 && c.width() < 1000
                       ? QString()
                       : QStringLiteral("window %1 x %2").arg(f.width()).arg(f.height());
        };
        r.back = [&, this] { desktop.moveResize(window, start); };
        r.backSeen = [&, this] {
            const QRect c = desktop.settledGeometry(window, 500ms, 5s);
            // Only the size is compared; where the window manager puts the window does not matter
            // to the rows that follow.
            return c.size() == start.size()
                       ? QString()
                       : QStringLiteral("window %1 x %2").arg(c.width()).arg(c.height());
        };
        rows.push_back(r);
    }
    // ---- Last, the deletions answered Yes.
    {
        // This row and the next have to stay last, since they use up the pages: the kinds, the day
        // box and the sorting all need at least two addresses listed.
        SweepRow r;
        r.kind = QStringLiteral("button");
        r.input = QStringLiteral("Delete Selected Item, answered Yes");
        r.handler = form + QStringLiteral("Command2_Click");
        r.effect = QStringLiteral("\"Item is deleted\", one page fewer");
        r.act = [&, this] {
            before = listed();
            QList<Accessible> items;
            for (const QString& role : {QStringLiteral("table cell"), QStringLiteral("list item"),
                                        QStringLiteral("tree item")})
                items += findAccessible(role, before.value(0), pid());
            // The button deletes the selected item, so the first page is clicked before it is
            // pressed.
            if (!items.isEmpty())
                desktop.click(items.first().rect.center());
            press(QStringLiteral("push button"), QStringLiteral("Delete Selected Item"));
            // Waits for the question before answering, because answer() returns without doing
            // anything when no box is up yet. The Yes belongs to `act` here, as the effect to be
            // seen is the report box that follows it.
            waitUntil([&] { return boxSays(QStringLiteral("Warning")).isEmpty(); }, 10s);
            answer(QStringLiteral("Yes"));
        };
        r.seen = [this] { return boxSays(QStringLiteral("Lindhop")); };
        r.back = [this] { answer(QStringLiteral("OK")); };
        r.backSeen = [&, this] {
            const QString s = noBox();
            // Exactly one page must be gone: of two listed before, one remains.
            return s.isEmpty() && listed().size() != before.size() - 1
                       ? QStringLiteral("%1 pages listed of %2")
                             .arg(listed().size())
                             .arg(before.size())
                       : s;
        };
        rows.push_back(r);
    }
    {
        SweepRow r;
        r.kind = QStringLiteral("button");
        r.input = QStringLiteral("Delete All History Items, answered Yes");
        r.handler = form + QStringLiteral("Command1_Click");
        r.effect = QStringLiteral("the list emptied");
        r.act = [&, this] {
            // No selection is needed here, and the row has no way back: the history is gone for
            // good, which is why nothing may follow it.
            press(QStringLiteral("push button"), QStringLiteral("Delete All History Items"));
            waitUntil([&] { return boxSays(QStringLiteral("Warning")).isEmpty(); }, 10s);
            answer(QStringLiteral("Yes"));
        };
        r.seen = [this] {
            return listed().isEmpty() ? QString()
                                      : QStringLiteral("still listed: ") + listed().join(' ');
        };
        rows.push_back(r);
    }
    runSweep(
        QStringLiteral("Lindhop's window"), rows, handlers, swallowed,
        [&](const SweepRow&) {
            // Lindhop is brought to the front because typed keys go to the active window. A wait
            // that runs out is not a failure by itself; the row would then miss its effect.
            desktop.activate(window);
            waitUntil([&] { return desktop.activeWindow() == window; }, 5s);
        },
        10s, [this] { return lindhop->running(); });
    // A handler can show the right effect and still have hit an error that was swallowed on the
    // way, so the trace is searched once more after all rows have run.
    const QStringList faults =
        swallowed.lines().filter(QStringLiteral("swallowed programming error"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace e2e
