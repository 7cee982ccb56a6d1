#pragma once

#include <QByteArray>
#include <QTimeZone>

// Describes one zone's rules for a year in the 44-byte little-endian block the
// catalogue reads: bias, standard bias, daylight bias and the two change dates.
namespace ZoneRules {

constexpr qsizetype BlockSize = 44;

// The zone's rules for the year. A zone with one daylight period gets the two
// change dates as recurring rules (month, weekday, week of month with 5 for the
// last, and the wall time just before the change); any other zone gets only
// its bias, with the offset in force at the end of the year.
QByteArray blockFor(const QTimeZone &zone, int year);

// The standard offset the block describes, in seconds east of UTC.
int standardOffsetSeconds(const QByteArray &block);

} // namespace ZoneRules
