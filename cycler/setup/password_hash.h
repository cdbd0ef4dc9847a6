#pragma once

#include <QString>

// The setup password is never kept as typed: the options store holds a salted PBKDF2-SHA256
// hash, "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in hex, no ","), and a typed
// password is compared with it in constant time. An empty stored value means no password.
namespace setup {

QString hashPassword(const QString& plain);
// True when plain is the password stored. An empty stored value accepts only "". A stored value
// that is not a hash (an options file from before hashing) is compared as plain text. A hash
// whose iteration count lies outside the programs' band (security::parseStoredPassword) matches
// nothing.
bool verifyPassword(const QString& plain, const QString& stored);
bool isPasswordHash(const QString& stored);

} // namespace setup
