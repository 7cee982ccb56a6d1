// SPDX-License-Identifier: MIT
// Which zones have the computer's own offsets and changes.

#include "platform/LocalZoneMatcher.h"

namespace {

qint64 startOfYear(int year)
{
    return QDate(year, 1, 1).startOfDay(Qt::UTC).toMSecsSinceEpoch();
}

} // namespace

LocalZoneMatcher::LocalZoneMatcher(const ZoneOffsets &local, const QDateTime &now)
    : m_from(startOfYear(now.toUTC().date().year()))
    , m_to(startOfYear(now.toUTC().date().year() + 2))
    , m_local(offsetChanges(local, m_from, m_to))
{}

bool LocalZoneMatcher::matches(const ZoneOffsets &zone) const
{
    return offsetChanges(zone, m_from, m_to) == m_local;
}
