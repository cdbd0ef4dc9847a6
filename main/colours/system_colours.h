#pragma once

#include <QString>

#include "platform/win/types.h"

namespace forms {
class ProgressBar;
}

namespace tavrin {

class TavrinSession;
class frmBrowse;

// The colour handling as the core and browsing use it. The colours subsystem will add random,
// saved and adjusted system colours, the colours of every browser element, colour sets,
// wallpaper and fonts; until it is built these do what the start-up and shutdown rely on.

// The 23 managed system colours (indexes 0-20, 27, 28); the menu-bar colour is index 30.
extern const int kManagedSysColorIndexes[23];
constexpr int kMenuBarColorIndex = 30;

// <data>/BrowseColrOriginal.txt: the colours as they were before Tavrin changed any.
QString OriginalSystemColorsFile(const QString& dataFolder);

// The first time system colours change in a process: writes the 23 managed colours and the
// menu-bar colour to the saved-colours file (24 lines) and marks them saved.
void SaveOriginalSystemColors(TavrinSession& s);
// Makes a random working set of system colours (the colours subsystem will build the set; the
// stand-in leaves the colours as they are).
void GenerateRandomSystemColors(TavrinSession& s);
// Applies the saved original colours (and the menu-bar colour) to the screen.
void RestoreSystemColors(TavrinSession& s);
// The Click of mnurandr; with "LOAD_LOAD" at the end of StartupColorScheme it applies that saved
// scheme without asking. The colour-set files come with the colours subsystem: until then there
// is no saved scheme to apply.
void RestoreSavedSystemColors(TavrinSession& s);

// Back and text colour of both favorites trees.
void settvback(frmBrowse& f, win::ColorValue colour);
void settvfore(frmBrowse& f, win::ColorValue colour);
// Bar and back colour of a progress bar.
void SetProgressBarColor(forms::ProgressBar& bar, win::ColorValue colour);
void SetProgressBarBackColor(forms::ProgressBar& bar, win::ColorValue colour);
// The tab bars take a changed colour setting (TabStripRecolor); flag "x" re-applies the button
// back colour.
void ApplyMcToolBarColors(frmBrowse& f, const QString& flag);

} // namespace tavrin
