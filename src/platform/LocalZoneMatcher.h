// SPDX-License-Identifier: MIT
// Which zones have the computer's own offsets and changes.
#pragma once

#include "platform/ZoneOffsets.h"

#include <QDateTime>

// Tells which zones are the computer's own: those with the same offset at
// the start of this year and the same changes until the end of the next.
class LocalZoneMatcher {
public:
    LocalZoneMatcher(const ZoneOffsets &local, const QDateTime &now);

    bool matches(const ZoneOffsets &zone) const;

private:
    qint64 m_from;
    qint64 m_to;
    QList<OffsetChange> m_local;
};
