#pragma once

#include <QString>

namespace shell {

// Where Tavrin keeps its files, settled by the one rule that every program working on them
// (Tavrin itself, Lindhop's clean run) follows, so that they all reach the same folder:
// - the per-user folder (dataFolder(name)) when it exists;
// - otherwise, when the program folder holds BrowseProfiles.txt (a first start after
//   installation), the program folder's files are copied to the per-user folder (the programs
//   themselves stay behind) and the copy is used; when the copy fails, the program folder is
//   used and `copyError` says why;
// - otherwise the program folder.
// A per-user folder is made private (700 for folders, 600 for files) on the way, which also
// repairs the modes that earlier versions left. The program folder is left as it is: it is
// shared by every user whose first start copies it.
struct SettledDataFolder {
    QString folder;
    QString copyError;    // not empty when the first-start copy failed and folder is the fallback
    bool perUser = false; // folder is the per-user folder
};

SettledDataFolder settleDataFolder(const QString& name = QStringLiteral("Tavrin"));

} // namespace shell
