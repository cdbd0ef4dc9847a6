#pragma once

// The "Work Offline" state as the loop's meter duty asks for it at each reading. The shared
// settings file changes only when a program switches the state, so the file is read again only
// after the file system said it (or its folder) changed, or this program switched the state;
// between such changes the state is answered from memory, without a file look-up per tick.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <functional>

namespace tavrin {

class OfflineWatch final : public QObject {
public:
    // path: the shared settings file; read: reads the state from it (both the real ones unless
    // a test gives others).
    explicit OfflineWatch(QString path = QString(), std::function<bool()> read = {});

    bool isOffline();

private:
    void watch();
    void changed();

    QString path_;
    std::function<bool()> read_;
    QFileSystemWatcher watcher_;
    bool stale_ = true;
    bool offline_ = false;
};

// The session's watch, made at the first question.
bool WorkOfflineNow();

} // namespace tavrin
