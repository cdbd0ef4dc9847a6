/*
 * Turns the text of a bookmarks file into a flat list of bookmarks, each with the names of the
 * folders around it. One pass walks the text: plain text is collected while a heading or link is
 * open, comments and declarations are skipped, and each other tag goes through readTag and changes
 * the state of the pass. A heading's text waits as a pending folder until the next list opens, and
 * the end of that list drops the folder again. Broken input is never reported; an unfinished tag,
 * quote or comment simply runs to the end of the text.
 */
#include "main/favorites/bookmarks_html.h"

#include <QHash>

namespace tavrin::favorites {

namespace {

struct Tag {
    QString name; // lower case
    bool closing = false;
    QHash<QString, QString> attributes; // names in lower case
};

// Reads the tag that starts at text[pos] == '<'; pos ends after its '>'.
Tag readTag(const QString& text, qsizetype& pos)
{
    Tag tag;
    qsizetype i = pos + 1;
    // The slash has to be taken first, since the name loop below stops at one and would return an
    // empty name for a closing tag.
    if (i < text.size() && text[i] == QLatin1Char('/')) {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < text.size() && !text[i].isSpace() && text[i] != QLatin1Char('>') &&
           text[i] != QLatin1Char('/'))
        ++i;
    tag.name = text.mid(nameStart, i - nameStart).toLower();
    while (i < text.size() && text[i] != QLatin1Char('>')) {
        if (text[i].isSpace() || text[i] == QLatin1Char('/')) {
            ++i;
            continue;
        }
        // The name may come out empty, as for a stray "=". The value branch then still steps over
        // the sign, so the loop cannot stand still.
        const qsizetype a = i;
        while (i < text.size() && !text[i].isSpace() && text[i] != QLatin1Char('=') &&
               text[i] != QLatin1Char('>'))
            ++i;
        const QString name = text.mid(a, i - a).toLower();
        while (i < text.size() && text[i].isSpace())
            ++i;
        QString value;
        if (i < text.size() && text[i] == QLatin1Char('=')) {
            ++i;
            while (i < text.size() && text[i].isSpace())
                ++i;
            if (i < text.size() && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
                const QChar quote = text[i];
                // A quoted value may hold blanks and ">". Without its closing quote it takes the
                // rest of the text.
                const qsizetype end = text.indexOf(quote, i + 1);
                const qsizetype stop = end < 0 ? text.size() : end;
                value = text.mid(i + 1, stop - i - 1);
                i = end < 0 ? text.size() : end + 1;
            } else {
                const qsizetype v = i;
                // A slash does not end an unquoted value, so an address keeps its path.
                while (i < text.size() && !text[i].isSpace() && text[i] != QLatin1Char('>'))
                    ++i;
                value = text.mid(v, i - v);
            }
        }
        // An attribute without a value is stored with an empty one; when a name is repeated, the
        // last value wins.
        if (!name.isEmpty())
            tag.attributes.insert(name, DecodeHtmlEntities(value));
    }
    // pos always moves forward, even for a tag cut off by the end of the text; the caller's loop
    // relies on this to finish.
    pos = i < text.size() ? i + 1 : text.size();
    return tag;
}

QString collapseBlanks(const QString& s)
{
    return s.simplified();
}

} // namespace

// Works in one pass and does not look at its own output again: "&amp;lt;" becomes "&lt;", not "<".
// What cannot be decoded stays as it was written.
QString DecodeHtmlEntities(const QString& text)
{
    static const QHash<QString, QString> kNamed = {{QStringLiteral("amp"), QStringLiteral("&")},
                                                   {QStringLiteral("lt"), QStringLiteral("<")},
                                                   {QStringLiteral("gt"), QStringLiteral(">")},
                                                   {QStringLiteral("quot"), QStringLiteral("\"")},
                                                   {QStringLiteral("apos"), QStringLiteral("'")},
                                                   {QStringLiteral("nbsp"), QStringLiteral(" ")}};
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            out += text[i];
            continue;
        }
        const qsizetype semi = text.indexOf(QLatin1Char(';'), i + 1);
        // A semicolon further away belongs to ordinary text. Ten is enough for the longest plain
        // numeric form: in "&#x10FFFF;" it stands 9 places after the "&".
        if (semi < 0 || semi - i > 10) {
            out += text[i];
            continue;
        }
        const QString ref = text.mid(i + 1, semi - i - 1);
        QString replacement;
        if (ref.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            // "&#39;" is read as decimal 39 and "&#x27;" as hexadecimal 27; both give the
            // apostrophe.
            const uint code = ref.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                                  ? ref.mid(2).toUInt(&ok, 16)
                                  : ref.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF) {
                const char32_t c = char32_t(code);
                replacement = QString::fromUcs4(&c, 1);
            }
        } else {
            replacement = kNamed.value(ref.toLower());
        }
        // Only the "&" is put out here; the characters after it follow in the next rounds.
        if (replacement.isEmpty()) {
            out += text[i];
            continue;
        }
        out += replacement;
        // The loop's own step then moves past the semicolon.
        i = semi;
    }
    return out;
}

QList<Bookmark> ParseBookmarksHtml(const QString& html)
{
    QList<Bookmark> out;
    QStringList folders;      // the open folders
    // Each closing list takes off one entry, so a list without a heading, such as the outermost,
    // does not remove a folder that another list opened.
    QList<bool> listIsFolder; // per open <DL>: whether it opened a named folder
    QString pendingFolder;
    bool havePending = false;
    enum class Capture { None, Folder, Link } capture = Capture::None;
    QString captured;
    QString href;

    qsizetype pos = 0;
    while (pos < html.size()) {
        if (html[pos] != QLatin1Char('<')) {
            const qsizetype next = html.indexOf(QLatin1Char('<'), pos);
            const qsizetype end = next < 0 ? html.size() : next;
            // Tags inside a title are dropped but their text is kept, since capture stays on until
            // the closing tag.
            if (capture != Capture::None)
                captured += html.mid(pos, end - pos);
            pos = end;
            continue;
        }
        // Must come before the test for "<!" below, which would end a comment at the first ">"
        // inside it.
        if (html.mid(pos, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), pos + 4);
            pos = end < 0 ? html.size() : end + 3;
            continue;
        }
        if (pos + 1 < html.size() &&
            (html[pos + 1] == QLatin1Char('!') || html[pos + 1] == QLatin1Char('?'))) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), pos);
            pos = end < 0 ? html.size() : end + 1;
            continue;
        }
        const Tag tag = readTag(html, pos);
        if (tag.name == QLatin1String("h3")) {
            if (!tag.closing) {
                capture = Capture::Folder;
                captured.clear();
            } else if (capture == Capture::Folder) {
                pendingFolder = collapseBlanks(DecodeHtmlEntities(captured));
                havePending = true;
                capture = Capture::None;
            }
        } else if (tag.name == QLatin1String("a")) {
            if (!tag.closing) {
                capture = Capture::Link;
                captured.clear();
                href = tag.attributes.value(QStringLiteral("href"));
            } else if (capture == Capture::Link) {
                capture = Capture::None;
                // The address was decoded in readTag and must not be decoded a second time. A link
                // without an address is left out, one without a title is kept.
                if (!href.trimmed().isEmpty())
                    out << Bookmark{collapseBlanks(DecodeHtmlEntities(captured)), href.trimmed(),
                                    folders};
            }
        } else if (tag.name == QLatin1String("dl")) {
            if (!tag.closing) {
                listIsFolder << havePending;
                if (havePending)
                    folders << pendingFolder;
                // The heading is used up, so a further list inside this one does not open the same
                // folder again.
                havePending = false;
            } else if (!listIsFolder.isEmpty()) {
                // A closing tag without an open list is ignored by the test above, so surplus ones
                // do no harm to the folder path.
                if (listIsFolder.takeLast() && !folders.isEmpty())
                    folders.removeLast();
            }
        } else if (tag.name == QLatin1String("dt") && !tag.closing) {
            // A folder heading not followed by its list names an empty folder.
            havePending = false;
            // A link or heading left unclosed is given up here, so its text does not run into the
            // next entry.
            capture = Capture::None;
        }
    }
    return out;
}

} // namespace tavrin::favorites
