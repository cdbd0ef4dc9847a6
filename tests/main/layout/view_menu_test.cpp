#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include "main/core/frm_browse.h"
#include "tests/main/layout/layout_window.h"

namespace {

// The View menu's lower half stands in the order of its items' indexes, a separator between
// each group: zoom, clock, scroll bars, toolbar places, tiling, always on top, the key list.
TEST(ViewMenu, TheLowerHalfKeepsItsOrderAndItsSeparators)
{
    layout_test::Window t;
    tavrin::frmBrowse& w = t.w();
    QMenu* view = w.mnuview->submenu();
    ASSERT_NE(view, nullptr);
    const QList<QAction*> actions = view->actions();
    QList<int> places;
    for (int i = 0; i <= 19; ++i) {
        ASSERT_TRUE(w.mnuatop.Exists(i)) << i;
        places << int(actions.indexOf(w.mnuatop(i).action()));
    }
    for (int i = 0; i <= 19; ++i)
        ASSERT_GE(places[i], 0) << "item " << i << " is not in the View menu";
    for (int i = 1; i <= 19; ++i)
        EXPECT_EQ(places[i], places[i - 1] + 1)
            << "item " << i << " does not follow item " << i - 1;
    for (int i : {0, 3, 5, 8, 12, 16, 18})
        EXPECT_TRUE(w.mnuatop(i).action()->isSeparator()) << i;
    EXPECT_EQ(w.mnuatop(19).Caption(), QStringLiteral("List Keyboard Shortcuts"));
    EXPECT_EQ(w.mnuatop(9).Caption(),
              QStringLiteral("Toolbars At Bottom Of Screen (Above StatusBar)"));
}

} // namespace
