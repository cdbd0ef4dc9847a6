#include "main/browsing/address_text.h"

#include "platform/vb/strings.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {
const QString kHttp = QStringLiteral("http://");

bool hasDotOrSlash(const QString& s)
{
    return s.contains(QLatin1Char('.')) || s.contains(QLatin1Char('/'));
}
} // namespace

QString StripLeadingHttp(const QString& text)
{
    if (text.startsWith(kHttp, Qt::CaseInsensitive))
        return text.mid(kHttp.size());
    return text;
}

QString CompleteAddress(const QString& text)
{
    QString t = text;
    const QString u = text.toUpper(); // both tests below read the text as it was typed

    if (!hasDotOrSlash(t))
        t = QStringLiteral("www.") + t + QStringLiteral(".com");

    const int www = u.indexOf(QStringLiteral("WWW."));
    const int com = u.indexOf(QStringLiteral(".COM"));
    if (www >= 0 && !hasDotOrSlash(u.mid(www + 4)) && com < 0)
        t = t + QStringLiteral(".com");
    if (com >= 0 && !hasDotOrSlash(u.left(com)) && www < 0)
        t = QStringLiteral("www.") + t;
    return t;
}

QString StoredAddressForm(const QString& text)
{
    // Control characters (a pasted CR or LF) never enter a stored list: a line is an entry.
    QString s;
    s.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control)
            s += c;
    // Only the two usual spellings of a leading scheme go ("Http://" stays as typed); an
    // "http://" further inside is part of the address.
    if (s.startsWith(QLatin1String("HTTP://")) || s.startsWith(QLatin1String("http://")))
        s = s.mid(7);
    if (s.toUpper().contains(QStringLiteral("FILE:///"))) {
        // Keep the local path with its own "/" separators: "file:///home/a.htm" -> "/home/a.htm".
        const int at = s.indexOf(QStringLiteral("file:///"), 0, Qt::CaseInsensitive);
        s.remove(at, 7);
    }
    s.replace(QStringLiteral("%20"), QStringLiteral(" "));
    if (s.endsWith(QLatin1Char('/')) && s.size() > 1)
        s.chop(1);
    return s;
}

QString AddressAfterTitle(const QString& text)
{
    const int at = text.lastIndexOf(kTitleSeparator);
    if (at < 0)
        return text;
    return text.mid(at + kTitleSeparator.size());
}

std::optional<QString> LookUpUrlAlias(const QString& aliasFile, const QString& text)
{
    const auto lines = vb::readLines(aliasFile);
    if (!lines)
        return std::nullopt;
    for (const QString& line : *lines) {
        if (line.isEmpty())
            break; // an empty line ends the alias list
        const int caret = line.indexOf(QLatin1Char('^'));
        if (caret < 0)
            continue;
        if (line.left(caret) == text) {
            const int next = line.indexOf(QLatin1Char('^'), caret + 1);
            return line.mid(caret + 1, next < 0 ? -1 : next - caret - 1);
        }
    }
    return std::nullopt;
}

} // namespace tavrin
