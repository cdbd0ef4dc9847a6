#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>
#include <vector>

#include "platform/net/offline.h"
#include "tests/support/temp_env.h"

TEST(OfflineState, RoundTripsThroughTheSharedSettingAndTellsOfChanges)
{
    test_support::TempEnv env;
    net::OfflineState& state = net::OfflineState::instance();
    EXPECT_EQ(net::OfflineState::settingsPath(), env.path("config/Tavrin/internet.ini"));
    EXPECT_FALSE(net::IsWorkOffline()); // never set: connected

    std::vector<bool> seen;
    QObject receiver;
    QObject::connect(&state, &net::OfflineState::changed, &receiver,
                     [&](bool offline) { seen.push_back(offline); });
    EXPECT_TRUE(net::SetWorkOffline(true));
    EXPECT_TRUE(net::IsWorkOffline());
    EXPECT_TRUE(QFileInfo::exists(net::OfflineState::settingsPath()));
    EXPECT_TRUE(net::SetWorkOffline(true)); // no change, no signal
    EXPECT_TRUE(net::SetWorkOffline(false));
    EXPECT_FALSE(net::IsWorkOffline());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    // Another program switches it: the next poll tells, once.
    seen.clear();
    state.poll();
    {
        QSettings other(net::OfflineState::settingsPath(), QSettings::IniFormat);
        other.setValue("ConnectedState/Offline", true);
    }
    state.poll();
    state.poll();
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    EXPECT_TRUE(net::IsWorkOffline());
}

// Reads answer from the last look while the file stays the same version; any rewrite by another
// program, in place or by replacing the file, and the file's removal are seen at the next read.
TEST(OfflineState, EveryChangeOfTheFileIsSeenAtTheNextRead)
{
    test_support::TempEnv env;
    const QString path = net::OfflineState::settingsPath();
    EXPECT_FALSE(net::IsWorkOffline());
    EXPECT_TRUE(net::SetWorkOffline(true));
    EXPECT_TRUE(net::IsWorkOffline());
    EXPECT_TRUE(net::IsWorkOffline()); // the same version again

    auto writeInPlace = [&](const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    writeInPlace("[ConnectedState]\nOffline=false\n");
    EXPECT_FALSE(net::IsWorkOffline());
    writeInPlace("[ConnectedState]\nOffline=true\n");
    EXPECT_TRUE(net::IsWorkOffline());
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(net::IsWorkOffline()) << "no file: connected";
    EXPECT_TRUE(net::SetWorkOffline(true));
    EXPECT_TRUE(net::IsWorkOffline());
}
