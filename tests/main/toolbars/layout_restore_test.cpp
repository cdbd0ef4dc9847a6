// Restoring a saved or factory band layout after the person dragged bands about.
#include <QTest>
#include <gtest/gtest.h>

#include "main/layout/main_window_layout.h"
#include "main/toolbars/layout_presets.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_layout_file.h"
#include "platform/dialogs/dialogs.h"
#include "tests/main/toolbars/toolbar_window.h"

namespace {

// Every standing band but the hidden Links band holds its bar, shown, inside the band.
void expectEveryBandHoldsItsBar(tavrin::frmBrowse& w)
{
    forms::BandCollection& bands = w.CoolBar1->Bands();
    ASSERT_EQ(bands.Count(), 10);
    for (int i = 1; i <= bands.Count(); ++i) {
        forms::Band& b = bands.Item(i);
        SCOPED_TRACE(b.Key().toStdString());
        if (!b.Visible())
            continue;
        forms::Control* child = b.Child();
        ASSERT_NE(child, nullptr) << "a band shows its caption without its bar";
        EXPECT_TRUE(child->Visible());
        EXPECT_GE(child->Top(), b.Top());
        EXPECT_LE(child->Top() + child->Height(), b.Top() + b.Height() + 1);
    }
    EXPECT_EQ(bands.Item(w.backbar).Child(), &*w.Toolbar2);
    EXPECT_TRUE(w.Combo1->Visible());
    EXPECT_GT(w.Combo1->Width(), 0);
}

// With the favorites area open the person saves the layout as "min1", drags the navigation
// band onto the first row and restores "min1". The release of that drag never reached the band
// bar (the window was laid out under the pointer): the restore must rebuild every band with its
// bar all the same, and so must a factory restore after it.
TEST(RestoreAfterDrag, ASavedLayoutComesBackWholeAfterABandDrag)
{
    toolbars_test::Window t;
    t.start();
    tavrin::frmBrowse& w = t.w();
    tavrin::LayoutMainWindow(w);
    tavrin::ToggleFavoritesArea(w);
    ASSERT_EQ(w.favsw, QStringLiteral("x"));
    t.dialogs.expectInputBox(QStringLiteral("Current ToolBar = "), QStringLiteral("min1"));
    t.dialogs.expectMsgBox(QStringLiteral("Toolbar positions have been saved."), dialogs::vbOK);
    tavrin::SaveToolbarSettings(w);

    forms::CoolBar& bar = *w.CoolBar1;
    QWidget* cw = bar.widget();
    const QPoint from = bar.gripperRect(bar.Bands(w.backbar)).center();
    QTest::mousePress(cw, Qt::LeftButton, {}, from);
    QTest::mouseMove(cw, QPoint(cw->width() - 5, 5));
    // The press came; its release went to another window.
    ASSERT_EQ(w.coolsw, QStringLiteral("x"));
    bar.moveBand(bar.Bands(w.backbar), 0, 9);
    ASSERT_FALSE(bar.Bands(w.backbar).NewRow());

    t.dialogs.expectInputBox(QStringLiteral("Restore Toolbar"), QStringLiteral("5"));
    t.dialogs.expectFileOpen(tavrin::NamedToolbarLayout(t.data(), QStringLiteral("min1")),
                             QStringLiteral("ToolbarSettings (*.tool)"));
    tavrin::RestoreToolbarSettings(w, QString());
    EXPECT_TRUE(bar.Bands(w.backbar).NewRow()) << "the navigation band is not back on its row";
    expectEveryBandHoldsItsBar(w);

    tavrin::RestoreToolbarSettings(w, QStringLiteral("sel1"));
    expectEveryBandHoldsItsBar(w);
}

} // namespace
