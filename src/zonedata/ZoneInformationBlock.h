// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The byte layout of a zone's rule block.
#pragma once

#include <QtGlobal>

#include <algorithm>

// The layout of a zone's 44-byte rule block, little-endian, as the registry
// keeps it in the value "TZI": three 32-bit biases in minutes, then the dates
// on which standard and daylight time begin, eight 16-bit fields each.
namespace ZoneInformationBlock {

constexpr qsizetype Size = 44;
constexpr qsizetype BiasAt = 0;
constexpr qsizetype StandardBiasAt = 4;
constexpr qsizetype DaylightBiasAt = 8;
constexpr qsizetype StandardDateAt = 12;
constexpr qsizetype DaylightDateAt = 28;

// The eight fields of a date, in block order, counted from the date's start.
enum DateField : int {
    Year,
    Month,
    DayOfWeek, // Sunday is 0
    Day,       // in a recurring rule (year 0): the week of the month, 5 for the last
    Hour,
    Minute,
    Second,
    Milliseconds,
    DateFieldCount
};

constexpr qsizetype fieldAt(qsizetype dateAt, DateField field)
{
    return dateAt + 2 * qsizetype(field);
}

// No zone is further from UTC than 14 hours, either way. A bias or offset
// beyond that comes from a damaged block; it is held to the nearest real
// one, so that the sums made with it (two zones' difference, minutes to
// seconds) stay in range.
constexpr qint32 MaxBiasMinutes = 14 * 60;

constexpr qint32 boundedBias(qint64 minutes)
{
    return qint32(std::clamp<qint64>(minutes, -MaxBiasMinutes, MaxBiasMinutes));
}

} // namespace ZoneInformationBlock
