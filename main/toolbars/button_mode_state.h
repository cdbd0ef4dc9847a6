#pragma once

// What the button modes keep per browser window beyond the window's own variables: the small
// substitute pictures of the Kids panels, the hover flags of the Square buttons, the menu bar's
// press flag, the body colour last written into the navigation picture page and the menus of
// the picture panel's options. It lives as a windowless member of the window, made by the
// window's design and gone with it.

#include <QString>
#include <array>

#include "platform/forms/control.h"

namespace forms {
class Image;
class Menu;
} // namespace forms

namespace tavrin {

class frmBrowse;

class ButtonModeState : public forms::ControlBase {
public:
    explicit ButtonModeState(forms::ControlHost& host);
    ~ButtonModeState() override;

    // immg1(0..10): the smaller pictures shown in place of a picture button in full screen and
    // in Square mode (made by the window's design).
    std::array<forms::Image*, 11> immg1{};

    // Horizontal step of the address row of the picture panel (text of a number).
    QString lft1;
    // "x" while a mouse button is held on a menu-bar caption: the hover frame stays hidden.
    QString ls7sw;

    // Square-mode hover: one flag per button number (1..8, 11, 12; 13 stands for both Print
    // buttons); 15 is cleared with the others and set by nothing.
    std::array<QString, 16> ButtonHoverFlag;

    // The body colour last written into the small navigation picture page: "#RRGGBB",
    // "threedface", or empty before the first write.
    QString LastNavBodyColour;

    // Options of the picture panel that no other part of the window makes.
    forms::Menu* mnuisw = nullptr;  // "Im&ages Switch"
    forms::Menu* mnuladd = nullptr; // "A&ddress Bar Text Off/On"
    // Menus of the custom menu bar that have no item of their own elsewhere.
    forms::Menu* mnubr = nullptr; // "&Browser"
    forms::Menu* mnuf = nullptr;  // "&Search"
};

// The button-mode state of a window; made on first use.
ButtonModeState& buttonModeState(frmBrowse& f);

// The substitute picture i of immg1, or nullptr.
forms::Image* immg1(frmBrowse& f, int i);

} // namespace tavrin
