#pragma once

#include <QString>
#include <optional>

#include "platform/vb/files.h"

namespace tavrin {

class TavrinSession;

// The history password: one password for every profile, guarding the functions that would hide
// or undo what the history log and the website blocking record.
//
// <data>/QvHistP.hst, line 1: "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>". A line in any
// other form is a password kept in plain text by an earlier version; it is accepted once and
// then rewritten as a hash. Only an absent file (or an empty line 1) means "no password": a file
// that cannot be read, or a hash line that is not what this program writes, refuses every
// guarded function, because a guard that opens on a damaged file guards nothing.

QString HistoryPasswordFile(const QString& dataFolder);

enum class StoredPassword {
    None,    // no file, or an empty line 1
    Set,     // a usable hash or an earlier version's plain line
    Damaged, // unreadable, or a hash line with parameters this program does not write
};
StoredPassword HistoryPasswordState(const QString& dataFolder);
bool HistoryPasswordSet(const QString& dataFolder);

// Stores a new password hashed with a fresh salt, written whole to a temporary file and renamed
// over the old one; a blank one (empty or a single blank) deletes the file. On failure the old
// password stays and the result says why.
vb::FileResult SetHistoryPassword(const QString& dataFolder, const QString& password);

// Compares a typed password with the stored one, case-sensitively. True when none is set; false
// for a damaged file whatever is typed. There is no built-in master password.
bool HistoryPasswordMatches(const QString& dataFolder, const QString& typed);

// The selection dialog in password mode with the prompt (the standard "Enter Password for this
// Function." when empty); the typed text, or nullopt when the dialog was left with "Exit".
std::optional<QString> AskFunctionPassword(TavrinSession& s, const QString& prompt = QString());

enum class PasswordGate {
    Open,     // no password set, or the right one typed
    Wrong,    // a different password typed
    NotTyped, // the dialog left with "Exit" or nothing typed
    Damaged,  // the password file is damaged; the message has been shown
};
// Asks for the password when one is set. For a damaged file it shows
// kDamagedPasswordMessage and asks nothing.
PasswordGate AskHistoryPassword(TavrinSession& s, const QString& prompt = QString());

// The gate of the guarded functions that treat "Exit" as a wrong password: true when the
// function may run; otherwise the refusal has been shown ("Incorrect Password Entered - Function
// not Performed", or the damaged-file message).
bool PassHistoryPassword(TavrinSession& s);

extern const char* const kWrongPasswordMessage;
extern const char* const kDamagedPasswordMessage;

} // namespace tavrin
