#include "tests/support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QThread>

namespace test_support {

TempEnv::TempEnv()
{
    // Removed by the destructor, which waits out a web engine still writing its profile there.
    dir_.setAutoRemove(false);
    for (const char* sub : {"data", "config", "cache", "runtime"})
        QDir(dir_.path()).mkpath(sub);
    QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    set("APPDATA", QString());
    set("XDG_DATA_HOME", path("data"));
    set("XDG_CONFIG_HOME", path("config"));
    set("XDG_CACHE_HOME", path("cache"));
    set("XDG_RUNTIME_DIR", path("runtime"));
}

TempEnv::~TempEnv()
{
    for (const auto& [name, old] : saved_) {
        if (old.first)
            qputenv(name.constData(), old.second);
        else
            qunsetenv(name.constData());
    }
    // A web engine given a profile in this folder keeps writing its storage on its own threads
    // for a moment after the test is done with it; a file made during the removal leaves its
    // folder behind. Try again a few times before giving up.
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (QDir(dir_.path()).removeRecursively())
            return;
        QThread::msleep(50);
    }
    qWarning("TempEnv: could not remove %s", qPrintable(dir_.path()));
}

void TempEnv::set(const char* name, const QString& value)
{
    const QByteArray key(name);
    if (saved_.find(key) == saved_.end())
        saved_[key] = {qEnvironmentVariableIsSet(name), qgetenv(name)};
    if (value.isEmpty())
        qunsetenv(name);
    else
        qputenv(name, value.toUtf8());
}

} // namespace test_support
