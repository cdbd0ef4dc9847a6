#pragma once

// The XP look of the forms (four schemes, per profile) and the greyer Vista button face (all
// profiles), both taking effect at the next start.

#include <QString>

namespace controls::xp {
class WindowsXPC;
}

namespace tavrin {

class frmBrowse;

// A browser window's XP-look control: only its combo boxes, and the message boxes and common
// dialogs shown over it. Made with the window's first use of it, it goes with the window.
controls::xp::WindowsXPC& WindowsXPC1(frmBrowse& f);
// Called as a browser window is destroyed.
void ReleaseWindowsXPC1(frmBrowse& f);

// <data>/QvWinXP<user>.txt: "0" to "3", or empty for no XP look.
QString XpLookSchemeFile(const QString& dataFolder, const QString& user);
// <data>/VistaDefault.txt: present = the greyer button face.
QString VistaLookFile(const QString& dataFolder);

// Click of mnuwinxp1(index): flips the item, stores the choice and, asked by the user, restarts
// Tavrin so that it takes effect. With navsw1 "zz" (the profile loader applying the stored
// scheme) nothing is asked.
void SetWindowsXPScheme(frmBrowse& f, int index);

} // namespace tavrin
