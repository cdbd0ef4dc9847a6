/*
 * Turns an entry's display time into a due time and a caption suffix; ShowEntry hands the seconds
 * found by the first to the second.
 */
#include "cycler/engine/entry_timing.h"

#include <cmath>

#include "platform/vb/convert.h"

namespace quorrel {

DueTime dueTimeFor(const QString& displayTime, const QDateTime& now)
{
    // Timer2_Tick also compares whole seconds, so "30s" begun at 10:00:00.900 ends on the 10:00:30
    // check.
    const QDateTime start = now.addMSecs(-now.time().msec());
    DueTime d;
    const qsizetype s = displayTime.toUpper().indexOf(QLatin1Char('S'));
    if (s >= 0) {
        d.secs = vb::tryCInt(displayTime.left(s)).value_or(0);
        d.due = start.addSecs(d.secs);
        return d;
    }
    // "1.5" gives 90 seconds here, while secs stays 0 so that intervalCaption words it in minutes.
    if (const auto minutes = vb::tryCDbl(displayTime)) {
        // A fraction of a minute is kept to the whole second.
        d.due = start.addSecs(static_cast<qint64>(std::llround(*minutes * 60.0)));
    }
    return d;
}

QString intervalCaption(const QString& displayTime, int secs)
{
    if (secs != 0)
        return QStringLiteral("   (Interval = %1 Seconds)").arg(secs);
    return QStringLiteral("   (Interval = ") + displayTime + QStringLiteral(" Minutes)");
}

} // namespace quorrel
