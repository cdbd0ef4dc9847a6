#pragma once

// frmbrowse2, the shared selection dialog. SelectionDialogMode tells it what to offer: the
// profiles (empty), a password ("pw"), the typed addresses ("ab"), the search engines ("s"), the
// saved colour schemes to load now ("c") or at the start ("st"), or a favorites folder ("t").

#include <QString>
#include <optional>

#include "controls/xp_look/windows_xpc.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/text_box.h"

namespace tavrin {

class TavrinSession;

class frmbrowse2 : public forms::Form {
public:
    explicit frmbrowse2(TavrinSession& session);
    ~frmbrowse2() override;

    TavrinSession& session;

    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::ListBox> List1{this, "List1"};
    forms::Ctl<forms::TextBox> Text1{this, "Text1"};
    forms::Ctl<forms::CheckBox> Check1{this, "Check1"};
    forms::Ctl<forms::CommandButton> Command1{this, "Command1"}; // Select / OK
    forms::Ctl<forms::CommandButton> Command2{this, "Command2"}; // Exit
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<forms::Label> Label3{this, "Label3"};
    forms::Ctl<forms::CommandButton> Command3{this, "Command3"}; // Remove All / Remove
    // The colour modes ("c", "st"): the scheme in force, Try It and the back panel.
    forms::Ctl<forms::Label> Label4{this, "Label4"};
    forms::Ctl<forms::CommandButton> Command4{this, "Command4"}; // Try It
    forms::Ctl<forms::Frame> Frame1{this, "Frame1"};

    // Password mode: what was typed when OK was pressed (nullopt when closed otherwise).
    std::optional<QString> typedPassword;
    // Password mode: the prompt shown above the box (the standard one when empty).
    QString passwordPrompt;
    // Profile mode opened by a switch: "Do Not Navigate To Users Home Page" is offered.
    bool switching = false;
    // "x" once "Select" was pressed in a choosing mode (even with nothing chosen).
    QString endsw;
    // "x" when the dialog is closed by "Select" or "Exit" rather than by its close box.
    QString exitsw;
    // "x" in the start-up colour scheme mode ("st"): closing with the box unticked, by any
    // way, leaves no scheme for the start.
    QString lvtvsw;
    // Whether leaving the dialog ended the program: the start-up profile question closed by
    // "Exit" or the close box without "Select" ever pressed.
    bool endedProgram() const { return endedProgram_; }

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Form_Unload(bool& Cancel);
    // The dialog's background: the main window's wallpaper where that window shows one around
    // its page, else the colour its opener gave the frame.
    void Form_Paint();

    // The XP look of the form: started on load with the look chosen for the run.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::Dialog};

protected:
    void design() override;

private:
    bool endedProgram_ = false;
    // Profile mode before start-up has finished: the question that decides whether Tavrin runs.
    bool startupQuestion_ = false;
    bool passwordMode() const;
    // Modes "c" and "st": the saved colour schemes.
    void designColourMode();
    // Mode "t": the favorites folders of the profile whose favorites are used, then "<None>".
    bool folderMode() const;
    void designFolderMode();
    // Mode "ab": the typed-address history with Remove Selection and Remove All.
    bool addressListMode() const;
    void designAddressListMode();
    void RemoveSelectedAddress();
    void RemoveAllAddresses();
    void KeepAddressListOnUnload();
    // Mode "s": the search engines; Select makes one the default, Remove takes it off the list,
    // a double click edits its query prefix.
    bool searchMode() const;
    void designSearchMode();
    void LoadSearchEngineList();
    void SelectSearchEngine();
    void RemoveSearchEngine();

public:
    void EditSearchString();
    void SaveSearchString(const QString& text);
};

} // namespace tavrin
