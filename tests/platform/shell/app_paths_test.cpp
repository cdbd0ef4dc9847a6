/*
 * Checks where the program finds its data folder, its own folder, its version, its command line
 * and its environment variables. The environment cases change variables through TempEnv and ask
 * again, so a lookup has to follow the current values. Program folder and command line are
 * replaced by scoped objects that hold only while they live.
 */
#include "platform/shell/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

namespace {

TEST(DataFolder, FollowsAppDataWhenSetOtherwiseXdgDataHome)
{
    test_support::TempEnv env;
    EXPECT_EQ(shell::dataFolder(), env.path("data") + "/Tavrin");
    EXPECT_EQ(shell::dataFolder("Quorrel"), env.path("data") + "/Quorrel");

    // The trailing slash must not survive into the result, which would otherwise hold a double
    // slash before the folder name.
    env.set("APPDATA", env.path("roaming/"));
    EXPECT_EQ(shell::dataFolder(), env.path("roaming") + "/Tavrin");
    EXPECT_EQ(shell::dataFolder("Quorrel"), env.path("roaming") + "/Quorrel");

    // An empty APPDATA is the same as none.
    env.set("APPDATA", QString());
    EXPECT_EQ(shell::dataFolder(), env.path("data") + "/Tavrin");
}

TEST(DataFolder, EnsureCreatesTheFolderOrReportsFailure)
{
    test_support::TempEnv env;
    // Asking for the path does not create anything; only ensureDataFolder does.
    EXPECT_FALSE(QFileInfo(shell::dataFolder()).exists());
    const QString made = shell::ensureDataFolder();
    EXPECT_EQ(made, shell::dataFolder());
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_EQ(shell::ensureDataFolder(), made); // already there

    // A file standing where the parent folder should be: the folder cannot be made.
    ASSERT_TRUE(test_support::writeFile(env.path("blocked"), QByteArray()));
    // APPDATA now names a regular file, so no folder can be created beneath it and the failure
    // comes back as an empty string.
    env.set("APPDATA", env.path("blocked"));
    EXPECT_TRUE(shell::ensureDataFolder().isEmpty());
}

TEST(ProgramFacts, FolderNameAndVersion)
{
    const QString folder = shell::programFolder();
    EXPECT_FALSE(folder.endsWith('/'));
    EXPECT_EQ(QDir(folder), QDir(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(shell::exeName(), "test_platform_shell");
    EXPECT_EQ(shell::appVersionText(), QStringLiteral(EXPECTED_VERSION));
    const shell::AppVersion v = shell::appVersion();
    EXPECT_EQ(shell::appVersionText(),
              QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));

    {
        // Overrides nest: when the inner one ends, the outer value returns, and after that the
        // real folder. The trailing slash is dropped here too.
        shell::ScopedProgramFolder fake("/opt/tavrin/");
        EXPECT_EQ(shell::programFolder(), "/opt/tavrin");
        {
            shell::ScopedProgramFolder inner("/srv/other");
            EXPECT_EQ(shell::programFolder(), "/srv/other");
        }
        EXPECT_EQ(shell::programFolder(), "/opt/tavrin");
    }
    EXPECT_EQ(shell::programFolder(), folder);
}

TEST(CommandLine, JoinsArgumentsAsTheyWereTyped)
{
    struct Case {
        QStringList args;
        QString expected;
    };
    // Quotes go only around arguments that are empty or contain a blank. Without them the empty
    // one in the fourth case would vanish and "-x", "", "y" would read as two arguments.
    const Case cases[] = {
        {{}, ""},
        {{"clean"}, "clean"},
        {{"/home/u/My Pages/a b.htm"}, "\"/home/u/My Pages/a b.htm\""},
        {{"-x", "", "y"}, "-x \"\" y"},
        {{"http://example.com/?q=1", "two words"}, "http://example.com/?q=1 \"two words\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::joinCommandLine(c.args), c.expected) << c.args.join('|').toStdString();
        shell::ScopedCommandLine scoped(c.args);
        EXPECT_EQ(shell::commandLine(), c.expected);
    }
}

TEST(Environ, IgnoresCaseAndAnswersWindowsNames)
{
    test_support::TempEnv env;
    env.set("SystemRoot", "/win");
    EXPECT_EQ(shell::Environ("systemroot"), "/win");
    EXPECT_EQ(shell::Environ("SYSTEMROOT"), "/win");
    EXPECT_EQ(shell::Environ("NO_SUCH_VARIABLE_HERE"), "");
    EXPECT_EQ(shell::Environ(""), "");

    // With USERNAME blank the answer comes from USER; once USERNAME has a value, it wins over
    // USER.
    env.set("USERNAME", QString());
    env.set("USER", "alice");
    EXPECT_EQ(shell::Environ("USERNAME"), "alice");
    env.set("USERNAME", "bob");
    EXPECT_EQ(shell::Environ("USERNAME"), "bob");

    // The answer for a blank COMPUTERNAME depends on the machine, so the test asks only that there
    // is one.
    env.set("COMPUTERNAME", QString());
    EXPECT_FALSE(shell::Environ("COMPUTERNAME").isEmpty());
    env.set("COMPUTERNAME", "DESK7");
    EXPECT_EQ(shell::Environ("computername"), "DESK7");
}

} // namespace
