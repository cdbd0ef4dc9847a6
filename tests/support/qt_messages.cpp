#include "tests/support/qt_messages.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cstdio>

namespace test_support {
namespace {

QStringList& expected()
{
    static QStringList list;
    return list;
}

// Messages that the platform prints on its own on a machine without a session bus, fonts
// or a GPU; they say nothing about the code under test.
bool isEnvironmentNoise(const QString& msg)
{
    static const char* const noise[] = {
        "QStandardPaths: XDG_RUNTIME_DIR",
        "Sandboxing disabled",
        "libva error",
        "GPU",
        "Fontconfig",
        "propagateSizeHints",
        "This plugin does not support",
        "QSocketNotifier",
        "Release of profile requested but WebEnginePage still not deleted",
        "dbus",
        "DBus",
        "Could not find the Qt platform plugin",
    };
    for (const char* n : noise)
        if (msg.contains(QLatin1String(n)))
            return true;
    return false;
}

void handler(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    std::fprintf(stderr, "%s\n", qPrintable(msg));
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (isEnvironmentNoise(msg))
        return;
    for (const QString& e : expected())
        if (msg.contains(e))
            return;
    if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr)
        ADD_FAILURE() << "unexpected Qt message: " << msg.toStdString();
}

} // namespace

void expectQtMessage(const QString& fragment)
{
    expected().append(fragment);
}
void installQtMessageGuard()
{
    qInstallMessageHandler(handler);
}
void resetQtMessageExpectations()
{
    expected().clear();
}

} // namespace test_support
