/*
 * Scans a name once and touches no file; "My List" and "a.b" pass, while "a..b" and "c:x" are
 * refused.
 */
#include "cycler/setup/file_names.h"

namespace setup {

bool isSafeFileNamePart(const QString& name)
{
    if (name.isEmpty() || name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

} // namespace setup
