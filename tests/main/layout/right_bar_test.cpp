// The toolbar on the right: a column of buttons docked at the right edge of the window, and the
// page beside it keeps the rest of the width in every button mode, with and without the
// favorites area.
#include <gtest/gtest.h>

#include <algorithm>

#include <QRect>
#include <QWidget>

#include "main/toolbars/bar_visibility.h"
#include "main/toolbars/toolbar_commands.h"
#include "tests/main/layout/layout_window.h"

namespace {

using layout_test::Window;

// The bottom of what spans the window's top: the bands in Toolbar mode, the menu bar in the
// Kids modes.
double topBarsBottom(tavrin::frmBrowse& w)
{
    double bottom = 0;
    if (w.CoolBar1->Visible() && w.CoolBar1->Align() == 1)
        bottom = std::max(bottom, w.CoolBar1->Top() + w.CoolBar1->Height());
    if (w.Picture5->Visible() && w.Picture5->Align() == 1)
        bottom = std::max(bottom, w.Picture5->Top() + w.Picture5->Height());
    return bottom;
}

// Where a control shows, in pixels of the window's client area (empty when it has no window).
QRect onWindow(tavrin::frmBrowse& w, const forms::Control& c)
{
    QWidget* widget = c.widget();
    QWidget* client = w.hostWidget();
    if (!widget || !client || !client->isAncestorOf(widget))
        return {};
    return QRect(widget->mapTo(client, QPoint(0, 0)), widget->size());
}

// A column at the right edge, from below the bars across the top down to the window's bottom.
void expectDockedColumn(tavrin::frmBrowse& w, const forms::Toolbar& bar)
{
    EXPECT_TRUE(bar.Visible());
    EXPECT_EQ(bar.Align(), 4);
    EXPECT_EQ(bar.Left() + bar.Width(), w.ScaleWidth());
    EXPECT_GT(topBarsBottom(w), 0);
    EXPECT_EQ(bar.Top(), topBarsBottom(w));
    EXPECT_EQ(bar.Top() + bar.Height(), w.ScaleHeight());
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
            if (w.Frame1(0).Visible()) {
                EXPECT_LE(w.Frame1(0).Left() + w.Frame1(0).Width(), bar.Left() + 15);
            }

            // Off again: the page takes the whole width back.
            tavrin::ToggleBar(w, 2);
            t.layout();
            EXPECT_FALSE(bar.Visible());
            EXPECT_GT(page.Left() + page.Width(), bar.Left());
        }
    }
}

// In Toolbar mode the bands span the whole width: the address row and the search box end at the
// window's right edge, and the bar stands below them (above them when the bands are at the
// bottom), following the bands when a band comes or goes.
TEST(RightBar, InToolbarModeTheBarStandsBesideTheBandsNotOverThem)
{
    const struct {
        const char* name;
        int place; // the Toolbar1 menu's command for where the bands go
    } places[] = {{"bands at the top", 17}, {"bands at the bottom", 16}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        Window t;
        tavrin::frmBrowse& w = t.w();
        t.size(12000, 9000);
        tavrin::RunUserBarMenuItem(w, place.place);
        tavrin::ToggleBar(w, 2);
        t.layout();
        ASSERT_TRUE(w.Toolbar4->Visible());
        const forms::Toolbar& bar = *w.Toolbar4;
        const forms::CoolBar& bands = *w.CoolBar1;
        ASSERT_TRUE(bands.Visible());
        EXPECT_EQ(bands.Width(), w.ScaleWidth());
        EXPECT_EQ(bar.Left() + bar.Width(), w.ScaleWidth());
        const bool atTop = place.place == 17;
        if (atTop) {
            EXPECT_GE(bar.Top(), bands.Top() + bands.Height());
            EXPECT_EQ(bar.Top() + bar.Height(), w.ScaleHeight());
        } else {
            EXPECT_EQ(bar.Top(), 0);
            EXPECT_LE(bar.Top() + bar.Height(), bands.Top());
        }
        // The address box and the search box, where they show on the window, miss the bar.
        const QRect barOnWindow = onWindow(w, bar);
        for (const forms::Control* box : {static_cast<const forms::Control*>(&*w.Combo1),
                                          static_cast<const forms::Control*>(&w.Combo2(1))}) {
            const QRect boxOnWindow = onWindow(w, *box);
            ASSERT_FALSE(boxOnWindow.isEmpty()) << box->Name().toStdString();
            EXPECT_FALSE(boxOnWindow.intersects(barOnWindow))
                << box->Name().toStdString() << " at " << boxOnWindow.top() << ".."
                << boxOnWindow.bottom() << ", the bar from " << barOnWindow.top();
        }
        // The page keeps the width beside the bar.
        const browser::WebBrowser& page = *w.WebBrowser1;
        EXPECT_GE(page.Width(), w.ScaleWidth() / 2);
        EXPECT_LE(page.Left() + page.Width(), bar.Left());

        // A band that goes makes the bands lower: the bar follows them.
        const double before = bands.Height();
        tavrin::ToggleBar(w, 4); // "Navigation Bar" off
        tavrin::ToggleBar(w, 5); // "FullScreen Bar" off: their row goes
        t.layout();
        ASSERT_LT(bands.Height(), before);
        if (atTop)
            EXPECT_EQ(bar.Top(), bands.Top() + bands.Height());
        else
            EXPECT_EQ(bar.Top() + bar.Height(), bands.Top());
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
