#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

// File and folder operations of the forms runtime on Linux.
//
// File names compare without regard to case, as on the system the programs come from: every
// call here finds an existing file or folder whatever the case of the name it is given
// (resolveCase), and writing to a name whose case differs from an existing file rewrites that
// file instead of making a second one. Paths use "/".
//
// Attributes are kept by this layer so that what a caller sets it reads back:
// - read-only is the write permission (cleared for everyone when set, the owner's given back
//   when cleared); a read-only file cannot be deleted, overwritten or renamed over here, even
//   by a user whom the permissions would not stop;
// - hidden, system and archive have no Linux equivalent and are stored with the file, in the
//   extended attribute user.vb.attrib, or where the file system has none, in a small index file
//   (.vb-attributes) in the folder. A name beginning with "." also reads as hidden.
namespace vb {

enum FileAttribute : int {
    vbNormal = 0,
    vbReadOnly = 1,
    vbHidden = 2,
    vbSystem = 4,
    vbVolume = 8,
    vbDirectory = 16,
    vbArchive = 32,
};

// The outcome of an operation that can fail: ok, or the reason in the runtime's words
// ("File not found", "Permission denied", ...) followed by the system's detail when there is one.
struct FileResult {
    bool ok = true;
    QString error;
    explicit operator bool() const { return ok; }
    static FileResult failure(QString why) { return FileResult{false, std::move(why)}; }
};

// The existing path that matches path without regard to case (each folder on the way
// included), or path unchanged when nothing matches. An exact match always wins.
QString resolveCase(const QString& path);

bool FileExists(const QString& path);   // an existing file (not a folder)
bool FolderExists(const QString& path); // an existing folder

// The attributes (vbReadOnly, vbHidden, vbSystem, vbArchive, vbDirectory), or nullopt when
// nothing is there (the runtime's "File not found").
std::optional<int> GetAttr(const QString& path);
// Sets exactly the given read-only, hidden, system and archive bits (vbNormal clears them).
// Fails when nothing is there.
FileResult SetAttr(const QString& path, int attributes);

// Deletes the files that match pattern; * and ? are wildcards in the file part only (a folder
// part is taken as written). Only files: never folders, and, as in the runtime, not hidden or
// system files. A read-only file is not deleted and counts as a failure. Matching nothing is
// no failure.
struct KillResult {
    int removed = 0;
    int failed = 0;
    QString error; // the first failure's reason
    bool ok() const { return failed == 0; }
};
KillResult Kill(const QString& pattern);

// Copies a file over whatever is at destination (a read-only destination is refused). The
// copy is written whole (temporary file, then rename) and keeps the source's attributes.
FileResult FileCopy(const QString& source, const QString& destination);
// Renames or moves a file or folder. Refused when the new name is taken by another entry.
FileResult Name(const QString& oldPath, const QString& newPath);
// Makes one folder; its parent must exist and the folder must not.
FileResult MkDir(const QString& path);
// Makes a folder and any missing parents; no failure when it already exists.
FileResult MkPath(const QString& path);
// Removes an empty folder.
FileResult RmDir(const QString& path);

// The names (without folder) that match pattern, sorted without regard to case as the
// system the programs come from lists them. attributes as for Dir: vbNormal lists files that
// are not hidden or system; adding vbHidden, vbSystem or vbDirectory includes those too.
// "." and ".." are never listed. A pattern that names a folder ("data/") lists all of it.
QStringList DirList(const QString& pattern, int attributes = vbNormal);
// The runtime's Dir: the first match of pattern, then the next match on each call without
// arguments; "" when there are no more.
QString Dir(const QString& pattern, int attributes = vbNormal);
QString Dir();

// Size in bytes, or -1 when there is no such file.
std::int64_t FileLen(const QString& path);
// Last change, local time; invalid when there is no such file or folder.
QDateTime FileDateTime(const QString& path);

// Copies a folder's files and subfolders into destination (made when missing), replacing
// files that exist there when overwrite is true. Goes on past a failing file and reports the
// first failure; symbolic links to folders are not followed. Copying a folder into itself is
// refused. When `include` is given, only the files it accepts are copied (folders are always
// walked).
FileResult CopyFolder(const QString& source, const QString& destination, bool overwrite = true,
                      const std::function<bool(const QFileInfo&)>& include = {});

// True when name matches a pattern with * and ? (without regard to case; "*.*" matches every
// name).
bool matchesWildcard(const QString& name, const QString& pattern);

namespace detail {
// Keeps hidden/system/archive in the per-folder index file even where extended attributes
// work (tests of the fallback).
void forceAttributeIndex(bool on);
// The hidden/system/archive bits stored for an existing path, and setting them (writers that
// replace a file carry them over to the new one).
int storedAttributes(const QString& path);
bool setStoredAttributes(const QString& path, int bits);
// True when the file exists and is marked read-only.
bool isReadOnlyFile(const QString& path);
} // namespace detail

} // namespace vb
