#pragma once

// frmBrowse11, "Select Files" of the AutoBrowse setup window: the chosen files' full paths go
// into the setup window's first empty address rows. In copy mode (copytosw "x") the same window
// copies the list being edited into the chosen folder. Where it was when it closed is kept for
// the rest of the run.

#include <QString>

#include "controls/xp_look/windows_xpc.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/dir_list_box.h"
#include "platform/forms/drive_list_box.h"
#include "platform/forms/file_list_box.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

namespace tavrin {

class frmBrowse3;
class TavrinSession;

// Where the Select Files dialog was when it last closed (empty drive: it has not closed yet).
// The values outlive the dialog for the rest of the program run.
struct SelectFilesPlace {
    QString SelectFilesLastDrive;
    QString SelectFilesLastFolder;
    QString SelectFilesLastFilePath;
    int SelectFilesLastFolderIndex = 0;
};
// The place kept for a running Tavrin; forgotten when it ends.
SelectFilesPlace& SelectFilesLastPlace(const TavrinSession& session);
void ForgetSelectFilesPlace(const TavrinSession& session);

class frmBrowse11 : public forms::Form {
public:
    explicit frmBrowse11(frmBrowse3& editor);

    frmBrowse3& editor;

    forms::Ctl<forms::DriveListBox> Drive1{this, "Drive1"};
    forms::Ctl<forms::DirListBox> Dir1{this, "Dir1"};
    forms::Ctl<forms::FileListBox> File1{this, "File1"};
    forms::Ctl<forms::Label> Label3{this, "Label3"};
    forms::Ctl<forms::TextBox> Text1{this, "Text1"};
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<forms::ComboBox> Combo1{this, "Combo1"};
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::CommandButton> Command1{this, "Command1"};

    QString copytosw; // "x" = copy the list instead of filling rows

    // The folder the chosen files lie in: the folder list's selected entry (its own folder when
    // none is selected), without a trailing separator.
    QString ChosenFolder();
    // "Put File(s) in Address List", or "Copy List To" in copy mode.
    void Command1_Click();
    void PutFilesInAddressList();
    void CopyList();

    // The XP look of the form: started on load with the look chosen for the run.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::Dialog};

protected:
    void design() override;

private:
    void Form_Load();
    void Form_Unload();

    bool loading_ = false; // the change handlers keep still while the last place is restored
};

} // namespace tavrin
