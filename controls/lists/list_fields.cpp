/*
 * Cleans and checks single texts from the list editors; the functions keep no state and leave
 * their arguments unchanged.
 */
#include "controls/lists/list_fields.h"

#include "controls/lists/media_pages.h"

namespace lists {

QString listField(const QString& text)
{
    QString t = text;
    // Characters are replaced one for one, so "a^b" becomes "a b" and a CR LF pair becomes two
    // blanks.
    for (QChar& c : t)
        if (c == QLatin1Char('^') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return t;
}

bool isPictureOrVideo(const QString& address)
{
    const QString a = address.toUpper();
    for (const char* ext : {".JPG", ".JPEG", ".MPG", ".MPEG", ".WMV", ".AVI"})
        if (a.contains(QLatin1String(ext)))
            return true;
    // Quorrel plays these itself, at the entry's size too.
    return hasBrowserVideoEnding(address);
}

bool isPictureSize(const QString& size)
{
    if (size.isEmpty())
        return true;
    bool ok = false;
    const int n = size.toInt(&ok);
    // Writing the number back and comparing refuses spellings toInt would accept, such as "05" or
    // "+5".
    return ok && n >= 0 && n <= 11 && size == QString::number(n);
}

bool isSafeFileNamePart(const QString& name)
{
    // Two dots in a row are refused anywhere, so "a..b" fails too.
    if (name.isEmpty() || name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

} // namespace lists
