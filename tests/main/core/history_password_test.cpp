/*
 * Checks how the history password is stored and checked, each test working on the data folder of
 * its own TempEnv. Passwords go in through SetHistoryPassword, or are written straight to the file
 * to imitate older or damaged content, and CheckHistoryPassword is then asked about right and
 * wrong guesses. The raw first line is read back to see which form is on disk.
 */
#include <gtest/gtest.h>

#include "main/profiles/user_profiles.h"
#include "tests/main/core/tavrin_fixture.h"

namespace {

// A missing file and an empty first line both give an empty string, so callers cannot tell them
// apart here.
QString storedLine(const QString& d)
{
    const auto lines = vb::readLines(tavrin::HistoryPasswordFile(d));
    return lines && !lines->isEmpty() ? lines->first() : QString();
}

TEST(HistoryPassword, NoFileOrEmptyLineMeansNoPassword)
{
    test_support::TempEnv env;
    const QString d = env.root();
    EXPECT_FALSE(tavrin::HistoryPasswordSet(d));
    EXPECT_TRUE(tavrin::CheckHistoryPassword(d, QString()));
    vb::writeLines(tavrin::HistoryPasswordFile(d), {QString()});
    EXPECT_FALSE(tavrin::HistoryPasswordSet(d));
}

TEST(HistoryPassword, StoredAsASaltedHashNeverInPlainText)
{
    test_support::TempEnv env;
    const QString d = env.root();
    ASSERT_TRUE(tavrin::SetHistoryPassword(d, QStringLiteral("Open Sesame")));
    const QString line = storedLine(d);
    EXPECT_TRUE(line.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_FALSE(line.contains(QStringLiteral("Open Sesame")));
    EXPECT_TRUE(tavrin::CheckHistoryPassword(d, QStringLiteral("Open Sesame")));
    EXPECT_FALSE(tavrin::CheckHistoryPassword(d, QStringLiteral("open sesame")));
    // An empty guess passes only while no password is set, as in the test above.
    EXPECT_FALSE(tavrin::CheckHistoryPassword(d, QString()));
    // A second store of the same password uses a new salt.
    ASSERT_TRUE(tavrin::SetHistoryPassword(d, QStringLiteral("Open Sesame")));
    EXPECT_NE(storedLine(d), line);
    // The file stays hidden and read-only.
    const int attributes = *vb::GetAttr(tavrin::HistoryPasswordFile(d));
    EXPECT_TRUE(attributes & vb::vbHidden);
    EXPECT_TRUE(attributes & vb::vbReadOnly);
}

TEST(HistoryPassword, LegacyPlainLineIsAcceptedOnceAndRewrittenAsAHash)
{
    test_support::TempEnv env;
    const QString d = env.root();
    vb::writeLines(tavrin::HistoryPasswordFile(d), {QStringLiteral("letmein")});
    // Same attributes as a stored password has, so the rewrite below must succeed on a hidden,
    // read-only file.
    vb::SetAttr(tavrin::HistoryPasswordFile(d), vb::vbHidden | vb::vbReadOnly);
    EXPECT_FALSE(tavrin::CheckHistoryPassword(d, QStringLiteral("wrong")));
    // A wrong guess must leave the plain line as it was; only a match converts it.
    EXPECT_EQ(storedLine(d), QStringLiteral("letmein"));
    EXPECT_TRUE(tavrin::CheckHistoryPassword(d, QStringLiteral("letmein")));
    EXPECT_TRUE(storedLine(d).startsWith(QStringLiteral("pbkdf2-sha256$")));
    // This second check runs against the hash, proving the rewrite kept the same password.
    EXPECT_TRUE(tavrin::CheckHistoryPassword(d, QStringLiteral("letmein")));
}

TEST(HistoryPassword, NoBuiltInMasterPassword)
{
    test_support::TempEnv env;
    const QString d = env.root();
    ASSERT_TRUE(tavrin::SetHistoryPassword(d, QStringLiteral("mine")));
    for (const char* guess : {"master", "admin", "password", "tavrin", "Tavrin", "pbkdf2-sha256"})
        EXPECT_FALSE(tavrin::CheckHistoryPassword(d, QString::fromLatin1(guess))) << guess;
    // The stored line itself is not a password either.
    EXPECT_FALSE(tavrin::CheckHistoryPassword(d, storedLine(d)));
}

TEST(HistoryPassword, DamagedHashLineRefusesEveryPassword)
{
    test_support::TempEnv env;
    const QString d = env.root();
    // The prefix marks this as a hash. Were it taken for a legacy plain line, typing the same text
    // would match.
    vb::writeLines(tavrin::HistoryPasswordFile(d), {QStringLiteral("pbkdf2-sha256$x$00$00")});
    EXPECT_FALSE(tavrin::CheckHistoryPassword(d, QStringLiteral("pbkdf2-sha256$x$00$00")));
    EXPECT_FALSE(tavrin::CheckHistoryPassword(d, QString()));
}

} // namespace
