#pragma once

#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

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

    QString title() const { return desktop.title(window); }
    // Waits until the main window's title is `pageTitle` + " - Tavrin".
    bool waitForPageTitle(const QString& pageTitle, std::chrono::milliseconds timeout = 20s);
    QRect client() const { return desktop.clientGeometry(window); }
    // A point of the main window's client area on the screen.
    QPoint at(int x, int y) const { return client().topLeft() + QPoint(x, y); }
    // A point inside the page (tab 1's browser), from its top-left corner.
    QPoint inPage(int x, int y) const { return at(8 + x, 126 + y); }

    // The middle of the web tab at `position` (1 = first) on the strip at the bottom, found on
    // the screen from the lines between the tabs, as the eye finds them.
    QPoint tab(int position) const;
    void clickTab(int position) { desktop.click(tab(position)); }
    // The buttons at the right-hand end of the tab strip.
    QPoint newTabButton() const { return at(1199, 971); }
    QPoint removeTabButton() const { return at(1221, 971); }

    // The row of the client area (from its top) that crosses the lines between the web tabs,
    // found on the screen; -1 when the strip is nowhere to be seen.
    int tabStripRow() const;
    // Whether dark text shows in `band` of the client area (the location line's words).
    bool textIn(const QRect& band) const;

    // Clicks the address box, types the address and presses Enter.
    void goTo(const QUrl& url);
    // The text on the failure: the title and Tavrin's last lines of output.
    std::string why() const;

    Desktop& desktop = Desktop::instance();
    Home home;
    PageServer server;
    std::unique_ptr<App> tavrin;
    WindowId window = 0;
};

} // namespace e2e
