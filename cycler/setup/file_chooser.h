#pragma once

#include "controls/toolbar/cycler_toolbar.h"
#include "controls/xp_look/windows_xpc.h"
#include "cycler/setup/setup_state.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/dir_list_box.h"
#include "platform/forms/drive_list_box.h"
#include "platform/forms/file_list_box.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

namespace setup {

class frmQuorrel2;

// The play-list editor's file chooser. Fill mode ("Quorrel Select Files"): each selected file
// becomes, as a full path, the address of the next empty row of the editor. Copy mode
// (copytosw = "x", "Quorrel Copy List"): the list being edited is copied into the folder chosen.
// It remembers where it was for the rest of the run.
class frmQuorrel4 : public forms::Form {
public:
    frmQuorrel4(frmQuorrel2& editor, ChooserMemory& memory);

    forms::Ctl<forms::DriveListBox> Drive1{this, "Drive1"};
    forms::Ctl<forms::DirListBox> Dir1{this, "Dir1"};
    forms::Ctl<forms::FileListBox> File1{this, "File1"};
    forms::Ctl<forms::Label> Label3{this, "Label3"};
    forms::Ctl<forms::TextBox> Text1{this, "Text1"};
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<forms::ComboBox> Combo1{this, "Combo1"};
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<controls::CyclerToolBar> McToolBar1{this, "McToolBar1"};

    QString copytosw;

    // The folder chosen: the highlighted folder of the folder list, else the open one, without a
    // trailing separator.
    QString chosenFolder();
    void McToolBar1_Click();

protected:
    void design() override;

private:
    void Form_Load();
    void Form_Unload();
    void fill();
    void copyList();

    frmQuorrel2& editor_;
    ChooserMemory& memory_;
    bool loading_ = false;

public:
    // The XP look chosen in Tavrin (see controls/xp_look/chosen_look.h), started as the form
    // loads and ended as it unloads. Last, so that it lets go of the controls before they go.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::Dialog};
};

} // namespace setup
