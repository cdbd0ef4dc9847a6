// Pictures of Tavrin's toolbars on a real X display and the real web engine, kept in the
// build's screenshots/ folder: the bands at the top and at the bottom, each button mode (the
// Kids picture panel among them), each XP style and an open drop-down list. Each picture waits
// for the start page to be painted and checks what a person would see wrong.

#include <gtest/gtest.h>

#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_commands.h"
#include "main/toolbars/toolbar_layout_file.h"
#include "main/toolbars/toolbar_state.h"
#include "main/toolbars/xp_dispatch.h"
#include "tests/main/toolbars/screen_window.h"

using toolbars_test::ScreenWindow;

namespace {

// Lets the window settle after a command: the 75 ms loop and the repaints.
void settle()
{
    test_support::runEventsFor(400);
}

TEST(ToolbarsOnScreen, TheBandsAtTheTopAndAtTheBottom)
{
    ScreenWindow t;
    t.start();
    tavrin::frmBrowse& f = *t.f;
    ASSERT_EQ(f.butsw, "t");
    settle();

    QImage shot = t.paintedShot();
    t.expectBandsWhole();
    // The start page shows its pictures, shipped in the program folder and copied at the
    // first start, with no broken-image marks.
    t.expectStartPagePictures();
    t.expectOwnMenuBar();
    const QRect client(f.hostWidget()->mapTo(t.window(), QPoint(0, 0)), f.hostWidget()->size());
    EXPECT_EQ(t.inWindow(*f.CoolBar1).top(), client.top());
    t.save(shot, QStringLiteral("tavrin_toolbar_bands_top"));

    // Above the status bar, then below it on the window's lower edge.
    const struct {
        int item;
        const char* name;
        bool onTheEdge;
    } bottoms[] = {{15, "tavrin_toolbar_bands_bottom_above_status", false},
                   {16, "tavrin_toolbar_bands_bottom_below_status", true}};
    for (const auto& b : bottoms) {
        SCOPED_TRACE(b.name);
        tavrin::RunUserBarMenuItem(f, b.item);
        settle();
        shot = t.paintedShot();
        t.expectBandsWhole();
        const QRect bar = t.inWindow(*f.CoolBar1);
        EXPECT_GT(bar.top(), client.center().y());
        if (b.onTheEdge)
            EXPECT_EQ(bar.bottom(), client.bottom());
        else
            EXPECT_LT(bar.bottom(), client.bottom());
        // The page is above the bars, not under them.
        EXPECT_LE(t.inWindow(*f.WebBrowser1).bottom(), bar.top());
        t.expectOwnMenuBar();
        t.save(shot, QString::fromLatin1(b.name));
    }

    tavrin::RunUserBarMenuItem(f, 17);
    settle();
    EXPECT_EQ(t.inWindow(*f.CoolBar1).top(), client.top());
}

TEST(ToolbarsOnScreen, EachButtonMode)
{
    ScreenWindow t;
    t.start();
    tavrin::frmBrowse& f = *t.f;
    settle();

    // Image mode: the Kids picture panel, and no band bar in sight.
    f.mnubut->Click.raise();
    settle();
    ASSERT_TRUE(f.mnubut->Checked());
    QImage shot = t.paintedShot();
    const bool barInSight =
        f.CoolBar1->Visible() && t.inWindow(*f.CoolBar1).intersects(t.window()->rect());
    EXPECT_FALSE(barInSight);
    int kids = 0;
    for (int i = 0; i <= 23; ++i)
        if (forms::Image* img = f.imgdef.find(i); img && img->Visible())
            ++kids;
    EXPECT_GT(kids, 0);
    t.expectOwnMenuBar();
    t.save(shot, QStringLiteral("tavrin_button_mode_image"));

    // Square mode: the large push buttons.
    f.mnusquare->Click.raise();
    settle();
    EXPECT_TRUE(f.mnusquare->Checked());
    shot = t.paintedShot();
    EXPECT_TRUE(f.Command1->Visible());
    t.expectOwnMenuBar();
    t.save(shot, QStringLiteral("tavrin_button_mode_square"));

    // Toolbar mode again: the bands, whole.
    f.mnutool1->Click.raise();
    settle();
    ASSERT_EQ(f.butsw, "t");
    shot = t.paintedShot();
    t.expectBandsWhole();
    t.expectOwnMenuBar();
    t.save(shot, QStringLiteral("tavrin_button_mode_toolbar"));
}

TEST(ToolbarsOnScreen, EachXpStyle)
{
    ScreenWindow t;
    t.start();
    tavrin::frmBrowse& f = *t.f;
    settle();
    tavrin::XpStyleState& s = tavrin::xpStyleState(f);
    tavrin::ToolbarState& ts = tavrin::toolbarState(f);
    forms::Menu* items[] = {s.mnuxp,      &*f.mnuxp2,   s.mnuxp3,     s.mnuxp4,
                            ts.mnuxp5[0], ts.mnuxp5[1], ts.mnuxp5[2], ts.mnuxp5[3]};
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        items[k - 1]->Click.raise();
        settle();
        ASSERT_EQ(f.xpsw, "x");
        ASSERT_EQ(tavrin::ActiveXPStyle(f), k);
        const QImage shot = t.paintedShot();
        // The XP panes are in the band bar, which spans the window.
        EXPECT_TRUE(f.Picture6(4).Visible());
        EXPECT_EQ(t.inWindow(*f.CoolBar1).width(), f.hostWidget()->width());
        t.expectOwnMenuBar();
        // Every band shows its pane of buttons. The find, BStyle and user bands start folded
        // to their captions (the user opens them by dragging); the navigation and full-screen
        // bands have room, and show buttons in it.
        const struct {
            const char* bar;
            int band;
            int pane;
            bool room;
        } bands[] = {{"find", f.findbar, 0, false},
                     {"bstyle", f.ToolBar, 2, false},
                     {"back", f.backbar, 4, true},
                     {"full", f.fullbar, 1, true},
                     {"user", f.userbar, 3, false}};
        for (const auto& b : bands) {
            SCOPED_TRACE(b.bar);
            ASSERT_TRUE(f.CoolBar1->Bands(b.band).Visible());
            forms::PictureBox& pane = f.Picture6(b.pane);
            ASSERT_TRUE(pane.Visible());
            const QRect area = t.inWindow(pane);
            int held = 0, inSight = 0;
            for (int i : f.ucButton1.indexes())
                if (controls::ucButton& x = f.ucButton1(i); x.Container() == &pane && x.Visible()) {
                    ++held;
                    if (area.intersects(t.inWindow(x)))
                        ++inSight;
                }
            EXPECT_GT(held, 0);
            if (b.room) {
                EXPECT_GT(inSight, 2);
            }
        }
        // The navigation row is whole up to Home, inside its band.
        EXPECT_LE(t.inWindow(f.ucButton1(34)).right(), t.inWindow(f.Picture6(4)).right());
        t.save(shot, QStringLiteral("tavrin_xp_style_%1").arg(k));
    }
}

// A start that turns an XP style on from the saved layout shows the navigation row whole up to
// Home inside its pane: from a layout saved in the classic look (its navigation band as wide as
// the narrower classic buttons) and from one saved in the XP look.
TEST(ToolbarsOnScreen, AWindowThatStartsInAnXpStyle)
{
    ScreenWindow t;
    t.start();
    settle();
    for (const char* saved : {"classic", "xp"}) {
        SCOPED_TRACE(saved);
        QStringList layout = tavrin::ComposeToolbarLayout(*t.f);
        layout[33] = QStringLiteral("x");
        const QString file = tavrin::ToolbarLayoutFile(t.data, t.f->core().CurrentUser);
        ASSERT_TRUE(vb::writeLines(file, layout));
        t.restart();
        tavrin::frmBrowse& f = *t.f;
        settle();
        ASSERT_EQ(f.xpsw, "x");
        const QImage shot = t.paintedShot();
        forms::PictureBox& pane = f.Picture6(4);
        ASSERT_TRUE(pane.Visible());
        EXPECT_TRUE(t.inWindow(*f.CoolBar1).contains(t.inWindow(pane)));
        controls::ucButton& home = f.ucButton1(34);
        ASSERT_TRUE(home.Visible());
        EXPECT_EQ(home.Container(), &pane);
        EXPECT_LE(t.inWindow(home).right(), t.inWindow(pane).right()) << "Home is cut off";
        t.expectOwnMenuBar();
        if (QLatin1String(saved) == QLatin1String("classic"))
            t.save(shot, QStringLiteral("tavrin_xp_style_at_start"));
    }
}

TEST(ToolbarsOnScreen, TheRefreshListOpensUnderItsArrow)
{
    ScreenWindow t;
    t.start();
    tavrin::frmBrowse& f = *t.f;
    settle();
    // The list belongs to the arrow beside Refresh on the XP navigation bar: the user opens it
    // there, in an XP style.
    tavrin::xpStyleState(f).mnuxp->Click.raise();
    settle();
    ASSERT_EQ(f.xpsw, "x");
    controls::ucButton& arrow = f.ucButton1(75);
    ASSERT_TRUE(arrow.widget()->isVisible());
    arrow.Click.raise();
    settle();
    forms::ListBox& list = f.List1(0);
    ASSERT_EQ(f.ddown, "a");
    ASSERT_TRUE(list.Visible());
    // Just under the arrow, starting at its left edge.
    const QRect under = t.inWindow(arrow);
    const QRect shown = t.inWindow(list);
    EXPECT_NEAR(shown.left(), under.left(), 3);
    EXPECT_GE(shown.top(), under.bottom());
    EXPECT_LE(shown.top(), under.bottom() + 6);
    f.holdsw = QStringLiteral("x");
    list.setListIndex(1); // as the pointer over "Refresh All" leaves it
    f.holdsw.clear();
    settle();

    const QImage shot = t.paintedShot();
    t.expectBandsWhole();
    // The list is drawn: its area holds more than one colour (rows of text on its back).
    const QImage part = shot.copy(t.inWindow(list).adjusted(2, 2, -2, -2));
    ASSERT_FALSE(part.isNull());
    bool varied = false;
    const QRgb first = part.pixel(0, 0);
    for (int y = 0; y < part.height() && !varied; ++y)
        for (int x = 0; x < part.width() && !varied; ++x)
            varied = part.pixel(x, y) != first;
    EXPECT_TRUE(varied);
    t.save(shot, QStringLiteral("tavrin_dropdown_list"));
}

} // namespace
