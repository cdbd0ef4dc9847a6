// Gradients of the XP toolbars: the direction and intensify commands, the item switches, and
// the painting of bands, panes, the menu bar, the spacer bars, the favorites panes and the
// bottom location bar. The buttons' own gradients are set by the restyle.

#include "controls/common/colour_helpers.h"
#include "controls/common/surface.h"
#include "controls/common/theme_state.h"
#include "main/colours/colours_members.h"
#include "main/colours/system_colours.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/menu_bar.h"
#include "main/toolbars/nav_picture.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/screen.h"
#include "platform/vb/error.h"
#include "platform/win/sys_colors.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

using vb::resumeNext;

// The band with index `index` of CoolBar1; throws when there is none, so that the step that
// asked is skipped.
forms::Band& bandOrThrow(frmBrowse& f, int index)
{
    return f.CoolBar1->Bands().Item(index);
}

// A pane's gradient: its own colour at both ends (the painter makes the second from the
// gradient colour), top to bottom, reversed, in the window's direction and intensity.
void paintPane(frmBrowse& f, forms::PictureBox& pane)
{
    const XpStyleState& s = xpStyleState(f);
    {
        // The surface sits in a block of its own so that it is gone from the backing image before
        // backingChanged announces the new picture.
        controls::Surface dc(&pane.backingImage());
        controls::PaintGradient(dc, 0, 0, pane.Width(), pane.Height(), pane.BackColor(),
                                pane.BackColor(), 3, true, s.graddir, s.gradint,
                                f.colours().gradcolr);
    }
    pane.backingChanged();
}

// AutoRedraw on, screen-wide, `height` twips high (0 keeps the height), then its gradient.
void paintWidePane(frmBrowse& f, forms::PictureBox& pane, double height)
{
    pane.setAutoRedraw(true);
    pane.setWidth(forms::Screen().Width());
    if (height > 0)
        pane.setHeight(height);
    paintPane(f, pane);
}

double buttonHeight(frmBrowse& f, int index)
{
    return f.ucButton1(index).heightTwips();
}

// Popup windows read the gradient items of the main window.
XpStyleState& itemsOf(frmBrowse& f)
{
    return is(f.offsw, "x") ? xpStyleState(f.mainWindow()) : xpStyleState(f);
}

// Item 0 is the master switch: when it is checked, every item counts as on. Otherwise the item's
// own check decides, and an index outside 0 to 13 answers false instead of reading past the array.
bool itemOn(XpStyleState& items, int item)
{
    return checked(items.mnugrad1[0]) ||
           (item >= 0 && item <= 13 && checked(items.mnugrad1[std::size_t(item)]));
}

// The bottom location bar takes a gradient (the items are the main window's, the wallpaper
// frame this window's).
bool bottomGradientApplies(frmBrowse& f)
{
    // SetLocationBarBackColor gives up its flat colour when this is true, and PaintBarGradients
    // falls back to that colour when it is false, so a condition changed here changes both. An
    // empty graddir means that no direction is checked.
    XpStyleState& items = itemsOf(f);
    return !f.xpsw.isEmpty() && !xpStyleState(f).graddir.isEmpty() && itemOn(items, 12) &&
           is(f.butsw, "t") && !(is(f.session.layout.WallpaperOn, "x") && f.mnubclr->Checked());
}

} // namespace

// Indexes 0 to 3 are the directions and 4 is the intensify switch; other values do nothing. Each
// call toggles its item, so choosing the checked direction again clears it and leaves graddir
// empty. Index 2, unchecked before the call, ends checked with graddir "3".
void SetGradientDirection(frmBrowse& f, int index)
{
    ToolbarState& t = toolbarState(f);
    XpStyleState& s = xpStyleState(f);
    if (index >= 0 && index <= 3) {
        // The other directions are unchecked before the toggle, so at most one is checked
        // afterwards. ToggleGradientItem counts on that to find the direction in force.
        for (int d = 0; d <= 3; ++d)
            if (d != index && t.mnugrad[std::size_t(d)])
                t.mnugrad[std::size_t(d)]->setChecked(false);
        s.graddir.clear();
        forms::Menu* item = t.mnugrad[std::size_t(index)];
        if (item)
            item->setChecked(!item->Checked());
        RedrawLock lock(f, "iel");
        if (checked(item))
            s.graddir = QString::number(index + 1);
        // This runs also when the direction was just cleared, so that the style is applied again
        // with an empty graddir. The lock above is held to the end of the branch and spans the
        // centering of the labels too.
        resumeNext([&] { ApplyXPToolbarStyle(f); });
        resumeNext([&] { CenterMenuLabels(f); });
    } else if (index == 4) {
        s.gradint.clear();
        forms::Menu* item = t.mnugrad[4];
        if (item)
            item->setChecked(!item->Checked());
        RedrawLock lock(f, "iel");
        // Switching intensify on restyles only if a direction is chosen, as there is no gradient
        // to intensify without one; switching it off restyles in either case. gradint is set
        // before the restyle, so that the new value is in place when it runs.
        if (checked(item)) {
            s.gradint = QStringLiteral("x");
            if (!s.graddir.isEmpty())
                resumeNext([&] { ApplyXPToolbarStyle(f); });
        } else {
            resumeNext([&] { ApplyXPToolbarStyle(f); });
        }
        resumeNext([&] { CenterMenuLabels(f); });
    }
}

// Flips one item's check, then has the bars redrawn through SetGradientDirection. With no
// direction checked, only the item's check changes and nothing is restyled.
void ToggleGradientItem(frmBrowse& f, int index)
{
    XpStyleState& s = xpStyleState(f);
    if (index < 0 || index > 13)
        return;
    forms::Menu* item = s.mnugrad1[std::size_t(index)];
    if (item)
        item->setChecked(!item->Checked());
    // The checked direction is run again, which checks it again and restyles.
    ToolbarState& t = toolbarState(f);
    for (int d = 0; d <= 3; ++d)
        if (checked(t.mnugrad[std::size_t(d)])) {
            // SetGradientDirection toggles, so the check comes off first; left on, the call would
            // clear the direction. With d = 1 checked, the call checks it again and graddir is "2"
            // as before. Directions 2 and 3 are then unchecked, so the loop restyles once.
            t.mnugrad[std::size_t(d)]->setChecked(false);
            SetGradientDirection(f, d);
        }
}

// Mode "z" paints just the favorites-area panes. Mode "m" leaves out the band colours, the bar
// panes and the favorites panes, but still does the window colour, the bottom bar, the menu bar
// and the spacer bars. Any other mode does everything.
void PaintToolbarGradients(frmBrowse& f, const QString& mode)
{
    if (!AnyGradientDirection(f) || !is(f.butsw, "t") || !is(f.xpsw, "x"))
        return;
    XpStyleState& s = xpStyleState(f);
    ToolbarState& t = toolbarState(f);
    const bool all = checked(s.mnugrad1[0]);
    // Unlike itemOn, this reads this window's own items and checks no range, so the item must lie
    // within 0 to 13.
    auto on = [&](int item) { return all || checked(s.mnugrad1[std::size_t(item)]); };
    const bool menuOnly = is(mode, "m");

    if (!is(mode, "z")) {
        resumeNext([&] {
            forms::Band& menu = bandOrThrow(f, f.menubar);
            // The floor of 280 is set first and then raised to the band's height if that is more:
            // a band 420 high ends with a minimum of 420, one of 250 with 280.
            menu.setMinHeight(280);
            if (menu.Height() > 280)
                menu.setMinHeight(menu.Height());
        });

        if (!menuOnly) {
            // A gradient colour of 0 counts as none chosen and gives white. The weight w comes out
            // as 170 or 150, and with intensify on as 140 or 120.
            const win::ColorValue G = f.colours().gradcolr != 0 ? f.colours().gradcolr : 0xFFFFFF;
            int w = (is(s.graddir, "1") || is(s.graddir, "3")) ? 170 : 150;
            if (is(s.gradint, "x"))
                w -= 30;
            // The blend reads the pane's BackColor, and the result goes to the band or to Picture6
            // 10 to 13, not back to the pane it was read from. Running it again with the same pane
            // colours therefore gives the same result instead of drifting towards G.
            auto blend = [&](forms::Control& pane) {
                return controls::BlendColors(pane.BackColor(), G, w);
            };
            // A spacer bar the layout leaves out has no band (index 0): nothing to colour.
            auto colourBand = [&](forms::Control& pane, int index) {
                forms::Band* b = BandByIndex(f, index);
                if (!b)
                    return;
                resumeNext([&] {
                    b->setBackColor(blend(pane));
                    b->setUseCoolbarColors(false);
                });
            };
            if (on(3))
                colourBand(f.Picture6(0), f.findbar);
            if (on(1))
                colourBand(f.Picture6(4), f.backbar);
            if (on(7))
                colourBand(*f.Picture5, f.menubar);
            if (on(2))
                colourBand(f.Picture6(1), f.fullbar);
            if (on(4))
                colourBand(f.Picture6(3), f.userbar);
            if (on(5))
                colourBand(f.Picture6(2), f.ToolBar);
            if (on(8)) {
                colourBand(f.Picture6(5), t.fixdbar);
                resumeNext([&] { WriteNavImagePages(f); });
            }
            if (on(9)) {
                colourBand(f.Picture3(0), f.addrbar);
                for (int i : {10, 12})
                    resumeNext([&] { f.Picture6(i).setBackColor(blend(f.Picture3(0))); });
                colourBand(f.Picture3(1), f.srchbar);
                for (int i : {11, 13})
                    resumeNext([&] { f.Picture6(i).setBackColor(blend(f.Picture3(1))); });
            }
            if (on(6))
                colourBand(f.Picture6(15), f.linkbar);
            // The spacer bands are coloured under the master item alone; item 13 governs the
            // painting of their panes further down. The first spacer, k = 0, belongs to
            // Picture3(2) and the last to Picture3(7).
            if (all) {
                const int spacers[] = {t.blnkbar, t.bln2bar, t.bln3bar,
                                       t.bln4bar, t.bln5bar, t.bln6bar};
                for (int k = 0; k < 6; ++k)
                    colourBand(f.Picture3(k + 2), spacers[k]);
            }

            // The bar panes, screen-wide and as tall as their first button.
            auto barPane = [&](int item, forms::PictureBox& pane, int button) {
                if (on(item))
                    resumeNext([&] { paintWidePane(f, pane, buttonHeight(f, button)); });
            };
            barPane(3, f.Picture6(0), 0);
            barPane(1, f.Picture6(4), 28);
            barPane(2, f.Picture6(1), 7);
            barPane(5, f.Picture6(2), 15);
            barPane(4, f.Picture6(3), 21);
            barPane(9, f.Picture3(0), 48);
            barPane(9, f.Picture3(1), 71);
            if (on(8))
                resumeNext([&] {
                    // This pane is as wide as its band, not as the screen, so paintWidePane does
                    // not fit. Without the band the step ends before anything is painted.
                    forms::PictureBox& nav = f.Picture6(5);
                    nav.setAutoRedraw(true);
                    nav.setWidth(bandOrThrow(f, t.fixdbar).Width());
                    paintPane(f, nav);
                });
            barPane(6, f.Picture6(15), 90);
            resumeNext([&] { f.CoolBar1->Refresh(); });
        }

        // The window's colour and the bottom bar, unless the wallpaper frames the page.
        if (!(is(f.session.layout.WallpaperOn, "x") && f.mnubclr->Checked())) {
            if (!checked(f.mnuchange, 0)) {
                // The window takes the button face, system colour 15. It takes system colour 4
                // instead when one of the two menu items is checked and the button face now
                // differs from the one kept in OriginalButtonFace.
                win::ColorValue back = 0x8000000F;
                if ((f.mnurand->Checked() || f.mnubclr->Checked()) &&
                    win::GetSysColor(15) != f.session.core.OriginalButtonFace)
                    back = 0x80000004;
                resumeNext([&] { f.setBackColor(back); });
            }
            if (on(12))
                resumeNext([&] { paintWidePane(f, f.Picture6(14), 0); });
        }

        // The menu bar.
        if (!(is(f.session.layout.WallpaperSuppressed, "x") &&
              is(f.session.layout.WallpaperOn, "x"))) {
            const QString& like = f.session.colours.MenuBarLikeToolbars;
            if ((like.isEmpty() || like == QLatin1String(" ")) && f.byp.isEmpty() &&
                !s.PaintingGradients) {
                // One pass of the loop, which repaints the menu pane the colours asked for;
                // the loop's own calls back here do not run it again.
                s.PaintingGradients = true;
                // resumeNext keeps a failing pass from skipping the reset below; with the flag
                // left set, later calls would not run the pass again.
                resumeNext([&] { f.RunUiLoopTick(); });
                s.PaintingGradients = false;
            }
            if (on(7))
                resumeNext([&] {
                    // The gradient is painted after the pass above, so that the colours the pass
                    // gives the pane do not cover it. The labels are centred last, once the pane
                    // has its new size.
                    paintWidePane(f, *f.Picture5, bandOrThrow(f, f.menubar).Height());
                    CenterMenuLabels(f);
                });
        }

        // The spacer bars shown.
        if (on(13)) {
            const int spacers[] = {t.blnkbar, t.bln2bar, t.bln3bar,
                                   t.bln4bar, t.bln5bar, t.bln6bar};
            // blnkcnt says how many spacers are shown, up to six. With 3, the panes Picture3(2),
            // (3) and (4) are painted.
            for (int k = 1; k <= 6 && t.blnkcnt >= k; ++k)
                resumeNext([&] {
                    forms::PictureBox& pane = f.Picture3(k + 1);
                    pane.setAutoRedraw(true);
                    pane.setWidth(forms::Screen().Width());
                    // The inner guard lets the pane be shown and painted even if its band is
                    // missing and the minimum height cannot be set.
                    resumeNext([&] {
                        forms::Band& b = bandOrThrow(f, spacers[k - 1]);
                        b.setMinHeight(b.Height());
                    });
                    pane.setVisible(true);
                    paintPane(f, pane);
                });
        }
        resumeNext([&] { f.CoolBar1->Refresh(); });
        if (menuOnly)
            return;
    }

    // The favorites-area panes.
    if (on(10))
        for (int i : {8, 9})
            resumeNext([&] { paintWidePane(f, f.Picture6(i), buttonHeight(f, 57)); });
}

void PaintBarGradients(frmBrowse& f, const QString& mode)
{
    XpStyleState& items = itemsOf(f);
    // Without the bottom gradient the location bar gets its flat colour, and the function goes on
    // only if item 1 itself is checked; the master item 0 is not enough here.
    if (!bottomGradientApplies(f)) {
        resumeNext([&] { SetLocationBarBackColor(f); });
        if (!checked(items.mnugrad1[1]))
            return;
    }
    if (itemOn(items, 1))
        resumeNext([&] {
            // paintPane does not fit here: it would start from the strip's own BackColor, while
            // this gradient starts from the window's colour.
            forms::PictureBox& strip = f.Picture6(7);
            strip.setAutoRedraw(false);
            strip.setBackColor(0x8000000F);
            strip.setAutoRedraw(true);
            strip.setWidth(forms::Screen().Width());
            const XpStyleState& s = xpStyleState(f);
            {
                controls::Surface dc(&strip.backingImage());
                controls::PaintGradient(dc, 0, 0, strip.Width(), strip.Height(), f.BackColor(),
                                        f.BackColor(), 3, true, s.graddir, s.gradint,
                                        f.colours().gradcolr);
            }
            strip.backingChanged();
            strip.Refresh();
        });
    if (mode.isEmpty())
        resumeNext([&] { SetLocationBarBackColor(f); });
    if (itemOn(items, 12))
        resumeNext([&] {
            forms::PictureBox& bar = f.Picture6(14);
            bar.setAutoRedraw(false);
            // The bar takes the window's colour before it is painted, because paintPane uses the
            // pane's BackColor for both ends of the gradient.
            bar.setBackColor(f.BackColor());
            resumeNext([&] { ColorBottomBarButtons(f); });
            paintWidePane(f, bar, 0);
        });
}

void SetLocationBarBackColor(frmBrowse& f)
{
    // While the gradient applies, a flat colour would paint over it, so nothing is changed.
    if (bottomGradientApplies(f))
        return;
    resumeNext([&] {
        forms::PictureBox& bar = f.Picture6(14);
        bar.setAutoRedraw(true);
        bar.setBackColor(is(f.window2, "x") ? f.BackColor() : f.StatusBarBackColor);
    });
    resumeNext([&] { ColorBottomBarButtons(f); });
}

void ApplyTabStripColors(frmBrowse& f)
{
    // Stops at its first failing step: the buttons after it keep their look and the strips
    // are not asked to recolour.
    resumeNext([&] {
        if (!checked(f.mnubackr, 4)) {
            win::ColorValue gradient = 0xFFFFFF;
            bool ok = false;
            // The mask keeps the low 32 bits, so that a colour stored as a negative number becomes
            // its unsigned form: "-2147483633" gives 0x8000000F. Text that is no number leaves ok
            // false, and the general gradient colour or white is used.
            const win::ColorValue stripGrad = f.colours().mcstripgrd.toLongLong(&ok) & 0xFFFFFFFFLL;
            if (ok && !f.colours().mcstripgrd.isEmpty())
                gradient = stripGrad;
            else if (f.colours().gradcolr != 0)
                gradient = f.colours().gradcolr;
            win::ColorValue face = 0x8000000F;
            const win::ColorValue strip = f.colours().mcstrip.toLongLong(&ok) & 0xFFFFFFFFLL;
            const bool stripSet = ok && !f.colours().mcstrip.isEmpty();
            // The strip's own colour comes first, then the window's colour if mnuchange 0 is
            // checked, and the button face if neither applies.
            if (stripSet)
                face = strip;
            else if (checked(f.mnuchange, 0))
                face = f.BackColor();
            for (int i : {84, 86, 88, 89, 108, 109, 110, 111, 112}) {
                controls::ucButton& b = f.ucButton1(i);
                b.gradsw = QStringLiteral("x");
                b.gradint.clear();
                b.graddir = QStringLiteral("2");
                controls::themeState().SuspendButtonPaint.clear();
                b.gradcolr = gradient;
                b.buttoncolor = QVariant(qlonglong(face));
                if (stripSet)
                    b.setBackColour(face);
                controls::McToolBar& tabs = f.McToolBar1(0);
                tabs.setBackcolor(face);
                tabs.setBackGradientCol(gradient);
                b.setImageHeight(15);
            }
        }
        // This is set also when mnubackr 4 is checked and the buttons above are left alone.
        f.session.core.TabStripRecolor = QStringLiteral("x");
    });
}

} // namespace tavrin
