// The real web engine's process-wide set-up: where it leaves its own files, and how its views
// draw. Kept in its own test program: the engine makes its folders and the views choose their
// renderer once per process.
#include "platform/browser/web_runtime.h"
#include "tests/support/temp_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQuickWindow>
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

TEST(EngineFolders, ViewsDrawInSoftwareWhereOpenGLIsASoftwareRasterizer)
{
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"SwiftShader Device (Subzero)", true},
        {"", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1650/PCIe/SSE2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(browser::isSoftwareRenderer(c.renderer), c.software) << c.renderer;

    // Without a graphics device no OpenGL context is made to learn that GL is software.
    {
        struct Device {
            const char* path; // under a fake /dev; empty: none
            bool graphics;
        };
        const Device devices[] = {
            {"", false},         {"null", false},     {"dri/renderD128", true},
            {"dri/card0", true}, {"nvidiactl", true}, {"dri/by-path", false},
        };
        for (const Device& d : devices) {
            test_support::TempEnv dev;
            const QString root = dev.path("dev");
            QDir().mkpath(root + "/dri");
            if (*d.path) {
                QFile f(root + "/" + d.path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << d.path;
            }
            EXPECT_EQ(browser::hasGraphicsDevice(root), d.graphics) << d.path;
        }
    }

    // Under Xvfb the only OpenGL is Mesa's software rasterizer: the views draw in software.
    test_support::TempEnv env;
    ASSERT_NE(browser::profileFor(env.path("program")), nullptr);
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        EXPECT_EQ(QQuickWindow::sceneGraphBackend(), QStringLiteral("software"));
    }
}

} // namespace
