#include "tests/support/temp_env.h"

#include <QDir>
#include <QFile>

namespace test_support {

TempEnv::TempEnv()
{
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

}  // namespace test_support
