#pragma once

#include "controls/toolbar/cycler_toolbar.h"
#include "controls/xp_look/windows_xpc.h"
#include "cycler/setup/setup_state.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

namespace setup {

// "Quorrel Password": asks for the setup password before the play-list editor or the monitor
// console opens (check mode, setsw = "x"), or sets a first password, or changes or removes it.
// It exchanges everything with the main window through password, setby and setsw.
class frmQuorrel3 : public forms::Form {
public:
    explicit frmQuorrel3(PasswordVars vars);

    forms::Ctl<forms::Label> Label4{this, "Label4"};
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::TextBox> Text1{this, "Text1"};
    forms::Ctl<forms::Label> Label3{this, "Label3"};
    forms::Ctl<forms::TextBox> Text2{this, "Text2"};
    forms::Ctl<forms::Label> Label5{this, "Label5"};
    forms::Ctl<forms::TextBox> Text3{this, "Text3"};
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<controls::CyclerToolBar> McToolBar1{this, "McToolBar1"};
    forms::Ctl<controls::CyclerToolBar> McToolBar2{this, "McToolBar2"};

    // The icon of the main window, taken at load.
    QImage ownerIcon;

    void McToolBar1_Click();
    void McToolBar2_Click();

protected:
    void design() override;

private:
    void Form_Load();
    PasswordVars s_;

public:
    // The XP look chosen in Tavrin (see controls/xp_look/chosen_look.h), started as the form
    // loads and ended as it unloads. Last, so that it lets go of the controls before they go.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::Dialog};
};

// Shows the password form modally over owner (check mode when setsw is "x").
void ShowPasswordForm(PasswordVars vars, forms::Form* owner);
// The openers' check: with a password set, shows the form in check mode and tells whether it
// was passed; with none, true at once.
bool PasswordCheckPassed(PasswordVars vars, forms::Form* owner);

} // namespace setup
