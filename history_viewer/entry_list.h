#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "history_viewer/url_cache_listing.h"

// What the viewer window shows, worked out apart from its controls: which entries a day lists
// for each kind, the row texts, the sort direction rule, the day box and the preview target.
namespace lindhop {

// The kind the option buttons choose; None before one is selected.
enum class EntryKind { None, History, TempFiles, Cookies };

// The history test on a source URL: the address after the first at sign (the whole URL when
// it has none) begins with "http" and does not end in "gif", "jpg" or "zip" (exact case).
bool isListedHistoryAddress(const QString& sourceUrl);

// The text after the first at sign, or the whole text when it has none.
QString addressAfterAt(const QString& text);

// One row of the list.
struct EntryRow {
    QString key;            // "s1", "s2", ... in filling order
    QString url;            // the row's text: the entry's source URL
    QString lastAccessText; // "yyyy/MM/dd HH:mm:ss" with the system's separators
    QString expiresText;
    QString hitRateText;
    QString tag; // the local file of a cookie row, "" otherwise

    bool operator==(const EntryRow&) const = default;
};

// A list time: "yyyy/MM/dd HH:mm:ss" where "/" and ":" are the system's separators. A time the
// cache does not have gives "".
QString listTimeText(const QDateTime& localTime);

// The rows for the kind and the local day, in the order of the given lists (cache order).
std::vector<EntryRow> buildRows(EntryKind kind, const QDate& day, const UrlCacheRecords& tempFiles,
                                const UrlCacheRecords& history, const UrlCacheRecords& cookies);

// The column the list is sorted by and its direction. The direction at load is ascending.
struct SortState {
    int column = 1; // 0-based; 1 = last access
    bool descending = false;

    // A click on a column header: the same column flips the direction, another column sorts
    // ascending.
    void columnClicked(int clickedColumn);
    // Header image of the sort column: 1 (arrow down) ascending, 2 (arrow up) descending.
    int headerImage() const { return descending ? 2 : 1; }
};

// The English name of the day of the week ("Sunday" ... "Saturday"); "" for an invalid date.
QString weekdayName(const QDate& date);

// The day the day box's text names, by the system's date reading; nothing for text that is not
// a date.
std::optional<QDate> dayFromText(const QString& text);

// The day box's entries: today and the 30 days before it, newest first, as short dates.
QStringList lastDaysTexts(const QDate& today, int days = 31);

// What the preview shows for a row: the address after the at sign for history, the URL itself
// for temporary files, the cookie's local file for cookies; "" for no kind or an empty row.
QString previewTarget(EntryKind kind, const QString& rowText, const QString& rowTag);

} // namespace lindhop
