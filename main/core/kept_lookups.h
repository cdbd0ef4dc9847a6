#pragma once

// Look-ups of files by name that the user-interface loop repeats for every window, kept while
// the file and its folder stand unchanged. Finding a file whatever the case of its name reads
// the folder's entries when the name as written is missing (most of these files are optional
// and missing), which costs a further window's first tick about half a millisecond; an
// unchanged file and folder give the same answer, so the answer of the look-up before is used.

#include <QString>
#include <ctime>
#include <sys/stat.h>
#include <sys/types.h>

#include "main/browsing/web_search.h"

namespace tavrin {

// What the look-up of one path depends on: the path as written, its folder's entries (a name
// of another case) and the file the look-up found.
struct FileLookupStamp {
    struct Entry {
        bool present = false;
        dev_t device = 0;
        ino_t inode = 0;
        mode_t mode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Entry& o) const;
    };
    Entry asWritten;
    Entry folder;
    Entry found;
    // The file system's clock (the coarse wall clock its change times come from) before the
    // entries were read.
    timespec takenAt{};

    // The same entries (takenAt aside).
    bool sameEntries(const FileLookupStamp& o) const;
    // Whether every entry last changed at least settleMs before the stamp was taken. A change
    // made after the stamp then carries a later change time, whatever the file system's step,
    // and so a different stamp; a stamp of entries changed just before may not.
    bool settled(qint64 settleMs) const;
};

FileLookupStamp stampFileLookup(const QString& asWritten, const QString& found);

// One file looked up by name (vb::resolveCase), kept while nothing it depends on changes.
class KeptFileLookup {
public:
    // Looks path up again unless the last look-up was of the same path and its stamp, settled
    // when taken, still holds. True when the answer is the one before.
    bool refresh(const QString& path, qint64 settleMs);
    // The existing file or folder the look-up found (the path as written when none).
    const QString& found() const { return found_; }
    // Whether the look-up found a file (not a folder).
    bool fileExists() const { return stamp_.found.present && !S_ISDIR(stamp_.found.mode); }

private:
    QString asked_;
    QString found_;
    FileLookupStamp stamp_;
    bool kept_ = false;
};

// How long a file and its folder must have stood unchanged before the process keeps an answer
// about them: the coarsest step of a file system's change times (two seconds on FAT). Tests
// shorten it.
qint64& KeptLookupSettleMs();

// vb::FileExists for optional files that every window's load asks about, kept per path while
// nothing the look-up depends on changes (the process keeps at most a few hundred paths).
bool KeptFileExists(const QString& path);

// The search engine pane's look-ups (the user-interface loop's step for the pane): the default
// engine of the engine list and whether the engine's icon file is there.
class SearchPaneLookups {
public:
    // The default engine of dataFolder's engine list (found false without one).
    SearchEngine defaultEngine(const QString& dataFolder);
    // Whether the icon file at path is there (any case of its name).
    bool iconExists(const QString& path);

private:
    KeptFileLookup engineList_;
    SearchEngine engine_;
    KeptFileLookup icon_;
};

// The process's search pane look-ups. Their answers depend on the files alone, checked at each
// use, whichever session or window asks: one set serves every window.
SearchPaneLookups& searchPaneLookups();

} // namespace tavrin
