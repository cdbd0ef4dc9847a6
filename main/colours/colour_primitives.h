#pragma once

// Small colour primitives every colour command and the profile loader use: the favorites trees'
// colours, the progress bars' colours and the HTML form of a colour.

#include <QString>

#include "platform/win/types.h"

namespace forms {
class ProgressBar;
}

namespace tavrin {

class TavrinSession;
class frmBrowse;

// Back colour of both favorites trees of this window (and of the main window's, when this is a
// further window). While the tree loader fills the trees (SelectionDialogMode "x") the nodes'
// own colours are left to it.
void settvback(frmBrowse& f, win::ColorValue colour);
// Node text colour of both favorites trees (and of the main window's from a further window).
void settvfore(frmBrowse& f, win::ColorValue colour);
// The same on the main window's trees, whichever window asks.
void SetFavoritesTreeBackColor(TavrinSession& s, win::ColorValue colour);
void SetFavoritesTreeForeColor(TavrinSession& s, win::ColorValue colour);
// Bar and back colour of a progress bar (by its window, as the bar's messages do).
void SetProgressBarColor(forms::ProgressBar& bar, win::ColorValue colour);
void SetProgressBarBackColor(forms::ProgressBar& bar, win::ColorValue colour);
// "#RRGGBB" of the low 24 bits; a system colour is not translated.
QString ColorToHtml(win::ColorValue colour);

} // namespace tavrin
