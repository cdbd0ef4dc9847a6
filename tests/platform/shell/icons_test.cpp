/*
 * Checks the icon found for a path, both as an icon and as an image of a requested size. An icon
 * file supplies its own picture, other existing files and folders get a type icon, and missing or
 * unreadable ones give a null result that callers can test for.
 */
#include "platform/shell/icons.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <gtest/gtest.h>

#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

namespace {

using shell::IconSize;

TEST(FileIcon, AnIconFileIsItsOwnIconAtBothSizes)
{
    test_support::TempEnv env;
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(QColor(200, 10, 10));
    const QString path = env.path("WebSiteIcons/www.example.com.ico");
    // The image writer does not create folders, so this one has to exist before the write.
    QDir().mkpath(env.path("WebSiteIcons"));
    QImageWriter writer(path, "ico");
    ASSERT_TRUE(writer.write(red)) << writer.errorString().toStdString();

    for (IconSize size : {IconSize::Small, IconSize::Large}) {
        const QImage img = shell::fileIconImage(path, size);
        ASSERT_FALSE(img.isNull());
        // The enumerator's value is the edge length in pixels, 16 or 32. The centre pixel of a
        // plain red picture keeps its colour when scaled down.
        EXPECT_EQ(img.size(), QSize(int(size), int(size)));
        EXPECT_EQ(img.pixelColor(int(size) / 2, int(size) / 2).rgb(), QColor(200, 10, 10).rgb());
    }
}

TEST(FileIcon, OtherFilesAndFoldersGetATypeIcon)
{
    test_support::TempEnv env;
    ASSERT_TRUE(test_support::writeFile(env.path("readme.txt"), "hello"));
    for (const QString& path : {env.path("readme.txt"), env.root()}) {
        EXPECT_FALSE(shell::fileIcon(path).isNull());
        EXPECT_EQ(shell::fileIconImage(path, IconSize::Small).size(), QSize(16, 16));
        EXPECT_EQ(shell::fileIconImage(path, IconSize::Large).size(), QSize(32, 32));
    }
}

TEST(FileIcon, MissingOrBrokenPathsGiveNoIcon)
{
    test_support::TempEnv env;
    ASSERT_TRUE(test_support::writeFile(env.path("bad.ico"), "this is not an icon"));

    // Four ways to fail: no path, a missing icon file, a missing folder, and an existing file
    // whose content is not an icon.
    for (const QString& path :
         {QString(), env.path("missing.ico"), env.path("gone/file.txt"), env.path("bad.ico")}) {
        EXPECT_TRUE(shell::fileIcon(path).isNull()) << path.toStdString();
        EXPECT_TRUE(shell::fileIconImage(path, IconSize::Small).isNull());
    }
}

} // namespace
