#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The names of a folder that match a name without regard to case, for the case-blind look-ups
// of files.cpp. Only that file includes this.
namespace vb::detail {

// The names in folder that equal name without regard to case, in no set order (empty
// when nothing matches or the folder cannot be read). Names that are plain ASCII on both sides
// compare byte by byte (only A-Z and a-z differ in case there); any other goes through Qt's
// case-blind comparison.
//
// A folder's names are kept after a read while the folder stays as it was: the same folder
// (device and inode) with the same change and modification times. A folder changed within the
// last few seconds is read again at every look-up: a file system stamps its times in steps (a
// clock tick, or whole seconds), and a name added in the step of the read would leave the stamp
// as it was.
QStringList namesMatchingWithoutCase(const QString& folder, const QString& name);

// What a kept entry's listing says it is. A link, or an entry whose kind the file system does
// not give with its name, is Other: only the entry itself can tell (a link's target may change
// or vanish without any change of the folder the link is in).
enum class EntryKind { File, Folder, Other };
struct KeptEntry {
    QString name;
    EntryKind kind = EntryKind::Other;
};

// The entries of folder that equal name without regard to case (the exact spelling included),
// from the folder's kept names alone: nullopt when none are kept for the folder, when it changed
// since they were read, or when this process may not look inside it. It reads no folder; one
// stat of the folder is all it asks of the file system.
std::optional<std::vector<KeptEntry>> keptEntriesMatchingWithoutCase(const QString& folder,
                                                                     const QString& name);

// How many times a folder's names were read from the folder itself (for tests).
long long folderReadsForTest();

} // namespace vb::detail
