// A person at Tavrin's default window: the search box beside the address box takes a search,
// a toolbar band dragged onto a row of its own pushes the page down instead of covering it, a
// band squeezed to its caption lists its hidden buttons, and the menus show their shortcut keys
// and their groups.
#include "tests/e2e/support/screen_text.h"
#include "tests/e2e/tavrin_journey.h"

namespace e2e {
namespace {

class TavrinLayout : public TavrinJourney {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startTavrin()); }

    // The place on the screen of the word of the bars (the top `rows` of the client area)
    // that starts with `word`, on the lowest row that has one, leftmost there (the band
    // captions stand left of the buttons that may share their word); null when none is read.
    QRect barWord(const QString& word, int rows = 140) const
    {
        const QRect area(client().topLeft(), QSize(client().width(), rows));
        QRect found;
        waitUntil(
            [&] {
                for (const auto& [text, place] : readWords(desktop.grab(area), area.topLeft())) {
                    if (!text.startsWith(word))
                        continue;
                    const bool lower = found.isNull() || place.center().y() > found.bottom();
                    const bool sameRowLeft = !found.isNull() &&
                                             qAbs(place.center().y() - found.center().y()) < 6 &&
                                             place.left() < found.left();
                    if (lower || sameRowLeft)
                        found = place;
                }
                return !found.isNull();
            },
            10s);
        return found;
    }
    // The longest run of white pixels on screen row `y` between x `from` and `to`.
    std::pair<int, int> whiteRun(int y, int from, int to) const
    {
        const QImage row = desktop.grab(QRect(from, y, to - from, 1));
        int best = 0, bestStart = 0, run = 0;
        for (int x = 0; x < row.width(); ++x) {
            run = row.pixel(x, 0) == qRgb(255, 255, 255) ? run + 1 : 0;
            if (run > best) {
                best = run;
                bestStart = from + x - run + 1;
            }
        }
        return {bestStart, best};
    }
};

// The person drags the "Usr>>" band by its gripper below the last row of bands: a row of its
// own opens, and the window is laid out again at once: the first line of the start page is
// still in sight below the bars, not covered by the new row.
TEST_F(TavrinLayout, ABandDraggedOntoANewRowPushesThePageDown)
{
    if (!haveOcr())
        GTEST_SKIP() << "no OCR to find the captions";
    const QRect user = barWord(QStringLiteral("Usr"));
    ASSERT_FALSE(user.isNull())
        << desktop.keep(desktop.grab(client()), QStringLiteral("bars")).toStdString();
    // The start page's first line, the program's name and version, right under the bars.
    const QRect pageTop(client().left(), client().top() + 110, 500, 60);
    ASSERT_TRUE(waitUntil(
        [&] { return readText(desktop.grab(pageTop)).contains(QStringLiteral("Version")); }, 20s))
        << desktop.keep(desktop.grab(client()), QStringLiteral("start-page")).toStdString();
    // The gripper stands just left of the caption.
    const QPoint gripper(user.left() - 5, user.center().y());
    desktop.drag(gripper, QPoint(client().left() + 40, user.bottom() + 22), 8);
    // The band now starts a row of its own at the left edge.
    QRect moved;
    EXPECT_TRUE(waitUntil(
        [&] {
            moved = barWord(QStringLiteral("Usr"), 170);
            return !moved.isNull() && moved.top() > user.bottom();
        },
        10s))
        << "the band did not move to a new row: "
        << desktop.keep(desktop.grab(client()), QStringLiteral("after-drag")).toStdString();
    const QRect below(client().left(), moved.bottom() + 8, 500, 70);
    EXPECT_TRUE(waitUntil(
        [&] { return readText(desktop.grab(below)).contains(QStringLiteral("Version")); }, 10s))
        << "the new row covers the top of the page: "
        << desktop.keep(desktop.grab(client()), QStringLiteral("page-covered")).toStdString();
    screenshot(QStringLiteral("tavrin_layout_band_on_new_row"));
}

// Beside the caption "Search:" on the address row stands a white box a person can click into
// and type a search: at least 150 pixels of it, with the words typed showing in it.
TEST_F(TavrinLayout, TheDefaultWindowHasASearchBoxToTypeIn)
{
    if (!haveOcr())
        GTEST_SKIP() << "no OCR to find the captions";
    const QRect caption = barWord(QStringLiteral("Search"));
    ASSERT_FALSE(caption.isNull())
        << "no \"Search:\" caption on the bars: "
        << desktop.keep(desktop.grab(client()), QStringLiteral("bars")).toStdString();
    const int right = client().right();
    // Rows just above the words, where the box's grey hint text does not break its white.
    int start = 0, width = 0;
    for (int y = caption.top() - 3; y <= caption.top(); ++y) {
        const auto [s, w] = whiteRun(y, caption.right() + 2, right);
        if (w > width) {
            start = s;
            width = w;
        }
    }
    EXPECT_GE(width, 150)
        << "the search band holds no box to type in: "
        << desktop.keep(desktop.grab(client()), QStringLiteral("no-search-box")).toStdString();
    if (width < 40)
        return;
    desktop.click(QPoint(start + width / 2, caption.center().y()));
    desktop.type(QStringLiteral("penguins"));
    const QRect box(start, caption.top() - 4, width, caption.height() + 8);
    EXPECT_TRUE(waitUntil(
        [&] { return readText(desktop.grab(box)).contains(QStringLiteral("penguins")); }, 10s))
        << "the words typed do not show in the search box: "
        << desktop.keep(desktop.grab(box), QStringLiteral("search-box")).toStdString();
    screenshot(QStringLiteral("tavrin_layout_search_box"));
}

// A band dragged onto the full address row is squeezed to its caption "Nav>>": a click on it
// lists the buttons out of sight, and Back chosen there goes back a page.
TEST_F(TavrinLayout, ASqueezedBandListsItsHiddenButtonsAndRunsThem)
{
    if (!haveOcr())
        GTEST_SKIP() << "no OCR to find the captions";
    server.page(QStringLiteral("/first.html"), QStringLiteral("First Page"),
                QStringLiteral("<p>first</p>"));
    server.page(QStringLiteral("/second.html"), QStringLiteral("Second Page"),
                QStringLiteral("<p>second</p>"));
    goTo(server.url(QStringLiteral("/first.html")));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("First Page"))) << why();
    goTo(server.url(QStringLiteral("/second.html")));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Second Page"))) << why();

    const QRect nav = barWord(QStringLiteral("Nav"));
    const QRect search = barWord(QStringLiteral("Search"));
    ASSERT_FALSE(nav.isNull() || search.isNull())
        << desktop.keep(desktop.grab(client()), QStringLiteral("bars")).toStdString();
    // By its gripper to the right end of the address row, which the address band fills.
    desktop.drag(QPoint(nav.left() - 5, nav.center().y()),
                 QPoint(client().right() - 10, search.center().y()), 8);
    QRect squeezed;
    ASSERT_TRUE(waitUntil(
        [&] {
            squeezed = barWord(QStringLiteral("Nav"), 170);
            return !squeezed.isNull() && qAbs(squeezed.center().y() - search.center().y()) < 6;
        },
        10s))
        << "the band did not go to the address row: "
        << desktop.keep(desktop.grab(client()), QStringLiteral("after-drag")).toStdString();
    desktop.click(squeezed.center());
    QRect back;
    EXPECT_TRUE(waitUntil(
        [&] {
            back =
                desktop.findNow(QStringLiteral("menu item"), QStringLiteral("Back"), tavrin->pid());
            return !back.isNull();
        },
        10s))
        << "no list of the hidden buttons: "
        << desktop.keep(desktop.grab(), QStringLiteral("no-chevron-list")).toStdString();
    if (back.isNull())
        return;
    EXPECT_FALSE(desktop.findNow(QStringLiteral("menu item"), QStringLiteral("Stop"), tavrin->pid())
                     .isNull())
        << "Stop is not in the list";
    screenshot(QStringLiteral("tavrin_layout_chevron_list"));
    desktop.click(back.center());
    EXPECT_TRUE(waitForPageTitle(QStringLiteral("First Page"))) << why();
}

// The menus show the shortcut keys of their items ("Ctrl+H" beside "Show History"); the View
// menu's lower half stands in its order, its groups parted by lines.
TEST_F(TavrinLayout, MenusShowTheirShortcutKeysAndTheViewMenuItsGroups)
{
    if (!haveOcr())
        GTEST_SKIP() << "no OCR to read the menus";
    const QPoint history = openMenu(QStringLiteral("History"), QStringLiteral("menu item"),
                                    QStringLiteral("&Show History (Set WebSite Blocking)"));
    const QList<WindowId> menus = desktop.popupWindows(tavrin->pid());
    ASSERT_FALSE(menus.isEmpty());
    const QRect menu = desktop.settledGeometry(menus.first(), 300ms);
    const QRect row(menu.left(), history.y() - 10, menu.width(), 20);
    EXPECT_TRUE(waitUntil(
        [&] {
            const QString text = readText(desktop.grab(row));
            return text.contains(QStringLiteral("Ctrl+H")) ||
                   text.contains(QStringLiteral("Ctrl+ H"));
        },
        5s))
        << "no shortcut key beside the item: "
        << desktop.keep(desktop.grab(menu), QStringLiteral("history-menu")).toStdString();
    desktop.key(QStringLiteral("Escape"));
    waitUntil([&] { return desktop.popupWindows(tavrin->pid()).isEmpty(); }, 10s);

    const QStringList lower = {
        QStringLiteral("Set Zoom To Normal            Ctrl+0"),
        QStringLiteral("Turn Clock On/Off (Toolbar mode only)"),
        QStringLiteral("ScrollBar On/Off (For Current Web Tab)"),
        QStringLiteral("ScrollBar On/Off (For All Web Tabs)"),
        QStringLiteral("Toolbars At Bottom Of Screen (Above StatusBar)"),
        QStringLiteral("Toolbars At Bottom Of Screen (Below StatusBar)"),
        QStringLiteral("Toolbars At Top Of Screen"),
        QStringLiteral("Tile Web Browsers Vertically"),
        QStringLiteral("Always On Top"),
        QStringLiteral("List Keyboard Shortcuts"),
    };
    openMenu(QStringLiteral("View"), QStringLiteral("menu item"), lower.first());
    QList<QRect> places;
    for (const QString& item : lower)
        places << desktop.find(QStringLiteral("menu item"), item, tavrin->pid());
    // A line parts the groups: between two items of one group no room, between groups some.
    const std::pair<int, bool> gaps[] = {{0, true},  {1, true},  {2, false}, {3, true},
                                         {4, false}, {5, false}, {6, true},  {8, true}};
    for (int i = 1; i < places.size(); ++i)
        EXPECT_GT(places[i].top(), places[i - 1].top())
            << lower[i].toStdString() << " stands above " << lower[i - 1].toStdString();
    for (const auto& [i, parted] : gaps) {
        const int gap = places[i + 1].top() - places[i].bottom();
        if (parted)
            EXPECT_GE(gap, 4) << "no line after " << lower[i].toStdString();
        else
            EXPECT_LE(gap, 3) << "a gap after " << lower[i].toStdString();
    }
    screenshot(QStringLiteral("tavrin_layout_view_menu"));
    desktop.key(QStringLiteral("Escape"));
}

// "Change Favorites List Text Color" stands in the Colors menu, not in Options.
TEST_F(TavrinLayout, TheFavoritesListTextColourIsAColorsItem)
{
    const QString item = QStringLiteral("Change Favorites List Text Color");
    openMenu(QStringLiteral("Colors"), QStringLiteral("menu item"), item);
    desktop.key(QStringLiteral("Escape"));
    waitUntil([&] { return desktop.popupWindows(tavrin->pid()).isEmpty(); }, 10s);
    openMenu(QStringLiteral("Options"), QStringLiteral("menu item"),
             QStringLiteral("Turn On/Off Sliding Favorite Bar"));
    EXPECT_TRUE(desktop.findNow(QStringLiteral("menu item"), item, tavrin->pid()).isNull())
        << "the Options menu holds it too";
    desktop.key(QStringLiteral("Escape"));
}

} // namespace
} // namespace e2e
