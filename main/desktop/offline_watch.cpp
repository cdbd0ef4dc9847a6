#include "main/desktop/offline_watch.h"

#include <QDir>
#include <QFileInfo>

#include "platform/net/offline.h"

namespace tavrin {

OfflineWatch::OfflineWatch(QString path, std::function<bool()> read)
    : path_(path.isEmpty() ? net::OfflineState::settingsPath() : std::move(path)),
      read_(read ? std::move(read) : [] { return net::IsWorkOffline(); })
{
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { changed(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { changed(); });
    // A switch made by this program is known at once, before the file system says so.
    connect(&net::OfflineState::instance(), &net::OfflineState::changed, this,
            [this] { stale_ = true; });
    watch();
}

void OfflineWatch::watch()
{
    // The file itself when it exists (a rewrite in place), and the nearest folder above it that
    // exists (the file made, replaced by a rename or removed; its folder made).
    const QStringList old = watcher_.files() + watcher_.directories();
    if (!old.isEmpty())
        watcher_.removePaths(old);
    if (QFileInfo::exists(path_))
        watcher_.addPath(path_);
    QDir dir = QFileInfo(path_).absoluteDir();
    while (!dir.exists() && !dir.isRoot())
        dir.setPath(QFileInfo(dir.absolutePath()).absolutePath());
    if (dir.exists())
        watcher_.addPath(dir.absolutePath());
}

void OfflineWatch::changed()
{
    stale_ = true;
    watch(); // a file replaced by a rename is a new file to watch
}

bool OfflineWatch::isOffline()
{
    if (stale_) {
        stale_ = false;
        offline_ = read_();
    }
    return offline_;
}

bool WorkOfflineNow()
{
    // One watch per settings file (a test that points the settings elsewhere gets a new one);
    // it lives as long as the process, as the shared state does.
    static OfflineWatch* watch = nullptr;
    static QString watchedPath;
    const QString path = net::OfflineState::settingsPath();
    if (!watch || watchedPath != path) {
        delete watch;
        watch = new OfflineWatch(path);
        watchedPath = path;
    }
    return watch->isOffline();
}

} // namespace tavrin
