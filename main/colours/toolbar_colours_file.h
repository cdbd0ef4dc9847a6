#pragma once

// The toolbar colours file of a profile, <data>/ToolColors<user>.txt: the 26 colours of the XP
// toolbars ("LB"/"LT" in front of the links-bar pair), a snapshot of the window's element
// colours (lines 27-55) and, while random system colours are on, "System Colors" and the 23
// working colours. Its companions: ColorBrowser<name>.txt (named copies), QvLastColor.txt (the
// name loaded last) and BrowseColorTemp.txt (the system colours of the file as a scheme).

#include <QString>
#include <QStringList>

namespace tavrin {

class TavrinSession;
class frmBrowse;

QString ToolbarColorsFile(const QString& dataFolder, const QString& user);
QString ToolbarColorSetFile(const QString& dataFolder, const QString& name);
QString LastColorSetFile(const QString& dataFolder);
QString SystemColorsTempFile(const QString& dataFolder);
// The saved sets: the ColorBrowser*.txt names with every "ColorBrowser" and ".txt" taken out.
QStringList ToolbarColorSetNames(const QString& dataFolder);

// The lines SaveToolbarColors writes (values of the main window).
QStringList ToolbarColorsLines(TavrinSession& s);
// Writes the file whole from the current state.
void SaveToolbarColors(TavrinSession& s);
// Reads the file and applies it; the element lines only while the window's byp is "x".
// applyNow "x" applies a saved system-colour section at once even during start-up.
void LoadToolColors(frmBrowse& f, const QString& applyNow);
// Lines 1-26 alone into the XP colours (after the colour-set dialog wrote or copied the file).
void ReadToolbarBarColors(TavrinSession& s);

} // namespace tavrin
