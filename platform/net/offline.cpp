#include "platform/net/offline.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "platform/vb/private_files.h"

namespace net {

namespace {
const QString kKey = QStringLiteral("ConnectedState/Offline");
}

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
    QSettings s(settingsPath(), QSettings::IniFormat);
    return s.value(kKey, false).toBool();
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
