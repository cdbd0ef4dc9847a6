#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// What the console reads of the status folder on each refresh, and how a refresh turns it into
// rows. Reading is done away from the window's thread: a slow network share must not freeze the
// console.
namespace monitor {

struct MachineStatus {
    QString machine;    // from the file name
    QString line;       // the file's first line; "" when it could not be read
    QString unreadable; // why it could not be read ("" when it was, or was gone)
};

struct FolderSnapshot {
    QString statloc;
    bool reachable = false;           // the folder could be listed
    std::vector<MachineStatus> files; // "*.mn" files sorted by name
};

// Lists statloc's "*.mn" files, sorted by name, and reads the first line of each (at most 8 KB;
// see shared_files.h for what is refused).
FolderSnapshot readStatusFolder(const QString& statloc);

// One row of the console's list: the machine name, then columns 2 to 12.
struct MachineRow {
    QString machine;
    // 12 texts: fields 0 to 9, "BIB Displayed", then the last command the machine refused.
    QStringList columns;
    bool stale = false;
};

// The rows kept from refresh to refresh and the "Machine Time" each had at the previous one.
class MachineRows {
public:
    // Applies a snapshot: rows added, updated and removed as the files are; a row whose time did
    // not change since the previous refresh is stale. An unreachable or empty folder removes
    // nothing and makes every row stale (their machines cannot be seen to be running).
    void apply(const FolderSnapshot& snapshot);
    // Rows sorted by machine name.
    const std::map<QString, MachineRow>& rows() const { return rows_; }

private:
    std::map<QString, MachineRow> rows_;
    std::map<QString, QString> timeMemory_;
};

} // namespace monitor
