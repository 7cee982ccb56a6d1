// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// One zone's offset from UTC over time, and how two zones compare.
#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

// One zone's offset from UTC over time. Instants are milliseconds since the
// epoch, UTC.
class ZoneOffsets {
public:
    virtual ~ZoneOffsets() = default;

    // Seconds east of UTC in force at the instant.
    virtual int offsetAt(qint64 utcMSecs) const = 0;
    // The standard offset at the instant, without daylight time; a zone that
    // cannot tell daylight time apart gives its offset.
    virtual int standardOffsetAt(qint64 utcMSecs) const { return offsetAt(utcMSecs); }
    // The first instant after utcMSecs at which the offset may change: the
    // caller looks again then. Nothing when it never changes again.
    virtual std::optional<qint64> nextChangeAfter(qint64 utcMSecs) const = 0;
};

// From an instant on, the zone has this offset.
struct OffsetChange {
    qint64 at = 0;
    int offset = 0;

    friend bool operator==(const OffsetChange &, const OffsetChange &) = default;
};

// The offset at from, then each instant in [from, to) at which it really
// changes: what two zones must share to count as one over that time.
QList<OffsetChange> offsetChanges(const ZoneOffsets &zone, qint64 from, qint64 to);

// Minutes by which the zone's clock is ahead of the local one at the instant,
// rounded to the nearest minute (halves to even) for zones with odd seconds.
qint32 minutesAhead(const ZoneOffsets &zone, const ZoneOffsets &local, qint64 utcMSecs);
