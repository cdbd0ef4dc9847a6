#include "tests/e2e/tavrin_journey.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <algorithm>

#include "tests/e2e/support/accessible.h"
#include "tests/e2e/support/screen_text.h"

namespace e2e {

void TavrinJourney::TearDown()
{
    if (HasFailure()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString file = desktop.keep(
            desktop.grab(), QStringLiteral("%1.%2").arg(info->test_suite_name(), info->name()));
        std::printf("screen at the failure: %s\n", qPrintable(file));
        if (tavrin)
            std::printf("Tavrin's last output:\n%s\n", qPrintable(tavrin->output()));
    }
    tavrin.reset();
}

void TavrinJourney::startTavrin(const QStringList& args, const QString& firstPage)
{
    tavrin = std::make_unique<App>(tavrinProgram(), home, args);
    window = tavrin->waitForWindow(QRegularExpression(QStringLiteral(" - Tavrin( - .+)?$")), 60s);
    ASSERT_NE(window, 0u) << "Tavrin showed no main window\n" << tavrin->output().toStdString();
    // The pointer rests on the title bar: a page under it may take the keyboard (focus follows
    // the mouse in some profiles).
    const QRect frame = desktop.frameGeometry(window);
    desktop.moveTo(QPoint(frame.center().x(), frame.top() + 5));
    // The start page is shown (it takes the keyboard when it has loaded) and the window has the
    // keyboard.
    ASSERT_TRUE(
        waitUntil([&] { return title().startsWith(firstPage + QStringLiteral(" - ")); }, 30s))
        << why();
    ASSERT_TRUE(waitUntil([&] { return desktop.activeWindow() == window; }, 20s))
        << "Tavrin's window did not get the focus";
}

void TavrinJourney::closeTavrin()
{
    desktop.requestClose(window);
    ASSERT_TRUE(tavrin->waitForExit(30s)) << "Tavrin did not end after a close request";
    EXPECT_EQ(tavrin->exitCode(), 0) << tavrin->output().toStdString();
    window = 0;
}

QPoint TavrinJourney::control(const QString& role, const QString& name, const QString& inside) const
{
    return desktop.find(role, name, tavrin ? tavrin->pid() : 0, inside).center();
}

QPoint TavrinJourney::openMenu(const QString& title, const QString& role, const QString& item)
{
    // A click that lands while the window is still settling may open nothing: the title is
    // clicked again until the item shows.
    QRect found;
    for (int attempt = 0; attempt < 3 && found.isNull(); ++attempt) {
        desktop.click(menuTitle(title));
        waitUntil([&] { return !(found = desktop.findNow(role, item, tavrin->pid())).isNull(); },
                  5s);
        if (found.isNull()) {
            desktop.key(QStringLiteral("Escape"));
            waitUntil([&] { return desktop.popupWindows(tavrin->pid()).isEmpty(); }, 5s);
        }
    }
    if (found.isNull())
        return control(role, item); // fails the test, with what Tavrin shows
    return found.center();
}

WindowId TavrinJourney::openSetup()
{
    // Qt leaves popup menus out of the windows it shows to the accessibility bus: the menu's
    // title is found by name, its item "&Create or Update User Profiles" taken by its key.
    menuItem(profilesMenu(), QStringLiteral("c"));
    setupWindow =
        tavrin->waitForWindow(QRegularExpression(QStringLiteral("User Profile Setup$")), 20s);
    return setupWindow;
}

void TavrinJourney::makeProfileAndRestart(const std::function<void(QPoint)>& choose)
{
    const WindowId setup = openSetup();
    ASSERT_NE(setup, 0u) << "the set-up window did not open";
    const QPoint origin = desktop.settledGeometry(setup).topLeft();
    const QString setupTitle = desktop.title(setup);
    desktop.click(control(QStringLiteral("text"), QStringLiteral("This is the user profile name"),
                          setupTitle));
    desktop.type(QStringLiteral("Kim"));
    desktop.click(control(QStringLiteral("text"),
                          QStringLiteral("This will be the screen title at top of screen"),
                          setupTitle));
    desktop.type(QStringLiteral("Kim Browser"));
    if (choose)
        choose(origin);
    desktop.click(control(QStringLiteral("push button"), QStringLiteral("Add User"), setupTitle));
    ASSERT_TRUE(waitUntil(
        [&] { return QFile::exists(home.dataFolder() + QStringLiteral("/BrowseKim.txt")); }, 10s))
        << "the profile was not made";
    desktop.click(control(QStringLiteral("push button"), QStringLiteral("Exit"), setupTitle));
    ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(setup); }, 10s));
    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    ASSERT_TRUE(title().endsWith(QStringLiteral(" - Tavrin - Kim Browser"))) << why();
}

WindowId TavrinJourney::newWindow(const QList<WindowId>& known, std::chrono::milliseconds timeout)
{
    WindowId found = 0;
    waitUntil(
        [&] {
            for (WindowId w : tavrin->windows())
                if (!known.contains(w))
                    found = w;
            return found != 0;
        },
        timeout);
    return found;
}

bool TavrinJourney::waitForPageTitle(const QString& pageTitle, std::chrono::milliseconds timeout)
{
    const QString wanted = pageTitle + QStringLiteral(" - Tavrin");
    return waitUntil([&] { return title() == wanted; }, timeout);
}

QRect TavrinJourney::addressBox() const
{
    // A box is named by the text it holds. The address box stands in the address bar, which
    // it shares with the search box; or on its own among the picture buttons (Image and Square
    // modes): there, of the window's boxes it is the widest (the zoom box beside the location
    // line is narrow).
    QRect box;
    waitUntil(
        [&] {
            const QList<Accessible> inBar =
                findAccessible(QStringLiteral("combo box"), QStringLiteral("*"), tavrin->pid(),
                               QStringLiteral("Toolbar8(0)"), 1);
            if (!inBar.isEmpty()) {
                box = inBar.first().rect;
                return !box.isNull();
            }
            for (const Accessible& a : findAccessible(QStringLiteral("combo box"),
                                                      QStringLiteral("*"), tavrin->pid(), title()))
                if (a.rect.width() > box.width())
                    box = a.rect;
            return !box.isNull();
        },
        10s);
    if (box.isNull())
        ADD_FAILURE() << "no address box showing; Tavrin shows:\n"
                      << accessibleTree(tavrin->pid()).toStdString();
    return box;
}

QRect TavrinJourney::locationLine(WindowId of) const
{
    return wholeLocationLine(of).intersected(desktop.clientGeometry(of ? of : window));
}

QRect TavrinJourney::wholeLocationLine(WindowId of) const
{
    const WindowId w = of ? of : window;
    QRect line;
    waitUntil(
        [&] {
            // The button is named by what it shows ("Location: ..." or the address under the
            // pointer): it is the widest button along the bottom edge of the window.
            const QRect area = desktop.clientGeometry(w);
            line = QRect();
            for (const Accessible& a :
                 findAccessible(QStringLiteral("push button"), QStringLiteral("*"), tavrin->pid(),
                                desktop.title(w)))
                if (a.rect.top() >= area.bottom() - 40 && a.rect.width() > line.width())
                    line = a.rect;
            return !line.intersected(area).isEmpty();
        },
        10s);
    return line;
}

QRect TavrinJourney::pageArea() const
{
    // Every tab has its browser ("WebBrowser1", "WebBrowser9(2)"...); the others wait off the
    // window: the current one covers most of the client area.
    QRect area;
    waitUntil(
        [&] {
            const QRect shown = client();
            area = QRect();
            for (const Accessible& a : findAccessible(QStringLiteral("filler"), QStringLiteral("*"),
                                                      tavrin->pid(), title()))
                if (a.name.startsWith(QStringLiteral("WebBrowser"))) {
                    const QRect part = a.rect.intersected(shown);
                    if (part.width() * part.height() > area.width() * area.height())
                        area = part;
                }
            return !area.isEmpty();
        },
        10s);
    if (area.isEmpty())
        ADD_FAILURE() << "no page showing; Tavrin shows:\n"
                      << accessibleTree(tavrin->pid()).toStdString();
    return area;
}

QPoint TavrinJourney::addFavoriteButton() const
{
    // The button tells the width it would have on a bar of its own; its bar shows the left part.
    const QRect button =
        desktop.find(QStringLiteral("push button"), QStringLiteral("Add Favorite"), tavrin->pid());
    const QRect bar =
        desktop.find(QStringLiteral("tool bar"), QStringLiteral("Toolbar5"), tavrin->pid());
    return button.intersected(bar).center();
}

QRect TavrinJourney::favoriteEntry(const QString& name, std::chrono::milliseconds timeout) const
{
    QRect entry;
    waitUntil(
        [&] {
            return !(entry = desktop.findNow(QStringLiteral("table cell"), name, tavrin->pid(),
                                             QStringLiteral("TreeView1(0)")))
                        .isNull();
        },
        timeout);
    return entry;
}

void TavrinJourney::goTo(const QUrl& url)
{
    desktop.click(addressBox().center());
    desktop.key(QStringLiteral("ctrl+a"));
    desktop.type(url.toString());
    desktop.key(QStringLiteral("Return"));
}

QPoint TavrinJourney::tab(int position) const
{
    const QList<QRect> tabs =
        desktop.parts(QStringLiteral("tool bar"), QStringLiteral("McToolBar1(0)"),
                      QStringLiteral("push button"), tavrin->pid());
    if (position < 1 || position > tabs.size()) {
        ADD_FAILURE() << "no web tab " << position << " among " << tabs.size();
        return {};
    }
    return tabs[position - 1].center();
}

namespace {

// The first columns of the runs of dark pixels along one row, right of the strip's own edge.
QList<int> darkRuns(const QImage& image, int y)
{
    QList<int> runs;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool dark = qGray(image.pixel(x, y)) < 140;
        if (dark && !inRun && x > 30)
            runs << x;
        inRun = dark;
    }
    return runs;
}

} // namespace

int TavrinJourney::tabStripRow() const
{
    const QImage shot = desktop.grab(client());
    // The strip's row shows at least three tabs of one width side by side.
    for (int y = shot.height() - 1; y >= 0; --y) {
        const QList<int> runs = darkRuns(shot, y);
        int same = 0;
        for (int i = 2; i < runs.size(); ++i) {
            const int a = runs[i] - runs[i - 1], b = runs[i - 1] - (i >= 2 ? runs[i - 2] : 0);
            if (a >= 100 && qAbs(a - b) <= 2)
                ++same;
        }
        if (same >= 2)
            return y;
    }
    return -1;
}

bool TavrinJourney::textIn(const QRect& band) const
{
    const QImage shot = desktop.grab(band.translated(client().topLeft()).intersected(client()));
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
    return dark > 20;
}

void TavrinJourney::menuItem(QPoint title, const QString& key)
{
    desktop.click(title);
    QList<WindowId> menus;
    waitUntil([&] { return !(menus = desktop.popupWindows(tavrin->pid())).isEmpty(); }, 10s);
    // The menu takes the keys once it stands on the screen.
    if (!menus.isEmpty())
        desktop.settledGeometry(menus.first(), 300ms);
    desktop.key(key);
    waitUntil([&] { return desktop.popupWindows(tavrin->pid()).isEmpty(); }, 10s);
}

std::optional<bool> TavrinJourney::menuItemChecked(QPoint title, const QString& word)
{
    desktop.click(title);
    QList<WindowId> menus;
    waitUntil([&] { return !(menus = desktop.popupWindows(tavrin->pid())).isEmpty(); }, 10s);
    std::optional<bool> checked;
    if (!menus.isEmpty()) {
        const QRect menu = desktop.settledGeometry(menus.first(), 300ms);
        // The items' words; the check marks stand in the column left of them.
        QRect item;
        waitUntil(
            [&] {
                for (const auto& [text, place] : readWords(desktop.grab(menu), menu.topLeft()))
                    if (text.contains(word, Qt::CaseInsensitive) && item.isNull())
                        item = place;
                return !item.isNull();
            },
            5s);
        if (!item.isNull()) {
            const QImage mark = desktop.grab(
                QRect(menu.left() + 4, item.center().y() - 6, 22, 13).intersected(menu));
            int dark = 0;
            for (int y = 0; y < mark.height(); ++y)
                for (int x = 0; x < mark.width(); ++x)
                    dark += qGray(mark.pixel(x, y)) < 100 ? 1 : 0;
            checked = dark >= 6;
        }
    }
    desktop.key(QStringLiteral("Escape"));
    waitUntil([&] { return desktop.popupWindows(tavrin->pid()).isEmpty(); }, 10s);
    return checked;
}

int TavrinJourney::colourfulPixels(const QRect& area) const
{
    const QImage shot = desktop.grab(area.translated(client().topLeft()).intersected(client()));
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            const int high = std::max({c.red(), c.green(), c.blue()});
            const int low = std::min({c.red(), c.green(), c.blue()});
            count += high - low > 60 ? 1 : 0;
        }
    return count;
}

void TavrinJourney::screenshot(const QString& name, WindowId of) const
{
    const QString folder = qEnvironmentVariable("E2E_SCREENSHOTS");
    const WindowId w = of ? of : window;
    if (folder.isEmpty() || !w)
        return;
    QDir().mkpath(folder);
    desktop.grab(desktop.frameGeometry(w)).save(QDir(folder).filePath(name + ".png"));
}

std::string TavrinJourney::why() const
{
    return "the title is \"" + title().toStdString() + "\"";
}

void TavrinJourney::openLinkInNewWindowFromTheMenu(QPoint link)
{
    desktop.click(link, 3);
    ASSERT_TRUE(waitUntil([&] { return !desktop.popupWindows(tavrin->pid()).isEmpty(); }, 10s))
        << "the page's menu did not open";
    const QRect menu = desktop.settledGeometry(desktop.popupWindows(tavrin->pid()).first(), 300ms);
    QPoint item;
    if (haveOcr()) {
        // "Open link in new window": the item whose words end in "window".
        waitUntil(
            [&] {
                for (const auto& [text, place] : readWords(desktop.grab(menu), menu.topLeft()))
                    if (text.startsWith(QStringLiteral("window"), Qt::CaseInsensitive))
                        item = QPoint(menu.left() + 40, place.center().y());
                return !item.isNull();
            },
            5s);
    }
    if (!item.isNull()) {
        desktop.click(item);
    } else {
        desktop.key(QStringLiteral("Down")); // Open link in new tab
        desktop.key(QStringLiteral("Down")); // Open link in new window
        desktop.key(QStringLiteral("Return"));
    }
    ASSERT_TRUE(waitUntil([&] { return desktop.popupWindows(tavrin->pid()).isEmpty(); }, 10s));
}

} // namespace e2e
