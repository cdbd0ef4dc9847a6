#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/vb/files.h"

// AutoBrowse lists: the play-lists that Tavrin's AutoBrowse and Quorrel's cycler both run, and
// that both programs' list editors write. One header line ("Delay..."), then one entry per line.
// Fields are separated by "^"; a line with no "^" at all is in the older comma form and has its
// "," turned into "^" before it is split.
//
// The header has two layouts. Which one a file uses Tavrin decides by its path (a name with
// "QUORREL" that is not inside a folder named ...Quorrel is a companion list); Quorrel reads and
// writes only its own lists, which are in its layout wherever they are kept (its own folder is
// named "Quorrel"). Either way a header whose field count only fits the other layout is read by
// its fields, so a list reads back as it was written.
namespace lists {

enum class HeaderLayout {
    Companion, // Quorrel's layout: Delay^rows^time^size^chain^effect[^scrollbars]
    Tavrin,    // Tavrin's own: Delay^scrollbars^popup^offset^rows^time^size^chain^effect
};

enum class HeaderField {
    Delay,            // seconds text after "Delay"
    AddressBoxes,     // rows of the editor (not used when running)
    ScrollbarsOff,    // "1" scroll bars hidden while running
    SpecialPopup,     // Tavrin only: special popup mode (kept, not used when running)
    PopupSpeedOffset, // Tavrin only: ms added to every scroll speed in the special popup
    DefaultTime,      // display time of entries that leave theirs blank
    DefaultSize,      // picture and video size of entries that leave theirs blank
    DaisyChain,       // full path of the list to run when this one ends
    Effect,           // page transition of pictures and videos
};

// The layout the path rule gives: the path in upper case contains "QUORREL" but not
// "QUORREL\" (nor "QUORREL/").
HeaderLayout layoutForPath(const QString& path);
// The layout a header of fieldCount fields is read with: the path rule, unless the count fits
// only the other layout (six or seven fields are a companion header, eight or more Tavrin's).
HeaderLayout layoutForHeader(const QString& path, int fieldCount);
// The same with the layout the reader expects in place of the path rule.
HeaderLayout layoutForHeader(HeaderLayout expected, int fieldCount);
// Position of a field in a layout, or -1 when the layout has no such field.
int fieldIndex(HeaderLayout layout, HeaderField field);

// A line in "^" form: a line without "^" has every "," replaced by "^".
QString caretForm(const QString& line);
// True for the header line: it begins with "Delay" (exact case). Only the first line of a list
// can be one; a later line that mentions "Delay" is an ordinary entry.
bool isHeaderLine(const QString& line);

struct ListHeader {
    HeaderLayout layout = HeaderLayout::Companion;
    int fieldCount = 0; // fields the line held when read; 1 for a bare "Delay<n>"

    QString delay;
    QString addressBoxes = QStringLiteral("100");
    QString scrollbarsOff;
    QString specialPopup;
    QString popupSpeedOffset;
    QString defaultTime;
    QString defaultSize;
    QString daisyChain;
    QString effect;

    // Whether the line that was read held this field (a missing field keeps whatever value
    // the reader had before).
    bool has(HeaderField field) const;
    // Scroll bars hidden while running: in the companion layout a missing or unknown value
    // means yes; in Tavrin's only "1" does.
    bool scrollbarsOffWhileRunning() const;
    // Milliseconds added to each scroll step in Tavrin's special popup: always 10 in the
    // companion layout; blank, no number or one beyond an int's range counts as 10.
    int popupSpeedOffsetMs() const;

    static ListHeader parse(const QString& line, HeaderLayout layout);
    static ListHeader parse(const QString& line, const QString& path);
    // Read as a header of the expected layout, unless its field count fits only the other.
    static ListHeader parseExpecting(const QString& line, HeaderLayout expected);
    // The header as written: seven companion fields (six when scrollbarsOff is empty, as
    // Quorrel's editor writes it) or nine of Tavrin's.
    QString line() const;
};

struct ListEntry {
    QString address;
    QString displayTime; // "N" minutes, "Ns" seconds, blank = the header's default
    QString autoScroll;  // "1" on
    QString scrollSpeed; // ms between one-pixel steps
    QString forceScroll; // "1" on
    QString size;        // "" or "0".."11"

    bool autoScrollOn() const { return autoScroll == QLatin1String("1"); }
    bool forceScrollOn() const { return forceScroll == QLatin1String("1"); }

    // Fields beyond the sixth are ignored; missing ones are blank.
    static ListEntry parse(const QString& line);
    // The six fields joined by "^".
    QString line() const;
};

struct AutoBrowseList {
    bool hasHeader = false; // false: a legacy list (line 1 is the interval for every address)
    ListHeader header;
    // Every line after the header, unsplit and in file order, empty lines included (an empty
    // entry ends a running list there).
    QStringList entryLines;

    ListEntry entry(qsizetype index) const { return ListEntry::parse(entryLines.value(index)); }
};

// Reads a list; nullopt when the file is missing or cannot be read. An empty file is a list
// without header and entries. Only a regular file within a play-list's size is read (a FIFO or a
// device named as a next list returns at once); why, when given, gets the reason a file that is
// there was refused ("" when it is missing).
std::optional<AutoBrowseList> readList(const QString& path, QString* why = nullptr);
// The same for a reader that knows the layout its lists are in (Quorrel: the companion layout),
// whatever the path says.
std::optional<AutoBrowseList> readList(const QString& path, HeaderLayout expected,
                                       QString* why = nullptr);

// Writes header and entries whole, in the header's layout. Entries with an empty address are
// left out; when none has an address the file is left as it is and the result says so.
vb::FileResult writeList(const QString& path, const ListHeader& header,
                         const QList<ListEntry>& entries);

// ---- Pointer files --------------------------------------------------------------------------

// A one-line file that names the current list (Tavrin's DefaultBrowseAuto<user>.txt, Quorrel's
// DefaultQuorrel.txt): its first line, "" for an empty file, nullopt when missing or unreadable.
std::optional<QString> readPointerFile(const QString& path);
vb::FileResult writePointerFile(const QString& path, const QString& listPath);

// Tavrin's startup lists: one line "main,popup,specialpopup"; always three parts ("" = none).
// Missing file: three empty parts. Writing three empty parts deletes the file.
QStringList readStartupLists(const QString& path);
vb::FileResult writeStartupLists(const QString& path, const QStringList& lists);

// Quorrel's startup queue: at most ten lines are read; blank ones are skipped but use up one of
// the ten. nullopt when the file is missing or unreadable.
constexpr int StartupQueueSlots = 10;
std::optional<QStringList> readStartupQueue(const QString& path);
// Writes the boxes in order, an empty box as an empty line; all empty deletes the file.
vb::FileResult writeStartupQueue(const QString& path, const QStringList& boxes);

} // namespace lists
