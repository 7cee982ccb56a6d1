// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// One zone's offset from UTC over time, and how two zones compare.

#include "zonedata/ZoneOffsets.h"

#include "platform/Rounding.h"

QList<OffsetChange> offsetChanges(const ZoneOffsets &zone, qint64 from, qint64 to)
{
    QList<OffsetChange> changes{{from, zone.offsetAt(from)}};
    qint64 at = from;
    // Real zones change a few times a year; the bound only guards against a
    // source that keeps answering without moving on.
    for (int steps = 0; steps < 10000; ++steps) {
        const std::optional<qint64> next = zone.nextChangeAfter(at);
        if (!next || *next >= to || *next <= at)
            break;
        at = *next;
        const int offset = zone.offsetAt(at);
        if (offset != changes.last().offset)
            changes.append({at, offset});
    }
    return changes;
}

qint32 minutesAhead(const ZoneOffsets &zone, const ZoneOffsets &local, qint64 utcMSecs)
{
    const qint64 seconds = qint64(zone.offsetAt(utcMSecs)) - local.offsetAt(utcMSecs);
    return qint32(roundHalfEven(double(seconds) / 60.0));
}
