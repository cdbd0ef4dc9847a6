/*
 * Checks password hashing from raw derivation up to the stored text line. A password becomes a
 * salted Pbkdf2Hash, is formatted as scheme, iteration count, salt and key joined by dollar signs,
 * then parsed back and matched. The parser takes the accepted iteration range and the exact salt
 * and key sizes from its caller, so these tests vary the line against fixed limits.
 */
#include "platform/security/password_digest.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordDigest, ConstantTimeEqualsComparesWholeStrings)
{
    EXPECT_TRUE(security::constantTimeEquals(QByteArray(), QByteArray()));
    EXPECT_TRUE(security::constantTimeEquals("abc", "abc"));
    EXPECT_FALSE(security::constantTimeEquals("abc", "abd"));
    EXPECT_FALSE(security::constantTimeEquals("abc", "ab"));
    EXPECT_FALSE(security::constantTimeEquals("bbc", "abc"));
    // A difference after a NUL byte still counts.
    EXPECT_FALSE(security::constantTimeEquals(QByteArray("a\0b", 3), QByteArray("a\0c", 3)));
}

TEST(PasswordDigest, DerivesTheStandardPbkdf2Sha256Keys)
{
    // Fixed expected keys tie the derivation to the algorithm itself; a round trip alone would
    // still pass if hashing and matching changed together. The two counts show that the iterations
    // take effect.
    EXPECT_EQ(security::derivePbkdf2("password", "salt", 1, 32).toHex(),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    EXPECT_EQ(security::derivePbkdf2("password", "salt", 2, 32).toHex(),
              "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
}

TEST(PasswordDigest, StoredLineRoundTripsAndMatchesOnlyThePassword)
{
    const security::Pbkdf2Hash h =
        security::makePbkdf2(QStringLiteral("pa,ss $word"), 1000, 16, 32);
    const QString line = security::formatPbkdf2(h);
    EXPECT_TRUE(line.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    // The prefix with its two dollar signs is 19 characters, the 16-byte salt is 32 hex digits,
    // one more dollar sign follows, and the 32-byte key is 64 digits: 116 in total.
    EXPECT_EQ(line.size(), 19 + 32 + 1 + 64);
    EXPECT_FALSE(line.contains(QLatin1Char(',')));
    const auto parsed = security::parsePbkdf2(line, 1, 10000, 16, 32);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->salt, h.salt);
    EXPECT_EQ(parsed->key, h.key);
    EXPECT_TRUE(security::matchesPbkdf2(QStringLiteral("pa,ss $word"), *parsed));
    EXPECT_FALSE(security::matchesPbkdf2(QStringLiteral("pa,ss $Word"), *parsed));
    EXPECT_FALSE(security::matchesPbkdf2(QString(), *parsed));
    // Two hashes of one password differ by their salt.
    EXPECT_NE(security::makePbkdf2(QStringLiteral("x"), 1000, 16, 32).salt,
              security::makePbkdf2(QStringLiteral("x"), 1000, 16, 32).salt);
}

TEST(PasswordDigest, DamagedOrForeignLinesAreRefused)
{
    const QString salt(32, QLatin1Char('a'));
    const QString key(64, QLatin1Char('B'));
    struct Case {
        QString line;
        bool accepted;
    };
    // Each refused line breaks one rule: 999 and 10001 lie just outside 1000 to 10000, 30 salt
    // digits make 15 bytes, and the "g" keeps the length but is no hex digit. The accepted line
    // mixes lower-case and upper-case digits.
    const Case cases[] = {
        {QStringLiteral("pbkdf2-sha256$1000$") + salt + QLatin1Char('$') + key, true},
        {QStringLiteral("pbkdf2-sha256$999$") + salt + QLatin1Char('$') + key, false},
        {QStringLiteral("pbkdf2-sha256$10001$") + salt + QLatin1Char('$') + key, false},
        {QStringLiteral("pbkdf2-sha256$x$") + salt + QLatin1Char('$') + key, false},
        {QStringLiteral("pbkdf2-sha256$1000$") + salt.left(30) + QLatin1Char('$') + key, false},
        {QStringLiteral("pbkdf2-sha256$1000$") + salt + QLatin1Char('$') + key + "00", false},
        {QStringLiteral("pbkdf2-sha256$1000$") + salt + QLatin1Char('$') + key.left(63) + "g",
         false},
        {QStringLiteral("pbkdf2-sha256$1000$") + salt + QLatin1Char('$') + key + "$", false},
        {QStringLiteral("sha1$1000$") + salt + QLatin1Char('$') + key, false},
        {QStringLiteral("secret"), false},
        {QString(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(security::parsePbkdf2(c.line, 1000, 10000, 16, 32).has_value(), c.accepted)
            << c.line.toStdString();
    }
    // The scheme test looks only at the start of the line, so junk after the dollar sign passes,
    // but the dollar sign itself is required.
    EXPECT_TRUE(security::hasPbkdf2Scheme(QStringLiteral("pbkdf2-sha256$junk")));
    EXPECT_FALSE(security::hasPbkdf2Scheme(QStringLiteral("pbkdf2-sha256")));
}

} // namespace
