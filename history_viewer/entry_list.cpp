/*
 * Builds the text rows of one day's list from URL cache records, with helpers for sorting, day
 * texts and the preview. buildRows picks the record list for the kind, drops records of other days
 * and, for history, unlisted addresses, and passes the rest to rowFor with one shared
 * ListTimeWriter. previewTarget later works from a row's text and tag, and cuts history addresses
 * with the same addressAfterAt that the filter uses.
 */
#include "history_viewer/entry_list.h"

#include <algorithm>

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
    // The prefix also admits https. Both this test and the one on the ending are case-sensitive,
    // and the ending is just the last three characters, so "a.jpeg" and "a.GIF" stay listed.
    if (!a.startsWith(QLatin1String("http")))
        return false;
    const QString last3 = a.right(3);
    return last3 != QLatin1String("gif") && last3 != QLatin1String("jpg") &&
           last3 != QLatin1String("zip");
}

namespace {

// Writes list times as vb::Format writes "yyyy/mm/dd hh:nn:ss", with the system's separators
// looked up once: the formatter looks them up for every separator it writes, which was most of
// the cost of the texts of a day of 33,000 rows.
class ListTimeWriter {
public:
    ListTimeWriter() : dateSep_(vb::dateSeparator()), timeSep_(vb::timeSeparator()) {}

    QString operator()(const QDateTime& localTime) const
    {
        if (!localTime.isValid())
            return QString();
        const QDate d = localTime.date();
        const QTime t = localTime.time();
        // digits() fills exactly four places for the year, so years of another length go to the
        // general formatter.
        if (d.year() < 1000 || d.year() > 9999)
            return vb::Format(localTime, QStringLiteral("yyyy/mm/dd hh:nn:ss"));
        // Written into one buffer of its final length: a row has two times and a day can hold
        // tens of thousands of rows, where each piece appended on its own was a copy and a check.
        QString out(14 + 2 * dateSep_.size() + 2 * timeSep_.size() + 1, Qt::Uninitialized);
        // With one-character separators the length is 14 + 2 + 2 + 1 = 19, as in "2024/05/06
        // 07:08:09". The buffer starts uninitialized, so the writes below must fill every place
        // and go no further.
        QChar* at = out.data();
        at = digits(at, d.year(), 4);
        at = copy(at, dateSep_);
        at = digits(at, d.month(), 2);
        at = copy(at, dateSep_);
        at = digits(at, d.day(), 2);
        *at++ = QLatin1Char(' ');
        at = digits(at, t.hour(), 2);
        at = copy(at, timeSep_);
        at = digits(at, t.minute(), 2);
        at = copy(at, timeSep_);
        digits(at, t.second(), 2);
        return out;
    }

private:
    static QChar* digits(QChar* at, int value, int count)
    {
        // Fills from the right, which gives the leading zeros: 7 in two places writes '7', then
        // '0'. Digits beyond count would be lost from the front.
        for (int i = count - 1; i >= 0; --i, value /= 10)
            at[i] = QChar(char16_t(u'0' + value % 10));
        return at + count;
    }
    static QChar* copy(QChar* at, const QString& text)
    {
        std::copy(text.cbegin(), text.cend(), at);
        return at + text.size();
    }

    QString dateSep_, timeSep_;
};

} // namespace

QString listTimeText(const QDateTime& localTime)
{
    // Looks the separators up on each call; loops over many rows should keep one writer, as
    // buildRows does.
    return ListTimeWriter()(localTime);
}

namespace {

EntryRow rowFor(const UrlCacheRecord& r, int number, bool withTag, const ListTimeWriter& times)
{
    EntryRow row;
    row.key = QLatin1Char('s') + QString::number(number);
    row.url = r.sourceUrl;
    row.lastAccessText = times(r.lastAccess);
    row.expiresText = times(r.expires);
    row.hitRateText = QString::number(r.hitRate);
    // Only cookie rows carry the local file name, which previewTarget returns for them.
    if (withTag)
        row.tag = r.localFileName;
    return row;
}

bool onDay(const UrlCacheRecord& r, const QDate& day)
{
    // Without the validity check, a record with no access time would match an invalid day, since
    // two null dates compare equal.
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
    const ListTimeWriter times;
    for (const UrlCacheRecord& r : *list) {
        if (kind == EntryKind::History && !isListedHistoryAddress(r.sourceUrl))
            continue;
        if (!onDay(r, day))
            continue;
        // Numbered by rows kept, not by records read: if the first and third records pass, their
        // keys are s1 and s2, without a gap.
        rows.push_back(rowFor(r, int(rows.size()) + 1, kind == EntryKind::Cookies, times));
    }
    return rows;
}

void SortState::columnClicked(int clickedColumn)
{
    // Compared before column is overwritten below. A second click on the same column reverses the
    // order, and a click on another starts ascending.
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
    // Qt counts weekdays from Monday as 1 to Sunday as 7, hence the minus one.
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
    // Newest first, starting with today: 3 days from 6 May give 6, 5 and 4 May. Zero or fewer days
    // give an empty list.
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
