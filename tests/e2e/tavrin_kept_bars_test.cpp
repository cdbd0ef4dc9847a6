// What a person sets up on Tavrin's bars outlives it: the Links bar's entries, the bars shown
// and hidden from the View menu, named toolbar layouts and the search engine. Each made with the
// pointer and keys on controls found by name, Tavrin closed from the window manager, started
// again, and the thing found as the person left it (and its file whole).
#include "tests/e2e/support/accessible.h"
#include "tests/e2e/support/screen_text.h"
#include "tests/e2e/tavrin_journey.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace e2e {
namespace {

class TavrinKeptBars : public TavrinJourney {
protected:
    // The items of a menu on the screen as lines of words, each with its place: words on one
    // row with no wide gap between them (a menu of two columns has two items on a row); the
    // check-mark column left out (a check mark reads as a letter).
    static QList<std::pair<QString, QRect>> menuLines(const QImage& shot, const QRect& menu)
    {
        QList<std::pair<QString, QRect>> words;
        for (const auto& word : readWords(shot, menu.topLeft()))
            if (word.second.left() >= menu.left() + 22)
                words << word;
        std::sort(words.begin(), words.end(),
                  [](const auto& a, const auto& b) { return a.second.left() < b.second.left(); });
        QList<std::pair<QString, QRect>> lines;
        for (const auto& [text, place] : words) {
            auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& l) {
                return qAbs(l.second.center().y() - place.center().y()) <= 5 &&
                       place.left() - l.second.right() < 30;
            });
            if (line == lines.end()) {
                lines.append({text, place});
            } else {
                line->first += QLatin1Char(' ') + text;
                line->second |= place;
            }
        }
        return lines;
    }
    // Opens the menu titled `menu` and finds its item whose words begin with `phrase`, read on
    // the screen (Qt leaves popup menus off the accessibility bus); the menu stays open. A null
    // item when it is not found (the menu is closed then).
    std::pair<QRect, QRect> openItem(const QString& menu, const QString& phrase)
    {
        QRect item, shown;
        const auto find = [&] {
            for (const auto& [text, place] : linesOf(menu, shown))
                if (text.startsWith(phrase, Qt::CaseInsensitive) && item.isNull())
                    item = place;
            return !item.isNull();
        };
        for (int attempt = 0; attempt < 2 && item.isNull(); ++attempt) {
            desktop.click(menuTitle(menu));
            QList<WindowId> menus;
            if (!waitUntil([&] { return !(menus = desktop.popupWindows(tavrin->pid())).isEmpty(); },
                           10s))
                continue;
            shown = desktop.settledGeometry(menus.first(), 300ms);
            // Read afresh when not found: the menu may have been read while it was being drawn.
            waitUntil(
                [&] {
                    if (find())
                        return true;
                    readMenus_.remove(menu);
                    return false;
                },
                5s);
            if (item.isNull())
                closeMenus();
        }
        return {item, shown};
    }
    // The lines of the menu titled `menu`, open at `shown`: read on the screen once, then
    // taken from that reading while the menu opens at the same size (reading a long menu takes
    // seconds; its items keep their places).
    QList<std::pair<QString, QRect>> linesOf(const QString& menu, const QRect& shown)
    {
        auto read = readMenus_.find(menu);
        if (read == readMenus_.end() || read->first != shown.size()) {
            QList<std::pair<QString, QRect>> lines;
            for (const auto& [text, place] : menuLines(desktop.grab(shown), shown))
                lines.append({text, place.translated(-shown.topLeft())});
            read = readMenus_.insert(menu, {shown.size(), lines});
        }
        QList<std::pair<QString, QRect>> lines;
        for (const auto& [text, place] : read->second)
            lines.append({text, place.translated(shown.topLeft())});
        return lines;
    }
    void closeMenus()
    {
        for (int i = 0; i < 3 && !desktop.popupWindows(tavrin->pid()).isEmpty(); ++i) {
            desktop.key(QStringLiteral("Escape"));
            waitUntil([&] { return desktop.popupWindows(tavrin->pid()).isEmpty(); }, 2s);
        }
    }
    // Clicks the item of `menu` whose words begin with `phrase`.
    void pick(const QString& menu, const QString& phrase)
    {
        const QRect item = openItem(menu, phrase).first;
        ASSERT_FALSE(item.isNull())
            << "no item of " << menu.toStdString() << " reads " << phrase.toStdString();
        desktop.click(item.center());
        waitUntil([&] { return desktop.popupWindows(tavrin->pid()).isEmpty(); }, 10s);
    }
    // Whether the items of `menu` whose words begin with `phrases` show their check marks,
    // read from one opening of the menu, which is closed again; empty for an item not found.
    QList<std::optional<bool>> tickedItems(const QString& menu, const QStringList& phrases)
    {
        const auto [first, shown] = openItem(menu, phrases.first());
        QList<std::optional<bool>> marks;
        const auto lines =
            first.isNull() ? QList<std::pair<QString, QRect>>() : linesOf(menu, shown);
        for (const QString& phrase : phrases) {
            std::optional<bool> checked;
            for (const auto& [text, item] : lines)
                if (!checked && text.startsWith(phrase, Qt::CaseInsensitive)) {
                    // The check mark stands left of the item's words.
                    const QImage mark = desktop.grab(
                        QRect(item.left() - 24, item.center().y() - 6, 18, 13).intersected(shown));
                    int dark = 0;
                    for (int y = 0; y < mark.height(); ++y)
                        for (int x = 0; x < mark.width(); ++x)
                            dark += qGray(mark.pixel(x, y)) < 100 ? 1 : 0;
                    checked = dark >= 6;
                }
            marks << checked;
        }
        closeMenus();
        return marks;
    }
    std::optional<bool> ticked(const QString& menu, const QString& phrase)
    {
        return tickedItems(menu, {phrase}).first();
    }
    // Answers the box or dialog of Tavrin's that comes over the main window: with `text`
    // typed into its one box (its offered text chosen first), or as it stands, and Enter.
    void answerBox(const std::optional<QString>& text = std::nullopt)
    {
        const WindowId w = newWindow({window});
        ASSERT_NE(w, 0u) << "no box came";
        desktop.activate(w);
        desktop.settledGeometry(w, 300ms);
        if (text) {
            const QRect box = desktop.findNow(QStringLiteral("text"), QStringLiteral("*"),
                                              tavrin->pid(), desktop.title(w));
            if (!box.isNull())
                desktop.click(box.center());
            desktop.key(QStringLiteral("ctrl+a"));
            if (text->isEmpty())
                desktop.key(QStringLiteral("BackSpace"));
            else
                desktop.type(*text);
        }
        desktop.key(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(w); }, 10s))
            << desktop.title(w).toStdString() << " stayed";
    }
    // The menus read so far: the size each opened at and its lines, placed from its corner.
    QMap<QString, std::pair<QSize, QList<std::pair<QString, QRect>>>> readMenus_;
    QString dataFile(const QString& name) const
    {
        QFile f(home.dataFolder() + QLatin1Char('/') + name);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Picks the look "XP-Blue" (View > Turn On/Off Windows XP Style) and answers Yes to the
    // restart it asks for; starts Tavrin again in the new look.
    void chooseBlueLookAndRestart()
    {
        const auto [looks, view] =
            openItem(QStringLiteral("View"), QStringLiteral("Turn On/Off Windows"));
        ASSERT_FALSE(looks.isNull()) << "no item of the View menu names the Windows looks";
        const QList<WindowId> before = desktop.popupWindows(tavrin->pid());
        desktop.click(looks.center());
        WindowId sub = 0;
        ASSERT_TRUE(waitUntil(
            [&] {
                for (WindowId w : desktop.popupWindows(tavrin->pid()))
                    if (!before.contains(w))
                        sub = w;
                return sub != 0;
            },
            10s))
            << "the list of looks did not open";
        const QRect list = desktop.settledGeometry(sub, 300ms);
        QRect blue;
        waitUntil(
            [&] {
                for (const auto& [text, place] : readWords(desktop.grab(list), list.topLeft()))
                    if (text.contains(QStringLiteral("XP-Blue"), Qt::CaseInsensitive) &&
                        blue.isNull())
                        blue = place;
                return !blue.isNull();
            },
            5s);
        ASSERT_FALSE(blue.isNull()) << "no look reads XP-Blue";
        desktop.click(blue.center());
        ASSERT_NO_FATAL_FAILURE(answerBox()); // "Requires restart...": Yes
        ASSERT_TRUE(tavrin->waitForExit(30s)) << "Tavrin did not close for the new look";
        ASSERT_NO_FATAL_FAILURE(startTavrin());
    }
    // The Links bar's buttons, left to right, by the names they show.
    QStringList linkNames() const
    {
        QList<Accessible> buttons =
            findAccessible(QStringLiteral("push button"), QStringLiteral("*"), tavrin->pid(),
                           QStringLiteral("Picture6(15)"));
        std::sort(buttons.begin(), buttons.end(), [](const Accessible& a, const Accessible& b) {
            return a.rect.left() < b.rect.left();
        });
        QStringList names;
        for (const Accessible& a : buttons)
            names << a.name;
        return names;
    }
    // Right-clicks the link button named `link` (or the bar's first button) and picks the entry
    // of the list that opens.
    void linkCommand(const QString& link, const QString& entry)
    {
        desktop.click(desktop
                          .find(QStringLiteral("push button"), link, tavrin->pid(),
                                QStringLiteral("Picture6(15)"))
                          .center(),
                      3);
        const QRect item = desktop.find(QStringLiteral("list item"), entry, tavrin->pid(),
                                        QStringLiteral("List1(0)"));
        ASSERT_FALSE(item.isNull()) << "the Links bar's list offers no " << entry.toStdString();
        desktop.click(item.center());
    }
    bool locationLineShows() const
    {
        for (const Accessible& a : findAccessible(QStringLiteral("push button"),
                                                  QStringLiteral("*"), tavrin->pid(), title()))
            if (a.name.startsWith(QStringLiteral("Location: ")))
                return true;
        return false;
    }
    bool toolbarsAtFoot() const
    {
        const QRect bars =
            desktop.findNow(QStringLiteral("tool bar"), QStringLiteral("CoolBar1"), tavrin->pid());
        return !bars.isNull() && bars.center().y() > client().center().y();
    }
    // The web tabs' strip: at the top of the page area or at its foot.
    bool tabsAtTop() const
    {
        const QRect strip = desktop.findNow(QStringLiteral("tool bar"),
                                            QStringLiteral("McToolBar1(0)"), tavrin->pid());
        return !strip.isNull() && strip.center().y() < client().center().y();
    }
    // Ctrl+W moves the web tabs on round their places until they stand at the top (or not).
    void tabsTo(bool top)
    {
        for (int press = 0; press < 6 && tabsAtTop() != top; ++press) {
            desktop.key(QStringLiteral("ctrl+w"));
            waitUntil([&] { return tabsAtTop() == top; }, 3s);
        }
        ASSERT_EQ(tabsAtTop(), top) << "Ctrl+W never put the tabs there";
    }
    // Buttons > Save Toolbar Positions and Settings under `name` (empty: the profile's own).
    void saveLayout(const QString& name)
    {
        ASSERT_NO_FATAL_FAILURE(
            pick(QStringLiteral("Buttons"), QStringLiteral("Save Toolbar Positions")));
        ASSERT_NO_FATAL_FAILURE(answerBox(name));
        ASSERT_NO_FATAL_FAILURE(answerBox()); // "Toolbar positions have been saved."
    }
};

// In the XP toolbar look (Buttons > Turn On/Off XP Style-1 Toolbars) the person adds the page
// shown to the Links bar from the bar's right-click list, twice, then with the first link
// right-clicked adds a third (it lands right after the first) and renames the first; from the
// View menu turns the Status Bar and the Search Bar off and puts the toolbars at the foot of
// the window; and saves the toolbar positions and settings. Closed from the window manager and
// started again, Tavrin shows the XP look with the three links in their order (the links file
// holds them and 12 empty slots), a link opens its page, the status and search bars stay off,
// the View menu shows them unticked, and the toolbars stand at the foot.
TEST_F(TavrinKeptBars, LinksAndTheBarsChosenInTheViewMenuOutliveARestart)
{
    for (const char* name : {"alpha", "beta", "gamma"})
        server.page(QStringLiteral("/%1.html").arg(QLatin1String(name)),
                    QStringLiteral("Zz %1").arg(QLatin1String(name)),
                    QStringLiteral("<h1>page</h1>"));
    if (!haveOcr())
        GTEST_SKIP() << "no OCR to read the menus";
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    ASSERT_NO_FATAL_FAILURE(
        pick(QStringLiteral("Buttons"), QStringLiteral("Turn On/Off XP Style-1")));
    ASSERT_TRUE(waitUntil([&] {
        return linkNames() == QStringList{QStringLiteral("No Links Defined")};
    })) << "the Links bar does not show: "
        << linkNames().join(QLatin1Char('|')).toStdString();

    const auto add = [&](const QString& page, const QString& selected) {
        goTo(server.url(QStringLiteral("/%1.html").arg(page)));
        ASSERT_TRUE(waitForPageTitle(QStringLiteral("Zz ") + page)) << why();
        ASSERT_NO_FATAL_FAILURE(
            linkCommand(selected, QStringLiteral("Add Currently Viewed Web Page To Link Bar")));
        ASSERT_NO_FATAL_FAILURE(answerBox()); // the page's title, as offered
    };
    ASSERT_NO_FATAL_FAILURE(add(QStringLiteral("alpha"), QStringLiteral("No Links Defined")));
    ASSERT_TRUE(waitUntil([&] { return linkNames() == QStringList{QStringLiteral("Zz alpha")}; }))
        << linkNames().join(QLatin1Char('|')).toStdString();
    ASSERT_NO_FATAL_FAILURE(add(QStringLiteral("beta"), QStringLiteral("Zz alpha")));
    ASSERT_NO_FATAL_FAILURE(add(QStringLiteral("gamma"), QStringLiteral("Zz alpha")));
    ASSERT_NO_FATAL_FAILURE(linkCommand(QStringLiteral("Zz alpha"),
                                        QStringLiteral("Rename Currently Selected Link Button")));
    ASSERT_NO_FATAL_FAILURE(answerBox(QStringLiteral("Zz First")));
    const QStringList links{QStringLiteral("Zz First"), QStringLiteral("Zz gamma"),
                            QStringLiteral("Zz beta")};
    ASSERT_TRUE(waitUntil([&] { return linkNames() == links; }))
        << linkNames().join(QLatin1Char('|')).toStdString();

    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("View"), QStringLiteral("Status Bar")));
    ASSERT_TRUE(waitUntil([&] { return !locationLineShows(); })) << "the status bar stayed";
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("View"), QStringLiteral("Search Bar")));
    ASSERT_TRUE(waitUntil([&] {
        return desktop
            .findNow(QStringLiteral("panel"), QStringLiteral("Picture3(1)"), tavrin->pid())
            .isNull();
    })) << "the search bar stayed";
    ASSERT_NO_FATAL_FAILURE(
        pick(QStringLiteral("View"), QStringLiteral("Toolbars At Bottom Of Screen (Above")));
    ASSERT_TRUE(waitUntil([&] { return toolbarsAtFoot(); })) << "the toolbars stayed at the top";
    ASSERT_NO_FATAL_FAILURE(
        pick(QStringLiteral("Buttons"), QStringLiteral("Save Toolbar Positions")));
    ASSERT_NO_FATAL_FAILURE(answerBox()); // no name: the layout of every start
    ASSERT_NO_FATAL_FAILURE(answerBox()); // "Toolbar positions have been saved."

    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    EXPECT_TRUE(waitUntil([&] { return linkNames() == links; }))
        << "the links after the restart: " << linkNames().join(QLatin1Char('|')).toStdString();
    const QStringList lines = dataFile(QStringLiteral("Links.txt")).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 15) << dataFile(QStringLiteral("Links.txt")).toStdString();
    const auto line = [&](const QString& name, const QString& page) {
        const QString url = server.url(QStringLiteral("/%1.html").arg(page)).toString();
        return name + QLatin1Char('^') + url + QLatin1Char('^') + url;
    };
    EXPECT_EQ(lines.mid(0, 3),
              (QStringList{line(QStringLiteral("Zz First"), QStringLiteral("alpha")),
                           line(QStringLiteral("Zz gamma"), QStringLiteral("gamma")),
                           line(QStringLiteral("Zz beta"), QStringLiteral("beta"))}));
    for (int i = 3; i < 15; ++i)
        EXPECT_EQ(lines[i], QStringLiteral("^^")) << "slot " << i + 1;
    EXPECT_FALSE(locationLineShows()) << "the status bar is back";
    EXPECT_TRUE(
        desktop.findNow(QStringLiteral("panel"), QStringLiteral("Picture3(1)"), tavrin->pid())
            .isNull())
        << "the search bar is back; the layout file:\n"
        << dataFile(QStringLiteral("Cool.txt")).toStdString();
    EXPECT_TRUE(waitUntil([&] { return toolbarsAtFoot(); })) << "the toolbars are back at the top";
    const QList<std::optional<bool>> bars = tickedItems(
        QStringLiteral("View"),
        {QStringLiteral("Status Bar"), QStringLiteral("Search Bar"), QStringLiteral("Links Bar")});
    EXPECT_EQ(bars, (QList<std::optional<bool>>{false, false, true}))
        << "the View menu's Status, Search and Links bars";
    // The renamed link opens the page it was made on.
    const qsizetype asked = server.requests().count(QStringLiteral("/alpha.html"));
    desktop.click(desktop
                      .find(QStringLiteral("push button"), QStringLiteral("Zz First"),
                            tavrin->pid(), QStringLiteral("Picture6(15)"))
                      .center());
    EXPECT_TRUE(waitForPageTitle(QStringLiteral("Zz alpha"))) << why();
    EXPECT_GT(server.requests().count(QStringLiteral("/alpha.html")), asked);
}

// The person puts the web tabs at the top, turns the status bar off and saves the toolbar
// positions and settings under the name "zztop"; then puts the tabs back at the foot, the
// status bar on, and saves them without a name. Closed from the window manager and started
// again, Tavrin shows the unnamed layout; Buttons > Restore Toolbar Positions and Settings,
// answered "5", offers "zztop.tool" in its list of saved settings, and choosing it brings the
// tabs to the top and the status bar off, and names it the current toolbar.
TEST_F(TavrinKeptBars, ANamedToolbarLayoutIsOfferedAndRestoredAfterARestart)
{
    if (!haveOcr())
        GTEST_SKIP() << "no OCR to read the menus";
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    ASSERT_NO_FATAL_FAILURE(tabsTo(true));
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("View"), QStringLiteral("Status Bar")));
    ASSERT_TRUE(waitUntil([&] { return !locationLineShows(); })) << "the status bar stayed";
    ASSERT_NO_FATAL_FAILURE(saveLayout(QStringLiteral("zztop")));
    ASSERT_TRUE(QFile::exists(home.dataFolder() + QStringLiteral("/zztop.tool")));
    ASSERT_NO_FATAL_FAILURE(tabsTo(false));
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("View"), QStringLiteral("Status Bar")));
    ASSERT_TRUE(waitUntil([&] { return locationLineShows(); })) << "the status bar is not back";
    ASSERT_NO_FATAL_FAILURE(saveLayout(QString()));

    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    EXPECT_FALSE(tabsAtTop()) << "the unnamed layout has its tabs at the foot";
    EXPECT_TRUE(locationLineShows());
    ASSERT_NO_FATAL_FAILURE(
        pick(QStringLiteral("Buttons"), QStringLiteral("Restore Toolbar Positions")));
    ASSERT_NO_FATAL_FAILURE(answerBox(QStringLiteral("5")));
    const WindowId files = newWindow({window});
    ASSERT_NE(files, 0u) << "no list of saved settings came";
    desktop.settledGeometry(files, 300ms);
    const QRect offered =
        desktop.find(QString(), QStringLiteral("zztop.tool"), tavrin->pid(), desktop.title(files));
    ASSERT_FALSE(offered.isNull()) << "the saved settings are not offered";
    desktop.doubleClick(offered.center());
    ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(files); }, 10s));
    EXPECT_TRUE(waitUntil([&] { return tabsAtTop(); }, 10s)) << "the tabs did not come to the top";
    EXPECT_TRUE(waitUntil([&] { return !locationLineShows(); }, 10s))
        << "the status bar still shows";
    EXPECT_EQ(dataFile(QStringLiteral("ToolName.txt")).trimmed(), QStringLiteral("zztop"));
}

// The person adds a search engine (Search > Add New Search Engine(Web Site) To List: its name
// and its address), opens Search > Change Default Search Engine, gives the new engine its
// search string (a double click on it in the list) and makes it the default (Select). Closed
// from the window manager and started again, the search button names the engine, and words
// typed into the search box are looked up with its search string.
TEST_F(TavrinKeptBars, AChosenSearchEngineOutlivesARestart)
{
    server.page(QStringLiteral("/engine.html"), QStringLiteral("Zz Engine home"),
                QStringLiteral("<h1>engine</h1>"));
    server.page(QStringLiteral("/found.html"), QStringLiteral("Zz Found"),
                QStringLiteral("<h1>found</h1>"));
    if (!haveOcr())
        GTEST_SKIP() << "no OCR to read the menus";
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("Search"), QStringLiteral("Add New Search")));
    ASSERT_NO_FATAL_FAILURE(answerBox(QStringLiteral("Zz Engine")));
    ASSERT_NO_FATAL_FAILURE(answerBox(server.url(QStringLiteral("/engine.html")).toString()));
    ASSERT_NO_FATAL_FAILURE(answerBox()); // "Search Engine added. ..."

    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("Search"), QStringLiteral("Change Default")));
    const WindowId dialog = newWindow({window});
    ASSERT_NE(dialog, 0u) << "the engines' dialog did not open";
    desktop.settledGeometry(dialog, 300ms);
    const QString inside = desktop.title(dialog);
    const QRect engine = desktop.find(QStringLiteral("list item"), QStringLiteral("Zz Engine"),
                                      tavrin->pid(), inside);
    ASSERT_FALSE(engine.isNull()) << "the new engine is not listed";
    desktop.doubleClick(engine.center());
    const WindowId prompt = newWindow({window, dialog});
    ASSERT_NE(prompt, 0u) << "no search string was asked for";
    desktop.activate(prompt);
    desktop.settledGeometry(prompt, 300ms);
    desktop.click(
        desktop
            .find(QStringLiteral("text"), QStringLiteral("*"), tavrin->pid(), desktop.title(prompt))
            .center());
    desktop.key(QStringLiteral("ctrl+a"));
    desktop.type(server.url(QStringLiteral("/found.html?q=")).toString());
    desktop.key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(prompt); }, 10s));
    desktop.click(
        desktop
            .find(QStringLiteral("list item"), QStringLiteral("Zz Engine"), tavrin->pid(), inside)
            .center());
    desktop.click(control(QStringLiteral("push button"), QStringLiteral("Select"), inside));
    ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(dialog); }, 10s))
        << "the engines' dialog stayed";
    const QString named =
        QStringLiteral("Current Search Engine = Zz Engine -- Click to change Search Engine");
    EXPECT_FALSE(desktop.find(QStringLiteral("push button"), named, tavrin->pid()).isNull());

    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    EXPECT_FALSE(desktop.find(QStringLiteral("push button"), named, tavrin->pid()).isNull())
        << "the search button does not name the engine";
    desktop.click(control(QStringLiteral("combo box"), QStringLiteral("Enter Search Here"),
                          QStringLiteral("Toolbar8(1)")));
    desktop.key(QStringLiteral("ctrl+a"));
    desktop.type(QStringLiteral("kept words"));
    desktop.key(QStringLiteral("Return"));
    EXPECT_TRUE(waitForPageTitle(QStringLiteral("Zz Found"))) << why();
    EXPECT_TRUE(waitUntil([&] {
        return addressBox().isValid() &&
               !desktop
                    .findNow(QStringLiteral("combo box"),
                             server.url(QStringLiteral("/found.html?q=kept+words")).toString(),
                             tavrin->pid(), QStringLiteral("Toolbar8(0)"))
                    .isNull();
    })) << "the address is not the engine's search for the words";
    EXPECT_FALSE(server.heard(QStringLiteral("/engine.html"))) << "the engine's home page opened";
    // The engines' files: the new engine marked the default, its search string beside it.
    const QString engines = dataFile(QStringLiteral("BrowseSearch.txt"));
    EXPECT_TRUE(engines.contains(QStringLiteral("Zz Engine^") +
                                 server.url(QStringLiteral("/engine.html")).toString() +
                                 QStringLiteral("^<==\r\n")))
        << engines.toStdString();
    EXPECT_EQ(engines.count(QStringLiteral("^<==")), 1) << engines.toStdString();
    EXPECT_TRUE(dataFile(QStringLiteral("BrowseSearch1.txt"))
                    .contains(QStringLiteral("Zz Engine^") +
                              server.url(QStringLiteral("/found.html?q=")).toString()));
}

// From the View menu the person turns on the favorites tabs' icons only and their flat
// buttons, the old styles of the web tabs and of the favorites tabs, and the hover colour for
// a pressed web tab: each kept at once in a file of its own. Closed from the window manager
// and started again, the View menu shows all five ticked, the web tabs show in the old style
// (the tab strip instead of the bar of tab buttons), and the five files are there.
TEST_F(TavrinKeptBars, TheTabStylesChosenInTheViewMenuOutliveARestart)
{
    if (!haveOcr())
        GTEST_SKIP() << "no OCR to read the menus";
    const QStringList items{QStringLiteral("Favorites Tabs Icons"),
                            QStringLiteral("Favorites Tabs Flat"), QStringLiteral("Use Old Web"),
                            QStringLiteral("Use Old Favorites"),
                            QStringLiteral("Web Tabs Pressed")};
    const QStringList files{QStringLiteral("favtext.txt"), QStringLiteral("favtext1.txt"),
                            QStringLiteral("Oldtabs.txt"), QStringLiteral("Oldtabs1.txt"),
                            QStringLiteral("Tabspressed.txt")};
    const auto oldWebTabs = [&] {
        return desktop
                   .findNow(QStringLiteral("tool bar"), QStringLiteral("McToolBar1(0)"),
                            tavrin->pid())
                   .isNull() &&
               !desktop.findNow(QStringLiteral("page tab"), QStringLiteral("Web1"), tavrin->pid())
                    .isNull();
    };
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    ASSERT_FALSE(oldWebTabs()) << "the web tabs start in the old style";
    for (const QString& item : items)
        ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("View"), item));
    EXPECT_TRUE(waitUntil(oldWebTabs)) << "the web tabs did not take the old style";
    for (const QString& file : files)
        EXPECT_TRUE(QFile::exists(home.dataFolder() + QLatin1Char('/') + file))
            << file.toStdString() << " was not written";

    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    const QList<std::optional<bool>> marks = tickedItems(QStringLiteral("View"), items);
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(marks.value(i), true) << items[i].toStdString() << " is not ticked";
    EXPECT_TRUE(waitUntil(oldWebTabs)) << "the web tabs lost the old style";
    for (const QString& file : files)
        EXPECT_TRUE(QFile::exists(home.dataFolder() + QLatin1Char('/') + file))
            << file.toStdString() << " is gone";
}

// With a profile of their own, the person colours the address and search bars' boxes from the
// Colors menu (Change Address/Search Bar Background Color, the colour typed into the colour
// dialog). Closed from the window manager and started again, the address box shows that colour
// and the profile holds it.
TEST_F(TavrinKeptBars, TheAddressBarsColourOutlivesARestart)
{
    if (!haveOcr())
        GTEST_SKIP() << "no OCR to read the menus";
    const QColor chosen(192, 48, 48);
    // The pixels of the address box in the chosen colour (its words aside).
    const auto coloured = [&] {
        const QRect box = addressBox();
        const QImage shot = desktop.grab(box.adjusted(4, 4, -30, -4));
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                n += qAbs(c.red() - chosen.red()) + qAbs(c.green() - chosen.green()) +
                                 qAbs(c.blue() - chosen.blue()) <
                             30
                         ? 1
                         : 0;
            }
        return n * 2 > shot.width() * shot.height();
    };
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    // Colours are kept with a profile: the person makes one first.
    ASSERT_NO_FATAL_FAILURE(makeProfileAndRestart());
    ASSERT_FALSE(coloured());
    ASSERT_NO_FATAL_FAILURE(
        pick(QStringLiteral("Colors"), QStringLiteral("Change Address/Search Bar Back")));
    const WindowId dialog = newWindow({window});
    ASSERT_NE(dialog, 0u) << "no colour dialog came";
    desktop.settledGeometry(dialog, 300ms);
    const QString inside = desktop.title(dialog);
    desktop.click(control(QStringLiteral("text"), QStringLiteral("HTML:"), inside));
    desktop.key(QStringLiteral("ctrl+a"));
    desktop.type(chosen.name());
    desktop.click(control(QStringLiteral("push button"), QStringLiteral("OK"), inside));
    ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(dialog); }, 10s));
    ASSERT_TRUE(waitUntil(coloured)) << "the address box did not take the colour";

    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    EXPECT_TRUE(waitUntil(coloured))
        << "the address box lost its colour: "
        << desktop.keep(desktop.grab(), QStringLiteral("kept-colour")).toStdString();
}

// The person restores the maximised window (a double click on its title bar) and gives it a
// place and size of their own with the window manager. Closed from the window manager and
// started again, Tavrin starts maximised as before; restored, the window takes the place and
// size the person gave it.
TEST_F(TavrinKeptBars, TheWindowsOwnPlaceOutlivesARestart)
{
    const auto restore = [&] {
        const QRect frame = desktop.frameGeometry(window);
        desktop.doubleClick(
            QPoint(frame.center().x(), frame.top() + (client().top() - frame.top()) / 2));
        const bool restored = waitUntil(
            [&] { return !desktop.states(window).contains(QStringLiteral("MAXIMIZED_VERT")); },
            10s);
        // The window takes its place and size in more than one step.
        desktop.settledGeometry(window);
        return restored;
    };
    const auto near = [](const QRect& a, const QRect& b) {
        return qAbs(a.left() - b.left()) <= 8 && qAbs(a.top() - b.top()) <= 8 &&
               qAbs(a.width() - b.width()) <= 8 && qAbs(a.height() - b.height()) <= 8;
    };
    const auto text = [](const QRect& r) { return rectText(r).toStdString(); };
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    ASSERT_TRUE(restore()) << "the window was not restored";
    const QRect own(150, 110, 940, 720);
    desktop.moveResize(window, own);
    // The window manager puts the frame's corner where it is asked to: the client area lies
    // within it.
    ASSERT_TRUE(waitUntil(
        [&] {
            const QRect now = desktop.settledGeometry(window, 500ms);
            return qAbs(now.width() - own.width()) <= 8 && qAbs(now.height() - own.height()) <= 8 &&
                   qAbs(now.left() - own.left()) <= 30 && qAbs(now.top() - own.top()) <= 30;
        },
        15s))
        << "the window is at " << text(client());
    const QRect placed = client();

    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    const QString kept = dataFile(QStringLiteral("QvSize.txt"));
    ASSERT_FALSE(kept.isEmpty()) << "the window's place was not kept";
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    ASSERT_TRUE(restore()) << "the window was not restored after the restart";
    EXPECT_TRUE(
        waitUntil([&] { return near(desktop.settledGeometry(window, 500ms), placed); }, 15s))
        << "the restored window is at " << text(client()) << ", not at " << text(placed);
    // Kept again, the place is the same: the window does not grow by a frame at every start.
    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    EXPECT_EQ(dataFile(QStringLiteral("QvSize.txt")).toStdString(), kept.toStdString());
}

// With a profile of their own, the person makes a page the home page of the first web tab, adds
// a second web tab and makes another page its home page (Home > Make Current Web Page Your Home
// Page, in each tab). Closed from the window manager and started again, the first tab opens its
// home page and the second tab its own.
TEST_F(TavrinKeptBars, EachWebTabsHomePageOutlivesARestart)
{
    server.page(QStringLiteral("/first.html"), QStringLiteral("Zz First home"),
                QStringLiteral("<h1>first</h1>"));
    server.page(QStringLiteral("/second.html"), QStringLiteral("Zz Second home"),
                QStringLiteral("<h1>second</h1>"));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    ASSERT_NO_FATAL_FAILURE(makeProfileAndRestart());
    const auto profileLine = [&] {
        return dataFile(QStringLiteral("BrowseKim.txt")).split(QStringLiteral("\r\n")).value(1);
    };
    goTo(server.url(QStringLiteral("/first.html")));
    ASSERT_TRUE(waitUntil([&] { return title().startsWith(QStringLiteral("Zz First home - ")); }))
        << why();
    menuItem(menuTitle(QStringLiteral("Home")), QStringLiteral("h"));
    ASSERT_TRUE(waitUntil([&] {
        return profileLine().startsWith(server.url(QStringLiteral("/first.html")).toString());
    })) << profileLine().toStdString();
    // The profile shows one web tab: the person adds the second.
    const auto tabCount = [&] {
        return desktop
            .parts(QStringLiteral("tool bar"), QStringLiteral("McToolBar1(0)"),
                   QStringLiteral("push button"), tavrin->pid())
            .size();
    };
    const qsizetype tabs = tabCount();
    desktop.click(newTabButton());
    ASSERT_TRUE(waitUntil([&] { return tabCount() == tabs + 1; })) << "no new web tab";
    clickTab(int(tabs) + 1);
    goTo(server.url(QStringLiteral("/second.html")));
    ASSERT_TRUE(waitUntil([&] { return title().startsWith(QStringLiteral("Zz Second home - ")); }))
        << why();
    menuItem(menuTitle(QStringLiteral("Home")), QStringLiteral("h"));
    ASSERT_TRUE(waitUntil([&] {
        return profileLine().contains(QStringLiteral("::") +
                                      server.url(QStringLiteral("/second.html")).toString());
    })) << profileLine().toStdString();

    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    ASSERT_NO_FATAL_FAILURE(startTavrin({}, QStringLiteral("Zz First home")));
    ASSERT_TRUE(waitUntil([&] { return tabCount() >= 2; })) << "the second web tab is gone";
    clickTab(2);
    EXPECT_TRUE(waitUntil([&] { return title().startsWith(QStringLiteral("Zz Second home - ")); }))
        << "the second tab does not show its home page: " << why();
}

} // namespace
} // namespace e2e
