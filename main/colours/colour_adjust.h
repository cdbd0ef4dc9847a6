#pragma once

// The Color Adjust dialog (frmBrowse8): the 23 managed system colours as swatches, edited by
// hand and applied as the working set with one level of Undo.

namespace tavrin {

class TavrinSession;
class frmBrowse8;

// Shows the dialog modeless and on top (a dialog already open comes to the front).
void OpenColorAdjust(TavrinSession& s);
// The open dialog, or nullptr.
frmBrowse8* ColorAdjustDialog();

} // namespace tavrin
