// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A zone's offsets from its rule block: standard bias and yearly change dates.
#pragma once

#include "zonedata/ZoneOffsets.h"

#include <QByteArrayView>

#include <array>

// A zone described by a rule block (ZoneInformationBlock): a standard bias, and
// daylight time between the two change dates of each year. A date with month
// 0 means no daylight time; a recurring date (year 0) names the weekday and
// week of its month (5 for the last) and the wall time of the change, read in
// the time in force before it; a date with a year is that day only.
class RuleZoneOffsets : public ZoneOffsets {
public:
    using Date = std::array<quint16, 8>; // the block's eight date fields

    // Bytes the block lacks count as zero.
    explicit RuleZoneOffsets(QByteArrayView block);

    int offsetAt(qint64 utcMSecs) const override;
    std::optional<qint64> nextChangeAfter(qint64 utcMSecs) const override;

    // When the date falls in the year, as an instant: its wall time read with
    // the given offset. Nothing when it does not fall in that year or is no date.
    static std::optional<qint64> instantIn(const Date &date, int year, int wallOffsetSeconds);

private:
    bool hasDaylightTime() const;
    bool inDaylightTime(qint64 utcMSecs) const;

    int m_standardOffset = 0; // seconds east of UTC
    int m_daylightOffset = 0;
    Date m_standardDate{};
    Date m_daylightDate{};
};
