#include "main/core/data_folder.h"

#include <QDir>

#include "main/core/core_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"

namespace tavrin {

namespace {

// The program folder also holds the programs themselves (Tavrin, Lindhop, Quorrel); the data
// folder gets the files they use, not a second copy of the programs.
bool isProgramFile(const QFileInfo& file)
{
    return file.isFile() && file.isExecutable();
}

// The copy goes into a sibling folder first and is renamed into place when it is complete, so
// that a failed copy never leaves a half-filled data folder that the next start would use.
bool copyProgramFolder(const QString& programFolder, const QString& dataFolder, QString* why)
{
    const QString staging = dataFolder + QStringLiteral(".copying");
    QDir(staging).removeRecursively();
    vb::FileResult r = vb::MkPath(QFileInfo(dataFolder).absolutePath());
    if (r)
        r = vb::CopyFolder(programFolder, staging, true,
                           [](const QFileInfo& f) { return !isProgramFile(f); });
    if (r)
        r = vb::Name(staging, dataFolder);
    if (!r) {
        QDir(staging).removeRecursively();
        if (why)
            *why = r.error;
        return false;
    }
    return true;
}

} // namespace

QString ApplyDataFolderRule(CoreState& core)
{
    // The folder is fixed once per process: the splash settles it before anything is written,
    // and every later load reaches the same folder even though the process has made the
    // per-user folder meanwhile.
    if (!core.DataFolder.isEmpty())
        return core.DataFolder;
    const QString programFolder = shell::programFolder();
    const QString perUser = shell::dataFolder(QStringLiteral("Tavrin"));
    if (vb::FolderExists(perUser)) {
        core.DataFolder = perUser;
    } else if (vb::FileExists(programFolder + QStringLiteral("/BrowseProfiles.txt"))) {
        QString why;
        if (copyProgramFolder(programFolder, perUser, &why)) {
            core.DataFolder = perUser;
        } else {
            core.DataFolder = programFolder;
            if (core.DataFolderFallbackTold.isEmpty()) {
                core.DataFolderFallbackTold = QStringLiteral("x");
                dialogs::MsgBox(QStringLiteral("Tavrin could not copy its files to ") + perUser +
                                    QStringLiteral(" (") + why +
                                    QStringLiteral("). Your settings are kept in ") +
                                    programFolder + QStringLiteral(" for now."),
                                dialogs::vbExclamation);
            }
        }
    } else {
        core.DataFolder = programFolder;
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
