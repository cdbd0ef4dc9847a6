#pragma once

// The keyboard list window frmBrowse9 and its fixed text.

#include <QString>

#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/text_box.h"

namespace tavrin {

class frmBrowse;

// Shows beside each menu item that runs the command of a shortcut key that key, as its
// shortcut; the key stays the window's to handle (a press runs the command once).
void ShowMenuShortcutKeys(frmBrowse& f);

// The keyboard list: one line a shortcut, the key text padded to 18 characters, CR LF after each.
QString KeyboardListText();
int KeyboardListRowCount();

// "Keyboard Controls - Tavrin": the list in a read-only text box; Ctrl+X, Ctrl+K or Esc close it.
class frmBrowse9 : public forms::Form {
public:
    frmBrowse9();

    forms::Ctl<forms::Frame> Frame1{this, "Frame1"};
    forms::Ctl<forms::TextBox> Text1{this, "Text1"};

protected:
    void design() override;
};

} // namespace tavrin
