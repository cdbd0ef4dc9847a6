#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

#include "platform/vb/files.h"

// Files in the status folder, which every account that runs Quorrel or its console can write.
// What lies there is outside input: a name may hold a symbolic link to somebody's private file,
// a hard link to one, a FIFO that never answers, or a file of any size. So:
// - a file is read only when it is, at the moment it is open, a regular file with one name,
//   reached without following a link, opened without waiting (a FIFO or a device is refused);
// - a file is written by making a new file in the same folder and renaming it over the name: what
//   stood there (a link included) is replaced, never written through;
// - a file written there takes the access the folder gives (sharedAccessFor), so that other
//   accounts of the folder's group can read it; files elsewhere stay the user's alone.
namespace monitor {

enum class SharedRead {
    Ok,
    Missing,    // nothing under that name
    Link,       // a symbolic link
    NotRegular, // a FIFO, a device, a socket, a folder
    HardLinked, // a file with more than one name: possibly a link to a file elsewhere
    Unreadable, // the system refused the open or the read (error holds why)
    TooLong,    // more bytes than the caller takes
};

struct SharedFile {
    SharedRead result = SharedRead::Missing;
    QByteArray bytes; // only when result is Ok
    QString error;    // the system's reason for Unreadable
    bool ok() const { return result == SharedRead::Ok; }
};

// The most bytes a new program sent through the folder may hold.
constexpr qint64 kMaxProgramBytes = qint64(512) << 20;

// Reads at most maxBytes of a file of the shared folder (see above).
SharedFile readSharedFile(const QString& path, qint64 maxBytes);

// Why a file was not read, for a status line: names what was found, never quotes its content
// ("a symbolic link", "not a regular file", "unreadable (Permission denied)", ...). "" for Ok and
// Missing.
QString sharedReadText(const SharedFile& file);

// The access a file made in a folder gets, from the folder's mode and group.
// - The owner reads and writes.
// - The group reads when the folder lets its group list and enter it (r-x), and writes too when
//   the folder also lets its group write and has no sticky bit: anyone who may replace a file by
//   renaming gains nothing by writing it. This holds only when the file's group is the folder's
//   group; otherwise the group gets nothing (it would be the writer's own group, not the share's).
// - Others read when the folder lets everybody list and enter it; others never write.
// - Nothing is executable and no special bit is set.
// fileGroupIsFolders: whether the new file's group is the folder's.
mode_t sharedAccessFor(mode_t folderMode, bool fileGroupIsFolders);

// Replaces path's content with data: a new file made in path's folder (never through a link),
// given sharedAccessFor the folder and, where the user may, the folder's group, synced, then
// renamed over path. On failure path is as it was and nothing is left behind.
vb::FileResult writeSharedFile(const QString& path, const QByteArray& data);

} // namespace monitor
