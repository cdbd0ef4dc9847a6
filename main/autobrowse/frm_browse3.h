#pragma once

// frmBrowse3, the AutoBrowse setup window: the profile's current list in 100 rows (address,
// display time, AutoScroll, scroll speed, ForceScroll, picture size) with the list's own
// settings. "Update" saves it; "New AB List" and "Open AB List" switch to another list and ask
// the opener to show the window again; "<---" picks the list to chain to; "Select Files" fills
// empty rows with files; "Copy List To" saves and copies the list into a folder. F1, F2 and F4
// move the row with the focus down, up, or delete it.

#include <QString>
#include <QStringList>

#include "controls/lists/list_editor_rows.h"
#include "controls/xp_look/windows_xpc.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/text_box.h"

namespace tavrin {

class frmBrowse;
class TavrinSession;

class frmBrowse3 : public forms::Form {
public:
    // owner: the main window that opened the setup (its colours, icon and locksw).
    explicit frmBrowse3(frmBrowse& owner);

    frmBrowse& owner;
    TavrinSession& session;

    static constexpr int Rows = 100;

    forms::Ctl<forms::PictureBox> Picture1{this, "Picture1"};
    forms::Ctl<forms::VScrollBar> VScroll1{this, "VScroll1"};
    forms::Ctl<forms::Label> Label11{this, "Label11"};
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<forms::Label> Label3{this, "Label3"};
    forms::Ctl<forms::Label> Label4{this, "Label4"};
    forms::Ctl<forms::Label> Label6{this, "Label6"};
    forms::Ctl<forms::Label> Label10{this, "Label10"};
    forms::ControlArray<forms::Label> Label8{this, "Label8"};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1"};    // address
    forms::ControlArray<forms::TextBox> Text2{this, "Text2"};    // display time
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1"}; // AutoScroll
    forms::ControlArray<forms::TextBox> Text3{this, "Text3"};    // scroll speed
    forms::ControlArray<forms::CheckBox> Check2{this, "Check2"}; // ForceScroll
    forms::ControlArray<forms::TextBox> Text6{this, "Text6"};    // picture or video size
    forms::Ctl<forms::Label> Label5{this, "Label5"};
    forms::Ctl<forms::Label> Label7{this, "Label7"};
    forms::Ctl<forms::TextBox> Text4{this, "Text4"}; // start/end scroll delay
    forms::Ctl<forms::CheckBox> Check3{this, "Check3"};
    forms::Ctl<forms::CheckBox> Check4{this, "Check4"};
    forms::Ctl<forms::Label> Label9{this, "Label9"};
    forms::Ctl<forms::TextBox> Text5{this, "Text5"};
    forms::Ctl<forms::Label> Label12{this, "Label12"};
    forms::Ctl<forms::TextBox> Text7{this, "Text7"}; // popup scroll-speed offset
    forms::Ctl<forms::Label> Label13{this, "Label13"};
    forms::Ctl<forms::TextBox> Text8{this, "Text8"}; // default display time
    forms::Ctl<forms::Label> Label14{this, "Label14"};
    forms::Ctl<forms::TextBox> Text9{this, "Text9"}; // default picture size
    forms::Ctl<forms::Label> Label15{this, "Label15"};
    forms::Ctl<forms::ComboBox> Combo1{this, "Combo1"}; // picture effect
    forms::Ctl<forms::Label> Label16{this, "Label16"};
    forms::Ctl<forms::TextBox> Text10{this, "Text10"};           // daisy-chain list
    forms::Ctl<forms::CommandButton> Command2{this, "Command2"}; // "<---"
    forms::Ctl<forms::CommandButton> Command3{this, "Command3"}; // Select Files
    forms::Ctl<forms::CommandButton> Command1{this, "Command1"}; // Update
    forms::Ctl<forms::CommandButton> Command4{this, "Command4"}; // New AB List
    forms::Ctl<forms::CommandButton> Command5{this, "Command5"}; // Open AB List
    forms::Ctl<forms::CommandButton> Command6{this, "Command6"}; // Select AB List Startup
    forms::Ctl<forms::CommandButton> Command7{this, "Command7"}; // Copy List To
    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};

    QString browsefile; // the list being edited
    int zz = 0;         // the last row
    int textind = 999;  // the row whose address box has the focus; 999 = none
    QString com2sw;     // "x" while the open dialog picks the chained list
    QString savesw;     // "x" while "Copy List To" saves (no "Update Complete")
    QString firstsw;    // "x" once the open dialog's first folder was set

    // One row's values as F1, F2 and F4 move them.
    using RowValues = lists::RowValues;
    RowValues row(int k) { return rows_.row(k); }
    void setRow(int k, const RowValues& v) { rows_.setRow(k, v); }

    // <data>/DefaultBrowseAuto<user>.txt, which names the profile's current list.
    QString DefaultListPointerFile() const;
    // Entries after the 100th that the rows cannot show: written back after them by "Update".
    const QStringList& surplusEntries() const { return surplus_; }

    void LoadAutoBrowseList();
    // "Update": true when the list was written.
    bool SaveAutoBrowseList();
    void NewList();       // "New AB List"
    void OpenList();      // "Open AB List" (and "<---" in daisy mode)
    void PickChainList(); // "<---"
    void SelectFiles();   // "Select Files"
    void SelectStartup(); // "Select AB List Startup"
    void CopyListTo();    // "Copy List To"
    void Form_KeyDown(int& KeyCode, int Shift);

    // The XP look of the form: started on load with the look chosen for the run.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::Dialog};

protected:
    void design() override;

private:
    void designRows();
    void designSettings();
    void BuildAddressRows();
    void Form_Resize();
    void scrollTo(int value);
    void giveColours(forms::Form& dialog);

    QStringList surplus_;
    lists::EditorRows rows_{Label8, Text1, Text2, Check1, Text3, Check2, Text6};
};

// Menu "Setup Auto Browse Web Address's List": the setup window, shown again for as long as it
// asks (after "New AB List" and "Open AB List").
void OpenAutoBrowseSetup(frmBrowse& f);
// That menu item, mnusauto(0), which the window's design makes; nullptr before the window loads.
forms::Menu* AutoBrowseSetupMenu(frmBrowse& f);

} // namespace tavrin
