#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "tests/support/temp_env.h"

TEST(TempEnv, PointsTheUserFoldersIntoAFreshFolderAndPutsThemBack)
{
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    {
        test_support::TempEnv env;
        EXPECT_EQ(qEnvironmentVariable("XDG_CONFIG_HOME"), env.path("config"));
        EXPECT_FALSE(qEnvironmentVariableIsSet("APPDATA"));
        EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                        .startsWith(env.root()));
        EXPECT_TRUE(QDir(env.path("runtime")).exists());
    }
    EXPECT_EQ(qgetenv("XDG_CONFIG_HOME"), before);
}
