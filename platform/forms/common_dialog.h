#pragma once

#include "platform/dialogs/common_dialog.h"
#include "platform/forms/control.h"

namespace forms {

// What a cancelled dialog reports when CancelError is on.
constexpr int cdlCancel = 32755;

// The CommonDialog control as a form member: the settings of platform/dialogs' common dialog
// (FileName, Filter, FilterIndex, InitDir, DialogTitle, Flags, Color, FontName, ...) stay on it
// between uses. Each Show... returns the error it raises: 0 when the user chose, and on Cancel
// cdlCancel (32755) with CancelError on, else 0 with the settings left as they were. Nothing is
// thrown.
class CommonDialog : public ControlBase, public dialogs::CommonDialog {
public:
    explicit CommonDialog(ControlHost& host) : ControlBase(host) {}

    int ShowOpen() { return result(dialogs::CommonDialog::ShowOpen()); }
    int ShowSave() { return result(dialogs::CommonDialog::ShowSave()); }
    int ShowColor() { return result(dialogs::CommonDialog::ShowColor()); }
    int ShowFont() { return result(dialogs::CommonDialog::ShowFont()); }
    int ShowPrinter() { return result(dialogs::CommonDialog::ShowPrinter()); }

    void copyDesignFrom(const ControlBase& other) override;

private:
    int result(bool chosen) const { return chosen || !CancelError ? 0 : cdlCancel; }
};

} // namespace forms
