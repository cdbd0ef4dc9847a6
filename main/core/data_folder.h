#pragma once

#include <QString>

namespace tavrin {

struct CoreState;

// The data-folder rule, run by the splash and at every load of a browser window: the rule that
// Lindhop's clean run follows too (shell::settleDataFolder). The per-user folder (APPDATA/Tavrin,
// or the XDG data home's Tavrin) is used when it exists. Otherwise, when the program folder holds
// BrowseProfiles.txt, the whole program folder is copied there and the copy is used; if that copy
// fails, the program folder is used and the user is told once per process. Otherwise the program
// folder is the data folder. Sets core.DataFolder and returns it; once set, the folder stays for
// the life of the process (later loads reach the same folder).
QString ApplyDataFolderRule(CoreState& core);

// The folder of site icons for a data folder: <data>/WebSiteIcons/ with doubled separators
// reduced (a data folder at the file-system root).
QString SiteIconFolderFor(const QString& dataFolder);

} // namespace tavrin
