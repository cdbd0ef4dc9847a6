#pragma once

// frmBrowse12, "Select Startup List": which list AutoBrowse starts with in the main window's
// first tab, in a popup AutoBrowse window and in the special popup at the bottom of the screen.

#include <QString>

#include "controls/xp_look/windows_xpc.h"
#include "platform/forms/command_button.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

namespace tavrin {

class TavrinSession;

class frmBrowse12 : public forms::Form {
public:
    explicit frmBrowse12(TavrinSession& session);

    TavrinSession& session;

    forms::Ctl<forms::Label> Label4{this, "Label4"};
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::TextBox> Text1{this, "Text1"};
    forms::Ctl<forms::CommandButton> Command1{this, "Command1"};
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<forms::TextBox> Text2{this, "Text2"};
    forms::Ctl<forms::CommandButton> Command2{this, "Command2"};
    forms::Ctl<forms::Label> Label3{this, "Label3"};
    forms::Ctl<forms::TextBox> Text3{this, "Text3"};
    forms::Ctl<forms::CommandButton> Command3{this, "Command3"};
    forms::Ctl<forms::CommandButton> Command4{this, "Command4"}; // Update
    forms::Ctl<forms::CommandButton> Command5{this, "Command5"}; // Exit
    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};

    QString firstsw; // "x" once the file dialog's first folder was set

    // The file <data>/StartupBrowseAuto<user>.txt.
    QString StartupListsFile() const;
    // "<---" of box 1, 2 or 3: a list chosen in the file dialog goes into that box.
    void PickStartupList(int box);
    // "Update": the three boxes become the file's line, or the file goes when all are empty.
    void SaveStartupLists();
    void Form_Load();

    // The XP look of the form: started on load with the look chosen for the run.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::Dialog};

protected:
    void design() override;
};

} // namespace tavrin
