// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A zone's 44-byte rule block, built field by field for the tests and fuzzers.

#include "support/ZoneRuleBlock.h"

#include <QtEndian>

namespace {

// Writes value's bytes least significant first, whatever the host's byte order, so each block is
// the same on every machine.
template <typename T> void append(QByteArray &bytes, T value)
{
    char little[sizeof(T)];
    qToLittleEndian(value, little);
    bytes.append(little, qsizetype(sizeof(T)));
}

} // namespace

ZoneRuleBlock::Date ZoneRuleBlock::recurring(int month, int weekday, int week, int hour, int minute)
{
    // Year 0 marks a recurring rule, where the day field holds the week-th weekday and 5 means the
    // last; seconds and milliseconds stay 0.
    return {0, quint16(month), quint16(weekday), quint16(week), quint16(hour), quint16(minute), 0,
            0};
}

ZoneRuleBlock ZoneRuleBlock::unitedStates(qint32 bias, qint32 daylightBias)
{
    // Standard time starts on November's first Sunday at 02:00 and daylight time on March's second
    // Sunday; standardBias stays 0.
    return {bias, 0, daylightBias, recurring(11, 0, 1, 2), recurring(3, 0, 2, 2)};
}

ZoneRuleBlock ZoneRuleBlock::europe(qint32 bias, qint32 daylightBias)
{
    return {bias, 0, daylightBias, recurring(10, 0, 5, 3), recurring(3, 0, 5, 2)};
}

QByteArray ZoneRuleBlock::bytes() const
{
    QByteArray block;
    block.reserve(44);
    append(block, bias);
    append(block, standardBias);
    append(block, daylightBias);
    // Three 4-byte biases, then the standard date and the daylight date, each with eight 2-byte
    // fields: 12 + 32 = 44 bytes.
    for (const Date &date : {standardDate, daylightDate}) {
        for (const quint16 field : date)
            append(block, field);
    }
    return block;
}
