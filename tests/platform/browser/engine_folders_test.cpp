// Where the real web engine leaves its own files. Kept in its own test program: the engine
// makes its folders once per process, when it starts.
#include "platform/browser/web_runtime.h"
#include "tests/support/temp_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QWebEngineProfile>
#include <gtest/gtest.h>

namespace {

TEST(EngineFolders, TheEngineMakesNoFolderWhereTavrinKeepsItsData)
{
    test_support::TempEnv env;
    const QString appName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    browser::prepareWebEngineProcess();
    ASSERT_NE(browser::profileFor(env.path("program")), nullptr);
    // The engine is running now: our profile has its storage, and the per-user data folder
    // the next start would take as Tavrin's is still absent.
    EXPECT_TRUE(QDir(env.path("program/browser")).exists());
    EXPECT_FALSE(QDir(qEnvironmentVariable("XDG_DATA_HOME") + "/Tavrin").exists());
    QCoreApplication::setApplicationName(appName);
}

} // namespace
