// A person works with several pages at once: tabs on the strip at the bottom, and the way back
// and forward through the pages of one tab.
#include "tests/e2e/tavrin_journey.h"

namespace e2e {
namespace {

class TavrinTabs : public TavrinJourney {
protected:
    void SetUp() override
    {
        for (const char* name : {"A", "B", "C"})
            server.page(QStringLiteral("/%1.html").arg(QLatin1String(name)),
                        QStringLiteral("Page %1").arg(QLatin1String(name)),
                        QStringLiteral("<h1>%1</h1>").arg(QLatin1String(name)));
        ASSERT_NO_FATAL_FAILURE(startTavrin());
    }
    void open(const char* name)
    {
        goTo(server.url(QStringLiteral("/%1.html").arg(QLatin1String(name))));
        ASSERT_TRUE(waitForPageTitle(QStringLiteral("Page %1").arg(QLatin1String(name)))) << why();
    }
    void expectPage(const char* name)
    {
        EXPECT_TRUE(waitForPageTitle(QStringLiteral("Page %1").arg(QLatin1String(name)))) << why();
    }
    // A button of the navigation bar, found by its name; its drop-down arrow is its right-hand
    // end, beside its picture and caption.
    QRect navigationButton(const QString& name) const
    {
        return desktop.find(QStringLiteral("push button"), name, tavrin->pid(),
                            QStringLiteral("Toolbar2"));
    }
    static constexpr int kArrowWidth = 14;
    QPoint pressPart(const QRect& button) const
    {
        return QPoint(button.left() + (button.width() - kArrowWidth) / 2, button.center().y());
    }
    QPoint arrowPart(const QRect& button) const
    {
        return QPoint(button.right() - kArrowWidth / 2, button.center().y());
    }
    // Opens a button's drop-down list and takes its entry at `row` (0 = the top one) with the
    // keys: Qt leaves a popup menu's items out of what it shows to the accessibility bus.
    void pickFromList(QPoint arrow, int row)
    {
        desktop.click(arrow);
        QList<WindowId> menus;
        ASSERT_TRUE(waitUntil(
            [&] { return !(menus = desktop.popupWindows(tavrin->pid())).isEmpty(); }, 10s))
            << "the list did not open";
        // The list takes the keys once it stands on the screen.
        desktop.settledGeometry(menus.first(), 300ms);
        for (int i = 0; i <= row; ++i)
            desktop.key(QStringLiteral("Down"));
        desktop.key(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([&] { return desktop.popupWindows(tavrin->pid()).isEmpty(); }, 10s))
            << "the list stayed open";
    }
};

// Opens a page in the first tab and another in the second, adds a tab with the strip's new-tab
// button and opens a third page there, moves between them by clicking their tabs, then removes
// the second tab with the strip's remove button.
TEST_F(TavrinTabs, OpenSwitchAndCloseWithThePointer)
{
    ASSERT_NO_FATAL_FAILURE(open("A"));
    clickTab(2);
    ASSERT_NO_FATAL_FAILURE(open("B"));
    clickTab(1);
    expectPage("A");
    desktop.click(newTabButton());
    ASSERT_NO_FATAL_FAILURE(open("C")); // the new tab is the current one
    clickTab(2);
    expectPage("B");
    clickTab(7);
    expectPage("C");
    clickTab(1);
    expectPage("A");
    // Removing the second tab: the page in it goes, the tab with C moves up to place 6.
    clickTab(2);
    expectPage("B");
    desktop.click(removeTabButton());
    clickTab(6);
    expectPage("C");
    clickTab(1);
    expectPage("A");
    for (int position = 2; position <= 6; ++position) {
        clickTab(position);
        EXPECT_FALSE(waitForPageTitle(QStringLiteral("Page B"), 1s))
            << "the removed tab is still at place " << position;
    }
}

// Goes through three pages in one tab, then back and forward with the toolbar's buttons and
// with the entries of their drop-down lists.
TEST_F(TavrinTabs, BackAndForwardFromTheButtonsAndTheirLists)
{
    const QRect backButton = navigationButton(QStringLiteral("Back"));
    const QRect forwardButton = navigationButton(QStringLiteral("Forward"));
    const QPoint back = pressPart(backButton), backList = arrowPart(backButton);
    const QPoint forward = pressPart(forwardButton), forwardList = arrowPart(forwardButton);
    ASSERT_NO_FATAL_FAILURE(open("A"));
    ASSERT_NO_FATAL_FAILURE(open("B"));
    ASSERT_NO_FATAL_FAILURE(open("C"));
    desktop.click(back);
    expectPage("B");
    desktop.click(back);
    expectPage("A");
    desktop.click(forward);
    expectPage("B");
    desktop.click(back);
    expectPage("A");
    // Forward's list holds B, C, the nearest first: C is two steps forward. A page chosen from
    // a list is opened as a new step, which empties the Forward list.
    ASSERT_NO_FATAL_FAILURE(pickFromList(forwardList, 1));
    expectPage("C");
    // Back's list now holds A, the start page.
    ASSERT_NO_FATAL_FAILURE(pickFromList(backList, 1));
    EXPECT_TRUE(waitForPageTitle(QStringLiteral("Tavrin Start Web Page"))) << why();
    desktop.click(back);
    expectPage("C");
}

} // namespace
} // namespace e2e
