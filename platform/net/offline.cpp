#include "platform/net/offline.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "platform/vb/private_files.h"
#include "platform/win/file_stamp.h"

namespace net {

namespace {
const QString kKey = QStringLiteral("ConnectedState/Offline");

// The value as last read, with the version of the file it came from. The meter's loop asks
// every second; the file changes only when a program switches the state, so a read that finds
// the same version (path, inode, modification time and size) answers from here without parsing.
struct LastRead {
    bool valid = false;
    QString path;
    win::detail::FileStamp stamp;
    bool offline = false;
};

LastRead& lastRead()
{
    static LastRead r;
    return r;
}
} // namespace

OfflineState& OfflineState::instance()
{
    static OfflineState* state = new OfflineState; // lives as long as the process
    return *state;
}

QString OfflineState::settingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tavrin/internet.ini");
}

bool OfflineState::isOffline() const
{
    const QString path = settingsPath();
    const win::detail::FileStamp now = win::detail::fileStampOf(path);
    LastRead& last = lastRead();
    if (last.valid && last.path == path && last.stamp == now)
        return last.offline;
    QSettings s(path, QSettings::IniFormat);
    const bool offline = s.value(kKey, false).toBool();
    last = {s.status() == QSettings::NoError, path, now, offline};
    return offline;
}

bool OfflineState::setOffline(bool offline)
{
    const bool before = isOffline();
    vb::makePrivatePath(QFileInfo(settingsPath()).absolutePath());
    QSettings s(settingsPath(), QSettings::IniFormat);
    s.setValue(kKey, offline);
    s.sync();
    if (s.status() != QSettings::NoError)
        return false;
    vb::makePrivate(settingsPath());
    lastSeen_ = offline;
    if (before != offline)
        emit changed(offline);
    return true;
}

void OfflineState::poll()
{
    const bool now = isOffline();
    const bool differs = lastSeen_.has_value() && *lastSeen_ != now;
    lastSeen_ = now;
    if (differs)
        emit changed(now);
}

} // namespace net
