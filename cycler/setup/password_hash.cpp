#include "cycler/setup/password_hash.h"

#include <QStringList>

#include "platform/security/password_digest.h"

namespace setup {

namespace {
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
} // namespace

QString hashPassword(const QString& plain)
{
    return security::formatPbkdf2(
        security::makePbkdf2(plain, security::kPasswordIterations, kSaltBytes, kHashBytes));
}

bool isPasswordHash(const QString& stored)
{
    return security::hasPbkdf2Scheme(stored) && stored.count(QLatin1Char('$')) == 3;
}

bool verifyPassword(const QString& plain, const QString& stored)
{
    if (!isPasswordHash(stored))
        return security::constantTimeEquals(plain.toUtf8(), stored.toUtf8());
    // Only the band the programs write: a count of millions would freeze the window at every
    // check, a small one would make the hash cheap to guess.
    const auto hash = security::parseStoredPassword(stored, kSaltBytes, kHashBytes);
    return hash && security::matchesPbkdf2(plain, *hash);
}

} // namespace setup
