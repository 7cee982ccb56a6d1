// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A zone's 44-byte rule block, built field by field for the tests and fuzzers.
#pragma once

#include <QByteArray>

#include <array>

// The block the registry keeps in a zone's "TZI" value. It is written here in
// the documented field order, not with the program's own offsets, so that a
// mistake in those shows in every test that reads these blocks.
struct ZoneRuleBlock {
    // A change date's eight fields: year, month, weekday (Sunday 0), day (in a
    // recurring rule, year 0: the week of the month, 5 the last), hour,
    // minute, second, milliseconds.
    using Date = std::array<quint16, 8>;

    // A change every year on the week-th weekday of the month at hour:minute.
    static Date recurring(int month, int weekday, int week, int hour, int minute = 0);

    // The rules of the United States since 2007: daylight time from the
    // second Sunday of March to the first Sunday of November, 02:00.
    static ZoneRuleBlock unitedStates(qint32 bias, qint32 daylightBias = -60);
    // The rules of the European Union: daylight time from the last Sunday of
    // March 02:00 to the last Sunday of October 03:00, local time.
    static ZoneRuleBlock europe(qint32 bias, qint32 daylightBias = -60);

    qint32 bias = 0; // minutes west of UTC: UTC = local time + bias
    qint32 standardBias = 0;
    qint32 daylightBias = 0;
    Date standardDate{}; // when standard time begins
    Date daylightDate{}; // when daylight time begins

    QByteArray bytes() const;
};
