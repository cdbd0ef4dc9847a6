// The toolbar on the right: a column of buttons docked at the right edge of the window, and the
// page beside it keeps the rest of the width in every button mode, with and without the
// favorites area.
#include <gtest/gtest.h>

#include "main/toolbars/bar_visibility.h"
#include "tests/main/layout/layout_window.h"

namespace {

using layout_test::Window;

void expectDockedColumn(tavrin::frmBrowse& w, const forms::Toolbar& bar)
{
    EXPECT_TRUE(bar.Visible());
    EXPECT_EQ(bar.Align(), 4);
    EXPECT_EQ(bar.Left() + bar.Width(), w.ScaleWidth());
    EXPECT_EQ(bar.Top(), 0);
    EXPECT_EQ(bar.Height(), w.ScaleHeight());
    EXPECT_LE(bar.Width(), bar.ButtonWidth() + 100); // one button wide
}

TEST(RightBar, ThePageKeepsTheWidthBesideTheBarInEveryButtonMode)
{
    const struct {
        const char* name;
        void (*choose)(tavrin::frmBrowse&);
    } modes[] = {
        {"image", [](tavrin::frmBrowse& w) { w.mnubut->Click.raise(); }},
        {"square", [](tavrin::frmBrowse& w) { w.mnusquare->Click.raise(); }},
        {"toolbar", [](tavrin::frmBrowse&) {}},
    };
    for (const auto& mode : modes) {
        for (const bool area : {false, true}) {
            SCOPED_TRACE(std::string(mode.name) + (area ? " with the favorites area" : ""));
            Window t;
            tavrin::frmBrowse& w = t.w();
            mode.choose(w);
            t.size(12000, 9000);
            if (area)
                tavrin::ToggleFavoritesArea(w);
            tavrin::ToggleBar(w, 2);
            t.layout();
            ASSERT_TRUE(w.mnutbars(2).Checked());
            const forms::Toolbar& bar = *w.Toolbar4;
            expectDockedColumn(w, bar);
            const browser::WebBrowser& page = *w.WebBrowser1;
            EXPECT_GE(page.Width(), w.ScaleWidth() / 2);
            EXPECT_LE(page.Left() + page.Width(), bar.Left());
            if (w.Frame1(0).Visible())
                EXPECT_LE(w.Frame1(0).Left() + w.Frame1(0).Width(), bar.Left() + 15);

            // Off again: the page takes the whole width back.
            tavrin::ToggleBar(w, 2);
            t.layout();
            EXPECT_FALSE(bar.Visible());
            EXPECT_GT(page.Left() + page.Width(), bar.Left());
        }
    }
}

TEST(RightBar, ItSlidesInAtTheRightEdgeAsAColumnAndGoesAgain)
{
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "Toolbar3, with text" : "Toolbar4");
        Window t;
        tavrin::frmBrowse& w = t.w();
        t.size(12000, 9000);
        w.mnutbar->setChecked(text);
        tavrin::FormMouseMove(w, 0, w.ScaleWidth() - 15, 3000);
        forms::Toolbar& bar = text ? *w.Toolbar3 : *w.Toolbar4;
        expectDockedColumn(w, bar);
        // The page is not narrowed: the bar lies over it until the pointer leaves.
        tavrin::FormMouseMove(w, 0, 3000, 3000);
        EXPECT_FALSE(bar.Visible());
    }
}

} // namespace
