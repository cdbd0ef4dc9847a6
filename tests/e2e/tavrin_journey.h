#pragma once

#include <QUrl>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "tests/e2e/support/app.h"
#include "tests/e2e/support/desktop.h"
#include "tests/e2e/support/page_server.h"

namespace e2e {

// A person at a fresh desktop with Tavrin: a new home, a loopback web server with the test's
// pages, and Tavrin started as a new user starts it. Places on the window are those of the
// default layout, measured from the top-left corner of the client area.
class TavrinJourney : public ::testing::Test {
protected:
    void TearDown() override;

    // Starts Tavrin (again, in the same home) and waits for its main window to show the title
    // of its first page.
    void startTavrin(const QStringList& args = {},
                     const QString& firstPage = QStringLiteral("Tavrin Start Web Page"));
    // Asks the window manager to close the main window and waits for Tavrin to end.
    void closeTavrin();

    // Makes the profile "Kim" (screen title "Kim Browser") in the set-up window, as a person
    // does: Profiles > User Profiles Setup, the name and title typed, Add User, Exit; then closes
    // Tavrin and starts it again, so that it opens with the profile. `choose`, when given, sets
    // more of the profile before Add User (its controls found with setupControl), given the
    // set-up window's top-left corner.
    void makeProfileAndRestart(const std::function<void(QPoint)>& choose = {});
    // Opens Profiles > Create or Update User Profiles; returns the set-up window (0 when none).
    WindowId openSetup();
    // The middle of a control of the set-up window last opened, found by role and name.
    QPoint setupControl(const QString& role, const QString& name) const
    {
        return control(role, name, desktop.title(setupWindow));
    }

    // The middle of one of Tavrin's controls as assistive technology finds it: by role and
    // accessible name (see Desktop::find), with `inside` only in a control of that name.
    QPoint control(const QString& role, const QString& name,
                   const QString& inside = QString()) const;
    // The titles of the menu bar's menus (the pane of the window's menus).
    QPoint menuTitle(const QString& name) const
    {
        return control(QStringLiteral("push button"), name, QStringLiteral("Picture5"));
    }
    QPoint optionsMenu() const { return menuTitle(QStringLiteral("Options")); }
    // Opens the menu titled `title` and gives the middle of its item of that role and name.
    QPoint openMenu(const QString& title, const QString& role, const QString& item);
    QPoint profilesMenu() const { return menuTitle(QStringLiteral("Profiles")); }
    // Opens the menu whose title is at `title` and presses the key of one of its items.
    void menuItem(QPoint title, const QString& key);
    // Opens the menu whose title is at `title`, finds the item holding `word` and says whether
    // the item shows its check mark; closes the menu again. Empty when the item is not found.
    std::optional<bool> menuItemChecked(QPoint title, const QString& word);

    // The pixels of `area` (of the client area) in a colour, not a shade of grey: pictures
    // rather than the grey of bars and buttons.
    int colourfulPixels(const QRect& area) const;
    // With E2E_SCREENSHOTS naming a folder, keeps the picture of the whole window (its frame
    // too; the main window unless another is named) there as <name>.png, for the project's own
    // screenshots; else does nothing.
    void screenshot(const QString& name, WindowId of = 0) const;

    QString title() const { return desktop.title(window); }
    // A window of Tavrin's other than `known`, once one shows; 0 when none came in time.
    WindowId newWindow(const QList<WindowId>& known, std::chrono::milliseconds timeout = 10s);
    // Waits until the main window's title is `pageTitle` + " - Tavrin".
    bool waitForPageTitle(const QString& pageTitle, std::chrono::milliseconds timeout = 20s);
    QRect client() const { return desktop.clientGeometry(window); }
    // A point of the main window's client area on the screen, from its top-left corner: for a
    // place measured on the screen (a row found in a picture), never for a control, which is
    // found by name.
    QPoint at(int x, int y) const { return client().topLeft() + QPoint(x, y); }
    // The page area of the current tab: the browser found by name that shows in the window.
    QRect pageArea() const;
    // A point inside the page the test wrote (the page area of the current tab), from its
    // top-left corner: a place in the test's own page, where no control is looked up.
    QPoint inPage(int x, int y) const { return pageArea().topLeft() + QPoint(x, y); }

    // The middle of the web tab at `position` (1 = first) on the strip at the bottom: the
    // position-th button of the tab bar.
    QPoint tab(int position) const;
    void clickTab(int position) { desktop.click(tab(position)); }
    // The address box: the box of the address bar (a box is named by the text it holds).
    QRect addressBox() const;
    // The stretch of the address box its address is read from: its left part, inside its
    // border (the whole box with its arrow reads worse).
    QRect addressText() const
    {
        const QRect box = addressBox();
        return QRect(box.left(), box.top() + 2, std::min(box.width(), 700), box.height() - 5);
    }
    // The location line at the bottom of the window (the button that shows the page's title and
    // address) of the main window, or of window `of`: the part of it that lies in the client
    // area; null when it does not show.
    QRect locationLine(WindowId of = 0) const;
    // The same line with the part of it that the window's foot cuts off, if any.
    QRect wholeLocationLine(WindowId of = 0) const;
    // The Favorites button of the tool bar (a check box while the favorites show).
    QPoint favoritesButton() const
    {
        return control(QString(), QStringLiteral("Favorites"), QStringLiteral("Toolbar11"));
    }
    // Add Favorite, over the favorites list: the part of the button its bar shows.
    QPoint addFavoriteButton() const;
    // The entry of the favorites list named `name`; null when it does not show within `timeout`.
    QRect favoriteEntry(const QString& name, std::chrono::milliseconds timeout = 10s) const;
    // The buttons at the right-hand end of the tab strip.
    QPoint newTabButton() const
    {
        return control(QStringLiteral("push button"), QStringLiteral("Create a New Web Tab"));
    }
    QPoint removeTabButton() const
    {
        return control(QStringLiteral("push button"), QStringLiteral("Remove Selected Web Tab"));
    }

    // The row of the client area (from its top) that crosses the lines between the web tabs,
    // found on the screen; -1 when the strip is nowhere to be seen.
    int tabStripRow() const;
    // Whether dark text shows in `band` of the client area (the location line's words).
    bool textIn(const QRect& band) const;

    // Opens the page's menu on `link` and picks its second item, "Open link in new window"
    // (found by its words on the screen, else by the arrow keys); waits for the menu to go.
    void openLinkInNewWindowFromTheMenu(QPoint link);

    // Clicks the address box, types the address and presses Enter.
    void goTo(const QUrl& url);
    // The text on the failure: the title and Tavrin's last lines of output.
    std::string why() const;

    Desktop& desktop = Desktop::instance();
    Home home;
    PageServer server;
    std::unique_ptr<App> tavrin;
    WindowId window = 0;
    WindowId setupWindow = 0;
};

} // namespace e2e
