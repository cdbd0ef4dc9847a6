#pragma once

// The system colour commands of the Colors menu: random colours on and off, saving the colours
// in force as a named scheme, loading a scheme now or at every start, and the selection
// dialog's Try It and delete buttons in the colour modes.

#include <QString>

namespace tavrin {

class TavrinSession;
class frmBrowse;
class frmbrowse2;

// <data>/BrowseColor<name>.txt: 23 number lines in slot order.
QString SystemColorSchemeFile(const QString& dataFolder, const QString& name);
// The saved schemes: the names of the BrowseColor*.txt files.
QStringList SystemColorSchemeNames(const QString& dataFolder);
// A typed scheme or colour-set name becomes part of a file name: path separators, "..", ":" and
// control characters are refused. Returns the message to show, or "" for a good name.
QString ColourFileNameProblem(const QString& name);

// mnurand, Ctrl+Y and the "color" buttons: random system colours on.
void RandomSystemColors(frmBrowse& f);
// mnurand1(0), Ctrl+T: random system colours off (nothing while they are off).
void SystemColorsOff(frmBrowse& f);
// mnurands: saves the colours in force under a typed name (only while random colours are on).
void SaveCurrentSystemColors(frmBrowse& f);
// mnurandr: chooses a scheme in the selection dialog and loads it. A StartupColorScheme marked
// "LOAD_LOAD" loads that scheme at once, without the dialog.
void RestoreSavedSystemColors(frmBrowse& f);
// mnurandst: chooses the scheme loaded at every start (no colours change now).
void ChooseStartupColorScheme(frmBrowse& f);
// mnuranda: opens the Color Adjust dialog.
void ShowColorAdjustDialog(frmBrowse& f);

// The selection dialog in the colour modes ("c" load, "st" start-up choice).
bool IsColourSelectionMode(const QString& mode);
void DesignColourSelection(frmbrowse2& d);
void ColourSelectionSelect(frmbrowse2& d);
void ColourSelectionExit(frmbrowse2& d);
// Try It: applies the selected scheme, the dialog stays open.
void TryColorScheme(frmbrowse2& d);
// Delete of a colour scheme (no confirmation).
void DeleteSelectionEntry(frmbrowse2& d);

// Presses or releases the "color" buttons of Toolbar1 to Toolbar4 of a window.
void SetColorButtons(frmBrowse& f, bool pressed);
// Marks random colours as on in the main window, as a scheme tried or adjusted by hand leaves
// them: the menu check, the XP buttons' recolour requests, the colour buttons and button 27
// pressed, the first random-colour item cleared. Nothing without a main window.
void MarkRandomColorsOn(TavrinSession& s);

} // namespace tavrin
