#include "main/core/data_folder.h"

#include "main/core/core_state.h"
#include "main/core/start_page.h"
#include "main/desktop/internet_options.h"
#include "platform/browser/web_runtime.h"
#include "platform/dialogs/dialogs.h"
#include "platform/shell/app_paths.h"
#include "platform/shell/data_folder.h"

namespace tavrin {

QString ApplyDataFolderRule(CoreState& core)
{
    // The folder is fixed once per process: the splash settles it before anything is written,
    // and every later load reaches the same folder even though the process has made the
    // per-user folder meanwhile.
    if (!core.DataFolder.isEmpty())
        return core.DataFolder;
    const shell::SettledDataFolder settled = shell::settleDataFolder(QStringLiteral("Tavrin"));
    core.DataFolder = settled.folder;
    // Before the first browser exists: the profile of the folder is made with it.
    browser::serveOwnPages(core.DataFolder, OwnPageNames());
    ApplySavedInternetOptions(core.DataFolder);
    if (!settled.copyError.isEmpty() && core.DataFolderFallbackTold.isEmpty()) {
        core.DataFolderFallbackTold = QStringLiteral("x");
        dialogs::MsgBox(QStringLiteral("Tavrin could not copy its files to ") +
                            shell::dataFolder(QStringLiteral("Tavrin")) + QStringLiteral(" (") +
                            settled.copyError + QStringLiteral("). Your settings are kept in ") +
                            settled.folder + QStringLiteral(" for now."),
                        dialogs::vbExclamation);
    }
    return core.DataFolder;
}

QString SiteIconFolderFor(const QString& dataFolder)
{
    QString f = dataFolder + QStringLiteral("/WebSiteIcons/");
    while (f.contains(QStringLiteral("//")))
        f.replace(QStringLiteral("//"), QStringLiteral("/"));
    return f;
}

} // namespace tavrin
