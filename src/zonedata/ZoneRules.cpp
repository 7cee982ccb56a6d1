// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Writes a tz zone's rules as a rule block.

#include "zonedata/ZoneRules.h"

#include "zonedata/TzZoneOffsets.h"
#include "zonedata/ZoneInformationBlock.h"

#include <QtEndian>

namespace {

namespace Block = ZoneInformationBlock;

void putInt32(QByteArray &block, qsizetype offset, qint32 value)
{
    // Writes little-endian at a byte offset; every offset used lies inside the 44-byte block made
    // by blockFor.
    qToLittleEndian(value, block.data() + offset);
}

void putField(QByteArray &block, qsizetype dateAt, Block::DateField field, int value)
{
    // The cast keeps the low 16 bits; every value put here is a small calendar or clock number.
    qToLittleEndian(quint16(value), block.data() + Block::fieldAt(dateAt, field));
}

// The wall time the clocks show at the change, still in the old offset.
void putRule(QByteArray &block, qsizetype dateAt, qint64 atUtc, int oldOffsetSeconds)
{
    // Moves the UTC instant into the wall time of the offset before the change. For example, a
    // change at 01:00 UTC from +3600 is written as 02:00.
    const QDateTime wall = QDateTime::fromMSecsSinceEpoch(atUtc, Qt::UTC).addSecs(oldOffsetSeconds);
    const QDate date = wall.date();
    const QTime time = wall.time();
    // The date is the month's last such weekday when one more week would pass the month's end. Day
    // 25 of a 31-day month gives 32 > 31, so week 5. Day 24 gives (24 - 1) / 7 + 1 = 4.
    const bool lastOfMonth = date.day() + 7 > date.daysInMonth();
    putField(block, dateAt, Block::Month, date.month());
    // QDate counts Monday 1 to Sunday 7; the modulo turns Sunday into 0.
    putField(block, dateAt, Block::DayOfWeek, date.dayOfWeek() % 7);
    putField(block, dateAt, Block::Day, lastOfMonth ? 5 : (date.day() - 1) / 7 + 1);
    putField(block, dateAt, Block::Hour, time.hour());
    putField(block, dateAt, Block::Minute, time.minute());
    putField(block, dateAt, Block::Second, time.second());
    putField(block, dateAt, Block::Milliseconds, time.msec());
}

} // namespace

QByteArray ZoneRules::blockFor(const QTimeZone &zone, const QDateTime &instant)
{
    QByteArray block(Block::Size, '\0');
    if (!zone.isValid())
        return block;

    const int standard = zone.standardTimeOffset(instant);
    // The bias is minutes west of UTC: a standard offset of +3600 s is stored as -60.
    putInt32(block, Block::BiasAt, -standard / 60);

    const int year = instant.toUTC().date().year();
    // The year is taken from the instant's UTC date and searched from its 1 January to the next,
    // both at UTC midnight.
    const qint64 from = QDate(year, 1, 1).startOfDay(Qt::UTC).toMSecsSinceEpoch();
    const qint64 to = QDate(year + 1, 1, 1).startOfDay(Qt::UTC).toMSecsSinceEpoch();
    const QList<OffsetChange> changes = offsetChanges(TzZoneOffsets(zone), from, to);

    // One daylight period: two changes that swap between standard time and
    // one other offset.
    if (changes.size() != 3)
        return block;
    const int before = changes[0].offset;
    // A year that starts in standard time has daylight as its middle offset. One that starts
    // otherwise, as in the southern hemisphere, starts in daylight: Sydney starts at +39600 with
    // standard +36000, so daylight is +39600.
    const int daylight = before == standard ? changes[1].offset : before;
    // The year must end on the offset it started with, and a year that started in daylight must
    // pass through standard time in between.
    if (changes[2].offset != before || (before != standard && changes[1].offset != standard))
        return block;
    // The daylight bias is minus the daylight saving in minutes: one hour ahead is stored as -60.
    putInt32(block, Block::DaylightBiasAt, -(daylight - standard) / 60);
    for (int i = 1; i < 3; ++i) {
        const bool intoDaylight = changes[i].offset == daylight;
        // Each change is written with the offset in force just before it, as putRule expects. A
        // change into daylight goes to the daylight date, the other one to the standard date.
        putRule(block, intoDaylight ? Block::DaylightDateAt : Block::StandardDateAt, changes[i].at,
                changes[i - 1].offset);
    }
    return block;
}

int ZoneRules::standardOffsetSeconds(const QByteArray &block)
{
    // A block too short to hold the bias reads as UTC.
    if (block.size() < Block::BiasAt + 4)
        return 0;
    // The stored bias is held to ±840 minutes, then negated and turned into seconds: -60 becomes
    // 3600.
    return -Block::boundedBias(qFromLittleEndian<qint32>(block.constData() + Block::BiasAt)) * 60;
}
