#pragma once

#include <QFileInfo>
#include <QString>
#include <functional>

class QFileDevice;

// The programs' files hold what a user browsed, typed and stored (history, typed addresses,
// page and cookie copies, passwords): they are the user's alone. Every folder the programs make
// is 700 and every file they write is 600 (an executable keeps its owner's execute bit), what
// the user's umask says notwithstanding. The writers in this layer (the atomic writer, appends,
// copies, MkDir/MkPath) apply it themselves; the helpers below serve the writers that open files
// on their own and the repair of files left by earlier versions.
namespace vb {

// Owner read and write (and execute for folders), nothing for group and others.
constexpr unsigned kPrivateFileMode = 0600;
constexpr unsigned kPrivateFolderMode = 0700;

// Takes group and other permissions away from one file or folder (a folder gets 700; a file
// keeps its owner's bits, so a read-only file stays read-only). A symbolic link is left alone (its
// target may be anybody's). False when the entry is missing or its mode cannot be changed (not the
// user's own).
bool makePrivate(const QString& path);

// The same for a file the caller has open (QFile, QSaveFile before commit: the temporary file
// that replaces the target), so that no other user can open it in between.
bool makePrivate(QFileDevice& openFile);

// Makes a folder and the missing folders above it, each new one private (700). Folders that
// already exist are left as they are. False when the path cannot be made.
bool makePrivatePath(const QString& path);

// Makes a folder and everything below it private: folders 700, files without group and other
// bits. Symbolic links are not followed. `skip` (optional) leaves entries alone (the programs
// themselves in a shared program folder). Returns the number of entries whose mode changed.
int makeTreePrivate(const QString& folder, const std::function<bool(const QFileInfo&)>& skip = {});

// True when the entry has no group or other permission bits.
bool isPrivate(const QString& path);

} // namespace vb
