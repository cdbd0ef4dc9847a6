#pragma once

#include <QString>

// The setup and monitor password is kept as a salted hash record,
// "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>", never as the typed text. The record holds
// no ",", so it cannot disturb the options line it is stored in.
namespace quorrel {

// A fresh record for a password; "" for "" (no password).
QString passwordRecord(const QString& password);
// Whether text has the record's form (as against a password kept in plain text by an earlier
// version of the options file).
bool isPasswordRecord(const QString& text);
// Whether typed is the password of record. A damaged record, or one with an iteration count
// this program does not write, matches nothing.
bool passwordMatches(const QString& record, const QString& typed);

} // namespace quorrel
