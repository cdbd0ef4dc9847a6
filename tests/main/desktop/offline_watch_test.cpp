#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "main/desktop/offline_watch.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"

namespace {

// The meter asks for the state at every reading; the file is read only when it can have changed:
// once at the start, then after the file system reports the file or a folder above it changed
// (made, rewritten, replaced by a rename, removed), never in between.
TEST(OfflineWatch, ReadsTheSettingsFileOnlyAfterItChanged)
{
    test_support::TempEnv env;
    const QString path = env.path("config/Tavrin/internet.ini"); // neither file nor folder yet
    int reads = 0;
    bool onDisk = false;
    tavrin::OfflineWatch watch(path, [&] {
        ++reads;
        return onDisk;
    });
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(watch.isOffline());
    EXPECT_EQ(reads, 1);

    struct Step {
        const char* what;
        std::function<void()> change;
        bool offline;
    };
    auto write = [&](const QString& file, bool offline) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(offline ? "[ConnectedState]\nOffline=true\n" : "[ConnectedState]\nOffline=false\n");
        onDisk = offline;
    };
    const Step steps[] = {
        {"folder and file made by another program",
         [&] {
             ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
             write(path, true);
         },
         true},
        {"rewritten in place", [&] { write(path, false); }, false},
        {"replaced by a rename",
         [&] {
             write(path + ".new", true);
             QFile::remove(path);
             ASSERT_TRUE(QFile::rename(path + ".new", path));
         },
         true},
        {"removed",
         [&] {
             QFile::remove(path);
             onDisk = false;
         },
         false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const int before = reads;
        s.change();
        EXPECT_TRUE(test_support::waitUntil([&] { return watch.isOffline() == s.offline; }, 5000));
        EXPECT_GT(reads, before);
        test_support::runEventsFor(50); // the change's last reports
        watch.isOffline();
        const int after = reads;
        for (int i = 0; i < 20; ++i)
            watch.isOffline();
        EXPECT_EQ(reads, after) << "nothing changed since: nothing read";
    }
}

} // namespace
