#include "platform/shell/data_folder.h"

#include <QDir>
#include <QFileInfo>

#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "platform/vb/private_files.h"

namespace shell {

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

SettledDataFolder settleDataFolder(const QString& name)
{
    SettledDataFolder settled;
    const QString program = programFolder();
    const QString perUser = dataFolder(name);
    if (vb::FolderExists(perUser)) {
        settled.folder = perUser;
        settled.perUser = true;
    } else if (vb::FileExists(program + QStringLiteral("/BrowseProfiles.txt"))) {
        QString why;
        if (copyProgramFolder(program, perUser, &why)) {
            settled.folder = perUser;
            settled.perUser = true;
        } else {
            settled.folder = program;
            settled.copyError = why.isEmpty() ? QStringLiteral("the copy failed") : why;
        }
    } else {
        settled.folder = program;
    }
    if (settled.perUser)
        vb::makeTreePrivate(settled.folder);
    return settled;
}

} // namespace shell
