#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace net {

// Whether the user's programs work offline (the browser then refuses network loads and serves
// what the URL cache holds). One small per-user settings value shared by the three programs,
// so a switch in one is seen by the others the next time they look.
class OfflineState final : public QObject {
    Q_OBJECT
public:
    static OfflineState& instance();

    // The shared value as it is now (false when never set or unreadable).
    bool isOffline() const;
    // Writes the value; `changed` is emitted when it differs from what was there. False when
    // the value could not be saved.
    bool setOffline(bool offline);
    // Reads the value again and emits `changed` when another program switched it since this
    // one last looked (call it where the state is polled).
    void poll();

    // $XDG_CONFIG_HOME/Tavrin/internet.ini
    static QString settingsPath();

signals:
    void changed(bool offline);

private:
    OfflineState() = default;
    std::optional<bool> lastSeen_;
};

// The two calls the programs make.
inline bool IsWorkOffline()
{
    return OfflineState::instance().isOffline();
}
inline bool SetWorkOffline(bool offline)
{
    return OfflineState::instance().setOffline(offline);
}

} // namespace net
