// The search engines' two files and the search address: reading, the default engine, the
// query prefixes, and the rewrites the dialog makes.

#include "main/browsing/web_search.h"

#include <QUrl>

#include "platform/vb/text_file.h"

namespace tavrin {

namespace {
// The mark itself holds a "^", so a line with only a name and the mark ("Name^<==") still counts
// as an engine's line wherever the code below looks for a "^".
const QString kMark = QStringLiteral("^<==");

// Gives the whole line when it has no "^", so a caller that must tell an engine's line from plain
// text checks for the "^" itself.
QString nameOf(const QString& line)
{
    return line.section(QLatin1Char('^'), 0, 0);
}

// The line without the default engine's mark: taken out until none is left, since taking out
// one can join what stood around it into another ("^<^<====").
QString withoutMarks(QString line)
{
    // Each pass takes out at least one mark of four characters, so the loop ends.
    while (line.contains(kMark))
        line.remove(kMark);
    return line;
}

struct DefaultEngineEntry {
    const char* name;
    const char* home;
    const char* prefix;
};

// The name joins the two files and is compared exactly, so one row supplies both lines. The
// prefixes also stand in BuiltInQueryPrefix's table; a change to one belongs in both. "Yahoo" is
// looked for by name when the files are written, so renaming that row would leave no default
// marked.
const DefaultEngineEntry kDefaultEngines[] = {
    {"Google", "www.google.com", "https://www.google.com/search?q="},
    {"Yahoo", "www.yahoo.com", "https://search.yahoo.com/search?p="},
    {"AltaVista", "www.altavista.com", "https://www.altavista.com/web/results?q="},
    {"Excite", "www.excite.com", "https://results.excite.com/serp?q="},
    {"InfoSeek", "www.infoseek.com", "https://www.infoseek.com/search?qt="},
    {"Lycos", "www.lycos.com", "https://search.lycos.com/web/?q="},
    {"MSN", "www.msn.com", "https://www.bing.com/search?q="},
    {"MSN Search", "search.msn.com", "https://www.bing.com/search?q="},
    {"WebCrawler", "www.webcrawler.com", "https://www.webcrawler.com/serp?q="},
};
} // namespace

QString SearchEngineFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/BrowseSearch.txt");
}

QString SearchUrlFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/BrowseSearch1.txt");
}

QString BuiltInSearchHome()
{
    return QStringLiteral("www.google.com");
}

SearchEngine DefaultSearchEngine(const QStringList& lines)
{
    SearchEngine e;
    // There is no early exit, so with several marked lines the last one wins. Without a marked
    // line, found stays false and both texts stay empty.
    for (const QString& line : lines) {
        const int mark = line.indexOf(kMark);
        if (mark < 0)
            continue;
        // The home address stands after the last "^" before the mark.
        const QString before = line.left(mark);
        const int caret = before.lastIndexOf(QLatin1Char('^'));
        const QString home = withoutMarks(line.mid(caret + 1));
        e.found = true;
        e.name = nameOf(line);
        e.home = home;
    }
    return e;
}

// Cuts at the first "^" only, so a prefix may hold further carets: "A^x^y" gives "x^y", where
// PromptPrefixOf gives "x". A later line of the same name replaces the earlier result even when
// its own prefix is empty.
QString QueryPrefixOf(const QStringList& lines, const QString& name)
{
    QString prefix;
    for (const QString& line : lines) {
        const int caret = line.indexOf(QLatin1Char('^'));
        if (caret < 0)
            continue;
        if (line.left(caret) == name)
            prefix = line.mid(caret + 1);
    }
    return prefix;
}

// Stops at the first match while QueryPrefixOf goes on to the last, so the two can differ when a
// name stands on several lines.
QString PromptPrefixOf(const QStringList& lines, const QString& name)
{
    for (const QString& line : lines) {
        if (!line.contains(QLatin1Char('^')))
            continue;
        if (nameOf(line) == name)
            return line.section(QLatin1Char('^'), 1, 1);
    }
    return QString();
}

QString BuiltInQueryPrefix(const QString& home)
{
    // The order of the rows decides when a home holds more than one word: one with both YAHOO and
    // LYCOS gets the Lycos prefix, as that row comes later.
    static const struct {
        const char* word;
        const char* prefix;
    } table[] = {
        {"GOOGLE", "https://www.google.com/search?q="},
        {"YAHOO", "https://search.yahoo.com/search?p="},
        {"MSN", "https://www.bing.com/search?q="},
        {"INFOSEEK", "https://www.infoseek.com/search?qt="},
        {"EXCITE", "https://results.excite.com/serp?q="},
        {"ALTAVISTA", "https://www.altavista.com/web/results?q="},
        {"WEBCRAWLER", "https://www.webcrawler.com/serp?q="},
        {"LYCOS", "https://search.lycos.com/web/?q="},
    };
    const QString u = home.toUpper();
    QString prefix;
    for (const auto& row : table)
        if (u.contains(QLatin1String(row.word)))
            prefix = QString::fromLatin1(row.prefix);
    return prefix;
}

QString SearchAddress(const QString& prefix, const QString& text)
{
    // Blanks in a row leave empty words. "a  b" splits into "a", "" and "b": no "+" follows "a"
    // because the next word is empty, one follows the empty word, and the result is "a+b". A blank
    // at the end adds nothing, but one at the start gives a leading "+".
    const QStringList words = text.split(QLatin1Char(' '));
    QString address = prefix;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // Encoding each word before the "+" is added keeps a typed plus apart from the separator:
        // "c++ qt" becomes "c%2B%2B+qt".
        address += QString::fromLatin1(QUrl::toPercentEncoding(words[i]));
        if (i + 1 < words.size() && !words[i + 1].isEmpty())
            address += QLatin1Char('+');
    }
    return address;
}

// When no line has the name, the marks are still taken off the others, and DefaultSearchEngine
// then finds no default in the result.
QStringList MarkDefaultEngine(const QStringList& lines, const QString& name)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines) {
        // Whether the line is the engine's is judged as it stands (a line whose only "^" is its
        // mark is still an engine's), and a line of the engine that carries a mark already keeps
        // it where it stands: taking it out could join the name to what follows it.
        const bool named = line.contains(QLatin1Char('^')) && nameOf(line) == name;
        if (!named)
            out << withoutMarks(line);
        else
            out << (line.contains(kMark) ? line : line + kMark);
    }
    return out;
}

QStringList SetQueryPrefix(const QStringList& lines, const QString& name, const QString& prefix)
{
    QStringList out;
    bool matched = false;
    for (const QString& line : lines) {
        if (line.contains(QLatin1Char('^')) && nameOf(line) == name) {
            // The line is rebuilt from name and prefix, so anything else it held is dropped.
            // Duplicates all get the same prefix and the order of the file stays.
            out << name + QLatin1Char('^') + prefix;
            matched = true;
        } else {
            out << line;
        }
    }
    if (!matched)
        out << name + QLatin1Char('^') + prefix;
    return out;
}

// A plain text line equal to the name stays, since it has no "^". If the removed line carried the
// mark, the result has no default unless another line is marked too.
QStringList RemoveEngine(const QStringList& lines, const QString& name)
{
    QStringList out;
    for (const QString& line : lines)
        if (!(line.contains(QLatin1Char('^')) && nameOf(line) == name))
            out << line;
    return out;
}

// Duplicates are kept, and a line that starts with "^" adds an empty name.
QStringList EngineNames(const QStringList& lines)
{
    QStringList names;
    for (const QString& line : lines)
        if (line.contains(QLatin1Char('^')))
            names << nameOf(line);
    return names;
}

vb::FileResult WriteDefaultSearchEngines(const QString& dataFolder)
{
    QStringList engines;
    QStringList prefixes;
    for (const auto& e : kDefaultEngines) {
        const QString name = QString::fromLatin1(e.name);
        QString line = name + QLatin1Char('^') + QString::fromLatin1(e.home);
        if (name == QLatin1String("Yahoo"))
            line += kMark;
        engines << line;
        prefixes << name + QLatin1Char('^') + QString::fromLatin1(e.prefix);
    }
    // The engines are written first. If that fails, its result is returned and the prefix file is
    // not attempted; if only the second write fails, the new engines file stays.
    if (auto r = vb::writeLines(SearchEngineFile(dataFolder), engines); !r)
        return r;
    return vb::writeLines(SearchUrlFile(dataFolder), prefixes);
}

bool LeavesSearchEngine(const QString& url, const QString& prefix)
{
    // Upper case comes first so that escapes in small letters, such as "%3a", match the
    // replacements below.
    QString u = url.toUpper();
    u.replace(QStringLiteral("%3A"), QStringLiteral(":"));
    u.replace(QStringLiteral("%2F"), QStringLiteral("/"));
    u.replace(QStringLiteral("%3F"), QStringLiteral("?"));
    u.replace(QStringLiteral("%3D"), QStringLiteral("="));
    u.remove(QLatin1Char('&'));
    QString p = prefix.toUpper();
    p.remove(QLatin1Char('&'));
    // The prefix may stand anywhere in the address, not just at its start. An empty prefix is
    // contained in every address, so the answer is then false.
    return !u.contains(p);
}

} // namespace tavrin
