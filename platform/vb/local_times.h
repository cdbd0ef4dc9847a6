#pragma once

#include <QDate>
#include <QDateTime>
#include <QtGlobal>
#include <array>
#include <cstddef>

namespace vb {

// Turns UTC times into local ones. Asking the system for the local offset is slow (the C
// library looks at the time-zone file again on every call), and a walk over a cache converts
// several times per entry, so the offsets found are kept for one-hour spans of UTC time. A span
// whose two ends disagree holds an offset change and is never kept: its times are asked one by
// one. One object serves one walk, so a change of the process time zone between walks is always
// seen.
class LocalTimes {
public:
    // The local time of a UTC time, milliseconds dropped; an invalid time stays invalid.
    QDateTime toLocal(const QDateTime& utc)
    {
        if (!utc.isValid())
            return {};
        const qint64 secs = utc.toSecsSinceEpoch();
        return QDateTime::fromSecsSinceEpoch(secs, Qt::OffsetFromUTC, offsetAt(secs));
    }

    // The local calendar date of a moment given in seconds since the epoch.
    QDate localDate(qint64 secs)
    {
        const qint64 local = secs + offsetAt(secs);
        const qint64 days = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
        return QDate(1970, 1, 1).addDays(days);
    }

private:
    static constexpr qint64 kSpan = 60 * 60;
    static constexpr int kSlots = 256;

    static int systemOffset(qint64 secs)
    {
        return QDateTime::fromSecsSinceEpoch(secs, Qt::UTC).toLocalTime().offsetFromUtc();
    }

    int offsetAt(qint64 secs)
    {
        const qint64 span = secs >= 0 ? secs / kSpan : -((-secs + kSpan - 1) / kSpan);
        Slot& slot = slots_[std::size_t(span & (kSlots - 1))];
        if (slot.valid && slot.span == span)
            return slot.offset;
        const int start = systemOffset(span * kSpan);
        const int end = systemOffset(span * kSpan + kSpan - 1);
        if (start != end)
            return systemOffset(secs);
        slot = Slot{true, span, start};
        return start;
    }

    struct Slot {
        bool valid = false;
        qint64 span = 0;
        int offset = 0;
    };
    std::array<Slot, kSlots> slots_{};
};

} // namespace vb
