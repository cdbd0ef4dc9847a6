// The refresh button's drop-down list open over a shown main window on a real X display, kept
// as a picture in the build's screenshots/ folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>

#include "main/toolbars/xp_dispatch.h"
#include "tests/main/toolbars/toolbar_window.h"
#include "tests/support/event_wait.h"

using toolbars_test::Window;

TEST(DropDownListOnScreen, TheRefreshListShowsItsEntriesUnderTheWindowsBars)
{
    Window t;
    t.start();
    tavrin::frmBrowse& w = t.w();
    w.butsw = QStringLiteral("t");
    tavrin::BuildToolbarBands(w);
    t.ticks(10);
    tavrin::RunXPButtonCommand(w, 75);
    t.ticks(1);
    forms::ListBox& list = w.List1(0);
    ASSERT_EQ(w.ddown, "a");
    ASSERT_TRUE(list.Visible());
    w.holdsw = QStringLiteral("x");
    list.setListIndex(1); // as the pointer over "Refresh All" leaves it
    w.holdsw.clear();
    test_support::waitUntil([] { return false; }, 500);

    const QImage shot = w.hostWidget()->window()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The list is drawn: its area holds more than one colour (rows of text on its back).
    const QRect area(int(list.Left() / 15) + 2, int(list.Top() / 15) + 2,
                     int(list.Width() / 15) - 4, int(list.Height() / 15) - 4);
    const QImage part = shot.copy(area);
    ASSERT_FALSE(part.isNull());
    bool varied = false;
    const QRgb first = part.pixel(0, 0);
    for (int y = 0; y < part.height() && !varied; ++y)
        for (int x = 0; x < part.width() && !varied; ++x)
            varied = part.pixel(x, y) != first;
    EXPECT_TRUE(varied);
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/tavrin_dropdown_list.png")));
}
