// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Which zones have the computer's own offsets and changes.
#pragma once

#include "zonedata/ZoneOffsets.h"

#include <QDateTime>

// Tells which zones are the computer's own: those with the same offset now
// and the same changes over the next two years. The window starts at the
// present instant, not at the start of the year, so a place that changed its
// rules earlier this year (British Columbia's permanent summer time of 2026)
// is matched by the rules it keeps from now on.
class LocalZoneMatcher {
public:
    LocalZoneMatcher(const ZoneOffsets &local, const QDateTime &now);

    bool matches(const ZoneOffsets &zone) const;

private:
    qint64 m_from;
    qint64 m_to;
    QList<OffsetChange> m_local;
};
