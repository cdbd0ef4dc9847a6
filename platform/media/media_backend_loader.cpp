#include "platform/media/media_backend.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <QtGlobal>

namespace media::backend {

namespace {

// Where the module is looked for: beside the program (the build's bin/ and the installed
// program folder alike), then where this build made it (test programs live elsewhere).
QStringList candidatePaths()
{
    QStringList out;
    if (QCoreApplication::instance())
        out << QCoreApplication::applicationDirPath() + QStringLiteral("/" SUITE_MEDIA_MODULE_NAME);
    out << QStringLiteral(SUITE_MEDIA_MODULE_BUILT);
    return out;
}

const Table* load()
{
    for (const QString& path : candidatePaths()) {
        if (!QFileInfo::exists(path))
            continue;
        QLibrary module(path);
        // The module's sound channel and voices live until the program ends.
        module.setLoadHints(QLibrary::PreventUnloadHint);
        using Entry = const Table* (*)();
        const auto entry = reinterpret_cast<Entry>(module.resolve("suite_media_backend_table"));
        if (!entry) {
            qWarning("media: %s: %s", qPrintable(path), qPrintable(module.errorString()));
            continue;
        }
        const Table* t = entry();
        if (t && t->version == kTableVersion)
            return t;
        qWarning("media: %s belongs to another build", qPrintable(path));
    }
    qWarning("media: no media back end (%s) was found: sounds and speech stay silent",
             SUITE_MEDIA_MODULE_NAME);
    return nullptr;
}

} // namespace

namespace {

const Table* loaded = nullptr;
bool looked = false;

} // namespace

const Table* table()
{
    // Looked for once, beside the program: there is no program folder before the application
    // object, and nothing to play on then.
    if (!looked && QCoreApplication::instance()) {
        looked = true;
        loaded = load();
    }
    return loaded;
}

const Table* tableIfLoaded()
{
    return loaded;
}

} // namespace media::backend
