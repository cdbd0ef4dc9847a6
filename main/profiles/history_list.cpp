#include "main/profiles/history_list.h"

#include <QHash>
#include <algorithm>
#include <vector>

#include "main/profiles/page_visits.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

// The first double blank at or after from; -1 when there is none. A plain scan: the library's
// search for a Latin-1 needle converts it on every call, and the History Display splits every
// line of the log with three searches.
qsizetype doubleBlank(QStringView line, qsizetype from)
{
    const QChar* p = line.data();
    for (qsizetype i = std::max<qsizetype>(from, 0), n = line.size(); i + 1 < n; ++i)
        if (p[i] == u' ' && p[i + 1] == u' ')
            return i;
    return -1;
}

// The last " -- "; -1 when there is none.
qsizetype lastArrow(QStringView line)
{
    const QChar* p = line.data();
    for (qsizetype i = line.size() - 4; i >= 0; --i)
        if (p[i] == u' ' && p[i + 1] == u'-' && p[i + 2] == u'-' && p[i + 3] == u' ')
            return i;
    return -1;
}

} // namespace

HistoryEntry ParseHistoryLine(const QString& line)
{
    HistoryEntry e;
    const qsizetype afterDate = doubleBlank(line, 0);
    const qsizetype afterTime = afterDate < 0 ? -1 : doubleBlank(line, afterDate + 2);
    const qsizetype arrow = lastArrow(line);
    if (afterTime < 0 || arrow < afterTime) {
        e.title = line;
    } else {
        e.dateTime = line.left(afterTime);
        const qsizetype userStart = std::min<qsizetype>(afterTime + 4, arrow);
        qsizetype userEnd = doubleBlank(line, userStart);
        if (userEnd < 0 || userEnd > arrow)
            userEnd = userStart;
        e.user = line.mid(userStart, userEnd - userStart);
        const qsizetype titleStart = std::min<qsizetype>(userEnd + 2, arrow);
        e.title = line.mid(titleStart, arrow - titleStart);
        e.address = line.mid(arrow + 4);
    }
    e.blocked = e.title.contains(QLatin1String("WEB SITE BLOCKED"), Qt::CaseInsensitive);
    return e;
}

vb::FileResult RemoveHistoryLines(const QString& dataFolder, const QStringList& lines)
{
    const QString path = HistoryFile(dataFolder);
    const auto current = vb::readLines(path);
    if (!current)
        return vb::FileResult::failure(QStringLiteral("The history cannot be read"));
    // How many times each chosen line is still to go: the first copies in the file go, as a
    // removal one by one would take them, in one pass however many rows were chosen.
    QHash<QString, int> toRemove;
    for (const QString& line : lines)
        ++toRemove[line];
    std::vector<std::pair<QString, QString>> rows;
    rows.reserve(std::size_t(current->size()));
    for (const QString& line : *current) {
        const auto it = toRemove.find(line);
        if (it != toRemove.end() && it.value() > 0) {
            --it.value();
            continue;
        }
        rows.emplace_back(ParseHistoryLine(line).dateTime, line);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList kept;
    kept.reserve(qsizetype(rows.size()));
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
