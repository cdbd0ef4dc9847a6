#pragma once

// The profile files in the data folder and their formats:
// - BrowseProfiles.txt, the profile list: an optional first setting line ("ASK", "ASKN" or "N"),
//   then one name per line in the order the profiles were added, the start-up profile's line
//   followed by "^x";
// - Browse<user>.txt, a profile: 51 header lines, then the profile's favorites (owned by the
//   favorites code, carried through every rewrite of the header unchanged);
// - Browse<user>.tx1 (eight own icons), QvFont<user>.txt (two fonts) and the one-line marker
//   files whose presence switches an option on.
// <user> is the profile name exactly as typed; with no profile it is empty ("Browse.txt").

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/vb/files.h"

namespace tavrin {

constexpr int kProfileHeaderLines = 51;
// The "not set" mark of a text field of a profile header.
inline constexpr char kNotSet[] = "!";

QString ProfileListFile(const QString& dataFolder);
QString UserProfileFile(const QString& dataFolder, const QString& user);
QString ProfileIconsFile(const QString& dataFolder, const QString& user);
QString FontSettingsFile(const QString& dataFolder, const QString& user);
// <data>/<word><user>.txt: NoAlter, QvSilent, QvNavTab, QvPopupRes, QvTray, favtext, ...
QString ProfileMarkerFile(const QString& dataFolder, const QString& word, const QString& user);
// A marker is on when something is there (the content is not read).
bool ProfileMarkerOn(const QString& dataFolder, const QString& word, const QString& user);

// The default fonts of a profile: toolbars, then favorites ("name^size^bold^italic").
QString DefaultToolbarFont();
QString DefaultFavoritesFont();

// ---- profile names
// The name becomes part of file names and of the list's line syntax, so a name that would
// leave the data folder, hide among the setting lines, take the start-up mark or cut a shared
// favorites name is refused. Returns the message to show, or an empty string for a good name.
QString ProfileNameProblem(const QString& name);

// ---- the profile list
struct ProfileList {
    QStringList lines;    // as read (empty lines included)
    QString setting;      // the first line when it is "ASK", "ASKN" or "N"
    QStringList names;    // every other line, "^x" taken out, in file order
    QString startup;      // the name of the (first) "^x" line
    bool anyLine = false; // the file held at least one line
};
bool IsProfileSettingLine(const QString& line);
ProfileList ReadProfileList(const QString& dataFolder);
// The start-up question: line 1 begins with "ASK". No splash: line 1 is "ASKN" or "N".
bool ProfileListAsks(const QString& firstLine);
bool ProfileListSkipsSplash(const QString& firstLine);

// The three rewrites of the list. Each takes the lines as read and gives the lines to write.
// Drops the lines that are the name once "^x" is taken out.
QStringList ProfileListWithout(const QStringList& lines, const QString& name);
// Takes every "^x" out and marks the line that is the name.
QStringList ProfileListMarked(const QStringList& lines, const QString& name);
// Keeps the first-line setting in step with "Ask Which Profile At Startup" and "No Splash".
QStringList ProfileListWithSetting(const QStringList& lines, bool ask, bool noSplash);
// Appends a name (and marks it when asked; the mark is then taken from every other line).
QStringList ProfileListAppended(const QStringList& lines, const QString& name, bool mark);
// Writes the list whole; a list whose only non-empty line is a setting line is deleted instead.
vb::FileResult WriteProfileList(const QString& dataFolder, const QStringList& lines);

// ---- a profile file
// The 51 header lines decoded, and everything after them as the bytes that were read, so that a
// rewrite of the header gives back the favorites, and every header line it did not change,
// exactly as they were.
class ProfileFileData {
public:
    // Line n (1-based) of the header; "" past the end of a short header.
    QString line(int n) const;
    void setLine(int n, const QString& text);
    int headerLineCount() const { return int(header_.size()); }
    QStringList header() const { return header_; }
    // The lines after the header, decoded (favorites, folders, programs).
    QStringList favorites() const;
    const QByteArray& restBytes() const { return rest_; }
    void setFavorites(const QStringList& lines);

    static ProfileFileData parse(const QByteArray& bytes);
    QByteArray toBytes() const;

private:
    struct RawLine {
        QByteArray content;
        QByteArray ending;
    };
    QStringList header_;
    QList<RawLine> raw_; // as read, for the lines that were there
    QByteArray rest_;
};
std::optional<ProfileFileData> ReadProfileFile(const QString& path);
vb::FileResult WriteProfileFile(const QString& path, const ProfileFileData& data);

// ---- header line 2: home pages
// The 21 home pages of a "::" line (index 20 is the favorites-area browser); pieces past 20 are
// dropped, missing ones are empty.
QStringList SplitHomePages(const QString& line);

// ---- header line 51: the options line
// 23 flag items (a letter and "," each, at positions 1, 3, ..., 45), the web-tab code (47, 48),
// ",", the favorites user up to the next ",", the favorites width digit, and "&&" with the tab
// count when one is stored.
struct ProfileOptions {
    QString line;
    // The character at a position (1-based); a blank past the end.
    QChar at(int position) const;
    bool on(int position) const { return at(position) == QLatin1Char('x'); }
    QString webTabCode() const; // characters 47 and 48
    // From position 50 up to the next "," (or, as the setup window writes it, up to the width
    // digit before "&&"); "!" for the profile's own list.
    QString favoritesUser() const;
    bool hasTabCount() const { return line.contains(QLatin1String("&&")); }
    QString tabCountText() const; // after the last "&&"
};
// The line a default profile gets: "n,n,n,n,x,n,x,x,n,n,z,n,n,n,n,n,n,n,z,x,n,n,n,B1,!4&&1".
QString DefaultProfileOptionsLine();

// A number stored alone on a line: one blank before it when not negative, one after.
QString NumericPrintForm(qint64 value);

} // namespace tavrin
