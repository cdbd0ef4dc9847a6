#pragma once

#include <QString>

namespace tavrin {

// Module-wide values of the favorites: what the program dialog hands back to the window that
// opened it, and the large-icon choice a new window takes over from its opener.
struct FavoritesState {
    // "x" while an existing program entry is edited.
    QString ProgramEditMode;
    // "x" once the dialog wrote an entry; the window then shows it in the tree.
    QString ProgramAddedPending;
    QString NewProgramName;
    QString NewProgramKey;  // the line after the first "^^"
    QString NewProgramFile; // the program file cut after its extension (for the icon)
    // "x" when the opener of a new window shows large icons in its favorites list.
    QString OpenerLargeFavoriteIcons;
};

} // namespace tavrin
