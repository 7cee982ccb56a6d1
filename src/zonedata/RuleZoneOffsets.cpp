// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A zone's offsets from its rule block: standard bias and yearly change dates.

#include "zonedata/RuleZoneOffsets.h"

#include "zonedata/ZoneInformationBlock.h"

#include <QDate>
#include <QDateTime>
#include <QtEndian>

#include <algorithm>

namespace {

namespace Block = ZoneInformationBlock;

int offsetSeconds(qint32 bias, qint32 extraBias)
{
    return Block::boundedBias(-(qint64(bias) + extraBias)) * 60;
}

RuleZoneOffsets::Date dateAt(const char *data, qsizetype at)
{
    RuleZoneOffsets::Date date{};
    for (int field = 0; field < Block::DateFieldCount; ++field)
        date[size_t(field)] =
            qFromLittleEndian<quint16>(data + Block::fieldAt(at, Block::DateField(field)));
    return date;
}

int yearOf(qint64 utcMSecs)
{
    return QDateTime::fromMSecsSinceEpoch(utcMSecs, Qt::UTC).date().year();
}

} // namespace

RuleZoneOffsets::RuleZoneOffsets(QByteArrayView block)
{
    char data[Block::Size] = {};
    // An empty view may hold no pointer at all, which memcpy must not get.
    std::copy_n(block.data(), std::min(block.size(), Block::Size), data);
    const qint32 bias = qFromLittleEndian<qint32>(data + Block::BiasAt);
    m_standardOffset = offsetSeconds(bias, qFromLittleEndian<qint32>(data + Block::StandardBiasAt));
    m_daylightOffset = offsetSeconds(bias, qFromLittleEndian<qint32>(data + Block::DaylightBiasAt));
    m_standardDate = dateAt(data, Block::StandardDateAt);
    m_daylightDate = dateAt(data, Block::DaylightDateAt);
}

std::optional<qint64> RuleZoneOffsets::instantIn(const Date &date, int year, int wallOffsetSeconds)
{
    const int month = date[Block::Month];
    if (month < 1 || month > 12)
        return std::nullopt;
    QDate day;
    if (date[Block::Year] != 0) {
        if (date[Block::Year] != year)
            return std::nullopt;
        day = QDate(year, month, date[Block::Day]);
    } else {
        const int weekday = date[Block::DayOfWeek];
        if (weekday > 6)
            return std::nullopt;
        const QDate first(year, month, 1);
        const int week = std::clamp<int>(date[Block::Day], 1, 5);
        day = first.addDays((weekday - first.dayOfWeek() % 7 + 7) % 7 + 7 * (week - 1));
        if (day.month() != month) // week 5 in a month with four such weekdays
            day = day.addDays(-7);
    }
    if (!day.isValid())
        return std::nullopt;
    // Hour 24 is the end of the day, which the sum gives by itself.
    const qint64 wallTime =
        ((qint64(date[Block::Hour]) * 60 + date[Block::Minute]) * 60 + date[Block::Second]) * 1000 +
        date[Block::Milliseconds];
    return day.startOfDay(Qt::UTC).toMSecsSinceEpoch() + wallTime -
           qint64(wallOffsetSeconds) * 1000;
}

bool RuleZoneOffsets::hasDaylightTime() const
{
    return m_standardDate[Block::Month] != 0 && m_daylightDate[Block::Month] != 0 &&
           m_standardOffset != m_daylightOffset;
}

bool RuleZoneOffsets::inDaylightTime(qint64 utcMSecs) const
{
    // The year as the zone's own standard time counts it.
    const int year = yearOf(utcMSecs + qint64(m_standardOffset) * 1000);
    // Daylight time begins at a standard-time wall clock, and ends at a daylight one.
    const std::optional<qint64> begins = instantIn(m_daylightDate, year, m_standardOffset);
    const std::optional<qint64> ends = instantIn(m_standardDate, year, m_daylightOffset);
    if (begins && ends) {
        if (*begins < *ends) // northern: daylight time in the middle of the year
            return utcMSecs >= *begins && utcMSecs < *ends;
        return utcMSecs < *ends || utcMSecs >= *begins; // southern: at both ends
    }
    if (begins)
        return utcMSecs >= *begins;
    if (ends)
        return utcMSecs < *ends;
    return false;
}

int RuleZoneOffsets::offsetAt(qint64 utcMSecs) const
{
    return hasDaylightTime() && inDaylightTime(utcMSecs) ? m_daylightOffset : m_standardOffset;
}

std::optional<qint64> RuleZoneOffsets::nextChangeAfter(qint64 utcMSecs) const
{
    if (!hasDaylightTime())
        return std::nullopt;
    const int year = yearOf(utcMSecs);
    QList<qint64> candidates;
    for (int y = year - 1; y <= year + 1; ++y) {
        for (const auto &[date, offset] : {std::pair(m_daylightDate, m_standardOffset),
                                           std::pair(m_standardDate, m_daylightOffset)}) {
            if (const std::optional<qint64> at = instantIn(date, y, offset))
                candidates.append(*at);
        }
    }
    std::sort(candidates.begin(), candidates.end());
    for (const qint64 at : std::as_const(candidates)) {
        if (at > utcMSecs && offsetAt(at) != offsetAt(at - 1))
            return at;
    }
    // Recurring dates come back every year: look again then.
    const bool recurs = m_standardDate[Block::Year] == 0 || m_daylightDate[Block::Year] == 0;
    if (recurs)
        return QDate(year + 2, 1, 1).startOfDay(Qt::UTC).toMSecsSinceEpoch();
    return std::nullopt;
}
