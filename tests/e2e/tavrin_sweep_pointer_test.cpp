// The rest of the sweep of what a person reaches in Tavrin's main window, by real pointer and
// key events only: every right-click menu (the full menu on the bars, the window's background
// and a spacer bar, the page's own menu, the favorites tree's on no favorite and on a web page
// kept there, the Links bar's list, the web tabs' and the page frame's question, the address
// suggestions, a popup browser's tool bar, the colour window's swatches), the bars that come at
// the window's edges (the sliding favorites bar, the sliding tool bar on the right, the
// full-screen bar at the top edge), and links dragged from a page onto a web tab, past the last
// tab, onto the address box and onto the page frame. Each row of a table is an input, the
// handler it must reach (read from the program's handler trace), the effect a person sees or
// keeps, and the way back to where the row started.
#include "tests/e2e/tavrin_sweep_base.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <vector>

#include "tests/e2e/support/accessible.h"
#include "tests/e2e/support/handler_trace.h"
#include "tests/e2e/support/screen_text.h"
#include "tests/e2e/support/sweep_table.h"

namespace e2e {
namespace {

const QString kMain = QStringLiteral("frmBrowse.");

class TavrinSweepPointer : public TavrinSweepBase {
protected:
    // Starts Tavrin with both traces on, on the page of links the drops and menus use.
    void startOnLinks()
    {
        handlers = HandlerTrace(home.path(QStringLiteral("handlers.txt")));
        handlers.enable();
        qputenv("SUITE_TRACE_SWALLOWED", swallowed.path().toLocal8Bit());
        server.page(QStringLiteral("/links.html"),
                    QByteArray("<!DOCTYPE html><html><head><title>Links</title></head>"
                               "<body style='margin:0'><a href='/page5.html' style='display:block;"
                               "font-size:40px;height:60px'>Link to page 5</a></body></html>"));
        server.page(QStringLiteral("/page5.html"), QStringLiteral("Page 5"),
                    QStringLiteral("five"));
        ASSERT_NO_FATAL_FAILURE(startTavrin());
        goTo(server.url(QStringLiteral("/links.html")));
        ASSERT_TRUE(waitForPageTitle(QStringLiteral("Links"))) << why();
        tabs = tabCount();
    }

    // A window of Tavrin's besides the main one whose title matches; 0 when none shows.
    WindowId further(const QRegularExpression& title) const
    {
        for (WindowId w : furtherWindows())
            if (title.match(desktop.title(w)).hasMatch())
                return w;
        return 0;
    }
    int tabCount() const
    {
        return int(desktop
                       .parts(QStringLiteral("tool bar"), QStringLiteral("McToolBar1(0)"),
                              QStringLiteral("push button"), tavrin->pid(), 3s)
                       .size());
    }
    // What a check found instead of what it wanted; empty when it holds.
    static QString says(bool holds, const QString& instead) { return holds ? QString() : instead; }
    QString titleSays(const QString& page) const
    {
        return says(title() == page + QStringLiteral(" - Tavrin"),
                    QStringLiteral("the title reads \"%1\"").arg(title()));
    }
    QString tabsSay(int n) const
    {
        const int now = tabCount();
        return says(now == n, QStringLiteral("%1 web tabs, not %2").arg(now).arg(n));
    }
    QString showsSays(const QString& role, const QString& name, bool shown) const
    {
        const bool now = !desktop.findNow(role, name, tavrin->pid()).isNull();
        return says(
            now == shown,
            QStringLiteral("%1 \"%2\" %3")
                .arg(role, name, now ? QStringLiteral("shows") : QStringLiteral("does not show")));
    }

    // Whether the programs' shared Work Offline state, kept in the person's settings, is
    // `offline`.
    QString offlineSays(bool offline) const
    {
        const QSettings kept(home.path(QStringLiteral("config/Tavrin/internet.ini")),
                             QSettings::IniFormat);
        const bool now = kept.value(QStringLiteral("ConnectedState/Offline"), false).toBool();
        return says(now == offline, now ? QStringLiteral("the programs work offline")
                                        : QStringLiteral("the programs work online"));
    }

    // A right click as a hand makes it: the pointer comes to the place, then the button.
    void rightClick(QPoint at) const
    {
        desktop.travelTo(at);
        desktop.click(at, 3);
    }
    // Waits until the menu opened last stands still on the screen (it takes keys from then on).
    // A menu that closed meanwhile is not waited for.
    void settleMenu() const
    {
        const QList<WindowId> menus = desktop.popupWindows(tavrin->pid());
        if (!menus.isEmpty())
            desktop.settledGeometry(menus.last(), 150ms, 3s);
    }
    // Opens a menu with a right click at `at`; false when none came. A right click that a
    // loaded machine lost (no menu within 5 s) is made once more.
    bool rightClickMenu(QPoint at)
    {
        rightClick(at);
        if (!waitUntil([&] { return popupShows(); }, 5s)) {
            rightClick(at);
            if (!waitUntil([&] { return popupShows(); }, 5s))
                return false;
        }
        settleMenu();
        return true;
    }
    // The rows of words of the menu now open, each with its place: the menu's lines as a person
    // reads them.
    QList<std::pair<QString, QRect>> menuLines() const
    {
        const QList<WindowId> menus = desktop.popupWindows(tavrin->pid());
        if (menus.isEmpty())
            return {};
        const QRect menu = desktop.frameGeometry(menus.last());
        QList<std::pair<QString, QRect>> lines;
        for (const auto& [word, place] : readWords(desktop.grab(menu), menu.topLeft())) {
            bool joined = false;
            for (auto& [text, rect] : lines)
                if (std::abs(rect.center().y() - place.center().y()) < 6) {
                    text += QLatin1Char(' ') + word;
                    rect = rect.united(place);
                    joined = true;
                    break;
                }
            if (!joined)
                lines.append({word, place});
        }
        return lines;
    }
    // Clicks the line of the open menu that holds `words`; false when no line does.
    bool chooseLine(const QString& words)
    {
        QRect found;
        waitUntil(
            [&] {
                for (const auto& [text, rect] : menuLines())
                    if (text.contains(words, Qt::CaseInsensitive))
                        found = rect;
                return !found.isNull();
            },
            5s);
        if (found.isNull()) {
            keys(QStringLiteral("Escape"));
            return false;
        }
        // The engine's own menu takes a click made by xdotool once the pointer has come to the
        // entry as a hand brings it; a press sent straight after a jump of the pointer, or
        // before the menu has seen the pointer arrive, leaves its entries without effect. The
        // click waits until the entry shows itself under the pointer (its highlight drawn).
        const QImage before = desktop.grab(found);
        desktop.travelTo(found.center());
        waitUntil([&] { return desktop.grab(found) != before; }, 2s);
        desktop.tool(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
        return true;
    }
    // In the full menu now open: the menu at `at` (Browser is 0), then its item at `item` among its
    // selectable items, with Enter. The submenu takes the keys once it stands on the screen: on
    // a loaded machine keys typed on at once reach the full menu instead.
    void takeFromFullMenu(int at, int item)
    {
        keys(QStringLiteral("Down ").repeated(at + 1) + QStringLiteral("Right"));
        if (waitUntil([&] { return desktop.popupWindows(tavrin->pid()).size() >= 2; }, 3s))
            settleMenu();
        keys(QStringLiteral("Down ").repeated(item) + QStringLiteral("Return"));
    }

    // Answers the question Tavrin asks in a window titled "Tavrin": the text typed over what it
    // offers and Enter; "\n": what it offers, with Enter; empty: Escape.
    bool answer(const QString& text)
    {
        const QRegularExpression asks(QStringLiteral("^Tavrin$"));
        WindowId q = 0;
        if (!waitUntil([&] { return (q = further(asks)) != 0; }, 10s))
            return false;
        desktop.activate(q);
        waitUntil([&] { return desktop.activeWindow() == q; }, 3s);
        if (text.isEmpty()) {
            keys(QStringLiteral("Escape"));
        } else if (text == QLatin1String("\n")) {
            keys(QStringLiteral("Return"));
        } else {
            keys(QStringLiteral("ctrl+a"));
            desktop.type(text);
            keys(QStringLiteral("Return"));
        }
        return waitUntil([&] { return !tavrin->windows().contains(q); }, 10s);
    }

    // Back where every row starts: no menu open, no further window, the main window active.
    void settle()
    {
        closeLeftovers();
        if (desktop.activeWindow() != window) {
            desktop.activate(window);
            waitUntil([&] { return desktop.activeWindow() == window; }, 5s);
        }
    }

    // A drop that opens the link in a web tab more: the new tab shows the page; the way back
    // sets the number of tabs back through the tab's own question.
    void opensATabMore(SweepRow& r)
    {
        r.seen = [this] {
            const QString t = tabsSay(tabs + 1);
            if (!t.isEmpty())
                return t;
            clickTab(tabs + 1);
            return titleSays(QStringLiteral("Page 5"));
        };
        r.back = [this] {
            clickTab(1);
            rightClick(tab(1));
            answer(QString::number(tabs));
        };
        r.backSeen = [this] {
            const QString t = tabsSay(tabs);
            return t.isEmpty() ? titleSays(QStringLiteral("Links")) : t;
        };
    }

    // The favorites show (the tool bar's Favorites button, once); gives the tree.
    QRect favoritesTree()
    {
        QRect tree =
            desktop.findNow(QStringLiteral("tree"), QStringLiteral("TreeView1(0)"), tavrin->pid());
        if (tree.isNull()) {
            desktop.click(favoritesButton());
            tree =
                desktop.find(QStringLiteral("tree"), QStringLiteral("TreeView1(0)"), tavrin->pid());
            favoriteEntry(QStringLiteral("Lindhop"));
        }
        return tree;
    }

    // A person's kept favorites: the favorites folder of their other browser, named where the
    // shell keeps its folders, holding one web page. Without a profile of its own Tavrin's
    // favorites list shows these.
    void keepAFavorite()
    {
        const QString folder = home.path(QStringLiteral("Favorites"));
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile url(folder + QLatin1Char('/') + kKept + QStringLiteral(".url"));
        ASSERT_TRUE(url.open(QIODevice::WriteOnly));
        url.write("[InternetShortcut]\r\nURL=" +
                  server.url(QStringLiteral("/page5.html")).toString().toUtf8() + "\r\n");
        const QString config = home.path(QStringLiteral("config/Tavrin"));
        ASSERT_TRUE(QDir().mkpath(config));
        QFile store(config + QStringLiteral("/registry.ini"));
        ASSERT_TRUE(store.open(QIODevice::WriteOnly));
        store.write("[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer"
                    "\\Shell Folders]\n\"Favorites\"=\"" +
                    folder.toUtf8() + "\"\n");
    }

    // Opens the menu of the menu bar titled `title` (its title clicked again when no menu came)
    // and waits for it to stand still; false when none came.
    bool openMenuBarMenu(const QString& title)
    {
        bool open = false;
        for (int attempt = 0; attempt < 3 && !open; ++attempt) {
            desktop.click(menuTitle(title));
            open = waitUntil([&] { return popupShows(); }, 5s);
        }
        if (open)
            settleMenu();
        return open;
    }

    // Opens the menu of the menu bar titled `title` and takes the item the keys `path` lead to
    // ("Down Down Right Down"), with Enter.
    bool takeFromMenu(const QString& title, const QString& path)
    {
        if (!openMenuBarMenu(title))
            return false;
        keys(path + QStringLiteral(" Return"));
        waitUntil([&] { return !popupShows(); }, 3s);
        return true;
    }

    // Opens the menu of the menu bar titled `title` and clicks its line that holds `words`.
    bool takeMenuLine(const QString& title, const QString& words)
    {
        if (!openMenuBarMenu(title))
            return false;
        if (!chooseLine(words))
            return false;
        waitUntil([&] { return !popupShows(); }, 3s);
        return true;
    }

    // The rows of the favorites tree's menu on the kept web page: each command that opens it.
    void addKeptFavoriteRows(std::vector<SweepRow>& rows);
    // A popup browser window's tool bar, right-clicked: the bar hidden.
    void addPopupToolBarRows(std::vector<SweepRow>& rows);
    // The colour window's swatches: Copy Color on one, Paste Color on another.
    void addSwatchRows(std::vector<SweepRow>& rows);

    static inline const QString kKept = QStringLiteral("Kept page");

    void run(const QString& title, std::vector<SweepRow>& rows)
    {
        runSweep(
            title, rows, handlers, swallowed, [this](const SweepRow&) { settle(); }, 10s,
            [this] { return tavrin && tavrin->running(); });
    }

    HandlerTrace handlers{QString()};
    TraceFile swallowed{home.path(QStringLiteral("swallowed.txt"))};
    int tabs = 0;
};

void TavrinSweepPointer::addKeptFavoriteRows(std::vector<SweepRow>& rows)
{
    // Right-clicks the kept page in the favorites list and takes the `down`-th entry of the
    // menu (the system list's menu: Show URL, then the commands that open it).
    const auto onKept = [this](int down) {
        return [this, down] {
            favoritesTree();
            const QRect entry = favoriteEntry(kKept);
            if (entry.isNull()) {
                ADD_FAILURE() << "the favorites list shows no \"" << kKept.toStdString() << "\"";
                return;
            }
            if (!rightClickMenu(entry.center())) {
                ADD_FAILURE() << "the tree's menu did not open";
                return;
            }
            keys(QStringLiteral("Down ").repeated(down) + QStringLiteral("Return"));
        };
    };
    const auto row = [&](const char* caption, const char* handler, int down,
                         const QString& effect) {
        SweepRow r;
        r.kind = QStringLiteral("right-click");
        r.input = QStringLiteral("the favorites tree, on the favorite %1: %2")
                      .arg(kKept, QLatin1String(caption));
        r.handler = kMain + QLatin1String(handler);
        r.effect = effect;
        r.act = onKept(down);
        return r;
    };
    const auto windowShowsIt = [this] {
        return says(further(QRegularExpression(QStringLiteral("^Page 5"))) != 0,
                    QStringLiteral("no window shows the page"));
    };
    const auto noWindowLeft = [this] {
        settle();
        return says(furtherWindows().isEmpty(), QStringLiteral("a window stays open"));
    };
    {
        SweepRow r = row("Open In Current Web Tab", "mnuopecur(0)_Click", 2,
                         QStringLiteral("the current web tab shows the page"));
        r.seen = [this] { return titleSays(QStringLiteral("Page 5")); };
        r.back = [this] { goTo(server.url(QStringLiteral("/links.html"))); };
        r.backSeen = [this] { return titleSays(QStringLiteral("Links")); };
        rows.push_back(r);
    }
    {
        // A web tab that shows no page yet is taken before one is added.
        SweepRow r = row("Open In New Web Tab", "mnuopecur(1)_Click", 3,
                         QStringLiteral("another web tab shows the page, web tab 1 keeps its own"));
        r.seen = [this] { return titleSays(QStringLiteral("Page 5")); };
        r.back = [this] {
            clickTab(1);
            if (tabCount() != tabs) {
                rightClick(tab(1));
                answer(QString::number(tabs));
            }
        };
        r.backSeen = [this] {
            const QString t = tabsSay(tabs);
            return t.isEmpty() ? titleSays(QStringLiteral("Links")) : t;
        };
        rows.push_back(r);
    }
    {
        SweepRow r = row("Open In New Popup Browser", "mnupope_Click", 4,
                         QStringLiteral("a popup browser window showing the page"));
        r.seen = windowShowsIt;
        r.backSeen = noWindowLeft;
        rows.push_back(r);
    }
    {
        SweepRow r = row("Open In New Browser Window", "mnuopenew_Click", 5,
                         QStringLiteral("a browser window showing the page"));
        r.seen = windowShowsIt;
        r.backSeen = noWindowLeft;
        rows.push_back(r);
    }
    {
        // The favorites area shows its own browser with the page; its first page tab brings the
        // list back.
        SweepRow r = row("Open In Split Screen Mode(In Favorites Area)", "mnuopenfv_Click", 6,
                         QStringLiteral("the favorites area's browser shows the page"));
        auto asked = std::make_shared<qsizetype>(0);
        const auto act = r.act;
        r.act = [this, act, asked] {
            *asked = server.requests().count(QStringLiteral("/page5.html"));
            act();
        };
        r.seen = [this, asked] {
            if (server.requests().count(QStringLiteral("/page5.html")) <= *asked)
                return QStringLiteral("the page was not asked for");
            return showsSays(QStringLiteral("filler"), QStringLiteral("WebBrowser2"), true);
        };
        r.back = [this] {
            const QList<QRect> pages =
                desktop.parts(QStringLiteral("tool bar"), QStringLiteral("McToolBar1(1)"),
                              QStringLiteral("push button"), tavrin->pid());
            if (!pages.isEmpty())
                desktop.click(pages.first().center());
        };
        r.backSeen = [this] {
            return showsSays(QStringLiteral("tree"), QStringLiteral("TreeView1(0)"), true);
        };
        rows.push_back(r);
    }
    {
        // The window is halved and a second one below it shows the page; the lower window closed
        // by the window manager (its close button) makes the window whole again.
        SweepRow r = row("Open In Split Screen Mode(Top and Bottom)", "mnuopensp_Click", 7,
                         QStringLiteral("the window halved, a lower window showing the page"));
        struct Split {
            int whole = 0; // the main window's height before the split
            WindowId lower = 0;
        };
        auto split = std::make_shared<Split>();
        const auto act = r.act;
        r.act = [this, act, split] {
            *split = Split();
            split->whole = desktop.clientGeometry(window).height();
            act();
        };
        r.seen = [this, split] {
            split->lower = further(QRegularExpression(QStringLiteral("^Page 5")));
            if (split->lower == 0) {
                QStringList titles;
                for (WindowId w : furtherWindows())
                    titles << QLatin1Char('"') + desktop.title(w) + QLatin1Char('"');
                return QStringLiteral("no lower window shows the page (further windows: %1)")
                    .arg(titles.isEmpty() ? QStringLiteral("none") : titles.join(QLatin1Char(' ')));
            }
            const QRect top = desktop.clientGeometry(window);
            const QRect lower = desktop.clientGeometry(split->lower);
            if (top.height() > split->whole * 2 / 3)
                return QStringLiteral("the window is %1 high, it was %2")
                    .arg(top.height())
                    .arg(split->whole);
            return says(lower.top() > top.top() + top.height() / 2,
                        QStringLiteral("the page's window is not below the window"));
        };
        r.back = [this, split] {
            // The lower window as the row left it, else whichever further window is open.
            const QList<WindowId> others = furtherWindows();
            const WindowId lower =
                others.contains(split->lower) ? split->lower : others.value(0, WindowId(0));
            if (lower != 0) {
                desktop.requestClose(lower);
                waitUntil([&] { return !tavrin->windows().contains(lower); }, 10s);
            }
        };
        r.backSeen = [this, split] {
            if (!furtherWindows().isEmpty())
                return QStringLiteral("the lower window stays open");
            const int now = desktop.clientGeometry(window).height();
            return says(
                now > split->whole * 3 / 4,
                QStringLiteral("the window is %1 high, it was %2").arg(now).arg(split->whole));
        };
        rows.push_back(r);
    }
}

void TavrinSweepPointer::addPopupToolBarRows(std::vector<SweepRow>& rows)
{
    struct Popup {
        WindowId window = 0;
        QRect bar;    // its tool bar before the right click
        QRect client; // its client area then
    };
    auto popup = std::make_shared<Popup>();
    // The popup's tool bar, across the top of its client area (the main window, which may
    // bear the same title, has a Toolbar5 of its own: the favorites area's).
    const auto barOf = [this](WindowId w) {
        const QRect client = desktop.clientGeometry(w);
        for (const Accessible& a :
             findAccessible(QStringLiteral("tool bar"), QStringLiteral("Toolbar5"), tavrin->pid()))
            if (client.contains(a.rect.center()) && a.rect.top() - client.top() < 40)
                return a.rect;
        return QRect();
    };
    SweepRow r;
    r.kind = QStringLiteral("right-click");
    r.input = QStringLiteral("a popup browser window's tool bar (File > Open New Popup Browser)");
    r.handler = kMain + QStringLiteral("Toolbar5_MouseUp");
    r.effect = QStringLiteral("the tool bar hidden, the window shorter by it");
    r.act = [this, popup, barOf] {
        *popup = Popup();
        const QList<WindowId> known = tavrin->windows();
        if (!takeFromMenu(QStringLiteral("File"), QStringLiteral("Down ").repeated(13).trimmed())) {
            ADD_FAILURE() << "the menu File did not open";
            return;
        }
        popup->window = newWindow(known);
        if (popup->window == 0) {
            ADD_FAILURE() << "no popup browser window came";
            return;
        }
        // The popup fits itself to its first page: it is right-clicked once it shows the page
        // and stands still.
        waitUntil(
            [&] { return desktop.title(popup->window).endsWith(QStringLiteral(" - Tavrin")); },
            20s);
        desktop.settledGeometry(popup->window);
        // In front, where a person clicks it.
        desktop.activate(popup->window);
        waitUntil([&] { return desktop.activeWindow() == popup->window; }, 5s);
        waitUntil([&] { return !(popup->bar = barOf(popup->window)).isNull(); }, 10s);
        if (popup->bar.isNull()) {
            ADD_FAILURE() << "the popup shows no tool bar: "
                          << accessibleTree(tavrin->pid()).toStdString();
            return;
        }
        popup->client = desktop.clientGeometry(popup->window);
        // Its Reload button (Back and Forward are greyed out on the popup's first page).
        QRect reload;
        for (const Accessible& a : findAccessible(
                 QStringLiteral("push button"),
                 QStringLiteral("Reload The Current Web Page(Shift=AutoRefresh)"), tavrin->pid()))
            if (popup->bar.contains(a.rect.center()))
                reload = a.rect;
        if (reload.isNull()) {
            ADD_FAILURE() << "the popup's tool bar shows no Reload button";
            return;
        }
        rightClick(reload.center());
        // A right click the loaded machine lost before the popup took input is made again.
        if (!handlers.waitFor(kMain + QStringLiteral("Toolbar5_MouseUp"), 5s) &&
            desktop.clientGeometry(popup->window).height() == popup->client.height())
            rightClick(reload.center());
    };
    // The page takes the bar's place at the top of the window, which is shorter by the bar.
    r.seen = [this, popup] {
        if (popup->window == 0)
            return QStringLiteral("no popup");
        const QRect now = desktop.clientGeometry(popup->window);
        if (now.height() > popup->client.height() - popup->bar.height() / 2)
            return QStringLiteral("the window is %1 high, it was %2")
                .arg(now.height())
                .arg(popup->client.height());
        for (const Accessible& a :
             findAccessible(QStringLiteral("filler"), QStringLiteral("WebBrowser1"), tavrin->pid()))
            if (now.contains(a.rect.center()))
                return says(a.rect.top() <= now.top() + 4,
                            QStringLiteral("the page starts %1 below the window's top")
                                .arg(a.rect.top() - now.top()));
        return QStringLiteral("the popup shows no page");
    };
    rows.push_back(r);
}

void TavrinSweepPointer::addSwatchRows(std::vector<SweepRow>& rows)
{
    const QRegularExpression colours(QStringLiteral("^Color Adjust - Tavrin$"));
    // Colors > Adjust Windows System Colors; gives its window.
    const auto openColours = [this, colours] {
        WindowId w = further(colours);
        if (w == 0 &&
            takeFromMenu(QStringLiteral("Colors"), QStringLiteral("Down ").repeated(5).trimmed()))
            waitUntil([&] { return (w = further(colours)) != 0; }, 10s);
        if (w != 0)
            desktop.settledGeometry(w);
        else
            ADD_FAILURE() << "no window \"Color Adjust - Tavrin\"";
        return w;
    };
    // A swatch is named by its tip.
    const auto swatch = [this](WindowId w, const QString& tip) {
        return desktop.find(QStringLiteral("push button"), tip, tavrin->pid(), desktop.title(w));
    };
    const auto colourOf = [this](const QRect& r) {
        return desktop.grab(r).pixelColor(r.width() / 2, r.height() / 2);
    };
    // The colour copied: that of the highlight's swatch, pasted onto the window background's.
    auto copied = std::make_shared<QColor>();
    {
        SweepRow r;
        r.kind = QStringLiteral("right-click");
        r.input = QStringLiteral("a colour window's swatch (HighLight/Selected Items Bgnd): "
                                 "Copy Color");
        r.handler = QStringLiteral("frmBrowse8.mnucopy_Click");
        r.act = [=, this] {
            const WindowId w = openColours();
            if (w == 0)
                return;
            const QRect from =
                swatch(w, QStringLiteral("Background color of items selected in a control"));
            *copied = colourOf(from);
            if (rightClickMenu(from.center()))
                keys(QStringLiteral("Down Return"));
        };
        rows.push_back(r);
    }
    {
        SweepRow r;
        r.kind = QStringLiteral("right-click");
        r.input = QStringLiteral("a colour window's swatch (Window Background): Paste Color");
        r.handler = QStringLiteral("frmBrowse8.mnupaste_Click");
        r.effect = QStringLiteral("the swatch takes the colour copied");
        const QString tip = QStringLiteral("Window background color");
        r.act = [=, this] {
            const WindowId w = openColours();
            if (w == 0)
                return;
            const QRect onto = swatch(w, tip);
            if (colourOf(onto) == *copied)
                ADD_FAILURE() << "the two swatches showed one colour before the paste";
            if (rightClickMenu(onto.center()))
                keys(QStringLiteral("Down Down Return"));
        };
        r.seen = [=, this] {
            const WindowId w = further(colours);
            const QRect onto = w == 0 ? QRect()
                                      : desktop.findNow(QStringLiteral("push button"), tip,
                                                        tavrin->pid(), desktop.title(w));
            if (onto.isNull())
                return QStringLiteral("the swatch does not show");
            const QColor now = colourOf(onto);
            return says(
                now == *copied,
                QStringLiteral("the swatch shows %1, not %2").arg(now.name(), copied->name()));
        };
        rows.push_back(r);
    }
}

// ---- The full menu: a right click on a bar shows every menu of the menu bar at the pointer.
// Its items are the menu bar's; each menu of it is tried once with one of its items, and each
// bar that shows it once with the same item.
struct FullMenuItem {
    const char* menu; // the menu's title
    int at;           // the menu's place in the full menu (Browser is 0)
    int item;         // the item's place among the menu's selectable items
    const char* handler;
    const char* caption;
    bool again; // the same item once more undoes it; else it opens a window
    // The window it opens (a title pattern), when it opens one; for an item taken again on
    // the way back, the question it asks (a new profile's offer, an interval), refused.
    const char* window;
};

const FullMenuItem kFullMenu[] = {
    {"Browser", 0, 0, "mnuwoff(0)_Click", "Work Offline", true, ""},
    {"Search", 2, 1, "mnusearch2_Click", "Change Default Search Engine", false, "."},
    {"Colors", 3, 18, "mnuabld2_Click", "Turn Web Tabs Text Bold On/Off", true, "."},
    {"View", 4, 40, "mnuatop(17)_Click", "Always On Top", true, ""},
    {"Buttons", 5, 5, "mnutflat_Click", "Toolbars Flat/Standard", true, ""},
    {"Options", 6, 9, "mnusnd(0)_Click", "Turn Browser Sounds Off/On", true, ""},
    {"AutoBrowse", 7, 1, "mnuaswitch_Click", "Turn On/Off Auto Web Switch", true, "."},
    {"AutoRefresh", 8, 0, "mnuautoref_Click", "Turn On/Off Auto Refresh For Current Web Tab", true,
     "."},
    {"Home", 9, 1, "mnuhom1_Click", "Set Home Page Back To Nothing", false, ""},
    {"Profiles", 10, 1, "mnuprofiles_Click", "Create or Update User Profiles", false, "."},
    {"History", 11, 1, "mnusthist_Click", "Stop Logging To History/Stop WebSite Blocking", true,
     ""},
};
// View > Menu Bar takes the menu bar away: the full menu is the way a person brings it back.
const FullMenuItem kMenuBarItem = {"View", 4, 2, "mnutbars(1)_Click", "Menu Bar", true, ""};

TEST_F(TavrinSweepPointer, EveryRightClickMenuEntry)
{
    ASSERT_NO_FATAL_FAILURE(keepAFavorite());
    ASSERT_NO_FATAL_FAILURE(startOnLinks());
    const bool ocr = haveOcr();
    const QString noOcr = QStringLiteral("its entries are found by their words: tesseract is "
                                         "needed");
    std::vector<SweepRow> rows;

    // ---- the full menu
    const auto takeFullMenuItem = [this](const FullMenuItem& m) { takeFromFullMenu(m.at, m.item); };
    const auto fullMenuRow = [&](const QString& place, const std::function<QPoint()>& where,
                                 const QString& handler, const FullMenuItem& m) {
        SweepRow r;
        r.kind = QStringLiteral("right-click");
        r.input = QStringLiteral("%1: %2 > %3")
                      .arg(place, QLatin1String(m.menu), QLatin1String(m.caption));
        r.handler = kMain + QLatin1String(m.handler);
        const QString reach = kMain + handler;
        r.act = [=, this, &m] {
            handlers.mark();
            if (!rightClickMenu(where()))
                return;
            // The bar's own press came before the menu.
            if (!handlers.waitFor(reach, 3s))
                ADD_FAILURE() << place.toStdString() << " reached no " << reach.toStdString();
            takeFullMenuItem(m);
        };
        if (QLatin1String(m.handler) == QLatin1String("mnuwoff(0)_Click")) {
            // Left offline, every row after it that loads a page from the server would fail.
            r.effect = QStringLiteral("the programs work offline");
            r.seen = [this] { return offlineSays(true); };
            r.backSeen = [this] { return offlineSays(false); };
        } else if (QLatin1String(m.handler) == QLatin1String("mnuatop(17)_Click")) {
            r.effect = QStringLiteral("the window kept above the others");
            r.seen = [this] {
                return says(desktop.states(window).contains(QStringLiteral("ABOVE")),
                            QStringLiteral("the window is not kept above"));
            };
            r.backSeen = [this] {
                return says(!desktop.states(window).contains(QStringLiteral("ABOVE")),
                            QStringLiteral("the window is still kept above"));
            };
        } else if (&m == &kMenuBarItem) {
            const auto menuBarShows = [this] {
                return !desktop
                            .findNow(QStringLiteral("push button"), QStringLiteral("File"),
                                     tavrin->pid(), QStringLiteral("Picture5"))
                            .isNull();
            };
            r.effect = QStringLiteral("the menu bar gone, and back again");
            r.seen = [menuBarShows] {
                return says(!menuBarShows(), QStringLiteral("the menu bar still shows"));
            };
            r.backSeen = [menuBarShows] {
                return says(menuBarShows(), QStringLiteral("the menu bar did not come back"));
            };
        } else if (*m.window) {
            r.effect =
                m.again ? QStringLiteral("a question") : QStringLiteral("a window of its own");
            r.seen = [this] {
                return says(!furtherWindows().isEmpty(), QStringLiteral("no window opened"));
            };
        }
        // The question the item asked is refused first (while it shows, the window takes no
        // right click), and the one the item asks again once it shows.
        if (m.again)
            r.back = [=, this, &m] {
                settle();
                handlers.mark();
                if (rightClickMenu(where()))
                    takeFullMenuItem(m);
                if (handlers.waitFor(kMain + QLatin1String(m.handler), 5s) && *m.window &&
                    waitUntil([&] { return !furtherWindows().isEmpty(); }, 5s))
                    settle();
            };
        rows.push_back(r);
    };
    const auto homeButton = [this] {
        return control(QStringLiteral("push button"), QStringLiteral("Home"),
                       QStringLiteral("Toolbar2"));
    };
    for (const FullMenuItem& m : kFullMenu)
        fullMenuRow(QStringLiteral("tool bar button Home"), homeButton,
                    QStringLiteral("Toolbar2_MouseUp"), m);
    fullMenuRow(QStringLiteral("tool bar button Home"), homeButton,
                QStringLiteral("Toolbar2_MouseUp"), kMenuBarItem);
    const FullMenuItem& onTop = kFullMenu[3];
    fullMenuRow(
        QStringLiteral("tool bar button Print"),
        [this] {
            return control(QStringLiteral("push button"), QStringLiteral("Print"),
                           QStringLiteral("Toolbar11"));
        },
        QStringLiteral("Toolbar11_MouseUp"), onTop);
    fullMenuRow(
        QStringLiteral("the menu bar beside its menus"),
        [this] {
            const QRect pane =
                desktop.find(QStringLiteral("panel"), QStringLiteral("Picture5"), tavrin->pid());
            return QPoint(pane.right() - 30, pane.center().y());
        },
        QStringLiteral("Picture5_MouseUp"), onTop);

    // File > Save As... from the full menu, a file name typed into the dialog: the page is
    // written there.
    {
        SweepRow r;
        r.kind = QStringLiteral("right-click");
        r.input = QStringLiteral("tool bar button Home: File > Save As..., a file name typed");
        r.handler = kMain + QStringLiteral("mnuprint(2)_Click");
        const QString saved = home.path(QStringLiteral("saved page.htm"));
        r.effect = QStringLiteral("the file holds the page");
        r.act = [this, homeButton, saved] {
            if (!rightClickMenu(homeButton()))
                return;
            takeFromFullMenu(1, 4);
            WindowId dialog = 0;
            if (!waitUntil(
                    [&] {
                        return (dialog = further(
                                    QRegularExpression(QStringLiteral("^Save Web Page")))) != 0;
                    },
                    10s)) {
                ADD_FAILURE() << "no dialog \"Save Web Page\"";
                return;
            }
            desktop.activate(dialog);
            waitUntil([&] { return desktop.activeWindow() == dialog; }, 3s);
            keys(QStringLiteral("ctrl+a"));
            desktop.type(saved);
            keys(QStringLiteral("Return"));
        };
        r.seen = [saved] {
            QFile f(saved);
            if (!f.open(QIODevice::ReadOnly))
                return QStringLiteral("no file \"%1\"").arg(saved);
            return says(f.readAll().contains("Link to page 5"),
                        QStringLiteral("the file does not hold the page"));
        };
        rows.push_back(r);
    }

    // ---- the page's own menu, on the page and on its link
    const auto pageMenuRow = [&](const QString& on, const QString& entry,
                                 const std::function<QPoint()>& where) {
        SweepRow r;
        r.kind = QStringLiteral("right-click");
        r.input = QStringLiteral("the page's menu %1: %2").arg(on, entry);
        if (!ocr)
            r.gap = noOcr;
        r.act = [=, this] {
            if (!rightClickMenu(where()))
                ADD_FAILURE() << "no menu opened " << on.toStdString();
            else if (!chooseLine(entry))
                ADD_FAILURE() << "the menu holds no \"" << entry.toStdString() << "\"";
        };
        return r;
    };
    const auto background = [this] { return inPage(600, 400); };
    const auto link = [this] { return inPage(60, 30); };
    {
        SweepRow r =
            pageMenuRow(QStringLiteral("on the page"), QStringLiteral("Reload"), background);
        r.effect = QStringLiteral("the page asked for again");
        auto asked = std::make_shared<int>(0);
        auto act = r.act;
        r.act = [this, act, asked] {
            *asked = int(server.requests().count(QStringLiteral("/links.html")));
            act();
        };
        r.seen = [this, asked] {
            return says(server.requests().count(QStringLiteral("/links.html")) > *asked,
                        QStringLiteral("the page was not asked for again"));
        };
        rows.push_back(r);
    }
    {
        SweepRow r = pageMenuRow(QStringLiteral("on the page"), QStringLiteral("Back"), background);
        r.handler = kMain + QStringLiteral("WebBrowser1_NavigateComplete2");
        r.effect = QStringLiteral("the start page again");
        r.seen = [this] { return titleSays(QStringLiteral("Tavrin Start Web Page")); };
        rows.push_back(r);
        r = pageMenuRow(QStringLiteral("on the page"), QStringLiteral("Forward"), background);
        r.handler = kMain + QStringLiteral("WebBrowser1_NavigateComplete2");
        r.effect = QStringLiteral("the page of links again");
        r.seen = [this] { return titleSays(QStringLiteral("Links")); };
        rows.push_back(r);
    }
    {
        SweepRow r = pageMenuRow(QStringLiteral("on the page"), QStringLiteral("View page source"),
                                 background);
        r.handler = kMain + QStringLiteral("WebBrowser1_NewWindow2");
        r.effect = QStringLiteral("a window of its own with the page's source");
        r.seen = [this] {
            return says(!furtherWindows().isEmpty(), QStringLiteral("no window opened"));
        };
        r.backSeen = [this] { return titleSays(QStringLiteral("Links")); };
        rows.push_back(r);
    }
    // Saving from the page's menu: the file is asked for, and written.
    const auto saveRow = [&](const QString& on, const QString& entry,
                             const std::function<QPoint()>& where, const QString& dialog,
                             const QString& file, const QByteArray& holds) {
        SweepRow r = pageMenuRow(on, entry, where);
        r.input += QStringLiteral(", a file name typed");
        r.effect = QStringLiteral("the file holds \"%1\"").arg(QLatin1String(holds));
        const QString path = home.path(file);
        auto act = r.act;
        r.act = [=, this] {
            act();
            WindowId asks = 0;
            if (!waitUntil([&] { return (asks = further(QRegularExpression(dialog))) != 0; },
                           10s)) {
                ADD_FAILURE() << "no dialog /" << dialog.toStdString() << "/";
                return;
            }
            desktop.activate(asks);
            waitUntil([&] { return desktop.activeWindow() == asks; }, 3s);
            keys(QStringLiteral("ctrl+a"));
            desktop.type(path);
            keys(QStringLiteral("Return"));
        };
        r.seen = [path, holds] {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                return QStringLiteral("no file \"%1\"").arg(path);
            return says(f.readAll().contains(holds), QStringLiteral("the file holds other text"));
        };
        rows.push_back(r);
    };
    saveRow(QStringLiteral("on the page"), QStringLiteral("Save page"), background,
            QStringLiteral("^Save Web Page"), QStringLiteral("page menu saved.htm"),
            QByteArray("Link to page 5"));
    {
        // The page's request for a new tab is a new-window request like any other: with the
        // options of a new profile it opens a browser window of its own.
        SweepRow r = pageMenuRow(QStringLiteral("on the link"), QStringLiteral("in new tab"), link);
        r.handler = kMain + QStringLiteral("WebBrowser1_NewWindow2");
        r.effect = QStringLiteral("a window \"Page 5 - Tavrin\"");
        r.seen = [this] {
            return says(further(QRegularExpression(QStringLiteral("^Page 5 - "))) != 0,
                        QStringLiteral("no window shows the link"));
        };
        r.backSeen = [this] { return tabsSay(tabs); };
        rows.push_back(r);
    }
    {
        SweepRow r =
            pageMenuRow(QStringLiteral("on the link"), QStringLiteral("in new window"), link);
        r.handler = kMain + QStringLiteral("WebBrowser1_NewWindow2");
        r.effect = QStringLiteral("a window \"Page 5 - Tavrin\"");
        r.seen = [this] {
            return says(further(QRegularExpression(QStringLiteral("^Page 5 - "))) != 0,
                        QStringLiteral("no window shows the link"));
        };
        rows.push_back(r);
    }
    saveRow(QStringLiteral("on the link"), QStringLiteral("Save link"), link,
            QStringLiteral("^Save As"), QStringLiteral("saved link.html"), QByteArray("five"));
    {
        SweepRow r =
            pageMenuRow(QStringLiteral("on the link"), QStringLiteral("Copy link address"), link);
        r.effect = QStringLiteral("the address pasted into the address box opens the link");
        auto act = r.act;
        r.act = [this, act] {
            act();
            waitUntil([&] { return !popupShows(); }, 3s);
            desktop.click(addressBox().center());
            keys(QStringLiteral("ctrl+a ctrl+v Return"));
        };
        r.seen = [this] { return titleSays(QStringLiteral("Page 5")); };
        r.back = [this] { goTo(server.url(QStringLiteral("/links.html"))); };
        r.backSeen = [this] { return titleSays(QStringLiteral("Links")); };
        rows.push_back(r);
    }

    // ---- the web tabs and the page frame: the question of the number of web tabs
    {
        SweepRow r;
        r.kind = QStringLiteral("right-click");
        r.input = QStringLiteral("web tab 1: the number of web tabs, one more");
        r.handler = kMain + QStringLiteral("McToolBar1(0)_MouseUp");
        r.effect = QStringLiteral("one web tab more");
        r.act = [this] {
            rightClick(tab(1));
            if (!answer(QString::number(tabs + 1)))
                ADD_FAILURE() << "no question of the number of web tabs";
        };
        r.seen = [this] { return tabsSay(tabs + 1); };
        r.back = [this] {
            rightClick(tab(1));
            answer(QString::number(tabs));
        };
        r.backSeen = [this] { return tabsSay(tabs); };
        rows.push_back(r);

        r = SweepRow();
        r.kind = QStringLiteral("right-click");
        r.input = QStringLiteral("the page frame above the page: the number of web tabs, "
                                 "cancelled");
        r.handler = kMain + QStringLiteral("Frame1(0)_MouseUp");
        r.effect = QStringLiteral("the question \"Tavrin\"");
        r.act = [this] {
            const QRect page = pageArea();
            rightClick(QPoint(page.center().x(), page.top() - 4));
        };
        r.seen = [this] {
            return says(further(QRegularExpression(QStringLiteral("^Tavrin$"))) != 0,
                        QStringLiteral("no question"));
        };
        r.back = [this] { answer(QString()); };
        r.backSeen = [this] { return tabsSay(tabs); };
        rows.push_back(r);
    }

    // ---- the address suggestions: a right click copies the suggestion, opens nothing
    {
        SweepRow r;
        r.kind = QStringLiteral("right-click");
        r.input = QStringLiteral("an address suggestion");
        if (!ocr)
            r.gap = noOcr;
        r.handler = kMain + QStringLiteral("List1(0)_MouseDown");
        r.effect = QStringLiteral("the suggestion in the box, the page not left");
        r.act = [this] {
            goTo(server.url(QStringLiteral("/page5.html")));
            waitForPageTitle(QStringLiteral("Page 5"));
            desktop.click(addressBox().center());
            keys(QStringLiteral("ctrl+a"));
            desktop.type(QStringLiteral("links"));
            const QRect box = addressBox();
            const QRect under(box.left() - 20, box.bottom() + 1, std::max(box.width(), 800), 160);
            QPoint found;
            waitUntil(
                [&] {
                    for (const auto& [text, place] :
                         readWords(desktop.grab(under), under.topLeft()))
                        if (text.contains(QStringLiteral("links"), Qt::CaseInsensitive))
                            found = place.center();
                    return !found.isNull();
                },
                10s);
            if (found.isNull())
                ADD_FAILURE() << "no suggestion showed";
            else
                rightClick(found);
        };
        r.seen = [this] {
            const QString box = readText(desktop.grab(addressText()));
            if (!box.contains(QStringLiteral("links.htm")))
                return QStringLiteral("the box reads \"%1\"").arg(box);
            return titleSays(QStringLiteral("Page 5"));
        };
        r.back = [this] {
            keys(QStringLiteral("Escape"));
            goTo(server.url(QStringLiteral("/links.html")));
        };
        r.backSeen = [this] { return titleSays(QStringLiteral("Links")); };
        rows.push_back(r);
    }

    const auto showFavorites = [this] { return favoritesTree(); };
    // On a favorite (a new home's list holds the program entries): Show URL tells the entry and
    // what it starts in a message.
    {
        SweepRow r;
        r.kind = QStringLiteral("right-click");
        r.input = QStringLiteral("the favorites tree, on the favorite Lindhop: Show URL");
        r.handler = kMain + QStringLiteral("mnusurl(0)_Click");
        r.effect = QStringLiteral("a message \"Tavrin\" with the favorite and its address");
        r.act = [this, showFavorites] {
            showFavorites();
            const QRect entry = favoriteEntry(QStringLiteral("Lindhop"));
            if (entry.isNull()) {
                ADD_FAILURE() << "the favorites list shows no \"Lindhop\"";
                return;
            }
            if (rightClickMenu(entry.center()))
                keys(QStringLiteral("Down Return"));
        };
        r.seen = [this] {
            const WindowId message = further(QRegularExpression(QStringLiteral("^Tavrin$")));
            if (message == 0)
                return QStringLiteral("no message");
            for (const Accessible& a :
                 findAccessible(QString(), QStringLiteral("*"), tavrin->pid()))
                if (a.name.contains(QStringLiteral("Favorite = Lindhop")) &&
                    a.name.contains(QStringLiteral("URL = ")))
                    return QString();
            return QStringLiteral("the message does not tell the favorite and its address");
        };
        rows.push_back(r);
    }

    // ---- the favorites tree's menu on a web page kept among the favorites (before the list is
    // read again or another is opened below)
    addKeptFavoriteRows(rows);

    // ---- the favorites tree's menu, on an empty part of the tree: each command finds no
    // favorite and does nothing.
    struct TreeEntry {
        const char* caption;
        const char* handler;
        bool actsOnTheFavorite;
    };
    static const TreeEntry kTree[] = {
        {"Show URL", "mnusurl(0)_Click", true},
        {"Open In Current Web Tab", "mnuopecur(0)_Click", true},
        {"Open In New Web Tab", "mnuopecur(1)_Click", true},
        {"Open In New Popup Browser", "mnupope_Click", true},
        {"Open In New Browser Window", "mnuopenew_Click", true},
        {"Open In Split Screen Mode(In Favorites Area)", "mnuopenfv_Click", true},
        {"Open In Split Screen Mode(Top and Bottom)", "mnuopensp_Click", true},
        {"Maintain Favorites", "mnudshh4(1)_Click", false},
        {"Refresh Favorites List", "mnurfav_Click", false},
        {"Open Another Users Favorites List", "mnuofav(0)_Click", false},
    };
    for (int i = 0; i < int(std::size(kTree)); ++i) {
        const TreeEntry& e = kTree[i];
        SweepRow r;
        r.kind = QStringLiteral("right-click");
        r.input = QStringLiteral("the favorites tree, on no favorite: ") + QLatin1String(e.caption);
        r.handler = kMain + QLatin1String(e.handler);
        r.act = [this, i, showFavorites] {
            const QRect tree = showFavorites();
            if (!rightClickMenu(QPoint(tree.center().x(), tree.bottom() - 60))) {
                ADD_FAILURE() << "the tree's menu did not open";
                return;
            }
            keys(QStringLiteral("Down ").repeated(i + 1) + QStringLiteral("Return"));
        };
        if (e.actsOnTheFavorite) {
            r.effect = QStringLiteral("nothing opens, the page stays");
            r.seen = [this] {
                const QString t = titleSays(QStringLiteral("Links"));
                return t.isEmpty() ? says(furtherWindows().isEmpty() && tabCount() == tabs,
                                          QStringLiteral("a window or a tab opened"))
                                   : t;
            };
        }
        rows.push_back(r);
    }

    // ---- the windows of their own: a popup browser's tool bar, the colour window's swatches
    addPopupToolBarRows(rows);
    addSwatchRows(rows);

    // ---- the window's own background: it shows in the status row, left of the location line's
    // icon
    fullMenuRow(
        QStringLiteral("the window's own background, left of the status row's icon"),
        [this] {
            const QRect line = locationLine();
            return QPoint(client().left() + 3,
                          line.isNull() ? client().bottom() - 8 : line.center().y());
        },
        QStringLiteral("Form_MouseUp"), kFullMenu[0]);

    run(QStringLiteral("Tavrin's right-click menus"), rows);

    // ---- the Links bar's list, in the XP look where the bar stands (the classic look hides it)
    std::vector<SweepRow> links;
    const QString linksFile = home.dataFolder() + QStringLiteral("/Links.txt");
    const auto firstLine = [linksFile] {
        QFile f(linksFile);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("(no file)");
        return QString::fromUtf8(f.readLine()).trimmed();
    };
    // The Links bar's first button, named by its caption.
    const auto linkButton = [this](const char* caption) {
        return desktop.find(QString(), QLatin1String(caption), tavrin->pid()).center();
    };
    struct LinkEntry {
        const char* button; // the first link button's caption before
        const char* word;   // the entry's first word
        const char* words;
        const char* answer; // the answer to the question it asks; "-" for none
        const char* line;   // what line 1 of the file then starts with
    };
    static const LinkEntry kLinks[] = {
        {"No Links Defined", "Add", "Add Currently Viewed Web Page To Link Bar", "\n", "Links^"},
        {"Links", "Rename", "Rename Currently Selected Link Button", "Renamed", "Renamed^"},
        {"Renamed", "Remove", "Remove Currently Selected Link Button", "-", "^^"},
        // The list's last line only tells the limit: a click on it changes nothing.
        {"No Links Defined", "You", "You can add up to 15 Links", "-", "^^"},
    };
    for (const LinkEntry& e : kLinks) {
        SweepRow r;
        r.kind = QStringLiteral("right-click");
        r.input = QStringLiteral("the Links bar's first button: ") + QLatin1String(e.words);
        if (!ocr)
            r.gap = noOcr;
        r.handler = kMain + QStringLiteral("List1(0)_Click");
        r.effect = QStringLiteral("line 1 of Links.txt starts \"%1\"").arg(QLatin1String(e.line));
        r.act = [this, &e, linkButton] {
            const QPoint button = linkButton(e.button);
            if (button.isNull())
                return;
            rightClick(button);
            // The list opens under the bar.
            const QRect under(client().left(), button.y() + 8, client().width(), 200);
            QPoint found;
            waitUntil(
                [&] {
                    for (const auto& [text, place] :
                         readWords(desktop.grab(under), under.topLeft()))
                        if (text == QLatin1String(e.word))
                            found = place.center();
                    return !found.isNull();
                },
                10s);
            if (found.isNull()) {
                ADD_FAILURE() << "the Links bar's list shows no \"" << e.words << "\": "
                              << desktop.keep(desktop.grab(client()), QStringLiteral("links-list"))
                                     .toStdString();
                return;
            }
            desktop.click(found);
            if (QLatin1String(e.answer) != QLatin1String("-") && !answer(QLatin1String(e.answer)))
                ADD_FAILURE() << "no question for the link's name";
        };
        r.seen = [firstLine, &e] {
            const QString l = firstLine();
            return says(l.startsWith(QLatin1String(e.line)),
                        QStringLiteral("line 1 reads \"%1\"").arg(l));
        };
        links.push_back(r);
    }
    {
        SweepRow r;
        r.kind = QStringLiteral("right-click");
        r.input = QStringLiteral("the Links bar's first button: Alternate Icon");
        if (!ocr)
            r.gap = noOcr;
        r.handler = kMain + QStringLiteral("List1(0)_Click");
        const QString iconFile = home.dataFolder() + QStringLiteral("/linkalt.txt");
        r.effect = QStringLiteral("linkalt.txt reads \"ie1\"");
        r.act = [this, linkButton] {
            const QPoint button = linkButton("No Links Defined");
            if (button.isNull())
                return;
            rightClick(button);
            const QRect under(client().left(), button.y() + 8, client().width(), 200);
            QPoint found;
            waitUntil(
                [&] {
                    for (const auto& [text, place] :
                         readWords(desktop.grab(under), under.topLeft()))
                        if (text == QLatin1String("Alternate"))
                            found = place.center();
                    return !found.isNull();
                },
                10s);
            if (found.isNull())
                ADD_FAILURE() << "the Links bar's list shows no \"Alternate Icon\"";
            else
                desktop.click(found);
        };
        r.seen = [iconFile] {
            QFile f(iconFile);
            const QString l = f.open(QIODevice::ReadOnly)
                                  ? QString::fromUtf8(f.readLine()).trimmed()
                                  : QStringLiteral("(no file)");
            return says(l == QLatin1String("ie1"), QStringLiteral("it reads \"%1\"").arg(l));
        };
        links.push_back(r);
    }
    // An XP-look button: the full menu, as from the classic bars.
    {
        SweepRow r;
        r.kind = QStringLiteral("right-click");
        r.input = QStringLiteral("XP-look button Home: View > Always On Top");
        r.handler = kMain + QStringLiteral("mnuatop(17)_Click");
        r.effect = QStringLiteral("the window kept above the others");
        const auto take = [this] {
            const QRect home =
                desktop.find(QStringLiteral("push button"), QStringLiteral("Home"), tavrin->pid());
            if (home.isNull() || !rightClickMenu(home.center()))
                return;
            takeFromFullMenu(4, 40);
        };
        r.act = take;
        r.seen = [this] {
            return says(desktop.states(window).contains(QStringLiteral("ABOVE")),
                        QStringLiteral("the window is not kept above"));
        };
        r.back = [this, take] {
            settle();
            take();
        };
        r.backSeen = [this] {
            return says(!desktop.states(window).contains(QStringLiteral("ABOVE")),
                        QStringLiteral("the window is still kept above"));
        };
        links.push_back(r);
    }
    // The XP look: Buttons > Turn On/Off XP Style-2 Toolbars, taken by its key "2". A key that
    // comes before the menu has the keyboard is lost: the menu is opened again for it. (Arrow
    // keys would take the item above instead.)
    {
        settle();
        bool taken = false;
        for (int attempt = 0; attempt < 3 && !taken; ++attempt) {
            settle();
            if (!openMenuBarMenu(QStringLiteral("Buttons")))
                continue;
            handlers.mark();
            keys(QStringLiteral("2"));
            taken = handlers.waitFor(kMain + QStringLiteral("mnuxp2_Click"), 5s);
        }
        ASSERT_TRUE(taken)
            << "Buttons > Turn On/Off XP Style-2 Toolbars was not taken: "
            << desktop.keep(desktop.grab(), QStringLiteral("buttons-menu")).toStdString();
        ASSERT_FALSE(desktop
                         .find(QStringLiteral("panel"), QStringLiteral("Picture6(15)"),
                               tavrin->pid(), QString(), 15s)
                         .isNull())
            << accessibleTree(tavrin->pid()).toStdString();
    }
    run(QStringLiteral("The XP look: its buttons and the Links bar's list"), links);

    // ---- the gradient look, where the spacer bars show their panes: Buttons > Gradient XP
    // Toolbars (Top Down), then View > Add/Remove Spacer Bars answered 1. The two menus stand
    // in two columns: their lines are found by their words.
    std::vector<SweepRow> spacers;
    if (!ocr) {
        SweepRow r;
        r.kind = QStringLiteral("right-click");
        r.input = QStringLiteral("a spacer bar: Browser > Work Offline");
        r.gap = noOcr;
        spacers.push_back(r);
        run(QStringLiteral("The gradient look: a spacer bar"), spacers);
        return;
    }
    {
        settle();
        handlers.mark();
        ASSERT_TRUE(takeMenuLine(QStringLiteral("Buttons"), QStringLiteral("Top Down")));
        ASSERT_TRUE(handlers.waitFor(kMain + QStringLiteral("mnugrad_Click")))
            << handlers.linesSince().join(QLatin1Char(' ')).toStdString();
        settle();
        handlers.mark();
        ASSERT_TRUE(takeMenuLine(QStringLiteral("View"), QStringLiteral("Spacer")));
        ASSERT_TRUE(handlers.waitFor(kMain + QStringLiteral("mnutbars(11)_Click")))
            << handlers.linesSince().join(QLatin1Char(' ')).toStdString();
        ASSERT_TRUE(answer(QStringLiteral("1"))) << "no question of the number of spacer bars";
        // The spacer bars are one of the gradient's items: Buttons > Select Gradient Items >
        // Gradient On/Off Spacer Bars.
        settle();
        handlers.mark();
        ASSERT_TRUE(takeMenuLine(QStringLiteral("Buttons"), QStringLiteral("Select Gradient")));
        ASSERT_TRUE(chooseLine(QStringLiteral("Spacer Bars")));
        ASSERT_TRUE(handlers.waitFor(kMain + QStringLiteral("mnugrad1_Click")))
            << handlers.linesSince().join(QLatin1Char(' ')).toStdString();
        // The new bar stands last on the row of the Links bar, squeezed to its gripper at the
        // row's right-hand end ("you may have to re-arrange your toolbars", the question says):
        // the gripper is dragged below the bars, where the bar gets a row of its own.
        QRect spacer;
        const QRect bars =
            desktop.find(QStringLiteral("tool bar"), QStringLiteral("CoolBar1"), tavrin->pid());
        const QRect linksBar =
            desktop.find(QStringLiteral("panel"), QStringLiteral("Picture6(15)"), tavrin->pid());
        ASSERT_FALSE(bars.isNull() || linksBar.isNull());
        const QPoint gripper(bars.right() - 4, linksBar.center().y());
        desktop.drag(gripper, QPoint(bars.center().x(), bars.bottom() + 14), 12);
        ASSERT_TRUE(waitUntil(
            [&] {
                return (spacer = desktop.findNow(QString(), QStringLiteral("Picture3(2)"),
                                                 tavrin->pid()))
                           .width() > 100;
            },
            10s))
            << "the spacer bar did not get a row of its own: "
            << accessibleTree(tavrin->pid()).toStdString();
    }
    {
        SweepRow r;
        r.kind = QStringLiteral("right-click");
        r.input = QStringLiteral("a spacer bar: Browser > Work Offline");
        r.handler = kMain + QStringLiteral("mnuwoff(0)_Click");
        const auto take = [this] {
            handlers.mark();
            const QRect spacer =
                desktop.find(QString(), QStringLiteral("Picture3(2)"), tavrin->pid());
            if (spacer.isNull() || !rightClickMenu(spacer.center()))
                return;
            // The pane's own release came before the menu.
            if (!handlers.waitFor(kMain + QStringLiteral("Picture3(2)_MouseUp"), 3s))
                ADD_FAILURE() << "the spacer bar reached no Picture3(2)_MouseUp";
            takeFromFullMenu(0, 0);
        };
        r.act = take;
        r.effect = QStringLiteral("the programs work offline");
        r.seen = [this] { return offlineSays(true); };
        r.back = [this, take] {
            settle();
            take();
        };
        r.backSeen = [this] { return offlineSays(false); };
        spacers.push_back(r);
    }
    run(QStringLiteral("The gradient look: a spacer bar"), spacers);
}

// ---- The bars that come at the window's edges, and drops.
TEST_F(TavrinSweepPointer, TheEdgesBarsAndDrops)
{
    ASSERT_NO_FATAL_FAILURE(startOnLinks());
    std::vector<SweepRow> rows;
    const auto away = [this] { desktop.travelTo(inPage(600, 400)); };
    {
        SweepRow r;
        r.kind = QStringLiteral("pointer");
        r.input = QStringLiteral("to the left edge beside the page, then away");
        r.handler = kMain + QStringLiteral("Frame1(0)_MouseMove");
        r.effect = QStringLiteral("the sliding favorites bar on the screen, with the favorites");
        r.act = [this] {
            for (int x : {60, 30, 10, 4, 1, 0})
                desktop.moveTo(at(x, 500));
        };
        r.seen = [this] {
            const QString bar =
                showsSays(QStringLiteral("tool bar"), QStringLiteral("Toolbar5"), true);
            return bar.isEmpty()
                       ? showsSays(QStringLiteral("table cell"), QStringLiteral("Lindhop"), true)
                       : bar;
        };
        r.back = away;
        r.backSeen = [this] {
            return showsSays(QStringLiteral("table cell"), QStringLiteral("Lindhop"), false);
        };
        rows.push_back(r);
    }
    {
        SweepRow r;
        r.kind = QStringLiteral("pointer");
        r.input = QStringLiteral("to the right edge beside the page, then away");
        r.handler = kMain + QStringLiteral("Frame1(0)_MouseMove");
        r.effect = QStringLiteral("the sliding tool bar on the right on the screen");
        r.act = [this] {
            const int w = client().width();
            for (int x : {w - 60, w - 30, w - 10, w - 4, w - 1})
                desktop.moveTo(at(x, 500));
        };
        r.seen = [this] {
            return showsSays(QStringLiteral("tool bar"), QStringLiteral("Toolbar4"), true);
        };
        r.back = away;
        r.backSeen = [this] {
            return showsSays(QStringLiteral("tool bar"), QStringLiteral("Toolbar4"), false);
        };
        rows.push_back(r);
    }
    {
        // Full screen with the bar hiding itself (a new profile's choice): the pointer at the
        // top edge brings it, away it goes.
        SweepRow r;
        r.kind = QStringLiteral("pointer");
        r.input = QStringLiteral("in full screen, to the top edge, then away");
        // The window's loop watches the pointer: its tick shows and hides the bar.
        r.handler = kMain + QStringLiteral("Timer4_Tick");
        r.effect = QStringLiteral("the full-screen bar on the screen");
        r.act = [this] {
            desktop.click(inPage(600, 400));
            keys(QStringLiteral("F11"));
            // Only in full screen does the bar go with the pointer away from the top: its going
            // tells that full screen has come.
            desktop.moveTo(at(640, 500));
            if (!waitUntil(
                    [&] {
                        return showsSays(QStringLiteral("tool bar"), QStringLiteral("Toolbar2"),
                                         false)
                            .isEmpty();
                    },
                    10s))
                ADD_FAILURE() << "in full screen the bar stays with the pointer away";
            handlers.mark();
            for (int y : {40, 20, 5, 1, 0})
                desktop.moveTo(at(640, y));
        };
        r.seen = [this] {
            const QString bar =
                showsSays(QStringLiteral("tool bar"), QStringLiteral("Toolbar2"), true);
            if (!bar.isEmpty())
                return bar;
            const QRect shown = desktop.findNow(QStringLiteral("tool bar"),
                                                QStringLiteral("Toolbar2"), tavrin->pid());
            return says(colourfulPixels(shown.translated(-client().topLeft())) > 50,
                        QStringLiteral("the bar's pictures are not drawn"));
        };
        // Away from the edge the bar goes again; then F11 leaves full screen, and the bar
        // stays with the pointer away.
        auto hidden = std::make_shared<QString>();
        r.back = [this, hidden] {
            desktop.moveTo(at(640, 500));
            waitUntil(
                [&] {
                    return (*hidden = showsSays(QStringLiteral("tool bar"),
                                                QStringLiteral("Toolbar2"), false))
                        .isEmpty();
                },
                10s);
            keys(QStringLiteral("F11"));
        };
        r.backSeen = [this, hidden] {
            return hidden->isEmpty()
                       ? showsSays(QStringLiteral("tool bar"), QStringLiteral("Toolbar2"), true)
                       : *hidden;
        };
        rows.push_back(r);
    }

    // ---- links dragged out of the page
    const auto link = [this] { return inPage(60, 30); };
    {
        SweepRow r;
        r.kind = QStringLiteral("drop");
        r.input = QStringLiteral("the page's link onto web tab 2");
        r.handler = kMain + QStringLiteral("McToolBar1(0)_OLEDragDrop");
        r.effect = QStringLiteral("web tab 2 shows the link's page");
        auto clicked = std::make_shared<bool>(false);
        r.act = [=, this] { desktop.drag(link(), tab(2), 12); };
        r.seen = [this, clicked] {
            if (!server.heard(QStringLiteral("/page5.html")))
                return QStringLiteral("the link was not asked for");
            // A click on the tab, with the pointer still where the drop left it.
            if (!*clicked) {
                desktop.click(tab(2));
                *clicked = true;
            }
            return titleSays(QStringLiteral("Page 5"));
        };
        r.back = [this] { clickTab(1); };
        r.backSeen = [this] { return titleSays(QStringLiteral("Links")); };
        rows.push_back(r);
    }
    {
        SweepRow r;
        r.kind = QStringLiteral("drop");
        r.input = QStringLiteral("the page's link past the last web tab");
        r.handler = kMain + QStringLiteral("McToolBar1(0)_OLEDragDrop");
        r.effect = QStringLiteral("a web tab more, showing the link's page");
        r.act = [=, this] {
            // Just past the last tab, short of the strip's own buttons at its right-hand end.
            const QList<QRect> all =
                desktop.parts(QStringLiteral("tool bar"), QStringLiteral("McToolBar1(0)"),
                              QStringLiteral("push button"), tavrin->pid());
            if (all.isEmpty())
                return;
            desktop.drag(link(), QPoint(all.last().right() + 12, all.last().center().y()), 12);
        };
        opensATabMore(r);
        rows.push_back(r);
    }
    {
        SweepRow r;
        r.kind = QStringLiteral("drop");
        r.input = QStringLiteral("the page's link onto the address box");
        r.handler = kMain + QStringLiteral("Combo1_OLEDragDrop");
        r.effect = QStringLiteral("the current web tab shows the link's page");
        r.act = [=, this] { desktop.drag(link(), addressBox().center(), 12); };
        r.seen = [this] { return titleSays(QStringLiteral("Page 5")); };
        r.back = [this] { keys(QStringLiteral("alt+Left")); };
        r.backSeen = [this] { return titleSays(QStringLiteral("Links")); };
        rows.push_back(r);
    }
    {
        SweepRow r;
        r.kind = QStringLiteral("drop");
        r.input = QStringLiteral("the page's link onto the page frame above the page");
        r.handler = kMain + QStringLiteral("Frame1(0)_OLEDragDrop");
        r.effect = QStringLiteral("a web tab more, showing the link's page");
        r.act = [=, this] {
            const QRect page = pageArea();
            desktop.drag(link(), QPoint(page.center().x(), page.top() - 4), 12);
        };
        opensATabMore(r);
        rows.push_back(r);
    }
    run(QStringLiteral("Tavrin's edges, hovers and drops"), rows);
}

} // namespace
} // namespace e2e
