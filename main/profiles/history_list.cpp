#include "main/profiles/history_list.h"

#include <algorithm>
#include <vector>

#include "main/profiles/page_visits.h"
#include "platform/vb/text_file.h"

namespace tavrin {

HistoryEntry ParseHistoryLine(const QString& line)
{
    HistoryEntry e;
    const int afterDate = line.indexOf(QLatin1String("  "));
    const int afterTime = afterDate < 0 ? -1 : line.indexOf(QLatin1String("  "), afterDate + 2);
    const int arrow = line.lastIndexOf(QLatin1String(" -- "));
    if (afterTime < 0 || arrow < afterTime) {
        e.title = line;
    } else {
        e.dateTime = line.left(afterTime);
        const int userStart = std::min<int>(afterTime + 4, arrow);
        int userEnd = line.indexOf(QLatin1String("  "), userStart);
        if (userEnd < 0 || userEnd > arrow)
            userEnd = userStart;
        e.user = line.mid(userStart, userEnd - userStart);
        const int titleStart = std::min<int>(userEnd + 2, arrow);
        e.title = line.mid(titleStart, arrow - titleStart);
        e.address = line.mid(arrow + 4);
    }
    e.blocked = e.title.toUpper().contains(QLatin1String("WEB SITE BLOCKED"));
    return e;
}

vb::FileResult RemoveHistoryLines(const QString& dataFolder, const QStringList& lines)
{
    const QString path = HistoryFile(dataFolder);
    const auto current = vb::readLines(path);
    if (!current)
        return vb::FileResult::failure(QStringLiteral("The history cannot be read"));
    QStringList kept = *current;
    for (const QString& line : lines)
        kept.removeOne(line);
    std::vector<std::pair<QString, QString>> rows;
    rows.reserve(std::size_t(kept.size()));
    for (const QString& line : kept)
        rows.emplace_back(ParseHistoryLine(line).dateTime, line);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    kept.clear();
    for (const auto& row : rows)
        kept << row.second;
    const std::optional<int> attributes = vb::GetAttr(path);
    if (attributes && (*attributes & vb::vbReadOnly))
        vb::SetAttr(path, *attributes & ~vb::vbReadOnly);
    const vb::FileResult r = vb::writeLines(path, kept);
    vb::SetAttr(path, vb::vbHidden);
    return r;
}

} // namespace tavrin
