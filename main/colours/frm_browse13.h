#pragma once

// frmBrowse13, the XP toolbar colour sets dialog: the 26 colours of the XP toolbars as
// swatches, resets per bar or all at once, random sets, and named copies of the profile's
// toolbar colours file. It asks the main window to recolour ("x14") or to reload its colour
// settings ("x13") through the window's byp.

#include <QString>

#include "controls/xp_look/windows_xpc.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture_box.h"

namespace tavrin {

class TavrinSession;

class frmBrowse13 : public forms::Form {
public:
    explicit frmBrowse13(TavrinSession& session);
    ~frmBrowse13() override;

    TavrinSession& session;

    forms::ControlArray<forms::PictureBox> Picture1{this, "Picture1"};
    forms::ControlArray<forms::Label> RowLabel{this, "RowLabel"};
    forms::ControlArray<forms::CheckBox> Check2{this, "Check2"}; // "Set Back To Default"
    forms::Ctl<forms::CheckBox> Check1{this, "Check1"};          // all back to default
    forms::Ctl<forms::CheckBox> Check3{this, "Check3"};          // pastel (free) colours only
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<forms::Label> Label11{this, "Label11"};
    forms::Ctl<forms::Label> Label25{this, "Label25"};
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::ListBox> List1{this, "List1"};
    // The one-button bar "Random" (Shift held: every bar the same colours).
    forms::Ctl<forms::CommandButton> McToolBar1{this, "McToolBar1"};
    forms::Ctl<forms::CommandButton> Command3{this, "Command3"}; // Load Selected Colors
    forms::Ctl<forms::CommandButton> Command4{this, "Command4"}; // Delete Selected Color
    forms::Ctl<forms::CommandButton> Command2{this, "Command2"}; // Save Current Colors As
    forms::Ctl<forms::CommandButton> Command5{this, "Command5"}; // Apply
    forms::Ctl<forms::CommandButton> Command1{this, "Command1"}; // Update/Exit
    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};
    forms::Ctl<forms::Menu> mnup{this, "mnup"};
    forms::Ctl<forms::Menu> mnucopy{this, "mnucopy"};
    forms::Ctl<forms::Menu> mnupaste{this, "mnupaste"};

    // "l" Load without refilling the list, "x" a double-click loads a set, "xx" after a right
    // click on a swatch, "zz" after Paste.
    QString bypsw;
    // The request not yet posted: "zz" none, "x14", "x13".
    QString bypsw1 = QStringLiteral("zz");
    // "x" = quick-random mode (set before the form is shown).
    QString gosw;
    // "x" while the form itself unchecks a reset box.
    QString byp1;
    // The Shift key was down when Random was pressed.
    bool shiftMarker = false;

    void LoadToolbarColorsDialog();
    void PickToolbarColor(int swatch);
    // A release of the right button at (x, y) of the swatch (the form's scale); outside it by
    // default.
    void SwatchMouseUp(int swatch, int button, double x = -1, double y = -1);
    void ResetBarColors(int group);
    void ResetAllToolbarColors();
    void ResetToolbarColorSwatches();
    void GenerateRandomToolbarColors();
    void SaveToolbarColorSet();
    void LoadToolbarColorSet();
    void DeleteToolbarColorSet();
    void PostToolbarColorRequest();

    // The XP look of the form: started on load with the look chosen for the run.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::Dialog};

protected:
    void design() override;

private:
    void showSwatches();
    void postRequest();
    int rightClicked_ = -1;
    bool activated_ = false;
    bool resettingAll_ = false;
};

// "Save/Restore Browser Colors - Set XP ToolBar Style Colors": shows the dialog modeless; with
// quickRandom it only makes a random set, asks the main window to reload, and closes.
void OpenToolbarColorSets(TavrinSession& s, bool quickRandom = false);
// The open dialog, or nullptr.
frmBrowse13* ToolbarColorSetsDialog();

} // namespace tavrin
