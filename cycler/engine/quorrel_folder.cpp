#include "cycler/engine/cycler_files.h"
#include "platform/browser/web_browser.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"

namespace quorrel {

namespace {

// What Quorrel ships beside its program that it uses from its own folder.
const char* const kShipped[] = {"QuorrelToolbar.png", "QuorrelBusy.png"};

} // namespace

QString QuorrelFolder()
{
    const QString folder = shell::ensureDataFolder(QStringLiteral("Quorrel"));
    if (folder.isEmpty())
        return folder;
    // The program folder may be read-only, so Quorrel keeps and uses copies of its files; a
    // file the user already has is never replaced.
    const QString program = shell::programFolder();
    for (const char* name : kShipped) {
        const QString from = program + QLatin1Char('/') + QString::fromLatin1(name);
        const QString to = folder + QLatin1Char('/') + QString::fromLatin1(name);
        if (vb::FileExists(from) && !vb::FileExists(to))
            vb::FileCopy(from, to);
    }
    return folder;
}

void UseQuorrelBrowserProfile(const QString& folder)
{
    if (folder.isEmpty())
        return;
    browser::serveOwnPages(
        folder, {QStringLiteral("Z_JPGQUORVIEW_*.htm"), QStringLiteral("Z_MPGQUORVIEW_*.htm")});
    browser::setEngineFactory(
        [folder] { return std::make_unique<browser::WebEngine>(browser::profileFor(folder)); });
}

} // namespace quorrel
