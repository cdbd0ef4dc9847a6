#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tavrin {

class TavrinSession;
class frmBrowse;

// User profiles and the history password as the core and browsing use them. The profile
// subsystem will read and apply every setting of a profile file (colours, button mode,
// pictures, fonts, options) and own the profile dialogs; until it is built LoadUserProfile
// applies the "no profile" defaults and the home pages of the profile file.

// <data>/BrowseProfiles.txt.
QString ProfileListFile(const QString& dataFolder);
// The profile names of the list (the optional "ASK"/"ASKN"/"N" first line and the "^x" start-up
// mark removed).
QStringList ProfileNames(const QString& dataFolder);
// The profile that starts: RequestedProfile when set, else the one marked "^x"; empty = none.
QString StartupProfile(TavrinSession& s);

// Reads the active profile and applies it to the window. In a main window it first cuts the
// tabs to one (RebuildWebTabs), then sets numtabs to the profile's tab count (6 when it gives
// none) for the rebuild that follows. Home pages come from line 2 of Browse<user>.txt split at
// "::" (a line without "::" sets entry 0 only; "!" keeps them). NoAddressCompletion follows the
// marker NoAlter<user>.txt. The caption is the profile title ("Tavrin").
void LoadUserProfile(frmBrowse& f);

// ---- history password
// <data>/QvHistP.hst: line 1 holds the password as "pbkdf2-sha256$<iterations>$<salt hex>$<key
// hex>"; a line in any other form is a password kept in plain text by an earlier version, which
// is accepted once and then rewritten as a hash. An absent file or empty line = no password.
QString HistoryPasswordFile(const QString& dataFolder);
bool HistoryPasswordSet(const QString& dataFolder);
// Stores a new password (hashed with a fresh salt); an empty one removes the protection.
bool SetHistoryPassword(const QString& dataFolder, const QString& password);
// Compares a typed password with the stored one. There is no built-in master password.
bool CheckHistoryPassword(const QString& dataFolder, const QString& typed);
// Shows the selection dialog in password mode with the prompt "Enter Password for this
// Function."; the typed text, or nullopt when the dialog was closed otherwise.
std::optional<QString> AskFunctionPassword(TavrinSession& s);
// The one gate of the functions the history password protects: true when no password is set,
// or when the password the user types now matches.
bool PassHistoryPassword(TavrinSession& s);

// The profile chooser (the selection dialog in profile mode), modal. The chosen name goes to
// RequestedProfile; closing without a choice leaves it as it was.
void ShowProfileChooser(TavrinSession& s);

} // namespace tavrin
