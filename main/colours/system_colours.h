#pragma once

// The system colour model: which system colours Tavrin manages, the capture of the user's own
// colours, the random generator and the routines that apply or restore a set. The shared
// system-colour table of the platform layer stands for the desktop's colours: every running
// Tavrin, Quorrel and Lindhop follows it, so these routines recolour our own programs.

#include <QString>
#include <array>

#include "main/colours/colour_primitives.h"
#include "main/colours/colour_schemes.h"
#include "main/colours/tab_bar_colours.h"
#include "platform/win/types.h"

namespace tavrin {

class TavrinSession;
class frmBrowse;

// The 23 managed system colours in slot order (slots 0-20 = indexes 0-20, slot 21 = 27,
// slot 22 = 28); the menu-bar colour (index 30) is handled beside them.
extern const int kManagedSysColorIndexes[23];
constexpr int kMenuBarColorIndex = 30;
// The classic 16-colour palette of the random generator (0x00BBGGRR).
extern const win::ColorValue kRandomPalette[16];

// <data>/BrowseColrOriginal.txt: the colours as they were before Tavrin changed any.
QString OriginalSystemColorsFile(const QString& dataFolder);

// The first time system colours change in a run: writes the 23 managed colours and the
// menu-bar colour to the saved-colours file (24 number lines) and marks them saved.
void SaveOriginalSystemColors(TavrinSession& s);
// The capture every colour command starts with: seeds the random source and saves the user's
// colours, once per run.
void CaptureOriginalSystemColors(TavrinSession& s);
// The managed colours now in force into AdjustSysColors.
void ReadCurrentSystemColors(TavrinSession& s);
// RandomRed, RandomGreen, RandomBlue, in that order, each 0-254.
void PickRandomRGB(TavrinSession& s);
// Fills SysColorIndexes and a new random WorkingSysColors.
void GenerateRandomSystemColors(TavrinSession& s);
// Applies WorkingSysColors, only while random colours are on (mnurand of the main window).
void ApplyRandomSystemColors(TavrinSession& s);
// Applies AdjustSysColors whatever the random state.
void ApplyLoadedSystemColors(TavrinSession& s);
// Puts the user's captured colours and menu-bar colour back.
void RestoreSystemColors(TavrinSession& s);
// Recolours the History Display when it is open.
void RefreshHistoryFormColors(TavrinSession& s);

// ---- window routines that follow every change
// The XP-style buttons take the button-face and button-text system colours.
void RecolorXPButtons(frmBrowse& f);
// colorsw of every XP button = the window's mnurand check.
void SetButtonsRandomColorFlag(frmBrowse& f);
// The status buttons 113-123 take the bottom bar's back colour and white text.
void ColorBottomBarButtons(frmBrowse& f);
// The recolour requests a colour command leaves for the windows' loops.
void PostRecolorRequests(frmBrowse& f);

// How RefreshAfterColorChange runs the change.
enum class ColourChange { Random, Off, Loaded };
// The refresh a menu command runs on its window: lock, apply or restore, XP buttons, clock,
// trees, navigation picture, gradients, unlock.
void RefreshAfterColorChange(frmBrowse& f, ColourChange change);
// The lighter refresh the dialogs run on the main window after they applied a set.
void LightColorRefresh(TavrinSession& s);

} // namespace tavrin
