// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// One zone's offset from UTC over time, as the windows ask for it.
#pragma once

#include "zonedata/ZoneOffsets.h"

#include <QList>
#include <QtGlobal>

#include <memory>
#include <optional>

// A zone's offsets over time, handed to the windows by the catalogue, so that
// where the offsets come from (the tz database, a zone file's rules, the
// computer's own setting) can change without touching a window. A default
// one knows no offsets. Instants are milliseconds since the epoch, UTC.
class ZoneTimeline {
public:
    ZoneTimeline() = default;
    explicit ZoneTimeline(std::shared_ptr<const ZoneOffsets> offsets)
        : m_offsets(std::move(offsets))
    {}
    // Reads offsets that outlive the timeline (the computer's own zone).
    static ZoneTimeline borrowing(const ZoneOffsets &offsets)
    {
        return ZoneTimeline(std::shared_ptr<const ZoneOffsets>(std::shared_ptr<void>(), &offsets));
    }

    bool isKnown() const { return m_offsets != nullptr; }
    explicit operator bool() const { return isKnown(); }

    // Seconds east of UTC in force at the instant.
    int offsetAt(qint64 utcMSecs) const { return m_offsets->offsetAt(utcMSecs); }
    // The standard offset at the instant, without daylight time.
    int standardOffsetAt(qint64 utcMSecs) const { return m_offsets->standardOffsetAt(utcMSecs); }
    // The first instant after utcMSecs at which the offset may change.
    std::optional<qint64> nextChangeAfter(qint64 utcMSecs) const
    {
        return m_offsets->nextChangeAfter(utcMSecs);
    }
    // The offset at from, then each real change in [from, to).
    QList<OffsetChange> changes(qint64 from, qint64 to) const
    {
        return offsetChanges(*m_offsets, from, to);
    }
    // Minutes by which this zone's clock is ahead of local's at the instant.
    qint32 minutesAheadOf(const ZoneTimeline &local, qint64 utcMSecs) const
    {
        return minutesAhead(*m_offsets, *local.m_offsets, utcMSecs);
    }

private:
    std::shared_ptr<const ZoneOffsets> m_offsets;
};
