#pragma once

#include <QString>

namespace forms {
class Band;
}

namespace tavrin {

class frmBrowse;

// Docks the band bar at the top or the bottom, moves the bars and panes of the current look
// into it, on the window's first build takes the preset or saved band layout with the factory
// options, and fits the address and search bars into their bands. While a mouse button is held
// on the band bar (coolsw "x") only the sizes are fitted again.
void BuildToolbarBands(frmBrowse& f);
// Fits the address (search) toolbar to its pane, leaving room for a large navigation picture
// that reaches into the address band's row; the band drag calls it too.
void FitAddressBand(frmBrowse& f);
void FitSearchBand(frmBrowse& f);
// The narrowest search box (twips) the search band keeps when its row is too full.
inline constexpr double kSearchBoxMinWidth = 2700;
// The width (twips) of the small pictures left of the address and search boxes.
inline constexpr double kBoxPictureWidth = 290;
// Gives the search band (and, in the XP look, the Links band) a minimum width that keeps its
// box (first link) in sight when the bands before it ask for the whole row.
void KeepPaneBandsUsable(frmBrowse& f);
// The widths of the address and search boxes and the places of the XP buttons beside them, in
// the classic look, the XP look, or the XP look with the two bars combined.
void FitAddressAndSearchBoxes(frmBrowse& f);
// Rebuilds the ten standing bands in the order of the preset ("3", "4"; anything else the
// standard order), visible, with their captions and new-row flags; spacer bands go.
void ApplyDefaultBands(frmBrowse& f, const QString& preset);
// True while one of the four gradient directions is checked (the spacer panes show then).
bool anyGradient(frmBrowse& f);
// Shares the width W of the combined address and search bars: three quarters and one quarter,
// the search part at least 4100 unless that leaves the address part narrower than it.
void SplitCombinedWidth(double W, double& A, double& S);
// The band index variables read again from the bands' keys.
void ReadBandIndexes(frmBrowse& f);
// The band an index variable names; nullptr for 0 or an index past the last band.
forms::Band* BandByIndex(frmBrowse& f, int index);

// The files of a profile's band layout in the data folder.
QString ToolbarPresetFile(const QString& dataFolder, const QString& user);
QString ToolbarLayoutFile(const QString& dataFolder, const QString& user);
QString ButtonsAcrossMarkerFile(const QString& dataFolder, const QString& user);

} // namespace tavrin
