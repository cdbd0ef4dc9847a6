#pragma once

namespace forms {
class CommandButton;
}

namespace tavrin {

class frmBrowse;

// The Square-mode panel: eleven coloured push buttons with large lettering (a twelfth, a second
// Print button, in some arrangements), the pictures placed beside them and the white hover
// highlight of the buttons.

// Square-mode command button n (1..8, 11..14); nullptr for any other number.
forms::CommandButton* SquareCommandButton(frmBrowse& f, int n);
// The buttons' vertical places in Square mode (the layout pass calls it on every pass).
void PlaceSquareButtons(frmBrowse& f);
// The small substitutes shown in place of their pictures.
void PlaceSquareModeImages(frmBrowse& f);
// The Square-mode places of the pictures when Image mode is turned off; T is the top offset.
void PlaceSquareModePictures(frmBrowse& f, double T);
// MouseMove of command button n (1..8, 11..14): whitens it (Command14 whitens both Print
// buttons), after ending any other highlight.
void SquareButtonMouseMove(frmBrowse& f, int n);
// Ends every highlight: back colours by the profile's choice, flags cleared.
void ClearButtonHighlights(frmBrowse& f);
// The address label and the AutoBrowse/AutoRefresh indicator button after a tab switch.
void ResetAddressLabel(frmBrowse& f);

} // namespace tavrin
