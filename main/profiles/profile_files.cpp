/*
 * Builds the paths of the profile files and turns their text into values and back. The list
 * rewrites work on lines in memory: a caller reads them, passes them through one or more rewrites
 * and hands the result to WriteProfileList, and no file changes before that last call. A profile
 * file is split by parse into header lines and trailing bytes, edited through setLine or
 * setFavorites, and reassembled by toBytes. ProfileOptions then reads the options line by fixed
 * character positions. No state is kept between calls.
 */
#include "main/profiles/profile_files.h"

#include "platform/vb/file_read.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

const QString kStartupMark = QStringLiteral("^x");

QString fileIn(const QString& dataFolder, const QString& name)
{
    return dataFolder + QLatin1Char('/') + name;
}

} // namespace

QString ProfileListFile(const QString& dataFolder)
{
    return fileIn(dataFolder, QStringLiteral("BrowseProfiles.txt"));
}

QString UserProfileFile(const QString& dataFolder, const QString& user)
{
    return fileIn(dataFolder, QStringLiteral("Browse") + user + QStringLiteral(".txt"));
}

QString ProfileIconsFile(const QString& dataFolder, const QString& user)
{
    return fileIn(dataFolder, QStringLiteral("Browse") + user + QStringLiteral(".tx1"));
}

QString FontSettingsFile(const QString& dataFolder, const QString& user)
{
    return fileIn(dataFolder, QStringLiteral("QvFont") + user + QStringLiteral(".txt"));
}

QString ProfileMarkerFile(const QString& dataFolder, const QString& word, const QString& user)
{
    return fileIn(dataFolder, word + user + QStringLiteral(".txt"));
}

bool ProfileMarkerOn(const QString& dataFolder, const QString& word, const QString& user)
{
    return vb::GetAttr(ProfileMarkerFile(dataFolder, word, user)).has_value();
}

QString DefaultToolbarFont()
{
    return QStringLiteral("Tahoma^8^False^False");
}

QString DefaultFavoritesFont()
{
    return QStringLiteral("MS Sans Serif^8^False^False");
}

QString ProfileNameProblem(const QString& name)
{
    bool bad = name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
               name.contains(QLatin1String("..")) || name.contains(QLatin1Char('^')) ||
               name.contains(QLatin1Char(',')) || name.contains(QLatin1Char(':'));
    for (const QChar c : name)
        bad = bad || c.category() == QChar::Other_Control;
    // Case is ignored here although IsProfileSettingLine matches capitals only, so "ask" is
    // refused too.
    for (const char* reserved : {"ASK", "ASKN", "N"})
        bad = bad || name.compare(QLatin1String(reserved), Qt::CaseInsensitive) == 0;
    if (!bad)
        return QString();
    return QStringLiteral("A User Name cannot hold / \\ .. ^ , : or control characters, and "
                          "cannot be ASK, ASKN or N - nothing written");
}

// ---- the list ---------------------------------------------------------------------------------

bool IsProfileSettingLine(const QString& line)
{
    return line == QLatin1String("ASK") || line == QLatin1String("ASKN") ||
           line == QLatin1String("N");
}

bool ProfileListAsks(const QString& firstLine)
{
    return firstLine.startsWith(QLatin1String("ASK"));
}

bool ProfileListSkipsSplash(const QString& firstLine)
{
    return firstLine == QLatin1String("ASKN") || firstLine == QLatin1String("N");
}

// A list that cannot be read gives the empty ProfileList, with anyLine false. For "ASK", "Work^x",
// "Home" the result is setting "ASK", names "Work" and "Home", startup "Work".
ProfileList ReadProfileList(const QString& dataFolder)
{
    ProfileList list;
    const auto lines = vb::readLines(ProfileListFile(dataFolder));
    if (!lines)
        return list;
    list.lines = *lines;
    list.anyLine = !lines->isEmpty();
    for (int i = 0; i < lines->size(); ++i) {
        QString l = lines->at(i);
        if (IsProfileSettingLine(l)) {
            // A setting word counts only on the first line; further down it is skipped and is not
            // taken as a name either.
            if (i == 0)
                list.setting = l;
            continue;
        }
        if (l.contains(kStartupMark)) {
            l.remove(kStartupMark);
            if (list.startup.isEmpty())
                list.startup = l;
        }
        if (!l.isEmpty())
            list.names << l;
    }
    return list;
}

QStringList ProfileListWithout(const QStringList& lines, const QString& name)
{
    QStringList out;
    // The mark is removed from a copy for the comparison only, so the lines that stay keep theirs.
    for (const QString& l : lines)
        if (QString(l).remove(kStartupMark) != name)
            out << l;
    return out;
}

// When no line equals the name, the result has no start-up profile at all; duplicates of the name
// are all marked.
QStringList ProfileListMarked(const QStringList& lines, const QString& name)
{
    QStringList out;
    for (QString l : lines) {
        l.remove(kStartupMark);
        if (l == name)
            l += kStartupMark;
        out << l;
    }
    return out;
}

QStringList ProfileListWithSetting(const QStringList& lines, bool ask, bool noSplash)
{
    QString setting;
    if (ask && noSplash)
        setting = QStringLiteral("ASKN");
    else if (ask)
        setting = QStringLiteral("ASK");
    else if (noSplash)
        setting = QStringLiteral("N");
    // The old setting must go before the new one is put in front, or two would pile up. With ask
    // off and noSplash on, "ASK", "Work" becomes "N", "Work"; with both off only "Work" is left.
    QStringList out = lines;
    if (!out.isEmpty() && IsProfileSettingLine(out.first()))
        out.removeFirst();
    if (!setting.isEmpty())
        out.prepend(setting);
    return out;
}

QStringList ProfileListAppended(const QStringList& lines, const QString& name, bool mark)
{
    QStringList out = lines;
    out << name;
    return mark ? ProfileListMarked(out, name) : out;
}

vb::FileResult WriteProfileList(const QString& dataFolder, const QStringList& lines)
{
    const QString path = ProfileListFile(dataFolder);
    QStringList nonEmpty;
    for (const QString& l : lines)
        if (!l.isEmpty())
            nonEmpty << l;
    // Blank lines are ignored for this test only; the normal write below still passes them on.
    if (nonEmpty.size() == 1 && IsProfileSettingLine(nonEmpty.first())) {
        // A list file that is already absent counts as success.
        if (!vb::GetAttr(path))
            return {};
        const vb::KillResult killed = vb::Kill(path);
        return killed.ok() ? vb::FileResult{} : vb::FileResult::failure(killed.error);
    }
    return vb::writeLines(path, lines);
}

// ---- a profile file -----------------------------------------------------------------------------

QString ProfileFileData::line(int n) const
{
    return n >= 1 && n <= header_.size() ? header_[n - 1] : QString();
}

void ProfileFileData::setLine(int n, const QString& text)
{
    // Lines past the header belong to rest_, so a number outside 1 to 51 is ignored.
    if (n < 1 || n > kProfileHeaderLines)
        return;
    // A short header is filled with empty lines up to n, which keeps index n - 1 valid.
    while (header_.size() < n)
        header_ << QString();
    header_[n - 1] = text;
}

QStringList ProfileFileData::favorites() const
{
    return vb::splitLines(vb::decodeText(rest_));
}

// The header is not padded here: with fewer than 51 header lines, a later parse would take the
// first favorites as header lines.
void ProfileFileData::setFavorites(const QStringList& lines)
{
    rest_ = vb::joinLines(lines).toUtf8();
}

// Cuts off up to 51 lines, each with its own ending (CR LF, CR or LF), and leaves the remainder
// undecoded in rest_. "a\r\nb" gives "a" with ending CR LF, "b" with an empty ending, and an empty
// rest_.
ProfileFileData ProfileFileData::parse(const QByteArray& bytes)
{
    ProfileFileData data;
    qsizetype pos = 0;
    // A UTF-8 byte-order mark stays with the first line's bytes; decoding drops it.
    while (pos < bytes.size() && data.raw_.size() < kProfileHeaderLines) {
        qsizetype end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        RawLine raw;
        raw.content = bytes.mid(pos, end - pos);
        qsizetype next = end;
        if (next < bytes.size() && bytes[next] == '\r')
            ++next;
        if (next < bytes.size() && bytes[next] == '\n' && (next == end || bytes[end] == '\r'))
            ++next;
        else if (next == end && next < bytes.size() && bytes[next] == '\n')
            ++next;
        raw.ending = bytes.mid(end, next - end);
        data.raw_ << raw;
        data.header_ << vb::decodeText(raw.content);
        pos = next;
    }
    data.rest_ = bytes.mid(pos);
    return data;
}

QByteArray ProfileFileData::toBytes() const
{
    QByteArray out;
    for (int i = 0; i < header_.size(); ++i) {
        const bool known = i < raw_.size();
        // Comparing decoded text finds the unchanged lines, whose original bytes go out again
        // whatever their encoding; changed ones are written as UTF-8. This relies on raw_ and
        // header_ sharing indexes, so header_ may grow only at its end.
        if (known && vb::decodeText(raw_[i].content) == header_[i])
            out += raw_[i].content;
        else
            out += header_[i].toUtf8();
        // A header line always ends: the favorites or a later header line follow it.
        out += known && !raw_[i].ending.isEmpty() ? raw_[i].ending : QByteArray("\r\n");
    }
    out += rest_;
    return out;
}

// Gives nullopt only when the read fails; an empty file is a valid profile with no header lines.
std::optional<ProfileFileData> ReadProfileFile(const QString& path)
{
    const vb::FileRead read = vb::readFile(path, vb::TextKind::Profile);
    if (!read.ok())
        return std::nullopt;
    return ProfileFileData::parse(read.bytes);
}

vb::FileResult WriteProfileFile(const QString& path, const ProfileFileData& data)
{
    return vb::replaceFile(path, data.toBytes());
}

// ---- header lines -----------------------------------------------------------------------------

QStringList SplitHomePages(const QString& line)
{
    // Empty pieces are kept, so each page holds its index: "a::::c" puts "c" at index 2.
    QStringList pages = line.split(QStringLiteral("::"));
    while (pages.size() > 21)
        pages.removeLast();
    while (pages.size() < 21)
        pages << QString();
    return pages;
}

QChar ProfileOptions::at(int position) const
{
    return position >= 1 && position <= line.size() ? line[position - 1] : QLatin1Char(' ');
}

QString ProfileOptions::webTabCode() const
{
    // The 23 flag items fill indexes 0 to 45, so the code starts at index 46.
    return line.mid(46, 2);
}

// Both "!,4&&1" and "!4&&1" from position 50 give "!": the first stops at the comma, the second
// cuts at "&&" and drops the digit.
QString ProfileOptions::favoritesUser() const
{
    const QString from = line.mid(49);
    const int comma = from.indexOf(QLatin1Char(','));
    if (comma >= 0)
        return from.left(comma);
    // The setup window writes the width digit straight after the name.
    const int amp = from.indexOf(QLatin1String("&&"));
    const QString head = amp < 0 ? from : from.left(amp);
    return head.left(head.size() - 1);
}

QString ProfileOptions::tabCountText() const
{
    // The last "&&" is taken because ProfileNameProblem lets a name contain "&&" itself.
    const int amp = line.lastIndexOf(QLatin1String("&&"));
    return amp < 0 ? QString() : line.mid(amp + 2);
}

QString DefaultProfileOptionsLine()
{
    // Readers go by position, so every item must keep its length. The "x" flags sit at positions
    // 9, 13, 15 and 39.
    return QStringLiteral("n,n,n,n,x,n,x,x,n,n,z,n,n,n,n,n,n,n,z,x,n,n,n,B1,!4&&1");
}

// 5 becomes " 5 " and -5 becomes "-5 ".
QString NumericPrintForm(qint64 value)
{
    return (value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value) +
           QStringLiteral(" ");
}

} // namespace tavrin
