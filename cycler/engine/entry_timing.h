#pragma once

#include <QDateTime>
#include <QString>

// When an entry of a play-list is due to end, and how its display time reads in the caption.
namespace quorrel {

struct DueTime {
    QDateTime due; // null: no due time (the next check ends the entry)
    int secs = 0;  // the seconds of a "30s" time, 0 for minutes
};

// The display time "N" (minutes) or "Ns"/"NS" (seconds, the number before the first "S"),
// counted from now taken to the whole second. A time that is no number gives no due time; a
// seconds time whose number is none (or out of range) is due at once. A due time past midnight
// lies on the next day.
DueTime dueTimeFor(const QString& displayTime, const QDateTime& now);

// The caption suffix for the display time: "   (Interval = 30 Seconds)" or
// "   (Interval = 2 Minutes)".
QString intervalCaption(const QString& displayTime, int secs);

} // namespace quorrel
