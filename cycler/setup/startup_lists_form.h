#pragma once

#include <array>

#include "controls/toolbar/cycler_toolbar.h"
#include "controls/xp_look/windows_xpc.h"
#include "platform/forms/command_button.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

namespace setup {

// folder + "/StartupQuorrel.txt": ten lines, the lists the engine queues at start.
QString StartupPlayListsFile(const QString& folder);

// "Quorrel - Select Startup PlayList(s)": ten boxes, each the path of one play-list, that the
// cycling engine plays in order at start instead of the default list.
class frmQuorrel5 : public forms::Form {
public:
    // folder: Quorrel's folder, where the startup file and the lists live.
    explicit frmQuorrel5(const QString& folder);

    forms::Ctl<forms::Label> Label4{this, "Label4"};
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::TextBox> Text1{this, "Text1"};
    forms::Ctl<forms::TextBox> Text2{this, "Text2"};
    forms::Ctl<forms::TextBox> Text3{this, "Text3"};
    forms::Ctl<forms::TextBox> Text4{this, "Text4"};
    forms::Ctl<forms::TextBox> Text5{this, "Text5"};
    forms::Ctl<forms::TextBox> Text6{this, "Text6"};
    forms::Ctl<forms::TextBox> Text7{this, "Text7"};
    forms::Ctl<forms::TextBox> Text8{this, "Text8"};
    forms::Ctl<forms::TextBox> Text9{this, "Text9"};
    forms::Ctl<forms::TextBox> Text10{this, "Text10"};
    forms::Ctl<forms::CommandButton> Command1{this, "Command1"};
    forms::Ctl<forms::CommandButton> Command2{this, "Command2"};
    forms::Ctl<forms::CommandButton> Command3{this, "Command3"};
    forms::Ctl<forms::CommandButton> Command6{this, "Command6"};
    forms::Ctl<forms::CommandButton> Command7{this, "Command7"};
    forms::Ctl<forms::CommandButton> Command8{this, "Command8"};
    forms::Ctl<forms::CommandButton> Command9{this, "Command9"};
    forms::Ctl<forms::CommandButton> Command10{this, "Command10"};
    forms::Ctl<forms::CommandButton> Command11{this, "Command11"};
    forms::Ctl<forms::CommandButton> Command12{this, "Command12"};
    forms::Ctl<controls::CyclerToolBar> McToolBar4{this, "McToolBar4"};
    forms::Ctl<controls::CyclerToolBar> McToolBar5{this, "McToolBar5"};
    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};

    // "x" once the dialog's first folder was set in this opening.
    QString firstsw;
    QImage ownerIcon;

    // Box n (1 to 10).
    forms::TextBox& box(int n);
    void PickListFile(int n);
    void McToolBar4_Click();

protected:
    void design() override;

private:
    void Form_Load();
    QString folder_;

public:
    // The XP look chosen in Tavrin (see controls/xp_look/chosen_look.h), started as the form
    // loads and ended as it unloads. Last, so that it lets go of the controls before they go.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::Dialog};
};

// mnuslist: shows the form modally over owner; a fresh form each time.
void ShowStartupListsForm(const QString& folder, forms::Form* owner);

} // namespace setup
