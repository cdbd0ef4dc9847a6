// Controls a person reaches with the pointer and the keys, tried as they are reached: the
// favorites tree's hover, the sliding favorites bar at the window's left edge, the address
// suggestions clicked, the window's keys while the page has the keyboard, a link between two
// pages of a folder of one's own, Add Favorite with Shift, the View menu's switches, typing in
// the second tab's page, and an address with a blank.
#include "tests/e2e/tavrin_journey.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "tests/e2e/support/screen_text.h"

namespace e2e {
namespace {

class TavrinReach : public TavrinJourney {
protected:
    // The place of the first word read in `area` (screen points) that holds `word`; a null
    // point while none shows.
    QPoint wordIn(const QRect& area, const QString& word) const
    {
        for (const auto& [text, place] : readWords(desktop.grab(area), area.topLeft()))
            if (text.contains(word, Qt::CaseInsensitive))
                return place.center();
        return {};
    }
    // Waits for `word` to show in `area` and gives its place.
    QPoint waitForWord(const QRect& area, const QString& word,
                       std::chrono::milliseconds timeout = 15s) const
    {
        QPoint found;
        waitUntil([&] { return !(found = wordIn(area, word)).isNull(); }, timeout);
        return found;
    }
    // The left half of the location line at the bottom of the window, read.
    QString readLocation() const
    {
        const QRect line = locationLine();
        return readText(
            desktop.grab(QRect(line.topLeft(), QSize(line.width() / 2, line.height()))));
    }
    // The band under the address box, where its suggestions open.
    QRect underAddressBox() const
    {
        const QRect box = addressBox();
        return QRect(box.left() - 20, box.bottom() + 1, std::max(box.width(), 800), 160);
    }
    // A pointer move a person makes: a few steps ending at `to`.
    void moveThrough(QPoint to) const
    {
        for (int step = 3; step >= 0; --step)
            desktop.moveTo(to + QPoint(step * 3, step));
    }
};

// Opens the favorites area and rests the pointer on the entry "Lindhop" of the favorites list:
// the location line at the bottom tells that entry's address (the program it starts), as a
// person checks where a favorite leads before clicking it.
TEST_F(TavrinReach, HoveringAFavoriteShowsItsAddressInTheLocationLine)
{
    if (!haveOcr())
        GTEST_SKIP() << "tesseract is needed to read the list and the location line";
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    desktop.click(favoritesButton());
    const QRect entry = favoriteEntry(QStringLiteral("Lindhop"));
    ASSERT_FALSE(entry.isNull()) << "the favorites list shows no entry \"Lindhop\"";
    QString read;
    ASSERT_TRUE(waitUntil([&] { return (read = readLocation()).contains("Location"); }, 10s))
        << "the location line reads \"" << read.toStdString() << "\" before the hover";

    moveThrough(entry.center());
    EXPECT_TRUE(waitUntil(
        [&] {
            read = readLocation();
            return read.contains(QStringLiteral("Lindhop"), Qt::CaseInsensitive) &&
                   !read.contains(QStringLiteral("Location"));
        },
        10s))
        << "hovering the favorite left the location line reading \"" << read.toStdString() << "\"";
}

// Brings the pointer to the window's left edge beside the page: the sliding favorites bar
// comes out with the favorites list.
TEST_F(TavrinReach, ThePointerAtTheLeftEdgeSlidesTheFavoritesIn)
{
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    ASSERT_TRUE(
        desktop.findNow(QStringLiteral("table cell"), QStringLiteral("Lindhop"), tavrin->pid())
            .isNull())
        << "the favorites show before the pointer came";
    // From the page towards the window's left edge, halfway down, as a hand moves: the place
    // aimed at is the edge itself, not a control.
    const QRect area = client();
    for (int x : {60, 30, 10, 4, 1, 0})
        desktop.moveTo(QPoint(area.left() + x, area.center().y()));
    EXPECT_FALSE(desktop
                     .find(QStringLiteral("table cell"), QStringLiteral("Lindhop"), tavrin->pid(),
                           QString(), 15s)
                     .isNull())
        << "the favorites bar did not slide in at the left edge: "
        << desktop.keep(desktop.grab(client()), QStringLiteral("left-edge")).toStdString();
}

// Goes to two pages by typing their addresses, then types part of the first one again: the
// suggestions open under the address box. A right click on the suggestion puts it in the box
// and opens nothing; Enter opens it. Back on the second page, a left click on the suggestion
// opens it.
TEST_F(TavrinReach, AClickOnAnAddressSuggestionOpensOrCopiesIt)
{
    if (!haveOcr())
        GTEST_SKIP() << "tesseract is needed to find the suggestion";
    server.page(QStringLiteral("/alpha.html"), QStringLiteral("Alpha page"),
                QStringLiteral("<h1>Alpha</h1>"));
    server.page(QStringLiteral("/beta.html"), QStringLiteral("Beta page"),
                QStringLiteral("<h1>Beta</h1>"));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    goTo(server.url(QStringLiteral("/alpha.html")));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Alpha page"))) << why();
    goTo(server.url(QStringLiteral("/beta.html")));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Beta page"))) << why();

    auto suggest = [&] {
        desktop.click(addressBox().center());
        desktop.key(QStringLiteral("ctrl+a"));
        desktop.type(QStringLiteral("alph"));
        return waitForWord(underAddressBox(), QStringLiteral("alpha"));
    };
    // A right click copies.
    QPoint suggestion = suggest();
    ASSERT_FALSE(suggestion.isNull())
        << "no suggestion opened: "
        << desktop.keep(desktop.grab(client()), QStringLiteral("no-suggestion")).toStdString();
    const int asked = int(server.requests().count(QStringLiteral("/alpha.html")));
    desktop.click(suggestion, 3);
    QString box;
    EXPECT_TRUE(waitUntil(
        [&] { return (box = readText(desktop.grab(addressText()))).contains("alpha.htm"); }, 10s))
        << "the right-clicked suggestion is not in the box, which reads \"" << box.toStdString()
        << "\"";
    EXPECT_FALSE(waitUntil([&] { return title() != QStringLiteral("Beta page - Tavrin"); }, 2s))
        << "a right click opened the suggestion; " << why();
    EXPECT_EQ(server.requests().count(QStringLiteral("/alpha.html")), asked);
    desktop.key(QStringLiteral("Return"));
    EXPECT_TRUE(waitForPageTitle(QStringLiteral("Alpha page")))
        << "Enter did not open the copied suggestion; " << why();

    // A left click opens.
    goTo(server.url(QStringLiteral("/beta.html")));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Beta page"))) << why();
    suggestion = suggest();
    ASSERT_FALSE(suggestion.isNull()) << "no suggestion opened the second time";
    desktop.click(suggestion);
    EXPECT_TRUE(waitForPageTitle(QStringLiteral("Alpha page")))
        << "the left-clicked suggestion did not open; " << why();
}

// A page with a text field has the keyboard. Typing goes into the field; Shift+F10 switches
// back one web tab, as the keyboard list says, instead of opening the page's own menu; Ctrl+X
// ends Tavrin as its Exit does.
TEST_F(TavrinReach, TheWindowsKeysWorkWhileThePageHasTheKeyboard)
{
    server.page(QStringLiteral("/keys.html"),
                QByteArray("<!DOCTYPE html><html><head><title>Keys</title></head><body>"
                           "<input id='t' style='font-size:40px;width:600px' "
                           "oninput=\"document.title='Typed '+this.value\"></body></html>"));
    server.page(QStringLiteral("/other.html"), QStringLiteral("Other page"),
                QStringLiteral("<h1>Other</h1>"));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    goTo(server.url(QStringLiteral("/keys.html")));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Keys"))) << why();
    clickTab(2);
    ASSERT_TRUE(waitUntil([&] { return title() != QStringLiteral("Keys - Tavrin"); }, 20s))
        << "the second web tab did not come forward; " << why();
    goTo(server.url(QStringLiteral("/other.html")));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Other page"))) << why();
    clickTab(1);
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Keys"))) << why();

    desktop.click(inPage(100, 30)); // into the text field
    desktop.type(QStringLiteral("abc"));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Typed abc")))
        << "typing into the page's field failed; " << why();

    // From the first tab, back one is the last tab.
    desktop.key(QStringLiteral("shift+F10"));
    EXPECT_TRUE(waitUntil([&] { return !title().startsWith(QStringLiteral("Typed abc - ")); }, 10s))
        << "Shift+F10 did not switch the web tab; " << why();
    EXPECT_TRUE(desktop.popupWindows(tavrin->pid()).isEmpty())
        << "Shift+F10 opened the page's menu";
    desktop.key(QStringLiteral("Escape"));

    clickTab(1);
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Typed abc"))) << why();
    desktop.click(inPage(300, 30));
    desktop.type(QStringLiteral("d"));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Typed abcd")))
        << "typing into the page's field failed after the switch; " << why();
    desktop.key(QStringLiteral("ctrl+x"));
    EXPECT_TRUE(tavrin->waitForExit(30s)) << "Ctrl+X in the page did not end Tavrin; " << why();
}

// A folder of the person's own pages: the first links to the second by its file name. Opened by
// its address, the first page's link opens the second. A web page's link to the same file stays
// refused.
TEST_F(TavrinReach, ALinkBetweenTwoFilesOfAFolderOpens)
{
    const QString folder = home.path(QStringLiteral("mypages"));
    ASSERT_TRUE(QDir().mkpath(folder));
    auto write = [&](const QString& name, const QByteArray& html) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html);
    };
    const QByteArray link = "<a href='two.html' style='font-size:48px'>To page two</a>";
    write(QStringLiteral("one.html"),
          "<!DOCTYPE html><html><head><title>Page one</title></head><body>" + link +
              "</body></html>");
    write(QStringLiteral("two.html"),
          "<!DOCTYPE html><html><head><title>Page two</title></head><body><h1>Two</h1>"
          "</body></html>");
    const QUrl two = QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("two.html")));
    server.page(QStringLiteral("/web.html"),
                "<!DOCTYPE html><html><head><title>Web page</title></head><body>"
                "<a href='" +
                    two.toEncoded() + "' style='font-size:48px'>To page two</a></body></html>");
    ASSERT_NO_FATAL_FAILURE(startTavrin());

    goTo(QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("one.html"))));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Page one"))) << why();
    desktop.click(inPage(40, 25));
    EXPECT_TRUE(waitForPageTitle(QStringLiteral("Page two")))
        << "the link to the folder's other page did not open it; " << why();

    goTo(server.url(QStringLiteral("/web.html")));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Web page"))) << why();
    desktop.click(inPage(40, 25));
    EXPECT_FALSE(waitUntil([&] { return title() == QStringLiteral("Page two - Tavrin"); }, 3s))
        << "a web page opened a file of the computer";
}

// With a folder among the favorites, Shift+click on "Add Favorite" (its tip says
// "Shift=Folder"): after the name, the folder is asked for, and the favorite is kept in the
// folder chosen, as the favorites file says.
TEST_F(TavrinReach, ShiftClickOnAddFavoriteAddsIntoAFolder)
{
    server.page(QStringLiteral("/keep.html"), QStringLiteral("Kept page"),
                QStringLiteral("<h1>Kept</h1>"));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    ASSERT_NO_FATAL_FAILURE(makeProfileAndRestart());
    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    const QString favorites = home.dataFolder() + QStringLiteral("/BrowseKim.txt");
    {
        QFile f(favorites);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("Folder>Mine\r\n");
    }
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    goTo(server.url(QStringLiteral("/keep.html")));
    ASSERT_TRUE(waitUntil([&] { return title().startsWith(QStringLiteral("Kept page - ")); }, 20s))
        << why();
    desktop.click(favoritesButton());
    desktop.settledGeometry(window);

    desktop.tool(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("shift")});
    desktop.click(addFavoriteButton());
    desktop.tool(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("shift")});
    const QRegularExpression tavrinBox(QStringLiteral("^Tavrin$"));
    const WindowId name = tavrin->waitForWindow(tavrinBox, 10s);
    ASSERT_NE(name, 0u) << "no name was asked for";
    desktop.key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(name); }, 10s));

    WindowId folders = 0;
    waitUntil(
        [&] {
            for (WindowId w : tavrin->windows())
                if (w != window && w != name)
                    folders = w;
            return folders != 0;
        },
        10s);
    ASSERT_NE(folders, 0u) << "no folder was asked for";
    desktop.settledGeometry(folders);
    // The list offers "<None>" and the folder; the Select button stands at its right.
    const QString in = desktop.title(folders);
    desktop.click(control(QStringLiteral("list item"), QStringLiteral("Mine"), in));
    desktop.click(control(QStringLiteral("push button"), QStringLiteral("Select"), in));
    EXPECT_TRUE(waitUntil([&] { return !tavrin->windows().contains(folders); }, 10s));
    auto inFolder = [&] {
        QFile f(favorites);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("/keep.html^Fold>Mine");
    };
    EXPECT_TRUE(waitUntil(inFolder, 10s)) << "the favorite was not kept in the folder";
}

// The View menu's switches, each picked from the menu by its name: "Hide Toolbars When
// FullScreen", "Title Bar/Menubar Off When FullScreen On" and "Thin Frame On/Off" turn their
// check mark over once chosen; with the title-bar switch on, full screen (F11) takes the title bar
// off; the thin frame changes the look of the window around the page. "2 Browsers On/Off -
// Split Screen Mode" halves the window and opens a second one below it; Shift+F12 ends the split.
TEST_F(TavrinReach, TheViewMenusSwitchesShowTheirCheckAndAct)
{
    if (!haveOcr())
        GTEST_SKIP() << "tesseract is needed to read the check marks";
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    const QRect whole = desktop.settledGeometry(window);
    const QString view = QStringLiteral("View");
    // Opens the View menu and clicks the item whose words hold `word`, read off the screen (the
    // menu's items do not show to the accessibility bus in time).
    auto choose = [&](const QString& word) {
        desktop.click(menuTitle(view));
        QList<WindowId> menus;
        ASSERT_TRUE(waitUntil(
            [&] { return !(menus = desktop.popupWindows(tavrin->pid())).isEmpty(); }, 10s));
        const QRect menu = desktop.settledGeometry(menus.first(), 300ms);
        QPoint item;
        waitUntil([&] { return !(item = wordIn(menu, word)).isNull(); }, 5s);
        ASSERT_FALSE(item.isNull()) << "no item holds \"" << word.toStdString() << "\"";
        desktop.click(item);
        waitUntil([&] { return desktop.popupWindows(tavrin->pid()).isEmpty(); }, 10s);
        desktop.settledGeometry(window, 300ms);
    };
    const std::pair<QString, QString> switches[] = {
        {QStringLiteral("Hide Toolbars When FullScreen"), QStringLiteral("Hide")},
        {QStringLiteral("Title Bar/Menubar Off When FullScreen On"), QStringLiteral("Menubar")},
        {QStringLiteral("Thin Frame On/Off"), QStringLiteral("Frame")}};
    for (const auto& [item, word] : switches) {
        SCOPED_TRACE(item.toStdString());
        const std::optional<bool> was = menuItemChecked(menuTitle(view), word);
        ASSERT_TRUE(was.has_value()) << "the item is not in the menu; " << why();
        const QImage before = desktop.grab(client());
        ASSERT_NO_FATAL_FAILURE(choose(word));
        EXPECT_EQ(menuItemChecked(menuTitle(view), word), std::optional<bool>(!*was))
            << "the item's check mark did not change; " << why();
        if (word == QStringLiteral("Frame")) {
            EXPECT_NE(desktop.grab(client()), before) << "the thin frame changed nothing";
        }
        // The title-bar switch is left on for the full screen below.
        if (word == QStringLiteral("Menubar") && *was) {
            ASSERT_NO_FATAL_FAILURE(choose(word));
            EXPECT_EQ(menuItemChecked(menuTitle(view), word), std::optional<bool>(true));
        }
    }

    // Full screen with the title bar switch on: the window loses its title bar, and gets it back
    // when full screen ends.
    auto titleBarShows = [&] {
        return desktop.clientGeometry(window).top() - desktop.frameGeometry(window).top() > 8;
    };
    ASSERT_TRUE(titleBarShows());
    desktop.key(QStringLiteral("F11"));
    EXPECT_TRUE(waitUntil([&] { return !titleBarShows(); }, 10s))
        << "full screen kept the title bar; " << why();
    desktop.key(QStringLiteral("F11"));
    EXPECT_TRUE(waitUntil(titleBarShows, 10s)) << "leaving full screen left the title bar off";
    desktop.settledGeometry(window);

    const QList<WindowId> alone = tavrin->windows();
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("Split")));
    WindowId bottom = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            for (WindowId w : tavrin->windows())
                if (!alone.contains(w) && desktop.title(w).endsWith(QStringLiteral(" - Tavrin")))
                    bottom = w;
            return bottom != 0;
        },
        20s))
        << "no second window opened below; " << why();
    if (bottom != 0) {
        const QRect top = desktop.settledGeometry(window);
        const QRect below = desktop.settledGeometry(bottom);
        EXPECT_LT(top.height(), whole.height() * 2 / 3) << "the window was not halved";
        EXPECT_GT(below.top(), top.top() + top.height() / 2) << "the second window is not below";
        desktop.activate(window);
        waitUntil([&] { return desktop.activeWindow() == window; }, 10s);
        desktop.key(QStringLiteral("shift+F12"));
        EXPECT_TRUE(waitUntil([&] { return !tavrin->windows().contains(bottom); }, 20s))
            << "Shift+F12 did not end the split";
        EXPECT_TRUE(waitUntil(
            [&] { return desktop.clientGeometry(window).height() > whole.height() * 3 / 4; }, 20s))
            << "the window did not become whole again";
    }
}

// Two web tabs with the same page of one's own (a file) holding a text field. The field is
// typed into in the first tab, then in the second: every key lands in the second tab's field
// (the page's script puts its text into the title), none in the first tab's page.
TEST_F(TavrinReach, TypingIntoAFieldOfTheSecondTabKeepsEveryKey)
{
    const QString file = home.path(QStringLiteral("field.html"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<!DOCTYPE html><html><head><title>Field</title></head><body>"
                "<input id='t' style='font-size:40px;width:600px' "
                "oninput=\"document.title='Typed '+this.value\"></body></html>");
    }
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    goTo(QUrl::fromLocalFile(file));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Field"))) << why();
    desktop.click(inPage(100, 30)); // into the first tab's field
    desktop.type(QStringLiteral("one"));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Typed one"), 10s)) << why();

    clickTab(2);
    ASSERT_TRUE(waitUntil([&] { return title() != QStringLiteral("Typed one - Tavrin"); }, 20s))
        << "the second web tab did not come forward; " << why();
    goTo(QUrl::fromLocalFile(file));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Field"))) << why();
    desktop.click(inPage(100, 30)); // into the second tab's field
    desktop.type(QStringLiteral("hello world"));
    EXPECT_TRUE(waitForPageTitle(QStringLiteral("Typed hello world"), 10s))
        << "keys typed into the second tab's field were lost; " << why();
    desktop.moveTo(inPage(400, 300));
    desktop.type(QStringLiteral("!"));
    EXPECT_TRUE(waitForPageTitle(QStringLiteral("Typed hello world!"), 10s))
        << "the field lost the keyboard when the pointer moved; " << why();
    clickTab(1);
    EXPECT_TRUE(waitForPageTitle(QStringLiteral("Typed one")))
        << "the first tab's field took keys typed into the second; " << why();
}

// A page of one's own in a folder whose name holds a blank, typed into the address box as a
// path and as a file address, with the blank as it stands: the page opens both ways.
TEST_F(TavrinReach, AnAddressWithABlankInItsPathOpens)
{
    const QString folder = home.path(QStringLiteral("my pages"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(QStringLiteral("a.html"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<!DOCTYPE html><html><head><title>Blank path</title></head><body><h1>A</h1>"
                "</body></html>");
    }
    server.page(QStringLiteral("/other.html"), QStringLiteral("Other page"),
                QStringLiteral("<h1>Other</h1>"));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    auto typeAddress = [&](const QString& text) {
        desktop.click(control(QStringLiteral("combo box"), QStringLiteral("*"),
                              QStringLiteral("Toolbar8(0)")));
        desktop.key(QStringLiteral("ctrl+a"));
        desktop.type(text);
        desktop.key(QStringLiteral("Return"));
    };
    for (const QString& typed : {file, QStringLiteral("file://") + file}) {
        SCOPED_TRACE(typed.toStdString());
        goTo(server.url(QStringLiteral("/other.html")));
        ASSERT_TRUE(waitForPageTitle(QStringLiteral("Other page"))) << why();
        typeAddress(typed);
        EXPECT_TRUE(waitForPageTitle(QStringLiteral("Blank path"))) << "not opened; " << why();
    }
}

} // namespace
} // namespace e2e
