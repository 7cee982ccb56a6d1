// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A zone's offsets from the system's tz data.

#include "zonedata/TzZoneOffsets.h"

#include <QDateTime>

TzZoneOffsets::TzZoneOffsets(QTimeZone zone)
    : m_zone(std::move(zone))
{}

int TzZoneOffsets::offsetAt(qint64 utcMSecs) const
{
    return m_zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(utcMSecs, Qt::UTC));
}

std::optional<qint64> TzZoneOffsets::nextChangeAfter(qint64 utcMSecs) const
{
    if (!m_zone.isValid())
        return std::nullopt;
    qint64 from = utcMSecs;
    // Qt reports changes that change nothing (one at 2^31 seconds for zones
    // whose rules run on past 2037) and finds nothing when asked from such a
    // change itself: step over them.
    for (int skipped = 0; skipped < 8; ++skipped) {
        const QTimeZone::OffsetData next =
            m_zone.nextTransition(QDateTime::fromMSecsSinceEpoch(from, Qt::UTC));
        if (!next.atUtc.isValid())
            return std::nullopt;
        const qint64 at = next.atUtc.toMSecsSinceEpoch();
        if (at > utcMSecs && offsetAt(at) != offsetAt(at - 1))
            return at;
        from = std::max(at, from) + 1000;
    }
    return from;
}
