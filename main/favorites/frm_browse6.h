#pragma once

// frmBrowse6, the small dialog that adds a program to launch to the favorites list or edits
// one: name, program file (with its arguments), start-in folder and window state. Its OK writes
// the entry; the window that opened it then shows the entry in the tree.

#include <QString>

#include "controls/xp_look/windows_xpc.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

namespace tavrin {

class TavrinSession;

class frmBrowse6 : public forms::Form {
public:
    explicit frmBrowse6(TavrinSession& session);
    ~frmBrowse6() override;

    TavrinSession& session;

    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::TextBox> Text1{this, "Text1"}; // the program's name
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<forms::TextBox> Text2{this, "Text2"}; // the program file and its arguments
    forms::Ctl<forms::Label> Label3{this, "Label3"};
    forms::Ctl<forms::TextBox> Text3{this, "Text3"}; // the start-in folder
    forms::Ctl<forms::TextBox> Text4{this, "Text4"}; // the folder of an edited entry (hidden)
    forms::Ctl<forms::Frame> Frame1{this, "Frame1"};
    forms::Ctl<forms::OptionButton> Option1{this, "Option1"};    // Normal
    forms::Ctl<forms::OptionButton> Option2{this, "Option2"};    // Minimized
    forms::Ctl<forms::OptionButton> Option3{this, "Option3"};    // Maximized
    forms::Ctl<forms::CommandButton> Command1{this, "Command1"}; // OK
    forms::Ctl<forms::CommandButton> Command3{this, "Command3"}; // Browse
    forms::Ctl<forms::CommandButton> Command2{this, "Command2"}; // Exit
    forms::Ctl<forms::Label> Label4{this, "Label4"};
    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};

    void AddProgramToFavorites(); // OK
    void BrowseForProgram();
    void DeriveStartFolder(); // the program field lost the focus

    // The XP look of the form: started on load with the look chosen for the run.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::Dialog};

protected:
    void design() override;
};

} // namespace tavrin
