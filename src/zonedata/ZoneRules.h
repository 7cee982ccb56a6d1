// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Writes a tz zone's rules as a rule block.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

// Describes one zone's rules in the 44-byte block the catalogue reads
// (ZoneInformationBlock): bias, standard bias, daylight bias and the two
// change dates.
namespace ZoneRules {

// The zone's rules in the year of the instant. The bias is the zone's
// standard offset at the instant, as the tz data flags it (so Morocco's
// Ramadan hour and Dublin's winter are daylight time, if negative). A zone
// with one daylight period that year gets the two change dates as recurring
// rules (month, weekday, week of month with 5 for the last, and the wall
// time just before the change); any other zone gets only its bias.
QByteArray blockFor(const QTimeZone &zone, const QDateTime &instant);

// The standard offset the block describes, in seconds east of UTC.
int standardOffsetSeconds(const QByteArray &block);

} // namespace ZoneRules
