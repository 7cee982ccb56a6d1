// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// One zone of the catalogue and its numeric block.
#pragma once

#include "zonedata/ZoneInformationBlock.h"

#include <QByteArray>
#include <QString>

// When a zone's standard or daylight time begins. With year 0 it recurs every
// year: day is the week of the month (5 for the last) and dayOfWeek counts
// from Sunday as 0.
struct ZoneChangeDate {
    quint16 year = 0;
    quint16 month = 0;
    quint16 dayOfWeek = 0;
    quint16 day = 0;
    quint16 hour = 0;
    quint16 minute = 0;
    quint16 second = 0;
    quint16 milliseconds = 0;

    friend bool operator==(const ZoneChangeDate &, const ZoneChangeDate &) = default;
};

// One zone of the database. UTC = the zone's standard time + Bias (minutes).
// A Bias read from a block lies within the real range of zones, ±14 hours.
struct TimeZoneRecord {
    qint32 Bias = 0;
    qint32 StandardBias = 0;
    qint32 DaylightBias = 0;
    ZoneChangeDate StandardDate;
    ZoneChangeDate DaylightDate;
    QString DisplayName;
    QString StandardName;
    QString DaylightName;
    QString MapID;

    // The first five fields as one little-endian block, as the database stores them.
    static constexpr qsizetype NumericBlockSize = ZoneInformationBlock::Size;

    // Fills the numbers from the block's first bytes; bytes it lacks stay as
    // they are. A Bias beyond ±14 hours is held to the nearer end.
    void setNumericBlock(QByteArrayView bytes);
    QByteArray numericBlock() const;
};
