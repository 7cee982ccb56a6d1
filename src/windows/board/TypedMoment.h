// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A date and time typed by the user, read as a wall time in one zone.
#pragma once

#include "catalogue/ZoneTimeline.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

// Reads a date and time as the user's locale writes it (its short and long
// forms), in the ISO form ("2026-12-14 15:00", "2026-12-14T15:00"), or a
// time alone (that day's), and finds the instants at which the zone's wall
// clock reads it: none in an hour the clocks skip, two in an hour they
// repeat.
class TypedMoment {
public:
    enum class Reading { Unreadable, Skipped, Once, Twice };
    struct Result {
        Reading reading = Reading::Unreadable;
        QDateTime wall;        // what was read, as its fields (Qt::UTC)
        qint64 earlier = 0;    // the instant, or the earlier of two (ms since the epoch)
        qint64 later = 0;      // the later of two; the same as earlier for one
        int earlierOffset = 0; // the zone's offset at each, in seconds
        int laterOffset = 0;
    };

    // `today` is the zone's date for a time typed alone.
    static Result read(const QString &text, const ZoneTimeline &zone, const QLocale &locale,
                       QDate today);
    // The wall time alone, without a zone; invalid when unreadable.
    static QDateTime wallTime(const QString &text, const QLocale &locale, QDate today);
    // The instants, earliest first, at which the zone's clock reads the
    // wall time (as its fields).
    static QList<qint64> instantsOf(const QDateTime &wall, const ZoneTimeline &zone);
};
