// The band bar's rows in a window a person meets: the factory rows at common screen widths, and
// a band dragged onto a row of its own.
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "main/core/frm_browse.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_bands.h"
#include "tests/main/layout/layout_window.h"

namespace {

// A box a person can type a few words into: 150 pixels.
constexpr double kTypableWidth = 2250;

struct Look {
    const char* name;
    bool xp;
};

// The default window at 1280 and 1920 pixels, classic and XP: the search band beside the
// address band holds a box wide enough to type in, inside the window; the Links bar shows its
// first link.
TEST(BandRows, TheFactoryRowsHoldASearchBoxAndTheLinksBar)
{
    for (const double width : {19200.0, 28800.0}) {
        for (const Look look : {Look{"classic", false}, Look{"xp", true}}) {
            SCOPED_TRACE(::testing::Message() << look.name << " at " << width / 15 << " px");
            layout_test::Window t;
            layout_test::ScreenSize screen(width, 15360);
            tavrin::frmBrowse& w = t.w();
            if (look.xp)
                tavrin::xpStyleState(w).mnuxp3->Click.raise();
            t.size(width, 12000);
            ASSERT_TRUE(w.mnutbars(10).Checked());
            forms::CoolBar& bar = *w.CoolBar1;
            forms::Band& search = bar.Bands(w.srchbar);
            ASSERT_TRUE(search.Visible());
            EXPECT_LE(search.Left() + search.Width(), bar.Width() + 1);
            EXPECT_TRUE(w.Picture3(1).Visible()) << "the search band shows no pane";
            EXPECT_TRUE(w.Combo2(1).Visible());
            EXPECT_GE(w.Combo2(1).Width(), kTypableWidth);
            // The box lies inside its pane.
            EXPECT_LE(w.Combo2(1).Left() + w.Combo2(1).Width(), w.Picture3(1).Width() + 1);
            forms::Band& address = bar.Bands(w.addrbar);
            EXPECT_GE(w.Combo1->Width(), kTypableWidth) << "the address box gave it all";
            EXPECT_LE(address.Left() + address.Width(), search.Left());
            // The Links bar, its item checked, shows its first link in both looks (the
            // classic look hid it).
            ASSERT_TRUE(w.mnutbars(12).Checked());
            forms::Band& links = bar.Bands(w.linkbar);
            EXPECT_TRUE(links.Visible());
            EXPECT_TRUE(w.Picture6(15).Visible());
            EXPECT_TRUE(w.ucButton1(90).Visible());
            EXPECT_GT(w.ucButton1(90).Width(), 0);
            EXPECT_GE(w.Picture6(15).ScaleWidth(), w.ucButton1(90).Width())
                << "the Links bar does not hold its first link";
            EXPECT_LE(links.Left() + links.Width(), bar.Width() + 1);
            // On the bars' face, not a black strip (the classic look left it uncoloured).
            const QImage shot = w.ucButton1(90).widget()->grab().toImage();
            int dark = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    dark += qGray(shot.pixel(x, y)) < 40 ? 1 : 0;
            EXPECT_LT(dark, shot.width() * shot.height() / 4) << "the first link is black";
        }
    }
}

// The search band dragged onto a row of its own, classic look: its box fills the row.
TEST(BandRows, ASearchBandOnARowOfItsOwnHoldsItsBox)
{
    layout_test::Window t;
    tavrin::frmBrowse& w = t.w();
    t.size(15000, 9000);
    forms::CoolBar& bar = *w.CoolBar1;
    bar.moveBand(bar.Bands(w.srchbar), 9, 1);
    t.layout();
    EXPECT_TRUE(bar.Bands(w.srchbar).NewRow());
    EXPECT_TRUE(w.Picture3(1).Visible());
    EXPECT_GE(w.Combo2(1).Width(), bar.Width() / 2);
}

} // namespace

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
