#pragma once

#include "controls/toolbar/cycler_toolbar.h"
#include "controls/xp_look/windows_xpc.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

namespace monitor {

// "Quorrel Monitor Key": the key shared by the console and the machines, typed twice and never
// shown. An empty key typed twice removes it.
class frmQuorrelKey : public forms::Form {
public:
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::TextBox> Text1{this, "Text1"};
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<forms::TextBox> Text2{this, "Text2"};
    forms::Ctl<forms::Label> Label3{this, "Label3"};
    forms::Ctl<controls::CyclerToolBar> McToolBar1{this, "McToolBar1"};
    forms::Ctl<controls::CyclerToolBar> McToolBar2{this, "McToolBar2"};

    void McToolBar1_Click();

protected:
    void design() override;

public:
    // The XP look chosen in Tavrin (see controls/xp_look/chosen_look.h), started as the form
    // loads and ended as it unloads. Last, so that it lets go of the controls before they go.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::Dialog};
};

// Shows the key form modally; Quorrel's main window and the console both offer it.
void ShowMonitorKeyForm(forms::Form* owner);

} // namespace monitor
