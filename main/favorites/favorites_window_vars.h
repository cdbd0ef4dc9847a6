#pragma once

// The window variables that only the favorites, groups, programs and links uses, held apart from
// frmBrowse so that the window's class declares only what the subsystems share. One object per
// window, made at its first use and kept as long as the window object (across unloads and loads, as
// the window's own members are): see WindowVariables in main/core/window_members.h. Flags are
// strings: "x" = on, empty = off.

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavrin {

class frmBrowse;

struct FavoritesWindowVars {
    // ---- window variables of the favorites
    QString exp;       // "e" while the folders of the favorites list stand expanded
    QString rensw;     // "x" rename, "f" while a folder gets its new name
    QString holdfavsw; // "x" = the list shown is another user's (its own header picks the picture)
    int favcnt = 0;    // favorites found by the current display import
    QString currgroup; // the tab group last saved or launched
    QString skipsw;    // one-shot: the node click after an arrow key opens nothing
};

// The window's own FavoritesWindowVars; made at the first call.
FavoritesWindowVars& favoritesVars(frmBrowse& f);
const FavoritesWindowVars& favoritesVars(const frmBrowse& f);

} // namespace tavrin
