// The colour duties of the window's loop: settings that another window or a dialog changed reach
// this window's search box, panes, bands, address boxes, status line, menu bar and frame on its
// next tick. Every rule compares before it writes, so an idle tick changes nothing on screen.

#include <initializer_list>
#include <optional>

#include "controls/common/theme_state.h"
#include "main/colours/colours_members.h"
#include "main/colours/loop_colours.h"
#include "main/colours/profile_colours.h"
#include "main/colours/system_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/loop_duties.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/vb/error.h"
#include "platform/win/sys_colors.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

using vb::resumeNext;

// The set high bit marks a system colour reference and the low byte is its index: 0x8000000F is
// index 15, the button face. The rules below compare and store these references, not resolved RGB
// values.
constexpr win::ColorValue kScrollBar = 0x80000000;
constexpr win::ColorValue kMenu = 0x80000004;
constexpr win::ColorValue kWindow = 0x80000005;
constexpr win::ColorValue kWindowFrame = 0x80000006;
constexpr win::ColorValue kWindowText = 0x80000008;
constexpr win::ColorValue kAppWorkspace = 0x8000000C;
constexpr win::ColorValue kHighlight = 0x8000000D;
constexpr win::ColorValue kButtonFace = 0x8000000F;
constexpr win::ColorValue kButtonText = 0x80000012;
// The search box's hint is grey.
constexpr win::ColorValue kHintGrey = 9408399;

// The button face in force is not the one the desktop had when Tavrin started: random or loaded
// colours are on.
bool faceDiffers(frmBrowse& f)
{
    // GetSysColor returns the RGB in force now, so this compares resolved colours and not
    // references as the rest of the rules do.
    return win::GetSysColor(win::COLOR_BTNFACE) != f.session.core.OriginalButtonFace;
}

template <class C> void foreTo(C& c, win::ColorValue v)
{
    if (c.ForeColor() != v)
        c.setForeColor(v);
}
template <class C> void backTo(C& c, win::ColorValue v)
{
    if (c.BackColor() != v)
        c.setBackColor(v);
}

// A band of the band bar by its index variable; none for an index the bar does not have.
forms::Band* bandIfPresent(frmBrowse& f, int index)
{
    // Checked first: the loop asks on every tick, also in the modes that have no bands.
    forms::Band* b = nullptr;
    // Bands count from 1, so an index of 0 or one past Count yields null. If the lookup itself
    // fails, resumeNext swallows the error and b stays null, which the helpers below treat as
    // nothing to do.
    if (index > 0 && index <= f.CoolBar1->Bands().Count())
        resumeNext([&] { b = &f.CoolBar1->Bands(index); });
    return b;
}

void bandFore(frmBrowse& f, int index, win::ColorValue v)
{
    if (forms::Band* b = bandIfPresent(f, index))
        foreTo(*b, v);
}

// True hands the band over to the bar's colours; false makes it draw in its own ForeColor and
// BackColor.
void bandOwnColours(frmBrowse& f, int index, bool useBarColours)
{
    if (forms::Band* b = bandIfPresent(f, index))
        if (b->UseCoolbarColors() != useBarColours)
            b->setUseCoolbarColors(useBarColours);
}

// A missing band also answers false, so a negated call cannot tell a band with its own colours
// from one that is absent.
bool usesBarColours(frmBrowse& f, int index)
{
    forms::Band* b = bandIfPresent(f, index);
    return b && b->UseCoolbarColors();
}

// An absent band gives nullopt, which compares unequal to any colour; the gradient rule in
// syncBands relies on that.
std::optional<win::ColorValue> bandForeColour(frmBrowse& f, int index)
{
    if (forms::Band* b = bandIfPresent(f, index))
        return b->ForeColor();
    return std::nullopt;
}

// Trimmed, so an entry of blanks counts as no saved colour.
QString xpColor01()
{
    return controls::themeState().XpColor[1].trimmed();
}

// Both halves matter: the entry may hold text while the loaded flag is not "x", and then this is
// false although xpColor01 is not empty.
bool savedMenuBarColour()
{
    return is(controls::themeState().XpColorsLoaded, "x") && !xpColor01().isEmpty();
}

// The band texts and whether the bands draw in the bar's colours.
void syncBands(frmBrowse& f)
{
    const QString& graddir = xpStyleState(f).graddir;
    const bool random = f.mnurand->Checked();
    const bool textColour = f.colours().mnutchange->Checked();
    const bool xp = is(f.xpsw, "x");
    // These two groups follow separate menu options, mnutname for the upper one and mnutname1 for
    // the lower one.
    const std::initializer_list<int> upper = {f.backbar, f.fullbar, f.findbar, f.userbar,
                                              f.ToolBar};
    const std::initializer_list<int> lower = {f.addrbar, f.srchbar, f.linkbar};
    const std::initializer_list<int> all = {f.addrbar, f.backbar, f.fullbar, f.findbar,
                                            f.userbar, f.ToolBar, f.srchbar, f.linkbar};

    // In Toolbar mode with the XP look, a chosen text colour or loaded XP colours decide all eight
    // band texts. The chosen colour comes from holdfc; text that is not a number falls back to the
    // highlight colour. The use-bar-colours flags are not touched in this branch.
    if (is(f.butsw, "t") && xp && (textColour || is(controls::themeState().XpColorsLoaded, "x"))) {
        const win::ColorValue text =
            textColour ? ColourFromText(f.colours().holdfc).value_or(kHighlight) : kHighlight;
        for (int b : all)
            bandFore(f, b, text);
    } else {
        ToolbarState& ts = toolbarState(f);
        // The back band draws in the bar's colours, or its own colours carry a gradient.
        const bool backFollows =
            usesBarColours(f, f.backbar) || (!usesBarColours(f, f.backbar) && !graddir.isEmpty());
        // Handles one group. With random colours and a changed button face, its bands get
        // highlight text and use the bar's colours only without the XP look. With random colours
        // off, a probe band found on its own colours sends the whole group back to the bar's.
        // Random colours with an unchanged face match neither case and leave the group alone.
        // backFollows is fixed before both calls, so what the first group does to the back band
        // cannot alter the answer for the second.
        auto names = [&](std::initializer_list<int> bands, bool extra, int probe) {
            if (random && extra && backFollows && faceDiffers(f)) {
                for (int b : bands) {
                    bandFore(f, b, kHighlight);
                    bandOwnColours(f, b, !xp);
                }
            } else if (!random && !usesBarColours(f, probe)) {
                for (int b : bands)
                    bandOwnColours(f, b, true);
            }
        };
        if (checked(ts.mnutname))
            names(upper, true, f.backbar);
        if (checked(ts.mnutname1))
            names(lower, !checked(f.mnuchange, 0), f.addrbar);
    }

    // Runs after the rules above, so where both set a band, the gradient's setting is the one left
    // at the end of the tick.
    if (!graddir.isEmpty() && xp) {
        const auto addressText = bandForeColour(f, f.addrbar);
        const auto backText = bandForeColour(f, f.backbar);
        // True when the address band already has button text and the back band does not, or is
        // absent. The band texts are then left as they are.
        const bool addressAlone = addressText == kButtonText && backText != kButtonText;
        if (!random && !textColour && !addressAlone)
            for (int b : all)
                bandFore(f, b, kButtonText);
        // Tested once before the loop, so moving the address or back band to its own colours
        // midway does not stop the remaining bands. The address and search bands share gradient
        // item 9.
        if (usesBarColours(f, f.addrbar) || usesBarColours(f, f.backbar)) {
            const std::pair<int, int> itemOf[] = {{f.backbar, 1}, {f.fullbar, 2}, {f.findbar, 3},
                                                  {f.userbar, 4}, {f.ToolBar, 5}, {f.addrbar, 9},
                                                  {f.srchbar, 9}, {f.linkbar, 6}};
            for (const auto& [b, item] : itemOf)
                if (GradientItemOn(f, item))
                    bandOwnColours(f, b, false);
        }
    }
}

// The menu band.
void syncMenuBand(frmBrowse& f)
{
    const auto& ls = f.session.layout;
    // Returns before the back colour is set, because a band drawing in the bar's colours would not
    // show it.
    if (is(ls.WallpaperSuppressed, "x") && is(ls.WallpaperOn, "x")) {
        bandOwnColours(f, f.menubar, true);
        return;
    }
    // Without the XP look or a gradient direction, the band copies the menu-bar pane's back
    // colour. With both, it is left alone.
    if (f.xpsw.isEmpty() || xpStyleState(f).graddir.isEmpty()) {
        bandOwnColours(f, f.menubar, false);
        if (forms::Band* b = bandIfPresent(f, f.menubar))
            backTo(*b, f.Picture5->BackColor());
    }
}

// The address boxes' colours unless the user chose their own: greyed (the application
// workspace and scroll-bar colours) while random colours are on with a new button face and the
// Color Adjust option asks for it, the window colours otherwise.
void syncAddressBoxes(frmBrowse& f, std::initializer_list<forms::ComboBox*> boxes, bool random)
{
    // The grey pair must stay in step with ProfileColourLine5, which recognises exactly 0x8000000C
    // on 0x80000000 and saves the window colours instead. Another pair here would end up in the
    // profile as if the user had picked it.
    const bool greyBoxes =
        is(f.session.colours.FavAddressColorsDiffer, "x") && random && faceDiffers(f);
    // Back and text colours are exempted separately, and each write has its own resumeNext, so a
    // failure on one box does not keep the other from being updated.
    for (forms::ComboBox* box : boxes) {
        if (!f.colours().mnucadd->Checked())
            resumeNext([&] { backTo(*box, greyBoxes ? kAppWorkspace : kWindow); });
        if (!f.colours().mnutadd->Checked())
            resumeNext([&] { foreTo(*box, greyBoxes ? kScrollBar : kWindowText); });
    }
}

// The address boxes and the status line.
void syncBoxesAndStatus(frmBrowse& f)
{
    const bool random = f.mnurand->Checked();
    forms::ComboBox* second = nullptr;
    // Combo2(0) may not exist; second then stays null and Combo1 is synchronised by itself.
    resumeNext([&] { second = &f.Combo2(0); });
    if (second)
        syncAddressBoxes(f, {&*f.Combo1, second}, random);
    else
        syncAddressBoxes(f, {&*f.Combo1}, random);
    const bool ownStatusText = checked(f.mnutchange1, 0);
    // First match wins. An own status colour in Toolbar mode that cannot be read as a number
    // leaves the label unchanged and does not fall through to holdfc; outside Toolbar mode an own
    // status colour does fall through. The window-frame colour set here is the one
    // ProfileColourLine6 saves as window text.
    if (!ownStatusText && random) {
        foreTo(*f.Label2, kWindowFrame);
    } else if (ownStatusText && is(f.butsw, "t")) {
        if (const auto c = ColourFromText(f.session.profiles.StatusTextColor))
            foreTo(*f.Label2, *c);
    } else if (f.colours().mnutchange->Checked()) {
        if (const auto c = ColourFromText(f.colours().holdfc))
            foreTo(*f.Label2, *c);
    }
}

// The menu-bar pane.
void syncMenuBarPane(frmBrowse& f)
{
    const auto& ls = f.session.layout;
    forms::PictureBox& pane = *f.Picture5;
    const bool ownBack = checked(f.mnuchange, 0);
    const bool noSavedColour = xpColor01().isEmpty();
    // Called after the pane's colour rules to put the wallpaper back. In Toolbar mode that needs
    // WallpaperSuppressed; in the other modes WallpaperOn is enough.
    auto tileAgain = [&] {
        if (is(ls.WallpaperSuppressed, "x") || (!is(f.butsw, "t") && is(ls.WallpaperOn, "x")))
            resumeNext([&] { TileMenuBarWallpaper(f); });
    };
    if (ownBack || savedMenuBarColour())
        return;
    // The pane takes the menu colour only when random colours are on and it is not set to look
    // like the toolbars; otherwise it takes the button face. The gradients are painted here only
    // when no repaint request is waiting, since RepaintMenuBarGradients answers that one.
    if (!is(f.session.colours.MenuBarLikeToolbars, "x") && !f.mnurand->Checked()) {
        if (pane.BackColor() != kButtonFace && noSavedColour) {
            pane.setBackColor(kButtonFace);
            if (f.session.core.MenuBarRepaintRequest.isEmpty())
                resumeNext([&] { PaintToolbarGradients(f, QString()); });
            tileAgain();
        }
    } else if (!is(f.session.colours.MenuBarLikeToolbars, "x")) {
        if (pane.BackColor() == kMenu)
            return;
        if (noSavedColour) {
            pane.setBackColor(kMenu);
            if (forms::Band* b = bandIfPresent(f, f.menubar))
                backTo(*b, kMenu);
        }
        tileAgain();
    } else if (pane.BackColor() != kButtonFace && noSavedColour) {
        pane.setBackColor(kButtonFace);
        tileAgain();
    }
}

// The form, the page frame and the status pane (Toolbar mode only).
void syncFormAndFrame(frmBrowse& f)
{
    // A window with its own toolbar colours under the XP look keeps its form and frame colours as
    // they are.
    if (!is(f.butsw, "t") || (checked(f.mnuchange, 0) && is(f.xpsw, "x")))
        return;
    const bool random = f.mnurand->Checked();
    const bool frameOn = f.mnubclr->Checked();
    if (!random && !frameOn) {
        backTo(f, kButtonFace);
    } else if (!(frameOn && (checked(f.mnuchange, 0) || is(f.session.layout.WallpaperOn, "x")))) {
        // With random colours on and a changed button face the form becomes the menu colour; with
        // the face unchanged it returns to the button face. A coloured frame combined with own
        // toolbar colours or wallpaper skips the write.
        backTo(f, faceDiffers(f) ? kMenu : kButtonFace);
    }
    // Read after the writes above, so the page frame and status pane take the form's new colour in
    // the same tick. Items 2 and 1 of mnutchange1 exempt them one by one.
    const win::ColorValue back = f.BackColor();
    if (!checked(f.mnutchange1, 2))
        resumeNext([&] { backTo(f.Frame1(0), back); });
    if (!checked(f.mnutchange1, 1)) {
        forms::PictureBox* status = f.Picture6.find(14);
        // Buttons and gradients are repainted only when the pane's colour really changes, which
        // keeps this costly step out of idle ticks.
        if (status && status->BackColor() != back) {
            status->setBackColor(back);
            resumeNext([&] { ColorBottomBarButtons(f); });
            resumeNext([&] { PaintToolbarGradients(f, QStringLiteral("m")); });
        }
    }
}

} // namespace

void SyncSearchBoxColours(frmBrowse& f)
{
    resumeNext([&] {
        forms::ComboBox& box = f.Combo2(1);
        forms::ComboBox& address = *f.Combo1;
        const bool random = f.mnurand->Checked();
        // User-chosen address colours come first and are copied whole, so the hint is not greyed
        // in that case. With random colours on and the button face unchanged, no branch applies
        // and the box keeps its colours.
        if (f.colours().mnucadd->Checked()) {
            foreTo(box, address.ForeColor());
            backTo(box, address.BackColor());
        } else if (!random) {
            foreTo(box, box.Text() == QLatin1String("Enter Search Here") ? kHintGrey
                                                                         : address.ForeColor());
            backTo(box, address.BackColor());
        } else if (faceDiffers(f)) {
            foreTo(box, kWindowText);
            backTo(box, kWindow);
        }
    });
}

void SyncPaneColours(frmBrowse& f)
{
    resumeNext([&] {
        const bool xp = is(f.xpsw, "x");
        const bool xpWithoutGradient = xp && xpStyleState(f).graddir.isEmpty();
        // Panes 10 and 12 follow the address pane, 11 and 13 the search pane. With gradient item 9
        // on, they become button face without the XP look, and are left alone with the XP look and
        // a gradient direction.
        if (!GradientItemOn(f, 9) || xpWithoutGradient) {
            const win::ColorValue address = f.Picture3(0).BackColor();
            const win::ColorValue search = f.Picture3(1).BackColor();
            for (int i : {10, 12})
                if (forms::PictureBox* p = f.Picture6.find(i))
                    backTo(*p, address);
            for (int i : {11, 13})
                if (forms::PictureBox* p = f.Picture6.find(i))
                    backTo(*p, search);
        } else if (!xp) {
            for (int i : {10, 11, 12, 13})
                if (forms::PictureBox* p = f.Picture6.find(i))
                    backTo(*p, kButtonFace);
        }
    });
}

void SyncWindowColours(frmBrowse& f)
{
    // Separate resumeNext calls let the later rules run when an earlier one fails. The menu band
    // comes before the pane it copies from, so a pane changed to the button face reaches the band
    // on the next tick.
    resumeNext([&] { syncBands(f); });
    resumeNext([&] { syncMenuBand(f); });
    syncBoxesAndStatus(f);
    resumeNext([&] { syncMenuBarPane(f); });
    resumeNext([&] { syncFormAndFrame(f); });
}

void RecolorXPButtonsDuty(frmBrowse& f)
{
    CoreState& core = f.session.core;
    const QString& request = core.XpButtonRecolorRequest;
    // A request of "z" is for any window, "x" for those whose window2 is "x". Other windows reset
    // their marks here, which readies them for the next request.
    const bool mine = is(request, "z") || (is(request, "x") && is(f.window2, "x"));
    if (!mine) {
        f.colours().RecolorAnswered = false;
        f.colours().RecolorRequestTicks = 0;
        return;
    }
    if (!f.colours().RecolorAnswered) {
        f.colours().RecolorAnswered = true;
        f.colours().RecolorRequestTicks = 0;
        resumeNext([&] { RecolorXPButtons(f); });
        resumeNext([&] { SetButtonsRandomColorFlag(f); });
        if (core.MenuBarRepaintRequest.isEmpty())
            resumeNext([&] { PaintToolbarGradients(f, QString()); });
    }
    // The request is shared through the session, so it stays up for other windows to see. The
    // answering tick counts as 1, and the fifth tick clears it; RecolorAnswered keeps ticks 2 to 5
    // from recolouring again.
    if (++f.colours().RecolorRequestTicks >= 5) {
        core.XpButtonRecolorRequest.clear();
        f.colours().RecolorAnswered = false;
        f.colours().RecolorRequestTicks = 0;
    }
}

void RepaintMenuBarGradients(frmBrowse& f)
{
    // Cleared before the gradient test, so a window with no gradient direction still uses up the
    // request.
    f.session.core.MenuBarRepaintRequest.clear();
    if (!AnyGradientDirection(f))
        return;
    // The lock lives until the function returns and so covers the whole painting.
    RedrawLock lock(f, "iel1");
    resumeNext([&] { PaintToolbarGradients(f, QStringLiteral("c")); });
}

void PopupRecolourDuty(frmBrowse& f)
{
    CoreState& core = f.session.core;
    // colorsw3 marks the request as taken by this popup, so the recolouring happens once while the
    // request stays up. byp must be set before RecolorXPButtons and cleared afterwards; the
    // resumeNext calls in between make sure a failure does not leave it set.
    if (is(core.PopupRecolorRequest, "x") && f.colours().colorsw3.isEmpty()) {
        f.byp = QStringLiteral("x"); // the popup strip's buttons only
        resumeNext([&] { RecolorXPButtons(f); });
        resumeNext([&] { SetButtonsRandomColorFlag(f); });
        resumeNext([&] { PaintBarGradients(f, QStringLiteral("x")); });
        f.colours().colorsw3 = QStringLiteral("x");
        f.byp.clear();
    }
    // The request stays up five ticks of the popup that took it first, so every popup sees it.
    if (is(f.colours().colorsw3, "x") && ++f.colours().RecolorTicks > 4) {
        f.colours().RecolorTicks = 0;
        core.PopupRecolorRequest.clear();
        f.colours().colorsw3.clear();
    }
}

void PopupAddressBoxColours(frmBrowse& f)
{
    // Whether random colours are on is read from the main window's menu, while the exemptions for
    // user-chosen address colours come from the popup itself.
    syncAddressBoxes(f, {&*f.Combo1}, f.mainWindow().mnurand->Checked());
}

} // namespace tavrin
