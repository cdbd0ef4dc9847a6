#pragma once

// The XP look of the forms (four schemes, per profile) and the greyer Vista button face (all
// profiles), both taking effect at the next start.

#include <QString>

namespace tavrin {

class frmBrowse;

// <data>/QvWinXP<user>.txt: "0" to "3", or empty for no XP look.
QString XpLookSchemeFile(const QString& dataFolder, const QString& user);
// <data>/VistaDefault.txt: present = the greyer button face.
QString VistaLookFile(const QString& dataFolder);

// Click of mnuwinxp1(index): flips the item, stores the choice and, asked by the user, restarts
// Tavrin so that it takes effect. With navsw1 "zz" (the profile loader applying the stored
// scheme) nothing is asked.
void SetWindowsXPScheme(frmBrowse& f, int index);

} // namespace tavrin
