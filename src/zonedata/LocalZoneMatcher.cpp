// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Which zones have the computer's own offsets and changes.

#include "zonedata/LocalZoneMatcher.h"

LocalZoneMatcher::LocalZoneMatcher(const ZoneOffsets &local, const QDateTime &now)
    : m_from(now.toMSecsSinceEpoch())
    , m_to(now.toUTC().addYears(2).toMSecsSinceEpoch())
    , m_local(offsetChanges(local, m_from, m_to))
{}

bool LocalZoneMatcher::matches(const ZoneOffsets &zone) const
{
    return offsetChanges(zone, m_from, m_to) == m_local;
}
