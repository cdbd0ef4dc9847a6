// What a person keeps in Tavrin outlives it: each thing made with the pointer and keys on
// controls found by name, Tavrin closed from the window manager, started again, and the thing
// found as the person left it (and its file whole).
#include "tests/e2e/support/accessible.h"
#include "tests/e2e/support/screen_text.h"
#include "tests/e2e/tavrin_journey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cstdint>

namespace e2e {
namespace {

// A person's own profile and the choices it keeps, read back as a person meets them.
class TavrinKeptChoices : public TavrinJourney {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startTavrin()); }
    QStringList profileLines() const
    {
        QFile f(home.dataFolder() + QStringLiteral("/BrowseKim.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    }
    // Every number of the profile's colour lines (5 and 6) is a signed 32-bit number, as the
    // profile holds colours; the fields that are no number at all are left alone.
    void expectSignedColours() const
    {
        const QStringList lines = profileLines();
        ASSERT_GE(lines.size(), 6) << "the profile has lost its header";
        for (int n : {5, 6})
            for (const QString& field : lines[n - 1].split(QLatin1Char(','))) {
                bool whole = false;
                const qint64 v = field.trimmed().toLongLong(&whole);
                EXPECT_TRUE(!whole || (v >= INT32_MIN && v <= INT32_MAX))
                    << "line " << n << " holds the colour " << field.toStdString() << ": "
                    << lines[n - 1].toStdString();
            }
    }
    // The dark pixels of the first web tab: its caption's strokes, more of them in bold.
    int tabInk() const
    {
        const QList<QRect> tabs =
            desktop.parts(QStringLiteral("tool bar"), QStringLiteral("McToolBar1(0)"),
                          QStringLiteral("push button"), tavrin->pid());
        if (tabs.isEmpty())
            return 0;
        const QImage shot = desktop.grab(tabs.first().adjusted(3, 3, -3, -3));
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                dark += qGray(shot.pixel(x, y)) < 110 ? 1 : 0;
        return dark;
    }
    // Opens the menu titled `menu` and clicks its first item that holds `word`, found by its
    // words on the screen (the menus' items do not always reach the accessibility bus after an
    // earlier start of the same test).
    void pick(const QString& menu, const QString& word)
    {
        desktop.click(menuTitle(menu));
        QList<WindowId> menus;
        ASSERT_TRUE(waitUntil(
            [&] { return !(menus = desktop.popupWindows(tavrin->pid())).isEmpty(); }, 10s))
            << "the menu " << menu.toStdString() << " did not open";
        const QRect shown = desktop.settledGeometry(menus.first(), 300ms);
        QRect item;
        waitUntil(
            [&] {
                for (const auto& [text, place] : readWords(desktop.grab(shown), shown.topLeft()))
                    if (text.contains(word, Qt::CaseInsensitive) && item.isNull())
                        item = place;
                return !item.isNull();
            },
            5s);
        if (item.isNull())
            desktop.key(QStringLiteral("Escape"));
        else
            desktop.click(item.center());
        waitUntil([&] { return desktop.popupWindows(tavrin->pid()).isEmpty(); }, 10s);
        ASSERT_FALSE(item.isNull())
            << "no item of " << menu.toStdString() << " reads " << word.toStdString();
    }
};

// A web page made the home page (Home > Make Current Web Page Your Home Page), an option of the
// Options menu ticked by a click, the default colours and the web tabs' bold text (Colors menu,
// each saved into the profile with its colours as signed numbers) are there after
// Tavrin was closed from the window manager and started again: the first page is the home page,
// asked of the server again, the item still shows its check mark and the tab's caption is bold. The
// profile's colours stay signed numbers through the save at the home page and the close.
TEST_F(TavrinKeptChoices, AWebHomePageAnOpenOptionAndBoldTabsOutliveARestart)
{
    server.page(QStringLiteral("/home.html"), QStringLiteral("Zz Home"),
                QStringLiteral("<h1>Home</h1>"));
    ASSERT_NO_FATAL_FAILURE(makeProfileAndRestart());
    goTo(server.url(QStringLiteral("/home.html")));
    ASSERT_TRUE(waitUntil([&] { return title().startsWith(QStringLiteral("Zz Home - ")); }, 20s))
        << why();
    // Home > "Make Current Web Page Your Home Page", by its key.
    menuItem(menuTitle(QStringLiteral("Home")), QStringLiteral("h"));
    ASSERT_TRUE(waitUntil(
        [&] {
            const QStringList lines = profileLines();
            return lines.size() > 1 &&
                   lines[1].startsWith(server.url(QStringLiteral("/home.html")).toString());
        },
        10s))
        << "the home page was not kept in the profile";
    ASSERT_NO_FATAL_FAILURE(expectSignedColours());
    // "Always Open Favorites In A New Tab": the first item of the Options menu that names the
    // favorites.
    // The menu is read on the screen: without OCR only the home page is tried.
    const bool ocr = haveOcr();
    if (ocr) {
        ASSERT_EQ(menuItemChecked(optionsMenu(), QStringLiteral("Favorites")), false);
        ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("Options"), QStringLiteral("Favorites")));
        ASSERT_EQ(menuItemChecked(optionsMenu(), QStringLiteral("Favorites")), true);
    }

    // Colors > "Use &Default Colors For Above": the window's colours saved into the profile
    // again, as signed numbers.
    menuItem(menuTitle(QStringLiteral("Colors")), QStringLiteral("d"));
    ASSERT_NO_FATAL_FAILURE(expectSignedColours());
    // Colors > "Turn &Web Tabs Text Bold On/Off": the tab's caption turns bold.
    const int plainInk = tabInk();
    ASSERT_GT(plainInk, 0) << "no caption on the web tab";
    menuItem(menuTitle(QStringLiteral("Colors")), QStringLiteral("w"));
    int ink = 0;
    EXPECT_TRUE(waitUntil([&] { return (ink = tabInk()) > plainInk * 6 / 5; }, 10s))
        << "the tab's caption did not turn bold: " << plainInk << " then " << ink;

    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    const qsizetype asked = server.requests().count(QStringLiteral("/home.html"));
    ASSERT_NO_FATAL_FAILURE(startTavrin({}, QStringLiteral("Zz Home")));
    EXPECT_GT(server.requests().count(QStringLiteral("/home.html")), asked);
    if (ocr) {
        EXPECT_EQ(menuItemChecked(optionsMenu(), QStringLiteral("Favorites")), true)
            << "the option lost its check mark";
    }
    EXPECT_TRUE(waitUntil([&] { return (ink = tabInk()) > plainInk * 6 / 5; }, 10s))
        << "the tab's caption is no longer bold: " << plainInk << " then " << ink;
    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    EXPECT_TRUE(
        profileLines().value(1).startsWith(server.url(QStringLiteral("/home.html")).toString()));
    ASSERT_NO_FATAL_FAILURE(expectSignedColours());
}

} // namespace
} // namespace e2e

namespace e2e {
namespace {

class TavrinKeptLayout : public TavrinKeptChoices {
protected:
    // The web tabs' strip: at the top of the page area or at its foot.
    bool tabsAtTop() const
    {
        const QRect strip = desktop.findNow(QStringLiteral("tool bar"),
                                            QStringLiteral("McToolBar1(0)"), tavrin->pid());
        return !strip.isNull() && strip.center().y() < client().center().y();
    }
    // Answers a box of Tavrin's over the main window with Enter (an input box takes its
    // offered text).
    void answerBox()
    {
        WindowId box = 0;
        ASSERT_TRUE(waitUntil(
            [&] {
                for (WindowId w : tavrin->windows())
                    if (w != window)
                        box = w;
                return box != 0;
            },
            10s))
            << "no box came";
        desktop.activate(box);
        desktop.settledGeometry(box, 300ms);
        desktop.key(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(box); }, 10s));
    }
};

// The person types the address of a web page and then of a file of their own, makes the file
// the home page, puts the web tabs at the top with Ctrl+W and saves the toolbar positions and
// settings (Buttons > Save Toolbar Positions and Settings, no name). Closed from the window
// manager and started again, Tavrin opens on the file, the tabs stand at the top, and the
// address box's list offers the typed web address.
TEST_F(TavrinKeptLayout, ALocalHomePageTheTabsPlaceAndTypedAddressesOutliveARestart)
{
    server.page(QStringLiteral("/typed.html"), QStringLiteral("Zz Typed"),
                QStringLiteral("<h1>Typed</h1>"));
    const QString file = home.path(QStringLiteral("Documents/own.html"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile own(file);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("<html><head><title>Zz Own file</title></head><body><h1>Own</h1></body></html>");
    own.close();
    ASSERT_NO_FATAL_FAILURE(makeProfileAndRestart());

    const QUrl typed = server.url(QStringLiteral("/typed.html"));
    goTo(typed);
    ASSERT_TRUE(waitUntil([&] { return title().startsWith(QStringLiteral("Zz Typed - ")); }, 20s))
        << why();
    goTo(QUrl::fromLocalFile(file));
    ASSERT_TRUE(
        waitUntil([&] { return title().startsWith(QStringLiteral("Zz Own file - ")); }, 20s))
        << why();
    menuItem(menuTitle(QStringLiteral("Home")), QStringLiteral("h"));
    ASSERT_TRUE(waitUntil(
        [&] { return profileLines().value(1).startsWith(QUrl::fromLocalFile(file).toString()); },
        10s))
        << "the home page was not kept: " << profileLines().value(1).toStdString();

    ASSERT_FALSE(tabsAtTop()) << "the tabs are not at the foot at the start";
    for (int press = 0; press < 4 && !tabsAtTop(); ++press) {
        desktop.key(QStringLiteral("ctrl+w"));
        waitUntil([&] { return tabsAtTop(); }, 3s);
    }
    ASSERT_TRUE(tabsAtTop()) << "Ctrl+W never put the tabs at the top";
    // Buttons > "Save Toolbar &Positions and Settings": the second item of the menu with the
    // key P, so the key is pressed twice and the item chosen with Enter.
    desktop.click(menuTitle(QStringLiteral("Buttons")));
    QList<WindowId> menus;
    ASSERT_TRUE(
        waitUntil([&] { return !(menus = desktop.popupWindows(tavrin->pid())).isEmpty(); }, 10s));
    desktop.settledGeometry(menus.first(), 300ms);
    desktop.key(QStringLiteral("p"));
    desktop.key(QStringLiteral("p"));
    desktop.key(QStringLiteral("Return"));
    ASSERT_NO_FATAL_FAILURE(answerBox()); // no name: the profile's own layout
    ASSERT_NO_FATAL_FAILURE(answerBox()); // "Toolbar positions have been saved."

    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    ASSERT_NO_FATAL_FAILURE(startTavrin({}, QStringLiteral("Zz Own file")));
    EXPECT_TRUE(waitUntil([&] { return tabsAtTop(); }, 10s))
        << "the tabs are not at the top after the restart: "
        << desktop.keep(desktop.grab(), QStringLiteral("kept-tabs-place")).toStdString();
    // The address box's list: opened from the keyboard in the box.
    desktop.click(
        control(QStringLiteral("combo box"), QStringLiteral("*"), QStringLiteral("Toolbar8(0)")));
    desktop.key(QStringLiteral("alt+Down"));
    // The list names a web address without its "http://".
    const QString offered = typed.toString(QUrl::RemoveScheme).mid(2);
    EXPECT_FALSE(desktop.find(QStringLiteral("list item"), offered, tavrin->pid()).isNull())
        << "the typed address is not offered";
    desktop.key(QStringLiteral("Escape"));
}

} // namespace
} // namespace e2e

namespace e2e {
namespace {

class TavrinKeptBlocking : public TavrinKeptLayout {
protected:
    // History > Show History (Set WebSite Blocking): the history window.
    WindowId openHistory()
    {
        menuItem(menuTitle(QStringLiteral("History")), QStringLiteral("s"));
        return tavrin->waitForWindow(QRegularExpression(QStringLiteral("History")), 20s);
    }
    // Types `text` into the one box of the box or dialog `w` (its text chosen first) and
    // presses Enter; waits for it to go.
    void typeInto(WindowId w, const QString& text)
    {
        desktop.activate(w);
        desktop.settledGeometry(w, 300ms);
        const QString inside = desktop.title(w);
        QRect box = desktop.findNow(QStringLiteral("password text"), QStringLiteral("*"),
                                    tavrin->pid(), inside);
        if (box.isNull())
            box =
                desktop.findNow(QStringLiteral("text"), QStringLiteral("*"), tavrin->pid(), inside);
        if (!box.isNull())
            desktop.click(box.center());
        desktop.key(QStringLiteral("ctrl+a"));
        desktop.type(text);
        desktop.key(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(w); }, 10s))
            << desktop.title(w).toStdString() << " stayed";
    }
    QPoint in(WindowId w, const QString& role, const QString& name)
    {
        return control(role, name, desktop.title(w));
    }
};

// In the history window the person ticks "Enable Web Blocking", sets the keyword "forbidden"
// with Set Web Blocking and a password with Set Password, and leaves with Exit. Closed from the
// window manager and started again, Tavrin still blocks an address with the keyword (the block
// page shows and the server is never asked), opens one without it, and Set Web Blocking asks
// for the password and refuses a wrong one.
TEST_F(TavrinKeptBlocking, BlockedSitesAndTheHistoryPasswordOutliveARestart)
{
    server.page(QStringLiteral("/forbidden.html"), QStringLiteral("Secret page"),
                QStringLiteral("no"));
    server.page(QStringLiteral("/fine.html"), QStringLiteral("Fine page"), QStringLiteral("yes"));
    WindowId history = openHistory();
    ASSERT_NE(history, 0u) << "the history window did not open";
    desktop.settledGeometry(history);
    desktop.click(in(history, QStringLiteral("check box"), QStringLiteral("Enable Web Blocking")));
    desktop.click(in(history, QStringLiteral("push button"), QStringLiteral("Set Web Blocking")));
    WindowId asked = newWindow({window, history});
    ASSERT_NE(asked, 0u) << "no keyword was asked for";
    ASSERT_NO_FATAL_FAILURE(typeInto(asked, QStringLiteral("forbidden")));
    desktop.click(in(history, QStringLiteral("push button"), QStringLiteral("Set  Password")));
    asked = newWindow({window, history});
    ASSERT_NE(asked, 0u) << "no password was asked for";
    ASSERT_NO_FATAL_FAILURE(typeInto(asked, QStringLiteral("kept-pw")));
    ASSERT_TRUE(waitUntil(
        [&] { return QFile::exists(home.dataFolder() + QStringLiteral("/QvHistP.hst")); }, 10s))
        << "no password was kept";
    desktop.click(in(history, QStringLiteral("push button"), QStringLiteral("Exit")));
    ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(history); }, 10s));

    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    goTo(server.url(QStringLiteral("/forbidden.html")));
    EXPECT_TRUE(waitUntil([&] { return title().startsWith(QStringLiteral("Web Blocker")); }, 20s))
        << why();
    goTo(server.url(QStringLiteral("/fine.html")));
    EXPECT_TRUE(waitForPageTitle(QStringLiteral("Fine page"))) << why();
    EXPECT_FALSE(server.heard(QStringLiteral("/forbidden.html")))
        << "the blocked page was asked of the server";

    history = openHistory();
    ASSERT_NE(history, 0u) << "the history window did not open again";
    desktop.settledGeometry(history);
    desktop.click(in(history, QStringLiteral("push button"), QStringLiteral("Set Web Blocking")));
    asked = newWindow({window, history});
    ASSERT_NE(asked, 0u) << "the password was not asked for";
    ASSERT_NO_FATAL_FAILURE(typeInto(asked, QStringLiteral("wrong")));
    const WindowId refused = newWindow({window, history});
    ASSERT_NE(refused, 0u) << "a wrong password was not refused";
    EXPECT_NE(desktop.title(refused), QString()) << "no refusal";
    desktop.activate(refused);
    desktop.settledGeometry(refused, 300ms);
    desktop.key(QStringLiteral("Return"));
    EXPECT_TRUE(waitUntil([&] { return !tavrin->windows().contains(refused); }, 10s));
    // Refused, no keyword box follows.
    EXPECT_EQ(newWindow({window, history}, 3s), 0u) << "the keywords were offered all the same";
}

} // namespace
} // namespace e2e

namespace e2e {
namespace {

class TavrinKeptLook : public TavrinKeptChoices {
protected:
    // A popup of Tavrin's other than those in `known`, once it shows.
    WindowId newPopup(const QList<WindowId>& known)
    {
        WindowId found = 0;
        waitUntil(
            [&] {
                for (WindowId w : desktop.popupWindows(tavrin->pid()))
                    if (!known.contains(w))
                        found = w;
                return found != 0;
            },
            10s);
        return found;
    }
    // The place of the first word of `popup` that holds `word`, read on the screen.
    QRect wordIn(WindowId popup, const QString& word)
    {
        const QRect shown = desktop.settledGeometry(popup, 300ms);
        QRect item;
        waitUntil(
            [&] {
                for (const auto& [text, place] : readWords(desktop.grab(shown), shown.topLeft()))
                    if (text.contains(word, Qt::CaseInsensitive) && item.isNull())
                        item = place;
                return !item.isNull();
            },
            5s);
        return item;
    }
    // Opens View > Turn On/Off Windows XP Style and gives the place of the look "XP-Blue" in it,
    // with the list of looks (a null place when either is not found; the menus are closed then).
    std::pair<QRect, QRect> openTheLooks()
    {
        desktop.click(menuTitle(QStringLiteral("View")));
        const WindowId view = newPopup({});
        const QRect looks = view ? wordIn(view, QStringLiteral("Windows")) : QRect();
        if (looks.isNull())
            return {};
        desktop.click(looks.center());
        const WindowId sub = newPopup({view});
        if (!sub)
            return {};
        return {wordIn(sub, QStringLiteral("XP-Blue")), desktop.settledGeometry(sub, 300ms)};
    }
    void closeMenus()
    {
        for (int i = 0; i < 3 && !desktop.popupWindows(tavrin->pid()).isEmpty(); ++i) {
            desktop.key(QStringLiteral("Escape"));
            waitUntil([&] { return desktop.popupWindows(tavrin->pid()).isEmpty(); }, 2s);
        }
    }
    // Whether the look "XP-Blue" shows its check mark in the list of looks.
    std::optional<bool> blueChecked()
    {
        const auto [blue, list] = openTheLooks();
        std::optional<bool> checked;
        if (!blue.isNull()) {
            const QImage mark = desktop.grab(
                QRect(list.left() + 4, blue.center().y() - 6, 22, 13).intersected(list));
            int dark = 0;
            for (int y = 0; y < mark.height(); ++y)
                for (int x = 0; x < mark.width(); ++x)
                    dark += qGray(mark.pixel(x, y)) < 100 ? 1 : 0;
            checked = dark >= 6;
        }
        closeMenus();
        return checked;
    }
};

// The person picks the look "XP-Blue" (View > Turn On/Off Windows XP Style) and answers Yes to
// the restart it needs: Tavrin closes, and started again the look shows its check mark. Closed
// from the window manager and started once more, it still does, and the profile's look file
// still names it.
TEST_F(TavrinKeptLook, AWindowsLookChosenFromTheViewMenuOutlivesARestart)
{
    if (!haveOcr())
        GTEST_SKIP() << "no OCR to read the View menu";
    ASSERT_NO_FATAL_FAILURE(makeProfileAndRestart());
    ASSERT_EQ(blueChecked(), false);
    const QRect blue = openTheLooks().first;
    ASSERT_FALSE(blue.isNull()) << "no look reads XP-Blue";
    desktop.click(blue.center());
    // "Requires restart. Do you want to make change and restart Browser?": Yes.
    WindowId question = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (WindowId w : tavrin->windows())
                if (w != window)
                    question = w;
            return question != 0;
        },
        10s))
        << "no question came";
    desktop.activate(question);
    desktop.settledGeometry(question, 300ms);
    desktop.key(QStringLiteral("Return"));
    ASSERT_TRUE(tavrin->waitForExit(30s)) << "Tavrin did not close for the new look";
    const QString lookFile = home.dataFolder() + QStringLiteral("/QvWinXPKim.txt");
    const auto lookLine = [&] {
        QFile f(lookFile);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    };
    EXPECT_EQ(lookLine(), QStringLiteral("0"));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    EXPECT_EQ(blueChecked(), true) << "the look is not ticked at the start after the choice";

    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    EXPECT_EQ(lookLine(), QStringLiteral("0"));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    EXPECT_EQ(blueChecked(), true) << "the look is not ticked after a close and a start";
}

} // namespace
} // namespace e2e

namespace e2e {
namespace {

class TavrinKeptFavorites : public TavrinKeptBlocking {
protected:
    // The toolbar's Favorites button shows the favorites area.
    void showFavorites()
    {
        desktop.click(control(QStringLiteral("push button"), QStringLiteral("Favorites"),
                              QStringLiteral("Toolbar11")));
        desktop.settledGeometry(window);
    }
    QString favoritesText() const
    {
        QFile f(home.dataFolder() + QStringLiteral("/BrowseKim.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// With the favorites shown, the person picks "Create Folder/Group In Favorites List" from the
// list's menu and names the folder. Closed from the window manager and started again, the
// favorites list the folder.
TEST_F(TavrinKeptFavorites, AFavoritesFolderOutlivesARestart)
{
    ASSERT_NO_FATAL_FAILURE(makeProfileAndRestart());
    ASSERT_NO_FATAL_FAILURE(showFavorites());
    // The list's menu (a right click on it): "C&reate Folder/Group In Favorites List".
    desktop.click(desktop
                      .find(QString(), QStringLiteral("Folders"), tavrin->pid(),
                            QStringLiteral("TreeView1(0)"))
                      .center(),
                  3);
    QList<WindowId> menus;
    ASSERT_TRUE(
        waitUntil([&] { return !(menus = desktop.popupWindows(tavrin->pid())).isEmpty(); }, 10s))
        << "the list's menu did not open";
    desktop.settledGeometry(menus.first(), 300ms);
    desktop.key(QStringLiteral("r"));
    const WindowId asked = newWindow({window});
    ASSERT_NE(asked, 0u) << "no folder name was asked for";
    ASSERT_NO_FATAL_FAILURE(typeInto(asked, QStringLiteral("Zz Trips")));
    ASSERT_FALSE(desktop
                     .find(QString(), QStringLiteral("Zz Trips"), tavrin->pid(),
                           QStringLiteral("TreeView1(0)"))
                     .isNull())
        << "the new folder is not in the list";
    ASSERT_TRUE(
        waitUntil([&] { return favoritesText().contains(QStringLiteral("Folder>Zz Trips")); }, 10s))
        << "the folder was not kept with the profile";

    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    ASSERT_NO_FATAL_FAILURE(showFavorites());
    EXPECT_FALSE(desktop
                     .find(QString(), QStringLiteral("Zz Trips"), tavrin->pid(),
                           QStringLiteral("TreeView1(0)"))
                     .isNull())
        << "the folder is gone after the restart";
    EXPECT_TRUE(favoritesText().contains(QStringLiteral("Folder>Zz Trips")));
}

} // namespace
} // namespace e2e

namespace e2e {
namespace {

// What the window says of the page it shows: its caption, its web tab and the location line at
// its foot.
class TavrinPageNames : public TavrinJourney {
protected:
    // The names of the web tabs and of the location line, as assistive technology reads them.
    QStringList tabNames() const
    {
        QStringList names;
        for (const Accessible& a : accessibleParts(QStringLiteral("tool bar"),
                                                   QStringLiteral("McToolBar1(0)"), tavrin->pid()))
            names << a.name;
        return names;
    }
    QString locationLine() const
    {
        for (const Accessible& a :
             findAccessible(QStringLiteral("push button"), QStringLiteral("*"), tavrin->pid()))
            if (a.name.startsWith(QStringLiteral("Location: ")))
                return a.name;
        return {};
    }
};

// An untitled page is named by its address in the caption, ahead of the program's name. A page
// of the data folder's own that fails to load (a picture page whose file is gone) is named by
// its file, never by the address the program serves it under: neither the caption, nor the web
// tab, nor the location line shows "appdata:".
TEST_F(TavrinPageNames, AnUntitledPageAndAFailedOwnPageAreNamedByTheirAddresses)
{
    server.page(QStringLiteral("/untitled.html"), QByteArray("<p>no title here</p>"));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    const QUrl untitled = server.url(QStringLiteral("/untitled.html"));
    goTo(untitled);
    EXPECT_TRUE(waitUntil(
        [&] { return title() == untitled.toString() + QStringLiteral(" - Tavrin"); }, 20s))
        << why();

    const QUrl gone =
        QUrl::fromLocalFile(home.dataFolder() + QStringLiteral("/JPGQvVIEW_gone.htm"));
    goTo(gone);
    ASSERT_TRUE(
        waitUntil([&] { return title().contains(QStringLiteral("JPGQvVIEW_gone.htm")); }, 20s))
        << why();
    // The engine's error page may name the page more than once while it settles.
    waitUntil([&] { return locationLine().contains(QStringLiteral("JPGQvVIEW_gone.htm")); }, 10s);
    const auto noScheme = [](const QString& text) {
        return !text.contains(QStringLiteral("appdata:"), Qt::CaseInsensitive);
    };
    EXPECT_FALSE(waitUntil([&] { return !noScheme(title()); }, 2s))
        << "the caption names the served address: " << why();
    EXPECT_TRUE(noScheme(title())) << why();
    EXPECT_TRUE(noScheme(locationLine())) << locationLine().toStdString();
    EXPECT_TRUE(locationLine().contains(gone.toString())) << locationLine().toStdString();
    for (const QString& tab : tabNames())
        EXPECT_TRUE(noScheme(tab)) << "a web tab is named " << tab.toStdString();
}

} // namespace
} // namespace e2e
