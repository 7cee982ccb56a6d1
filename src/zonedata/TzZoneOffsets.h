// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A zone's offsets from the system's tz data.
#pragma once

#include "zonedata/ZoneOffsets.h"

#include <QTimeZone>

// A zone of the system's tz database.
class TzZoneOffsets : public ZoneOffsets {
public:
    explicit TzZoneOffsets(QTimeZone zone);

    int offsetAt(qint64 utcMSecs) const override;
    std::optional<qint64> nextChangeAfter(qint64 utcMSecs) const override;

    const QTimeZone &zone() const { return m_zone; }

private:
    QTimeZone m_zone;
};
