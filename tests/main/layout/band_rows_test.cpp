// The band bar's rows in a window a person meets: a band dragged onto a row of its own.
#include <QTest>
#include <gtest/gtest.h>

#include "main/core/frm_browse.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_bands.h"
#include "tests/main/layout/layout_window.h"

namespace {

// Drags a band by its gripper with the mouse to a point of the band bar.
void dragBand(forms::CoolBar& bar, forms::Band& band, QPoint to)
{
    QWidget* w = bar.widget();
    const QPoint from = bar.gripperRect(band).center();
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
}

// A band dropped below the last row opens a new row: the window is laid out again at once, so
// the page starts below the taller bar instead of lying under its new row. Dropped back, the
// row closes and the page comes up again.
TEST(BandRows, ABandDroppedOnANewRowLaysTheWindowOutAgain)
{
    layout_test::Window t;
    tavrin::frmBrowse& w = t.w();
    t.size(15000, 9000);
    forms::CoolBar& bar = *w.CoolBar1;
    const double before = bar.Height();
    const double pageTop = w.WebBrowser1->Top();
    ASSERT_GE(pageTop, bar.Top() + before);
    dragBand(bar, bar.Bands(w.userbar), QPoint(5, bar.widget()->height() + 20));
    ASSERT_TRUE(bar.Bands(w.userbar).NewRow());
    ASSERT_GT(bar.Height(), before);
    EXPECT_GE(w.WebBrowser1->Top(), bar.Top() + bar.Height())
        << "the page lies under the band bar's new row";
    EXPECT_TRUE(w.coolsw.isEmpty());

    const forms::Band& address = bar.Bands(w.addrbar);
    dragBand(bar, bar.Bands(w.userbar),
             QPoint(bar.widget()->width() - 5, qRound(address.Top() / 15) + 3));
    ASSERT_FALSE(bar.Bands(w.userbar).NewRow());
    EXPECT_EQ(bar.Height(), before);
    EXPECT_EQ(w.WebBrowser1->Top(), pageTop);
}

} // namespace
