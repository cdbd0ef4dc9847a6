#pragma once

// frmBrowse8, the Color Adjust dialog: the 23 managed system colours as swatches, edited with
// the colour dialog or copied between swatches, applied as the working set with one Undo, and
// three options of the colour model.

#include <QString>

#include "controls/xp_look/windows_xpc.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture_box.h"

namespace tavrin {

class TavrinSession;

class frmBrowse8 : public forms::Form {
public:
    explicit frmBrowse8(TavrinSession& session);
    ~frmBrowse8() override;

    TavrinSession& session;

    // Swatch n shows slot n of the managed system colours.
    forms::ControlArray<forms::PictureBox> Picture1{this, "Picture1"};
    forms::ControlArray<forms::Label> SwatchLabel{this, "SwatchLabel"};
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<forms::Label> Label23{this, "Label23"};
    forms::Ctl<forms::CheckBox> Check1{this, "Check1"};
    forms::Ctl<forms::CheckBox> Check2{this, "Check2"};
    forms::Ctl<forms::CheckBox> Check3{this, "Check3"};
    forms::Ctl<forms::CommandButton> Command1{this, "Command1"}; // Apply
    forms::Ctl<forms::CommandButton> Command3{this, "Command3"}; // Undo
    forms::Ctl<forms::CommandButton> Command2{this, "Command2"}; // Exit
    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};
    forms::Ctl<forms::Menu> mnup{this, "mnup"};
    forms::Ctl<forms::Menu> mnucopy{this, "mnucopy"};
    forms::Ctl<forms::Menu> mnupaste{this, "mnupaste"};

    // "x" while the form fills its controls, "w" while an option re-applies the colours.
    QString loadsw;
    // "x" after an Apply that Undo can take back.
    QString applysw;

    void LoadColorAdjustDialog();
    void ApplyAdjustedSystemColors();
    void UndoAdjustedSystemColors();
    void SwatchClick(int index);
    // A release of the right button at (x, y) of the swatch (the form's scale); outside it by
    // default.
    void SwatchMouseUp(int index, int button, double x = -1, double y = -1);
    void CopyColor();
    void PasteColor();

    // The XP look of the form: started on load with the look chosen for the run.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::ColorAdjust};

protected:
    void design() override;

private:
    void optionClick(int box);
    void resetCaptions();
    int rightClickedSwatch_ = -1;
    bool rightClickMarker_ = false;
    bool activated_ = false;
};

} // namespace tavrin
