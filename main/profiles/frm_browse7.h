#pragma once

// frmBrowse7, the History Display: the history log as a table that can be filtered by text and
// profile, sorted, opened, pruned and cleared, with the website-blocking settings and the history
// password. Once loaded it stays loaded while the main window lives: closing it only hides it.

#include <QString>

#include "controls/xp_look/windows_xpc.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_view.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"

namespace tavrin {

class TavrinSession;
class frmBrowse;

class frmBrowse7 : public forms::Form {
public:
    explicit frmBrowse7(TavrinSession& session);
    ~frmBrowse7() override;

    TavrinSession& session;

    forms::Ctl<forms::Frame> Frame1{this, "Frame1"};
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::ListView> ListView1{this, "ListView1"};
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<forms::TextBox> Text1{this, "Text1"};
    forms::Ctl<forms::CommandButton> Command5{this, "Command5"}; // Find Match
    forms::Ctl<forms::Label> Label3{this, "Label3"};
    forms::Ctl<forms::ComboBox> Combo1{this, "Combo1"};
    forms::Ctl<forms::TextBox> Text2{this, "Text2"};
    forms::Ctl<forms::CommandButton> Command6{this, "Command6"}; // Find User (hidden)
    forms::Ctl<forms::CommandButton> Command1{this, "Command1"}; // Navigate To URL
    forms::Ctl<forms::CommandButton> Command2{this, "Command2"}; // Remove Selection(s)
    forms::Ctl<forms::CommandButton> Command3{this, "Command3"}; // Clear All History
    forms::Ctl<forms::Frame> Frame2{this, "Frame2"};             // Web Blocking
    forms::Ctl<forms::CommandButton> Command7{this, "Command7"}; // Set  Password
    forms::Ctl<forms::CommandButton> Command8{this, "Command8"}; // Set Web Blocking
    forms::Ctl<forms::CheckBox> Check1{this, "Check1"};          // Enable Web Blocking
    forms::Ctl<forms::CheckBox> Check2{this, "Check2"};          // Level 1 (always, grey)
    forms::Ctl<forms::CheckBox> Check3{this, "Check3"};          // Level 2
    forms::Ctl<forms::CheckBox> Check4{this, "Check4"};          // Level 3
    forms::Ctl<forms::CommandButton> Command4{this, "Command4"}; // Exit
    forms::Ctl<forms::Timer> Timer1{this, "Timer1"};

    // Form variables.
    double lngFormWidth = 0, lngFormHeight = 0;
    QString initsw; // "x" while the form sets its own check boxes
    QString denysw; // "x" after CheckHistoryPassword refused
    QString pwmsg;  // the prompt of the next password question (empty = the standard one)
    int sortcol = 0;

    // Reads the history log into the list, filtered by Text1 and Combo1.
    void LoadHistoryList();
    // Asks the history password; denysw "x" when refused (the refusal has been shown).
    void CheckHistoryPassword();
    void RecordControlLayout();

    void NavigateToUrl();           // Command1 and a double-click on a row
    void RemoveSelections();        // Command2
    void ClearAllHistory();         // Command3
    void SetPassword();             // Command7
    void SetWebBlocking();          // Command8
    void EnableWebBlocking_Click(); // Check1
    void Level1_Click();            // Check2
    void Level2_Click();            // Check3
    void Level3_Click();            // Check4
    void ColumnClick(int column);
    void Timer1_Timer();

    // The XP look of the form: started on load with the look chosen for the run.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::Dialog};

protected:
    void design() override;

private:
    void wire();
    void formResize();
    void formUnload(bool& Cancel);
    // Undoes a click on a blocking box, asks the password, and gives the box the clicked state
    // when it passes. Returns whether it passed.
    bool guardBlockingClick(forms::CheckBox& box);
    bool clicking_ = false;
};

// Shows the History Display for a main window (the menu, Ctrl+H and the history buttons).
void ShowHistoryDisplay(frmBrowse& f);

} // namespace tavrin
