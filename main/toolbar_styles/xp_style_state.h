#pragma once

// The XP toolbar style of one browser window: which of the eight styles is on (read from the
// style items' checks, with the flags the commands derive from them), the restyle guard's
// memories, and the gradient settings with their items. It lives as a windowless member of the
// window, made by the window's design and gone with it. xpsw, xpfirst and xpsw1 stay on the
// window itself, where the layout and the band build read and clear them.
//
// The routines that act on this state (style commands, restyle, pressed-state mirror,
// gradients) are declared below and live in the files of this folder.

#include <QString>
#include <array>

#include "platform/forms/control.h"
#include "platform/forms/menu.h"
#include "platform/win/types.h"

namespace tavrin {

class frmBrowse;

class XpStyleState : public forms::ControlBase {
public:
    explicit XpStyleState(forms::ControlHost& host);
    ~XpStyleState() override;

    // ---- style flags ("x" = on, empty = off)
    QString xpst;  // the active style is 3, 4, 7 or 8 (buttons: OfficeXPStyle)
    QString xpsth; // the active style is 4 or 8 (buttons: HiColourDisplay)
    // "x" while a style 5 to 8 item hands over to the command of its base style, which clears it.
    QString xpssw;
    // A popup window: the main window's style for its own strip ("x" style 2 or 6, "3" style 7,
    // "4" style 8). A main window: "x" = a restyle held back in reduced full screen is owed.
    QString xpsw2;
    // Restyle requests held back in reduced full screen since the last release.
    int HeldBackRestyles = 0;
    // True while the gradient painter runs the loop's pass, which may paint again.
    bool PaintingGradients = false;

    // ---- gradient settings
    QString graddir; // "1" Top Down, "2" Bottom Up, "3" Out To Middle, "4" Middle To Out, "" none
    QString gradint; // "x" = Gradient Intensify
    // (The gradient colour gradcolr, 0 = white, is a window colour: frmBrowse::gradcolr.)

    // ---- menu items of the style group (made by DesignXPStyleMenus). mnuxp2 is on the window;
    // mnuxp5, mnugrad, mnuthinner and mnufullword are in the toolbar state.
    forms::Menu* mnuxp = nullptr;
    forms::Menu* mnuxp3 = nullptr;
    forms::Menu* mnuxp4 = nullptr;
    // "Select Gradient Items": 0 all items, 1 back, 2 full screen, 3 find, 4 user, 5 BStyle,
    // 6 links, 7 menu bar, 8 navigation image, 9 address/search, 10 favorites, 11 clock,
    // 12 bottom location bar, 13 spacer bars.
    std::array<forms::Menu*, 14> mnugrad1{};
};

// The XP style state of a window; made on first use.
XpStyleState& xpStyleState(frmBrowse& f);

// Makes the style, gradient and option items of the Buttons menu (captions as the user sees
// them) and wires their commands. Run once by the window's toolbar menu design.
void DesignXPStyleMenus(frmBrowse& f);

// ---- the style as the buttons take it (read from the style items' checks)

// 1 to 8, or 0 when no style item is checked.
int ActiveXPStyle(frmBrowse& f);
// Styles 2 and 6 draw the buttons on their pane's colour.
bool UseParentColour(frmBrowse& f);
// The style variant of XP button `index`: "x" for styles 5 and 6 (empty on the web-tab bar
// buttons 84, 86, 88, 89 and 108 to 112), "3" for style 7, "4" for style 8, else empty.
QString xp5(frmBrowse& f, int index);
// True when a gradient direction item is checked.
bool AnyGradientDirection(frmBrowse& f);
// True when gradient item `item` or "All Items" is checked.
bool GradientItemOn(frmBrowse& f, int item);

// ---- style commands (Buttons > Toolbar Style)
void ToggleXPStyle1(frmBrowse& f);
void ToggleXPStyle2(frmBrowse& f);
void ToggleXPStyle3(frmBrowse& f);
void ToggleXPStyle4(frmBrowse& f);
void ToggleXPStyle5To8(frmBrowse& f, int index);
void ToggleThinnerXPButtons(frmBrowse& f);
void ToggleButtonFullword(frmBrowse& f);
// The navigation band's width may have been measured on the classic toolbar, whose buttons are
// narrower than the XP row: once the XP row is laid out, the band grows (it never shrinks) until
// the row shows whole up to Home, so no button is cut at the band's edge. Used by the style
// commands and by a start that turns the XP look on from the layout file. False when the XP
// pane does not stand in the navigation band (yet), so nothing could be measured.
bool FitNavigationBandToXPRow(frmBrowse& f);
// Styles the XP strip of a popup-browser window from the flags its opener copied.
void StyleXPButtonsAtStart(frmBrowse& f);
// A popup-browser window being set up while the main window shows XP toolbars: takes the main
// window's style, gradient and colour settings, shows its XP strip and styles it.
void UsePopupXPStrip(frmBrowse& popup);

// ---- restyle: every XP button, pane and band of the window, behind the batch guard
void ApplyXPToolbarStyle(frmBrowse& f);

// ---- pressed states
// The XP buttons take the pressed states of their classic twins.
void SyncXPButtonStates(frmBrowse& f);
// "Toolbar Buttons Stay Pressed When Function On": flips mnubprs and presses or releases the
// classic buttons of the functions that are on.
void ToggleButtonsStayPressed(frmBrowse& f);

// ---- gradients
void SetGradientDirection(frmBrowse& f, int index); // mnugrad(0..4)
void ToggleGradientItem(frmBrowse& f, int index);   // mnugrad1(0..13)
// mode "" or "c" everything; "m" menu bar, spacer bars, bottom bar and form colour; "z" the
// favorites-area panes only.
void PaintToolbarGradients(frmBrowse& f, const QString& mode);
// A popup window's strip and bottom bar; mode "x" skips the bottom bar's plain colour between.
void PaintBarGradients(frmBrowse& f, const QString& mode);
// The web-tab bar buttons' gradient and face, and the tab bar's colours.
void ApplyTabStripColors(frmBrowse& f);
// The bottom location bar's plain colour when no gradient covers it.
void SetLocationBarBackColor(frmBrowse& f);

} // namespace tavrin
