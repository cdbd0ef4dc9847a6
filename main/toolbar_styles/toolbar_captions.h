#pragma once

// The captions of the classic toolbars of toolbar mode: which words each button shows, and
// whether they stand below or to the right of the icon, from the caption menus' checks; and the
// list of the User bar's "Menu" button.

#include <QString>

namespace forms {
class ToolbarButton;
}

namespace tavrin {

class frmBrowse;

// Rewrites every caption and text placement of the seven bars from the menus' checks, refills
// the User bar's menu list and, with XP-style bars, restyles them. Running it twice gives the
// same bars.
void SetToolbarCaptions(frmBrowse& f);

// The User bar's "Menu" button list: entries 1 to 21, four of them dividers.
constexpr int UserMenuEntryCount = 21;
QString UserMenuEntryKey(int index);
QString UserMenuEntryText(int index);
// Empties the button's list and adds the 21 entries.
void FillUserMenuList(forms::ToolbarButton& menuButton);

} // namespace tavrin
