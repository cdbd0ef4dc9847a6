// The alias file: reading, adding and removing aliases.

#include "main/browsing/url_aliases.h"

#include "platform/vb/text_file.h"

namespace tavrin {

namespace {
QString withoutControls(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control)
            out += c;
    return out;
}
} // namespace

QList<std::pair<QString, QString>> ReadUrlAliases(const QString& dataFolder)
{
    QList<std::pair<QString, QString>> out;
    const auto lines = vb::readLines(UrlAliasFile(dataFolder));
    if (!lines)
        return out;
    for (const QString& line : *lines) {
        if (line.isEmpty())
            break;
        out.append({line.section(QLatin1Char('^'), 0, 0), line.section(QLatin1Char('^'), 1, 1)});
    }
    return out;
}

vb::FileResult AddUrlAlias(const QString& dataFolder, const QString& alias, const QString& address)
{
    QString a = withoutControls(alias);
    a.remove(QLatin1Char('^'));
    const QString u = withoutControls(address);
    if (a.isEmpty() || u.isEmpty())
        return vb::FileResult::failure(QStringLiteral("an alias needs a name and an address"));
    // The new line goes before the first empty line, where the reading stops: appended after it
    // (or onto a last line without its ending) the alias would never be found. The file is
    // written whole, everything else in it kept.
    const QString file = UrlAliasFile(dataFolder);
    QStringList lines;
    if (vb::FileExists(file)) {
        const auto read = vb::readLines(file);
        if (!read)
            return vb::FileResult::failure(QStringLiteral("the alias file cannot be read"));
        lines = *read;
    }
    const qsizetype end = lines.indexOf(QString());
    lines.insert(end < 0 ? lines.size() : end, a + QLatin1Char('^') + u);
    return vb::writeLines(file, lines);
}

vb::FileResult RemoveUrlAlias(const QString& dataFolder, const QString& alias,
                              const QString& address)
{
    const QString file = UrlAliasFile(dataFolder);
    if (!vb::FileExists(file))
        return {}; // nothing to remove
    const auto lines = vb::readLines(file);
    if (!lines)
        return vb::FileResult::failure(QStringLiteral("the alias file cannot be read"));
    // A line goes when its first two fields are the pair the list showed: an address that was
    // stored with a "^" of its own is listed cut at it, and is still removed by its entry.
    QStringList kept;
    for (const QString& line : *lines)
        if (line.isEmpty() || line.section(QLatin1Char('^'), 0, 0) != alias ||
            line.section(QLatin1Char('^'), 1, 1) != address)
            kept << line;
    if (kept.size() == lines->size())
        return {};
    return vb::writeLines(file, kept);
}

} // namespace tavrin
