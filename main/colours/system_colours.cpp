// The system colour model: capture, random sets, apply and restore, and the recolouring of the
// window's own controls that follows every change.

#include "main/colours/system_colours.h"

#include "main/colours/colour_primitives.h"
#include "main/colours/colours_members.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/desktop/clock.h"
#include "main/profiles/frm_browse7.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text_file.h"
#include "platform/win/sys_colors.h"
#include "platform/win/window_calls.h"

namespace tavrin {

// The 23-entry colour arrays share this slot order, and so do the number lines of the
// saved-colours file. Code that uses a slot number as a system index, such as
// OriginalSysColors[17], relies on slots 0-20 matching their indexes; slot 21 already stands for
// index 27.
const int kManagedSysColorIndexes[23] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                         12, 13, 14, 15, 16, 17, 18, 19, 20, 27, 28};

// Red is in the low byte, so entry 1, 0x800000, is dark blue and entry 4, 0x000080, dark red.
const win::ColorValue kRandomPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

namespace {

// Without a main window random colours count as off, and a random set is then not written.
bool randomOn(TavrinSession& s)
{
    return s.hasMainWindow() && s.mainWindow().mnurand->Checked();
}

win::ColorValue paletteColour(ColoursState& c)
{
    // A draw of 0.5 gives n = 8, the grey 0x808080. The clamp keeps the index inside the table
    // even for a draw of 1, which would give 16.
    const int n = int(16 * c.draw());
    return kRandomPalette[n < 0 ? 0 : (n > 15 ? 15 : n)];
}

// The image lists take the highlight colour while the set changes and the button face after,
// so that their masks follow the new colours.
void setImageListBack(TavrinSession& s, win::ColorValue colour)
{
    if (!s.hasMainWindow())
        return;
    frmBrowse& m = s.mainWindow();
    vb::resumeNext([&] { m.ImageList1->setBackColor(colour); });
    for (int i : {3, 0})
        if (auto* l = m.ImageList2.find(i))
            l->setBackColor(colour);
}

// Shared body of the random and the loaded apply. When onlyWhenRandom holds and random colours are
// off, the system table is left alone, but the image lists, the window and the History Display are
// still refreshed and SysColorsApplied is still marked.
void applySet(TavrinSession& s, const std::array<win::ColorValue, 23>& set, bool onlyWhenRandom)
{
    CoreState& core = s.core;
    ColoursState& c = s.colours;
    setImageListBack(s, 0x8000000D);
    if (!onlyWhenRandom || randomOn(s)) {
        // SysColorIndexes must already hold the slot table; GenerateRandomSystemColors and
        // RestoreSystemColors both fill it.
        win::SetSysColors(23, c.SysColorIndexes.data(), set.data());
        const int menuBar = kMenuBarColorIndex;
        // Index 30 has no slot of its own, so the menu bar takes the menu background of slot 4.
        win::SetSysColors(1, &menuBar, &set[4]);
        // The desktop colour is never changed.
        const int desktop = 1;
        // The 23-colour call above wrote slot 1 along with the rest, so the captured desktop
        // colour is written over it.
        win::SetSysColors(1, &desktop, &core.OriginalSysColors[1]);
        // Disabled text (17), window text (8) and window background (5) go back to the captured
        // values. This has to follow the full write, which would otherwise overwrite them.
        if (flagOn(c.KeepWindowColors)) {
            const int keep[3] = {17, 8, 5};
            const win::ColorValue values[3] = {
                core.OriginalSysColors[17], core.OriginalSysColors[8], core.OriginalSysColors[5]};
            win::SetSysColors(3, keep, values);
        }
    }
    // Gradient captions need no switching: the window manager draws every caption here.
    setImageListBack(s, 0x8000000F);
    if (s.hasMainWindow()) {
        frmBrowse& m = s.mainWindow();
        vb::resumeNext([&] {
            if (m.colours().mnudef1->Checked()) {
                m.setBackColor(0x80000004);
                m.Frame1(0).setBackColor(m.BackColor());
            }
        });
    }
    RefreshHistoryFormColors(s);
    core.SysColorsApplied = QStringLiteral("x");
}

} // namespace

QString OriginalSystemColorsFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/BrowseColrOriginal.txt");
}

void SaveOriginalSystemColors(TavrinSession& s)
{
    CoreState& core = s.core;
    // A second capture after a change would record Tavrin's own colours as the user's.
    if (!core.SysColorsSaved.isEmpty())
        return;
    QStringList lines;
    for (int i = 0; i < 23; ++i) {
        core.OriginalSysColors[std::size_t(i)] = win::GetSysColor(kManagedSysColorIndexes[i]);
        lines << vb::PrintNumber(qint64(core.OriginalSysColors[std::size_t(i)]));
    }
    core.OriginalMenuBarColor = win::GetSysColor(kMenuBarColorIndex);
    lines << vb::PrintNumber(qint64(core.OriginalMenuBarColor));
    // If the file cannot be written, the mark stays empty here and a later direct call captures
    // again.
    if (vb::writeLines(OriginalSystemColorsFile(core.DataFolder), lines))
        core.SysColorsSaved = QStringLiteral("x");
}

void CaptureOriginalSystemColors(TavrinSession& s)
{
    if (!s.core.SysColorsSaved.isEmpty())
        return;
    s.colours.Randomize();
    SaveOriginalSystemColors(s);
    // Marked even if the file could not be written: the colours are in OriginalSysColors by now,
    // and another capture after a change would replace them with changed ones.
    s.core.SysColorsSaved = QStringLiteral("x");
}

// ApplyLoadedSystemColors writes this same array, so slots that nobody edits in between go back
// with the values read here.
void ReadCurrentSystemColors(TavrinSession& s)
{
    for (int i = 0; i < 23; ++i)
        s.colours.AdjustSysColors[std::size_t(i)] = win::GetSysColor(kManagedSysColorIndexes[i]);
}

void PickRandomRGB(TavrinSession& s)
{
    ColoursState& c = s.colours;
    // Each channel takes one draw, cut down to a whole number: 0.5 gives 127. Separate statements
    // fix the order in which the draws are used.
    c.RandomRed = int(c.draw() * 255);
    c.RandomGreen = int(c.draw() * 255);
    c.RandomBlue = int(c.draw() * 255);
}

// Builds a set in memory without putting it in force. Slots are first drawn independently, then
// pairs that would be unreadable when equal, such as a text and its background, are compared and
// redrawn. The capture must have run before, since slot 1 copies the captured desktop colour.
void GenerateRandomSystemColors(TavrinSession& s)
{
    ColoursState& c = s.colours;
    auto& w = c.WorkingSysColors;
    // An odd last digit of 1..100 chooses a free colour for that slot.
    auto freeChoice = [&c] { return (int(100 * c.draw() + 1) % 10) % 2 == 1; };
    // A draw of 0.125 gives 13, whose last digit 3 is odd, so the slot gets a free colour; 0.135
    // gives 14 and the slot stays with the palette. All three choices are drawn before the first
    // colour.
    const bool free15 = freeChoice();
    const bool free4 = freeChoice();
    const bool free5 = freeChoice();
    auto freeColour = [&] {
        PickRandomRGB(s);
        // Packed with blue highest: red 10, green 20 and blue 30 give 0x1E140A.
        return win::ColorValue(c.RandomRed | (c.RandomGreen << 8) | (c.RandomBlue << 16));
    };
    for (int slot = 0; slot < 23; ++slot) {
        c.SysColorIndexes[std::size_t(slot)] = kManagedSysColorIndexes[slot];
        win::ColorValue& v = w[std::size_t(slot)];
        if (slot == 1)
            v = s.core.OriginalSysColors[1];
        else if ((slot == 15 && free15) || (slot == 4 && free4) || (slot == 5 && free5))
            v = freeColour();
        else
            v = paletteColour(c);
    }
    // Decides what the menu text in slot 7 is compared with: the button face in slot 15 when the
    // flag is on, the menu background in slot 4 when it is off.
    const bool menuLikeBars = flagOn(c.MenuBarLikeToolbars);
    // The pairs that must not be equal, the first-named slot redrawn; run twice, and a pair that
    // is still equal afterwards is used as it is.
    struct Check {
        int redraw, other;
        int menuBars; // 0 always, 1 only with MenuBarLikeToolbars on, -1 only with it off
    };
    // The order counts: slot 4 may be redrawn by the first check before slots 7 and 6 are compared
    // with it.
    static const Check checks[12] = {{4, 5, 0},  {7, 4, -1},  {7, 15, 1},  {8, 5, 0},
                                     {9, 2, 0},  {14, 13, 0}, {18, 15, 0}, {7, 15, 1},
                                     {19, 3, 0}, {0, 12, 0},  {6, 4, 0},   {13, 15, 0}};
    // The last check can redraw slot 13 after slot 14 was compared with it; the second pass
    // compares that pair again.
    for (int pass = 0; pass < 2; ++pass)
        for (const Check& k : checks) {
            if (k.menuBars == 1 && !menuLikeBars)
                continue;
            if (k.menuBars == -1 && menuLikeBars)
                continue;
            if (w[std::size_t(k.redraw)] == w[std::size_t(k.other)])
                w[std::size_t(k.redraw)] = paletteColour(c);
        }
}

void ApplyRandomSystemColors(TavrinSession& s)
{
    applySet(s, s.colours.WorkingSysColors, true);
}

void ApplyLoadedSystemColors(TavrinSession& s)
{
    applySet(s, s.colours.AdjustSysColors, false);
}

// Works without a capture too: the system table then keeps its colours, while the window, the
// image lists and the History Display are still refreshed.
void RestoreSystemColors(TavrinSession& s)
{
    CoreState& core = s.core;
    ColoursState& c = s.colours;
    // The slots' indexes are fixed; a restore before any generation still needs them.
    for (int i = 0; i < 23; ++i)
        c.SysColorIndexes[std::size_t(i)] = kManagedSysColorIndexes[i];
    setImageListBack(s, 0x8000000D);
    // Without a capture there is nothing to put back (the set in memory would be all black).
    if (!core.SysColorsSaved.isEmpty()) {
        win::SetSysColors(23, c.SysColorIndexes.data(), core.OriginalSysColors.data());
        const int menuBar = kMenuBarColorIndex;
        // The menu bar gets its own captured value here, not a copy of slot 4 as in applySet.
        win::SetSysColors(1, &menuBar, &core.OriginalMenuBarColor);
    }
    // Gradient captions need no switching: the window manager draws every caption here.
    setImageListBack(s, 0x8000000F);
    if (s.hasMainWindow()) {
        frmBrowse& m = s.mainWindow();
        vb::resumeNext([&] {
            // With mnudef1 checked, the back becomes the button face if butsw is "t" and the menu
            // colour otherwise. Unchecked, the window keeps its back.
            if (m.butsw == QLatin1String("t") && m.colours().mnudef1->Checked())
                m.setBackColor(0x8000000F);
            else if (m.colours().mnudef1->Checked())
                m.setBackColor(0x80000004);
            // Outside the condition, so the frame matches the window even when the window's back
            // was kept.
            m.Frame1(0).setBackColor(m.BackColor());
        });
    }
    RefreshHistoryFormColors(s);
    core.SysColorsApplied = QStringLiteral("x");
}

void RefreshHistoryFormColors(TavrinSession& s)
{
    // Both tests come before historyDisplay() is called, so a refresh does not reach for a form
    // that is not there.
    if (!flagOn(s.profiles.HistoryFormOpen) || !s.hasHistoryDisplay())
        return;
    frmBrowse7& h = s.historyDisplay();
    vb::resumeNext([&] {
        for (forms::CommandButton* b : {&*h.Command1, &*h.Command2, &*h.Command3, &*h.Command4,
                                        &*h.Command5, &*h.Command7, &*h.Command8})
            b->Refresh();
        h.ListView1->setBackColor(0x80000005);
        h.ListView1->setForeColor(0x80000008);
    });
}

// ---- window routines

void RecolorXPButtons(frmBrowse& f)
{
    // Outside the XP style just these four buttons follow the system colours, and the routine ends
    // before the redraw lock is taken.
    if (f.xpsw != QLatin1String("x")) {
        for (int i : {84, 86, 88, 89})
            if (auto* b = f.ucButton1.find(i)) {
                b->setBackColour(0x8000000F);
                b->setForeColour(0x80000012);
            }
        return;
    }
    RedrawLock lock(f, "but", {.freezeFirst = true});
    vb::resumeNext([&] {
        if (auto* b = f.ucButton1.find(0))
            b->setCaptionPosition(f.Toolbar9->TextAlignment() == forms::tbrTextAlignRight ? 0 : 1);
    });
    // With byp at "x" the pass is limited to buttons 49 to 57.
    const bool popupPass = f.byp == QLatin1String("x");
    for (int i : f.ucButton1.indexes()) {
        if (popupPass && (i < 49 || i > 57))
            continue;
        controls::ucButton& b = f.ucButton1(i);
        b.setBackColour(0x8000000F);
        b.setForeColour(0x80000012);
    }
    // Button 74 is outside 49 to 57, so a limited pass skips it above and it gets its colours
    // here. After a full pass this repeats the same values.
    if (f.offsw == QLatin1String("x"))
        if (auto* b = f.ucButton1.find(74)) {
            b->setBackColour(0x8000000F);
            b->setForeColour(0x80000012);
        }
}

void SetButtonsRandomColorFlag(frmBrowse& f)
{
    const bool random = f.mnurand->Checked();
    for (int i : f.ucButton1.indexes())
        f.ucButton1(i).colorsw = random;
}

void ColorBottomBarButtons(frmBrowse& f)
{
    // The pane's colour is read at this moment, so the pane has to be recoloured before this runs.
    // Without the pane the buttons take the system button face.
    const win::ColorValue back = f.Picture6.Exists(14) ? f.Picture6(14).BackColor() : 0x8000000F;
    for (int i = 113; i <= 123; ++i)
        if (auto* b = f.ucButton1.find(i)) {
            b->buttoncolor = qint64(back);
            b->setForeColour(0xFFFFFF);
        }
}

// Nothing is recoloured here; the requests are left as text in the shared core state. A window
// whose window2 is "x" leaves "z" instead of "x" for the buttons.
void PostRecolorRequests(frmBrowse& f)
{
    CoreState& core = f.session.core;
    core.XpButtonRecolorRequest =
        f.window2 == QLatin1String("x") ? QStringLiteral("z") : QStringLiteral("x");
    core.PopupRecolorRequest = QStringLiteral("x");
}

namespace {

void repaintClock(frmBrowse& f)
{
    vb::resumeNext([&] {
        f.picClock->setPicture(QImage());
        // The code 0x80000008 stays the same when the colour behind it changes, so it is set to
        // another code and back to make both assignments real changes.
        if (f.picClock->ForeColor() == 0x80000008) {
            f.picClock->setForeColor(0x80000004);
            f.picClock->setForeColor(0x80000008);
        }
        // The face goes first, since the hands lie on top of it.
        DrawClockFace(f);
        DrawClockHands(f);
    });
}

// Touches trees that use the system window colours; a tree with a colour of its own keeps it. As
// with the clock, a different colour is set first and then the wanted one. mainWindowRoutines
// picks the routines that work through the session instead of those that take the window.
void refreshTrees(frmBrowse& f, bool mainWindowRoutines)
{
    vb::resumeNext([&] {
        if (f.TreeBackColorSetting == 0x80000005) {
            if (mainWindowRoutines) {
                SetFavoritesTreeBackColor(f.session, 0xFFFFFF);
                SetFavoritesTreeBackColor(f.session, win::TranslateColor(0x80000005));
            } else {
                settvback(f, 0xFFFFFF);
                settvback(f, win::TranslateColor(0x80000005));
            }
        }
        if (f.TreeForeColor == 0x80000008) {
            if (mainWindowRoutines) {
                SetFavoritesTreeForeColor(f.session, 0);
                SetFavoritesTreeForeColor(f.session, 0x80000008);
            } else {
                settvfore(f, 0);
                settvfore(f, 0x80000008);
            }
        }
    });
}

void repaintNavigationPicture(frmBrowse& f)
{
    vb::resumeNext([&] {
        if (!f.Picture1.Exists(0) || !f.Picture1.Exists(1))
            return;
        forms::PictureBox& to = f.Picture1(0);
        forms::PictureBox& from = f.Picture1(1);
        to.Cls();
        // The picture is drawn 20 units narrower in full screen, when mnulnav(0) is missing or
        // unchecked, or when lnavsw is "x".
        const bool reduced = f.fullscr == QLatin1String("x") ||
                             !(f.mnulnav.Exists(0) && f.mnulnav(0).Checked()) ||
                             f.lnavsw == QLatin1String("x");
        if (reduced)
            to.PaintPicture(from.Image(), 0, 0, to.Width() - 20, to.Height());
        else
            to.PaintPicture(from.Image(), 0, 0, to.Width(), to.Height());
    });
}

} // namespace

void RefreshAfterColorChange(frmBrowse& f, ColourChange change)
{
    CoreState& core = f.session.core;
    RedrawLock lock(f, "cl",
                    {.when = f.session.layout.SplitCreateState.isEmpty(),
                     .order = RedrawLock::Order::ClearRefreshThaw});
    // The system table changes first, because the repaints below read their colours from it.
    switch (change) {
    case ColourChange::Random:
        ApplyRandomSystemColors(f.session);
        break;
    case ColourChange::Off:
        RestoreSystemColors(f.session);
        break;
    case ColourChange::Loaded:
        ApplyLoadedSystemColors(f.session);
        break;
    }
    // The XP buttons are recoloured once per call: here for Off and Loaded, and after the clock
    // and the trees for Random.
    if (change != ColourChange::Random)
        RecolorXPButtons(f);
    repaintClock(f);
    refreshTrees(f, false);
    vb::resumeNext([&] {
        if (f.Picture1.Exists(0))
            f.Picture1(0).Cls();
    });
    if (change == ColourChange::Random)
        RecolorXPButtons(f);
    // Picture1(0) was cleared above and gets its image back here from Picture1(1).
    repaintNavigationPicture(f);
    // The gradients are blended from the panes' colours, which just changed.
    vb::resumeNext([&] { PaintToolbarGradients(f, QStringLiteral("c")); });
    // ApplyMcToolBarColors does its full pass when it finds this mark, and clears it at the end.
    core.TabStripRecolor = QStringLiteral("x");
}

// Expects the set to be in force already, as it writes nothing to the system table. Unlike
// RefreshAfterColorChange it takes no redraw lock and leaves the gradients and the navigation
// picture alone.
void LightColorRefresh(TavrinSession& s)
{
    if (!s.hasMainWindow())
        return;
    frmBrowse& m = s.mainWindow();
    repaintClock(m);
    refreshTrees(m, true);
    if (m.xpsw == QLatin1String("x"))
        for (int i : m.ucButton1.indexes()) {
            m.ucButton1(i).setBackColour(0x8000000F);
            m.ucButton1(i).setForeColour(0x80000012);
        }
    s.core.MenuBarRepaintRequest = QStringLiteral("x");
}

} // namespace tavrin
