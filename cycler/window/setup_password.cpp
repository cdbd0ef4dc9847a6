/*
 * Turns a password into a salted PBKDF2 record and tests typed text against such a record. Making
 * a record draws a new salt, so the same password gives a different text each time. Matching reads
 * the salt back from the record, derives the key again and compares the two.
 */
#include "cycler/window/setup_password.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace quorrel {

namespace {

// Part of each record and compared on matching: with another value here, records already stored
// would no longer match.
constexpr int kIterations = 120000;
constexpr int kKeyLength = 32;
constexpr int kSaltLength = 16;
const QString kTag = QStringLiteral("pbkdf2-sha256");

QByteArray deriveKey(const QString& password, const QByteArray& salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              kIterations, kKeyLength);
}

// Compares in a time that does not depend on where the first difference lies.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // Differences gather in diff and are never cleared: 0x0F against 0x0D leaves 0x02 set,
    // whatever follows.
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString passwordRecord(const QString& password)
{
    if (password.isEmpty())
        return {};
    QByteArray salt(kSaltLength, Qt::Uninitialized);
    for (char& c : salt)
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return kTag + QLatin1Char('$') + QString::number(kIterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toHex()) + QLatin1Char('$') +
           QString::fromLatin1(deriveKey(password, salt).toHex());
}

bool isPasswordRecord(const QString& text)
{
    return text.startsWith(kTag + QLatin1Char('$'));
}

bool passwordMatches(const QString& record, const QString& typed)
{
    const QStringList f = record.split(QLatin1Char('$'));
    // An empty record splits into one field and fails here, so it matches nothing, not even an
    // empty password.
    if (f.size() != 4 || f[0] != kTag || f[1] != QString::number(kIterations))
        return false;
    const QByteArray salt = QByteArray::fromHex(f[2].toLatin1());
    const QByteArray key = QByteArray::fromHex(f[3].toLatin1());
    // fromHex skips characters that are not hex digits instead of failing, so the lengths are
    // checked afterwards.
    if (salt.size() != kSaltLength || key.size() != kKeyLength)
        return false;
    return sameBytes(deriveKey(typed, salt), key);
}

} // namespace quorrel
