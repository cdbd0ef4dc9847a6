#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What the programs share for secrets they keep or check: a comparison whose time does not
// depend on where two byte strings differ, and salted PBKDF2-SHA256 hashes kept as one text line,
// "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>" (no "," and no blank, so the line fits in any
// of the programs' list or options files).
namespace security {

// True when a and b hold the same bytes; the time taken depends only on their lengths.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

struct Pbkdf2Hash {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

// The key PBKDF2-SHA256 derives from the UTF-8 of plain.
QByteArray derivePbkdf2(const QString& plain, const QByteArray& salt, int iterations, int keyBytes);
// A hash of plain under a fresh random salt.
Pbkdf2Hash makePbkdf2(const QString& plain, int iterations, int saltBytes, int keyBytes);
// True when plain derives the stored key (compared in constant time).
bool matchesPbkdf2(const QString& plain, const Pbkdf2Hash& stored);

// The stored line for a hash.
QString formatPbkdf2(const Pbkdf2Hash& hash);
// True when line begins like a stored hash, whatever follows.
bool hasPbkdf2Scheme(const QString& line);
// The hash of a stored line; nullopt unless it has exactly the four fields, an iteration count
// within [minIterations, maxIterations] and salt and key of exactly the given sizes in hex. The
// line is outside input: a count out of range would hold the caller for minutes or weaken the
// check.
std::optional<Pbkdf2Hash> parsePbkdf2(const QString& line, int minIterations, int maxIterations,
                                      int saltBytes, int keyBytes);

// A password the programs keep: hashed with kPasswordIterations, and a stored line is taken only
// with a count within [kMinPasswordIterations, kMaxPasswordIterations]. The line is outside
// input: a count in the millions would hold the window for many seconds at every check, one
// below the band would weaken the hash.
constexpr int kPasswordIterations = 120000;
constexpr int kMinPasswordIterations = 100000;
constexpr int kMaxPasswordIterations = 300000;
// parsePbkdf2 within that band.
std::optional<Pbkdf2Hash> parseStoredPassword(const QString& line, int saltBytes, int keyBytes);

} // namespace security
