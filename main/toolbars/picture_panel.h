#pragma once

#include <QString>

namespace tavrin {

class frmBrowse;

// The Kids picture panel of Image mode: a first row of eleven pictures with captions, an
// address row with four smaller pictures, the address box and the Go picture, the busy picture,
// and the pictures or the clock on the right.

// Lays the panel out (the last stage of SetImageButtonMode); T is the top offset (the menu
// bar's height on a mode change, 0 on a rebuild).
void LayoutImagePanel(frmBrowse& f, double T);
// Places the address box, its label and progress bar, the Go picture and the busy picture from
// the address row's step.
void PlaceAddressBarImageMode(frmBrowse& f, double step);
// Chooses which picture set is visible (the pictures or their small substitutes).
void ShowImageButtons(frmBrowse& f);
// Gives the enlarged picture imgsw its normal size and place back (callers clear imgsw).
void RestoreImageButton(frmBrowse& f);
// Pulls the sliding favorites bar back in when it is out, as the panel's pointer moves do.
void PullInFavoritesBarFromPanel(frmBrowse& f);
// MouseMove of a caption label of the panel.
void PanelCaptionMouseMove(frmBrowse& f);

// Option commands; each flips its check first and rebuilds the panel while it is on.
void ToggleImagesSwitch(frmBrowse& f);
void ToggleImageTexts(frmBrowse& f);
void ToggleAddressRowTexts(frmBrowse& f);
void ToggleImagesInset(frmBrowse& f);
void TogglePicturesOnRight(frmBrowse& f);

// The busy animation from the profile's animation string: frames into ipic2, or one animated
// picture shown through the navigation picture pages while the Kids busy picture cycles the
// built-in frames. An empty string keeps the current animation.
void LoadPictureSlideshow(frmBrowse& f, const QString& animation);

} // namespace tavrin
