/*
 * Turns a password into a salted PBKDF2-SHA256 hash, writes that hash as one line of text, reads
 * it back and checks a password against it. A hash from makePbkdf2 goes out through formatPbkdf2;
 * a line comes in through parsePbkdf2 and its result goes to matchesPbkdf2. Both directions derive
 * the key in derivePbkdf2, so equal text, salt, count and key length give equal keys.
 */
#include "platform/security/password_digest.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace security {

namespace {
const QString kScheme = QStringLiteral("pbkdf2-sha256");

// Needed before QByteArray::fromHex, which skips characters that are not hex digits instead of
// failing. 16 bytes need exactly 32 digits.
bool isHex(const QString& text, int bytes)
{
    if (text.size() != 2 * bytes)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}
} // namespace

bool constantTimeEquals(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Gathers differing bits without leaving the loop early: 0x41 against 0x43 sets 0x02, and no
    // later byte can clear it.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray derivePbkdf2(const QString& plain, const QByteArray& salt, int iterations, int keyBytes)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, plain.toUtf8(), salt,
                                              iterations, keyBytes);
}

Pbkdf2Hash makePbkdf2(const QString& plain, int iterations, int saltBytes, int keyBytes)
{
    Pbkdf2Hash h;
    h.iterations = iterations;
    h.salt.resize(saltBytes);
    for (char& c : h.salt)
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    h.key = derivePbkdf2(plain, h.salt, iterations, keyBytes);
    return h;
}

bool matchesPbkdf2(const QString& plain, const Pbkdf2Hash& stored)
{
    // An empty stored key would equal an empty derived key, so every password would match.
    if (stored.iterations < 1 || stored.key.isEmpty())
        return false;
    return constantTimeEquals(
        derivePbkdf2(plain, stored.salt, stored.iterations, static_cast<int>(stored.key.size())),
        stored.key);
}

QString formatPbkdf2(const Pbkdf2Hash& hash)
{
    return kScheme + QLatin1Char('$') + QString::number(hash.iterations) + QLatin1Char('$') +
           QString::fromLatin1(hash.salt.toHex()) + QLatin1Char('$') +
           QString::fromLatin1(hash.key.toHex());
}

bool hasPbkdf2Scheme(const QString& line)
{
    return line.startsWith(kScheme + QLatin1Char('$'));
}

std::optional<Pbkdf2Hash> parsePbkdf2(const QString& line, int minIterations, int maxIterations,
                                      int saltBytes, int keyBytes)
{
    if (!hasPbkdf2Scheme(line))
        return std::nullopt;
    // Empty fields are kept, so a trailing '$' makes five parts and the line is refused.
    const QStringList parts = line.split(QLatin1Char('$'));
    if (parts.size() != 4)
        return std::nullopt;
    bool ok = false;
    Pbkdf2Hash h;
    // Text that is not a number, or overflows int, clears ok.
    h.iterations = parts[1].toInt(&ok);
    if (!ok || h.iterations < minIterations || h.iterations > maxIterations ||
        !isHex(parts[2], saltBytes) || !isHex(parts[3], keyBytes))
        return std::nullopt;
    h.salt = QByteArray::fromHex(parts[2].toLatin1());
    h.key = QByteArray::fromHex(parts[3].toLatin1());
    return h;
}

std::optional<Pbkdf2Hash> parseStoredPassword(const QString& line, int saltBytes, int keyBytes)
{
    return parsePbkdf2(line, kMinPasswordIterations, kMaxPasswordIterations, saltBytes, keyBytes);
}

} // namespace security
