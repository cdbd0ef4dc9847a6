#pragma once

// The saved toolbar layout of a profile: the order, rows and widths of the bands and the
// toolbar options of the Buttons menu, one value a line, and the command that saves it under
// a name the user chooses.

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/vb/files.h"

namespace tavrin {

class frmBrowse;

// The files of a profile's toolbar layout in the data folder (user empty for no profile).
QString LastLayoutBackup(const QString& dataFolder, const QString& user);
QString ToolbarNameFile(const QString& dataFolder, const QString& user);
QString ToolbarNameBackup(const QString& dataFolder, const QString& user);
// A layout the user saved under a name ("name.tool").
QString NamedToolbarLayout(const QString& dataFolder, const QString& name);

// A typed layout name becomes a file name in the data folder: one that could reach outside
// it or that the file system refuses (path separators, "..", ":", control characters) is
// refused, as is a name of blanks only.
bool IsUsableLayoutName(const QString& name);

// The first line of the name file; empty when there is none.
QString ReadToolbarName(const QString& dataFolder, const QString& user);

// One band as a line of the layout file: "5,back,True^1230" (place in the bar as shown, key,
// starts a new row, width in twips).
struct BandLine {
    int position = 0;
    QString key;
    bool newRow = false;
    // nullopt when the width is not a number (the reader then keeps the previous band's).
    std::optional<int> width;
};
QString FormatBandLine(int position, const QString& key, bool newRow, double width);
// nullopt for " " (no band) or a line without a place and a key.
std::optional<BandLine> ParseBandLine(const QString& line);
// The widest band the band bar lays out; wider saved widths (and negative ones) are brought
// into 0 to this.
constexpr int kMaxBandWidth = 15 * 65535;

// The layout file's lines from the current bands and menu states.
QStringList ComposeToolbarLayout(frmBrowse& f);
// Writes the layout file whole; on success the backup of the last own layout goes (a save
// ends it). On failure the old file and the backup stay and the reason is returned.
vb::FileResult WriteToolbarLayout(frmBrowse& f);
// Reads the layout file back: rebuilds every band and sets every option it holds. The first
// build of the bands calls it when the file exists.
void RestoreToolbarLayout(frmBrowse& f);
// "Save Toolbar Positions and Settings": asks for a name and saves the layout (and under the
// name a copy to choose from later).
void SaveToolbarSettings(frmBrowse& f);

} // namespace tavrin
