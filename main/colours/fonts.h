#pragma once

// The profile's two fonts (toolbars, favorites) and the three bold items of the Colors menu.

#include <QString>
#include <functional>

namespace tavrin {

class frmBrowse;

// The largest size from the file's that keeps a caption below this height, in twips.
constexpr double kFontFitTwips = 240;

// The fitting of a font size: heightAt(size) measures the caption at that size. Lowered point by
// point while it measures 241 twips or more (a measure of exactly 240 lowers it once more); it
// never goes below 1.
int FitFontSize(int size, const std::function<double(int)>& heightAt);

// Reads QvFont<user>.txt, fits both fonts to the text height, applies them and lays out the
// menu-bar labels.
void LoadFontSettings(frmBrowse& f);
// The bold items' check states applied.
void ApplyWebTabsBold(frmBrowse& f);
void ApplyAddressBarBold(frmBrowse& f);
void ApplyBrowserTextBold(frmBrowse& f);
// Click of mnuabld2, mnuabld1, mnuabld: flip the check, apply, save the profile.
void ToggleWebTabsBold(frmBrowse& f);
void ToggleAddressBarBold(frmBrowse& f);
void ToggleBrowserTextBold(frmBrowse& f);

} // namespace tavrin
