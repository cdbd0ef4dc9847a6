// A person at Tavrin's default window: the search box beside the address box takes a search,
// a toolbar band dragged onto a row of its own pushes the page down instead of covering it, a
// band squeezed to its caption lists its hidden buttons, and the menus show their shortcut keys
// and their groups.
#include <algorithm>
#include <cstdio>

#include <QPainter>
#include <QRegularExpression>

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
                // A caption at the window's right edge (a band squeezed to its caption at the
                // end of a row) is read with some of the bars' grey beyond it.
                const QImage shot = desktop.grab(area);
                QImage picture(shot.size() + QSize(40, 0), QImage::Format_RGB32);
                picture.fill(shot.pixel(shot.width() - 1, shot.height() / 2));
                QPainter(&picture).drawImage(0, 0, shot);
                for (const auto& [text, place] : readWords(picture, area.topLeft())) {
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
    // Clicks at `title` and gives the place of the menu (or list) that pops up; null when none.
    QRect popUp(QPoint title) const
    {
        desktop.click(title);
        QList<WindowId> menus;
        waitUntil([&] { return !(menus = desktop.popupWindows(tavrin->pid())).isEmpty(); }, 10s);
        return menus.isEmpty() ? QRect() : desktop.settledGeometry(menus.first(), 300ms);
    }
    // The lines of words a person reads in `area` of the screen, top to bottom: each line's
    // middle row and its words.
    QList<std::pair<int, QString>> linesIn(const QRect& area) const
    {
        auto words = readWords(desktop.grab(area), area.topLeft());
        std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
            return a.second.center().y() < b.second.center().y();
        });
        // Words whose middles lie close stand on one line; on it, left to right.
        QList<QList<std::pair<QString, QRect>>> rows;
        for (const auto& word : words) {
            if (!rows.isEmpty() &&
                qAbs(word.second.center().y() - rows.last().first().second.center().y()) <= 5)
                rows.last().append(word);
            else
                rows.append({word});
        }
        QList<std::pair<int, QString>> lines;
        for (auto& row : rows) {
            std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) {
                return a.second.left() < b.second.left();
            });
            QStringList texts;
            for (const auto& word : row)
                texts << word.first;
            lines.append({row.first().second.center().y(), texts.join(QLatin1Char(' '))});
        }
        return lines;
    }
    // Spaces left out: the reading of a menu's words may split or join them.
    static int rowOf(const QList<std::pair<int, QString>>& lines, QString phrase)
    {
        phrase.remove(QLatin1Char(' '));
        for (const auto& [y, text] : lines)
            if (QString(text).remove(QLatin1Char(' ')).contains(phrase, Qt::CaseInsensitive))
                return y;
        return -1;
    }
    static std::string joined(const QList<std::pair<int, QString>>& lines)
    {
        QStringList out;
        for (const auto& [y, text] : lines)
            out << QString::number(y) + QLatin1Char(':') + text;
        return out.join(QLatin1String(" | ")).toStdString();
    }
    // Whether a line across `menu` stands between screen rows `from` and `to` (the middles of
    // two items): a row of pixels, clear of the items' words, nearly all of one colour other
    // than the menu's own.
    bool lineBetween(const QRect& menu, int from, int to) const
    {
        const QRect band(menu.left() + 30, from + 7, menu.width() - 60, to - from - 14);
        if (band.height() <= 0)
            return false;
        const QImage shot = desktop.grab(band);
        const QRgb paper = desktop.grab(QRect(menu.left() + 3, from, 1, 1)).pixel(0, 0);
        for (int y = 0; y < shot.height(); ++y) {
            int other = 0;
            for (int x = 0; x < shot.width(); ++x)
                other += qAbs(qGray(shot.pixel(x, y)) - qGray(paper)) > 12 ? 1 : 0;
            if (other * 10 >= shot.width() * 9)
                return true;
        }
        return false;
    }
    void closeMenus() const
    {
        desktop.key(QStringLiteral("Escape"));
        waitUntil([&] { return desktop.popupWindows(tavrin->pid()).isEmpty(); }, 10s);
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
    QRect squeezed, searchNow;
    ASSERT_TRUE(waitUntil(
        [&] {
            // On the row of the search band, read again: the row takes the height of the
            // toolbar dropped on it, and its captions stand lower than before.
            squeezed = barWord(QStringLiteral("Nav"), 170);
            searchNow = barWord(QStringLiteral("Search"), 170);
            return !squeezed.isNull() && !searchNow.isNull() &&
                   qAbs(squeezed.center().y() - searchNow.center().y()) < 6;
        },
        10s))
        << "the band did not go to the address row (\"Nav\" read at " << squeezed.x() << ","
        << squeezed.center().y() << ", \"Search\" at " << searchNow.center().y() << "): "
        << desktop.keep(desktop.grab(client()), QStringLiteral("after-drag")).toStdString();
    const QRect list = popUp(squeezed.center());
    ASSERT_FALSE(list.isNull())
        << "no list of the hidden buttons: "
        << desktop.keep(desktop.grab(), QStringLiteral("no-chevron-list")).toStdString();
    QList<std::pair<QString, QRect>> items;
    QRect back;
    waitUntil(
        [&] {
            items = readWords(desktop.grab(list), list.topLeft());
            for (const auto& [text, place] : items)
                if (text == QLatin1String("Back"))
                    back = place;
            return !back.isNull();
        },
        5s);
    QStringList words;
    for (const auto& item : items)
        words << item.first;
    EXPECT_TRUE(words.contains(QStringLiteral("Stop"))) << words.join(' ').toStdString();
    ASSERT_FALSE(back.isNull()) << "Back is not in the list: " << words.join(' ').toStdString();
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
    QRect menu = popUp(menuTitle(QStringLiteral("History")));
    ASSERT_FALSE(menu.isNull()) << "the History menu did not open";
    QString line;
    waitUntil(
        [&] {
            for (const auto& [y, text] : linesIn(menu))
                if (text.contains(QStringLiteral("Show History")))
                    line = text;
            return !line.isEmpty();
        },
        5s);
    ASSERT_FALSE(line.isEmpty())
        << desktop.keep(desktop.grab(menu), QStringLiteral("history-menu")).toStdString();
    // The reading takes the l of "Ctrl" for an i now and then.
    EXPECT_TRUE(QString(line)
                    .remove(QLatin1Char(' '))
                    .contains(QRegularExpression(QStringLiteral("Ctr[a-z]{1,2}\\+H"))))
        << "no shortcut key beside the item: " << line.toStdString() << " "
        << desktop.keep(desktop.grab(menu), QStringLiteral("history-menu")).toStdString();
    closeMenus();

    // One phrase of each item of the lower half, in its order, and whether a line parts it
    // from the next.
    const std::pair<const char*, bool> lower[] = {
        {"Set Zoom To Normal", true},
        {"Turn Clock", true},
        {"For Current Web Tab", false},
        {"For All Web Tabs", true},
        {"(Above StatusBar)", false},
        {"(Below StatusBar)", false},
        {"Toolbars At Top", true},
        {"Tile Web Browsers Vertically", false},
        {"Tile Web Browsers Horizontally", false},
        {"Tile Normal", true},
        {"Always On Top", true},
        {"List Keyboard Shortcuts", false},
    };
    menu = popUp(menuTitle(QStringLiteral("View")));
    ASSERT_FALSE(menu.isNull()) << "the View menu did not open";
    QList<std::pair<int, QString>> lines;
    waitUntil([&] { return rowOf(lines = linesIn(menu), "List Keyboard") >= 0; }, 5s);
    QList<int> rows;
    for (const auto& [phrase, parted] : lower) {
        rows << rowOf(lines, QString::fromLatin1(phrase));
        EXPECT_GE(rows.last(), 0) << "not read: " << phrase << " in " << joined(lines);
    }
    for (int i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i] < 0 || rows[i + 1] < 0)
            continue;
        EXPECT_GT(rows[i + 1], rows[i]) << lower[i + 1].first << " stands above " << lower[i].first;
        EXPECT_EQ(lineBetween(menu, rows[i], rows[i + 1]), lower[i].second)
            << (lower[i].second ? "no line after " : "a line after ") << lower[i].first;
    }
    if (HasFailure())
        std::printf("%s\n",
                    qPrintable(desktop.keep(desktop.grab(menu), QStringLiteral("view-menu"))));
    screenshot(QStringLiteral("tavrin_layout_view_menu"));
    closeMenus();
}

// "Change Favorites List Text Color" stands in the Colors menu, not in Options. From the Colors
// menu, "Adjust Windows System Colors" opens its window, whose notice a person reads whole: it
// stopped at "...will only remain in affec", its one line cut at the label's right edge.
TEST_F(TavrinLayout, TheColorsMenuHoldsTheListTextColourAndItsAdjustWindowsWholeNotice)
{
    if (!haveOcr())
        GTEST_SKIP() << "no OCR to read the menus";
    QList<std::pair<int, QString>> lines;
    QRect menu = popUp(menuTitle(QStringLiteral("Colors")));
    ASSERT_FALSE(menu.isNull()) << "the Colors menu did not open";
    EXPECT_TRUE(
        waitUntil([&] { return rowOf(lines = linesIn(menu), "Favorites List Text") >= 0; }, 5s))
        << desktop.keep(desktop.grab(menu), QStringLiteral("colors-menu")).toStdString();
    closeMenus();
    menu = popUp(optionsMenu());
    ASSERT_FALSE(menu.isNull()) << "the Options menu did not open";
    waitUntil([&] { return rowOf(lines = linesIn(menu), "Sliding") >= 0; }, 5s);
    EXPECT_LT(rowOf(lines, "List Text"), 0)
        << "the Options menu holds it too: "
        << desktop.keep(desktop.grab(menu), QStringLiteral("options-menu")).toStdString();
    closeMenus();

    menu = popUp(menuTitle(QStringLiteral("Colors")));
    ASSERT_FALSE(menu.isNull()) << "the Colors menu did not open again";
    int row = -1;
    waitUntil([&] { return (row = rowOf(lines = linesIn(menu), "Adjust Windows")) >= 0; }, 5s);
    ASSERT_GE(row, 0) << joined(lines);
    desktop.click(QPoint(menu.left() + 100, row));
    const WindowId adjust =
        tavrin->waitForWindow(QRegularExpression(QStringLiteral("^Color Adjust - Tavrin$")), 20s);
    ASSERT_NE(adjust, 0u) << "the Color Adjust window did not open";
    desktop.settledGeometry(adjust);
    const QRect notice =
        desktop.find(QStringLiteral("label"),
                     QStringLiteral("Setting these Windows System Colors will only remain in "
                                    "affect while the Browser is active. Colors will revert back "
                                    "to default system Colors when Browser minimized or exited.."),
                     tavrin->pid(), desktop.title(adjust));
    ASSERT_FALSE(notice.isNull()) << "the notice does not show";
    // Its first words and its last, as a person reads them off the screen.
    QString read;
    EXPECT_TRUE(waitUntil(
        [&] {
            read = readText(desktop.grab(notice)).simplified();
            return read.contains(QStringLiteral("Setting these")) &&
                   read.contains(QStringLiteral("minimized or exited"));
        },
        5s))
        << "the notice reads \"" << read.toStdString() << "\" "
        << desktop.keep(desktop.grab(desktop.frameGeometry(adjust)), QStringLiteral("color-adjust"))
               .toStdString();
    screenshot(QStringLiteral("tavrin_layout_color_adjust"), adjust);
    desktop.requestClose(adjust);
    EXPECT_TRUE(waitUntil([&] { return !tavrin->windows().contains(adjust); }, 10s));
}

// AutoBrowse's Select Startup List: its heading is red and its three "<---" buttons show
// their own colours (light red, light green, pink), as a person sees them.
TEST_F(TavrinLayout, TheStartupListDialogShowsItsColours)
{
    if (!haveOcr())
        GTEST_SKIP() << "no OCR to read the menu";
    // AutoBrowse lists belong to a profile.
    ASSERT_NO_FATAL_FAILURE(makeProfileAndRestart());
    const QRect menu = popUp(menuTitle(QStringLiteral("AutoBrowse")));
    ASSERT_FALSE(menu.isNull()) << "the AutoBrowse menu did not open";
    int row = -1;
    waitUntil([&] { return (row = rowOf(linesIn(menu), "Setup Auto Browse")) >= 0; }, 5s);
    ASSERT_GE(row, 0)
        << desktop.keep(desktop.grab(menu), QStringLiteral("autobrowse-menu")).toStdString();
    desktop.click(QPoint(menu.left() + 100, row));
    const WindowId setup =
        tavrin->waitForWindow(QRegularExpression(QStringLiteral("AutoBrowse List = ")), 20s);
    ASSERT_NE(setup, 0u) << "the AutoBrowse list did not open";
    desktop.settledGeometry(setup);
    desktop.click(control(QStringLiteral("push button"), QStringLiteral("Select AB List Startup"),
                          desktop.title(setup)));
    const WindowId dialog = tavrin->waitForWindow(
        QRegularExpression(QStringLiteral("AutoBrowse Select Startup List$")), 20s);
    ASSERT_NE(dialog, 0u) << "the Select Startup List dialog did not open";
    const QRect area = desktop.settledGeometry(dialog);
    // Pixels near one colour, in the dialog.
    auto near = [&](QColor want) {
        const QImage shot = desktop.grab(area);
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                count += qAbs(c.red() - want.red()) + qAbs(c.green() - want.green()) +
                                     qAbs(c.blue() - want.blue()) <
                                 60
                             ? 1
                             : 0;
            }
        return count;
    };
    EXPECT_TRUE(waitUntil([&] { return near(QColor(255, 0, 0)) >= 30; }, 10s))
        << "the heading is not red: "
        << desktop.keep(desktop.grab(area), QStringLiteral("startup-list")).toStdString();
    for (const QColor button :
         {QColor(255, 128, 128), QColor(192, 255, 192), QColor(255, 192, 255)})
        EXPECT_GE(near(button), 30)
            << "a button without its colour " << button.name().toStdString() << " "
            << desktop.keep(desktop.grab(area), QStringLiteral("startup-list")).toStdString();
    screenshot(QStringLiteral("tavrin_layout_startup_list"), dialog);
    desktop.requestClose(dialog);
    EXPECT_TRUE(waitUntil([&] { return !tavrin->windows().contains(dialog); }, 10s));
    desktop.requestClose(setup);
}

} // namespace
} // namespace e2e
