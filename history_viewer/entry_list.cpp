#include "history_viewer/entry_list.h"

#include "platform/vb/datetime.h"
#include "platform/vb/format.h"

namespace lindhop {

QString addressAfterAt(const QString& text)
{
    const int at = text.indexOf(QLatin1Char('@'));
    return at < 0 ? text : text.mid(at + 1);
}

bool isListedHistoryAddress(const QString& sourceUrl)
{
    const QString a = addressAfterAt(sourceUrl);
    if (!a.startsWith(QLatin1String("http")))
        return false;
    const QString last3 = a.right(3);
    return last3 != QLatin1String("gif") && last3 != QLatin1String("jpg") &&
           last3 != QLatin1String("zip");
}

QString listTimeText(const QDateTime& localTime)
{
    if (!localTime.isValid())
        return QString();
    return vb::Format(localTime, QStringLiteral("yyyy/mm/dd hh:nn:ss"));
}

namespace {

EntryRow rowFor(const UrlCacheRecord& r, int number, bool withTag)
{
    EntryRow row;
    row.key = QLatin1Char('s') + QString::number(number);
    row.url = r.sourceUrl;
    row.lastAccessText = listTimeText(r.lastAccess);
    row.expiresText = listTimeText(r.expires);
    row.hitRateText = QString::number(r.hitRate);
    if (withTag)
        row.tag = r.localFileName;
    return row;
}

bool onDay(const UrlCacheRecord& r, const QDate& day)
{
    return r.lastAccess.isValid() && r.lastAccess.date() == day;
}

} // namespace

std::vector<EntryRow> buildRows(EntryKind kind, const QDate& day, const UrlCacheRecords& tempFiles,
                                const UrlCacheRecords& history, const UrlCacheRecords& cookies)
{
    std::vector<EntryRow> rows;
    const UrlCacheRecords* list = nullptr;
    switch (kind) {
    case EntryKind::History:
        list = &history;
        break;
    case EntryKind::TempFiles:
        list = &tempFiles;
        break;
    case EntryKind::Cookies:
        list = &cookies;
        break;
    case EntryKind::None:
        return rows;
    }
    for (const UrlCacheRecord& r : *list) {
        if (kind == EntryKind::History && !isListedHistoryAddress(r.sourceUrl))
            continue;
        if (!onDay(r, day))
            continue;
        rows.push_back(rowFor(r, int(rows.size()) + 1, kind == EntryKind::Cookies));
    }
    return rows;
}

void SortState::columnClicked(int clickedColumn)
{
    if (clickedColumn == column)
        descending = !descending;
    else
        descending = false;
    column = clickedColumn;
}

QString weekdayName(const QDate& date)
{
    static const char* const names[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                        "Friday", "Saturday", "Sunday"};
    if (!date.isValid())
        return QString();
    return QString::fromLatin1(names[date.dayOfWeek() - 1]);
}

std::optional<QDate> dayFromText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return vb::DateValue(text);
}

QStringList lastDaysTexts(const QDate& today, int days)
{
    QStringList out;
    for (int i = 0; i < days; ++i)
        out << vb::Format(today.addDays(-i), QStringLiteral("Short Date"));
    return out;
}

QString previewTarget(EntryKind kind, const QString& rowText, const QString& rowTag)
{
    if (rowText.isEmpty())
        return QString();
    switch (kind) {
    case EntryKind::History:
        return addressAfterAt(rowText);
    case EntryKind::TempFiles:
        return rowText;
    case EntryKind::Cookies:
        return rowTag;
    case EntryKind::None:
        break;
    }
    return QString();
}

} // namespace lindhop
