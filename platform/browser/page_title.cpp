#include "platform/browser/page_title.h"
#include "platform/vb/file_read.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace browser {

namespace {

// A title sits in the head: what lies beyond this is never looked at.
constexpr qint64 kHeadBytes = 256 * 1024;

QString decodeEntities(const QString& text)
{
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|"
                                                          "[a-zA-Z]{2,6});"));
    QString out;
    qsizetype at = 0;
    auto it = entity.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        const QString name = m.captured(1);
        char32_t code = 0;
        if (name.startsWith(QLatin1Char('#'))) {
            const bool hex = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive);
            code = hex ? name.mid(2).toUInt(nullptr, 16) : name.mid(1).toUInt();
            // As the engine reads them: no character, a surrogate or beyond Unicode is the
            // replacement character.
            if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                code = 0xFFFD;
        } else if (name == QLatin1String("amp"))
            code = '&';
        else if (name == QLatin1String("lt"))
            code = '<';
        else if (name == QLatin1String("gt"))
            code = '>';
        else if (name == QLatin1String("quot"))
            code = '"';
        else if (name == QLatin1String("apos"))
            code = '\'';
        else if (name == QLatin1String("nbsp"))
            code = 0xA0;
        if (code == 0) {
            out += m.captured(0); // a name not known here: left as written
            continue;
        }
        out += QString::fromUcs4(&code, 1);
    }
    out += text.mid(at);
    return out;
}

} // namespace

QString htmlTitle(const QByteArray& html)
{
    // UTF-8 when the bytes are valid UTF-8, otherwise the engine's default of Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(html);
    if (utf8.hasError())
        text = QString::fromLatin1(html);
    static const QRegularExpression title(QStringLiteral("<title(?:\\s[^>]*)?>(.*?)</title\\s*>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = title.match(text);
    if (!m.hasMatch())
        return QString();
    // The engine collapses runs of ASCII white space only; a no-break space stays.
    static const QRegularExpression space(QStringLiteral("[ \\t\\n\\f\\r]+"));
    QString t = decodeEntities(m.captured(1)).replace(space, QStringLiteral(" "));
    if (t.startsWith(QLatin1Char(' ')))
        t.remove(0, 1);
    if (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

QString htmlFileTitle(const QString& path)
{
    vb::ReadRules rules;
    rules.maxBytes = kHeadBytes;
    rules.firstBytesOnly = true;
    rules.exactName = true;
    const vb::FileRead head = vb::readFile(path, rules);
    if (!head.ok())
        return QString();
    return htmlTitle(head.bytes);
}

} // namespace browser
