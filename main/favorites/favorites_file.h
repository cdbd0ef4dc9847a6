#pragma once

// The favorites of a profile: the lines after the 51 header lines of Browse<user>.txt.
//
//   folder                 Folder>Music\Rock
//   favorite               title^address            title^address^Fold>Music\Rock
//   program                name^^program^^start folder^^nor^^      ...^^Fold>Tools
//
// A line is found again by its entry key (what the tree uses as node key): the text after the
// first "^" for a favorite, after the first "^^" for a program, the line itself for a folder.
// Every change goes through the atomic writer, and the header lines are written back byte for
// byte: a crash or a full disk never costs the profile its settings.

#include <QString>
#include <QStringList>
#include <functional>

namespace tavrin {

class TavrinSession;

namespace favorites {

enum class EntryKind { Empty, Folder, Program, Favorite };

struct FavoriteLine {
    EntryKind kind = EntryKind::Empty;
    QString name;   // title or program name; for a folder line its path
    QString key;    // the entry key
    QString folder; // the folder path the entry lies in ("" = top level); a folder's own path
};

// Classifies one line in the order the readers use: empty, "Folder>", "^^", else a favorite.
FavoriteLine ClassifyFavoriteLine(const QString& line);

// The parts of a program key: program file (with its arguments), start-in folder, window state
// and the folder the entry lies in.
struct ProgramKey {
    QString file;
    QString startIn;
    QString state;
    QString folder;
};
ProgramKey SplitProgramKey(const QString& key);

// Whether a favorites line belongs to a tree node (rename, remove, copy, move): the name before
// the first "^", trimmed, equals the node's text, and the rest after that caret, trailing blanks
// trimmed, equals the key (or "^" + key for a program).
bool LineMatchesNode(const QString& line, const QString& nodeText, const QString& nodeKey);

// A title, name or address that came from outside (a page, a shortcut file, an import) may not
// carry the field separator: a "^" would shift the fields, and "^^" would turn a favorite into
// a program line. Names get a blank in its place; addresses get "%5E", which is how the browser
// sends a caret anyway, so the address still leads to the same page. An address also gets
// "%3E" for every ">" (the browser sends that encoded too): "Folder>" or "Fold>" in an address
// would make the line a folder line or move the entry into another folder.
QString CleanEntryName(const QString& text);
QString CleanEntryAddress(const QString& text);

// A name that did not come from the person at the keyboard (a page title, a shortcut file's name,
// a bookmark's or an imported folder's name) is cleaned as above, and its "Folder>" and "Fold>"
// markers get a blank before the ">": a line holding either would be read as a folder line or
// as an entry of the folder named after the marker. What a person types is theirs to choose
// and is only cleaned by CleanEntryName. Addresses need no such step: CleanEntryAddress sends
// every ">" as "%3E".
QString CleanOutsideName(const QString& text);

// The user whose list is shown and edited: FavoritesUser, else CurrentUser.
QString FavoritesOwner(const TavrinSession& s);
// <data>/Browse<user>.txt of that user.
QString FavoritesFilePath(const TavrinSession& s);

// The favorites lines of a profile file (after the header); empty when it cannot be read.
QStringList ReadFavoriteLines(const QString& path, bool* readable = nullptr);
struct FavoritesFileContent {
    QStringList header; // lines 1..51 as far as there are any
    QStringList lines;  // the favorites lines
};
FavoritesFileContent ReadFavoritesFile(const QString& path, bool* readable = nullptr);

// A rewrite rule: gets one favorites line and appends what is to stand in its place (nothing,
// the line, a changed line, or the line and a changed copy).
using RewriteRule = std::function<void(const QString& line, QStringList& out)>;

// Rewrites the favorites lines of the file through the rule; the header lines are kept as they
// were read. Empty lines carry no entry and are dropped. A file that cannot be read is left
// alone (false); so is one whose new content cannot be written whole.
bool FavoritesRewrite(const QString& path, const RewriteRule& rule);
// Replaces the favorites lines as a whole (header kept).
bool WriteFavoriteLines(const QString& path, const QStringList& lines);
// Appends one line at the end of the file (made when missing).
bool AppendFavoriteLine(const QString& path, const QString& line);

// ---- line rules of the editing commands (each works on one favorites line)

// Rename and remove normalise every line: name trimmed, rest with trailing blanks trimmed,
// folder lines trimmed.
QString NormalisedLine(const QString& line);

// The folder-rename rule: the folder oldPath becomes newPath in folder lines and in the
// folder part of entries. Only the folder itself and the folders below it change: with A
// renamed, "A" and "A\C" change, "AX" and "X\A" do not; names and addresses never change.
QString RenameFolderInLine(const QString& line, const QString& oldPath, const QString& newPath);

// Whether a line is the folder (or lies in it, or below it): folder lines by their path,
// entries by their "Fold>" path. Used when a folder is removed with its contents.
bool LineInFolder(const QString& line, const QString& path);

// The copy or move of an entry into a target folder ("<None>" = the top level): the changed
// line and its new key.
struct MovedEntry {
    QString line;
    QString key;
};
MovedEntry MovedFavoriteLine(const QString& line, const QString& target);

// The folder-line insertion rule of the import: "Folder>" + path is put before the first line
// that is not a folder line, unless that exact folder line is already there (whole lines are
// compared, so "Folder>News2" never stands for "Folder>News"). A list without entry lines gets
// no folder line.
QStringList WithFolderLine(const QStringList& lines, const QString& path);

// The icon file of a program: the program file cut right after the first of the known
// extensions found (its last occurrence), so that arguments are dropped; "" when none is found.
QString ProgramIconFile(const QString& programFile);

// How a program file field splits into the file to start and its parameters. A quoted path is
// the file; otherwise the longest prefix ending at a blank (or the whole field) that names an
// existing file; when none does, the text before the first blank.
struct ProgramCommand {
    QString file;
    QString parameters;
};
ProgramCommand SplitProgramCommand(const QString& field);

// The start-in folder a program field suggests: the arguments (after the last blank) dropped,
// then the text before the last path separator; "c:\" when there is none.
QString DeriveStartFolder(const QString& programField);

} // namespace favorites
} // namespace tavrin
