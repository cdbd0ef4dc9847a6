#pragma once

// Internet Options: this platform has no system-wide Internet Options applet, so the nearest
// equivalent is Tavrin's own small window with the settings of its web engine that the user may
// change (page scripts, pictures, cookies, and emptying the cache). The choices are kept in the
// settings store and applied at every start.

#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"

namespace tavrin {

class frmBrowse;

class frmInternetOptions : public forms::Form {
public:
    explicit frmInternetOptions(QString dataFolder);

    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1"}; // 0 scripts, 1 pictures, 2 cookies
    forms::Ctl<forms::CommandButton> Command1{this, "Command1"}; // OK
    forms::Ctl<forms::CommandButton> Command2{this, "Command2"}; // Cancel
    forms::Ctl<forms::CommandButton> Command3{this, "Command3"}; // Empty the cache

protected:
    void design() override;

private:
    QString dataFolder_;
};

// Click of mnuiopt(0): shows the window modally over f.
void ShowInternetOptions(frmBrowse& f);
// The saved choices, applied to the engine of a data folder (the start calls it).
void ApplySavedInternetOptions(const QString& dataFolder);

} // namespace tavrin
