/*
 * Runs a private D-Bus daemon, registers a fake screen-saver service on it and checks that turning
 * the saver off and on becomes one Inhibit call and one matching UnInhibit. The fake and the code
 * under test use the same named connection, so the desktop's own service is not touched.
 */
#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "platform/win/window_calls.h"
#include "tests/support/temp_env.h"

namespace {

// Stands in for the desktop's screen-saver service.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList inhibitedBy;
    QList<uint> released;

public slots:
    uint Inhibit(const QString& app, const QString&)
    {
        inhibitedBy << app;
        // A fixed cookie lets the test check that this same number is handed back on release.
        return 42;
    }
    void UnInhibit(uint cookie) { released << cookie; }
};

TEST(ScreenSaver, TurningItOffHoldsItBackThroughTheDesktopServiceUntilTurnedOn)
{
    const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
    if (daemon.isEmpty())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    test_support::TempEnv env;
    QProcess bus;
    // With --nofork the daemon stays our child, so kill() reaches it, and address 1 is the
    // standard output that is read below.
    bus.start(daemon, {"--session", "--nofork", "--print-address=1"});
    ASSERT_TRUE(bus.waitForReadyRead(10000));
    const QString address = QString::fromUtf8(bus.readLine()).trimmed();
    {
        // The inner block ends the life of this object before disconnectFromBus, since Qt keeps a
        // connection open while a QDBusConnection still refers to it.
        QDBusConnection c = QDBusConnection::connectToBus(address, "screen-saver-test");
        ASSERT_TRUE(c.isConnected());
        FakeScreenSaver fake;
        ASSERT_TRUE(c.registerService("org.freedesktop.ScreenSaver"));
        ASSERT_TRUE(c.registerObject("/org/freedesktop/ScreenSaver", &fake,
                                     QDBusConnection::ExportAllSlots));
        win::useScreenSaverBusForTests("screen-saver-test");
        QCoreApplication::setApplicationName("Quorrel");

        ASSERT_TRUE(win::SystemParametersInfo(win::SPI_SETSCREENSAVEACTIVE, 0, nullptr, 0));
        EXPECT_TRUE(win::screenSaverInhibitedByService());
        EXPECT_FALSE(win::screenSaverActive());
        win::setScreenSaverActive(false); // already held: not asked twice
        EXPECT_EQ(fake.inhibitedBy, QStringList{"Quorrel"});

        win::setScreenSaverActive(true);
        EXPECT_FALSE(win::screenSaverInhibitedByService());
        EXPECT_TRUE(win::screenSaverActive());
        EXPECT_EQ(fake.released, QList<uint>{42});

        // Clears the bus name while the connection still exists, so later calls are not left with
        // a closed one.
        win::useScreenSaverBusForTests(QString());
    }
    QDBusConnection::disconnectFromBus("screen-saver-test");
    bus.kill();
    bus.waitForFinished();
}

} // namespace

#include "screen_saver_test.moc"
