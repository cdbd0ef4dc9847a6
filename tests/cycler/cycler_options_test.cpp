#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"

#include "cycler/setup/password_hash.h"
#include "cycler/window/cycler_options.h"
#include "tests/support/test_files.h"

using namespace quorrel;
using test_support::fileBytes;
using test_support::Workspace;
using test_support::writeFile;

TEST(CyclerOptions, SevenLinesWritten)
{
    Workspace ws;
    CyclerOptions o;
    o.autoStart = true;
    o.stopPopups = true;
    o.scrollbarsOff = true;
    const QString path = CyclerOptionsFile(ws.root());
    ASSERT_TRUE(writeCyclerOptions(path, o).ok);
    EXPECT_EQ(fileBytes(path), QByteArray(" \r\nx\r\nx\r\nx\r\n \r\n,\r\n0\r\n"));
}

TEST(CyclerOptions, ReadingLines)
{
    Workspace ws;
    const QString path = CyclerOptionsFile(ws.root());
    // With no file there is no result at all, which a caller can tell from a file whose switches
    // are all off.
    EXPECT_FALSE(readCyclerOptions(path));
    ASSERT_TRUE(writeFile(path, "x\r\n \r\nx\r\n"));
    auto o = readCyclerOptions(path);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->maximized);
    EXPECT_FALSE(o->autoStart);
    EXPECT_TRUE(o->stopPopups);
    EXPECT_FALSE(o->scrollbarsOff); // missing lines are empty
    EXPECT_EQ(o->daily, 0);

    // A line 6 without "," is the whole setby; line 7 other than 1 to 3 checks none.
    ASSERT_TRUE(writeFile(path, " \r\n \r\n \r\n \r\n \r\nbob\r\n7\r\n"));
    o = readCyclerOptions(path);
    EXPECT_EQ(o->password, "");
    EXPECT_EQ(o->setby, "bob");
    EXPECT_EQ(o->daily, 0);
}

TEST(CyclerOptions, PasswordIsKeptAsAHashRecord)
{
    Workspace ws;
    const QString path = CyclerOptionsFile(ws.root());
    CyclerOptions o;
    o.password = setup::hashPassword("a,b");
    o.setby = "carol";
    o.daily = 2;
    ASSERT_TRUE(writeCyclerOptions(path, o).ok);
    EXPECT_FALSE(fileBytes(path).contains("a,b"));
    const auto back = readCyclerOptions(path);
    ASSERT_TRUE(back);
    EXPECT_TRUE(setup::verifyPassword("a,b", back->password));
    EXPECT_FALSE(setup::verifyPassword("a", back->password));
    EXPECT_EQ(back->setby, "carol");
    EXPECT_EQ(back->daily, 2);
    EXPECT_FALSE(back->plainPasswordRead);

    // An earlier version's plain line is accepted and marked for rewriting.
    ASSERT_TRUE(writeFile(path, " \r\n \r\n \r\n \r\n \r\nsecret,bob\r\n0\r\n"));
    // The hash is made while reading, so the caller never gets the plain text; the flag tells it
    // that the file itself still holds it.
    const auto legacy = readCyclerOptions(path);
    EXPECT_TRUE(legacy->plainPasswordRead);
    EXPECT_TRUE(setup::isPasswordHash(legacy->password));
    EXPECT_TRUE(setup::verifyPassword("secret", legacy->password));
    EXPECT_EQ(legacy->setby, "bob");
}
