// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What a filled slot tells on hover and to a screen reader: the day, time and difference there.
#pragma once

#include "catalogue/ZoneTimeline.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QString>

class Clock;

// The zone a filled slot shows.
struct SlotZone {
    ZoneTimeline offsets;    // none: no offsets known
    qint32 standardBias = 0; // UTC = standard time + this, minutes
    bool follows = true;     // false: the clock keeps the fixed standard difference
};

// The facts of a filled slot, in the user's locale: the weekday, date and
// time the clock shows, that day against the user's own, the difference from
// the user's time, the zone's offset and summer time, and its next change
// within a year. They describe what the hands show: a clock that keeps the
// fixed difference of the standard times says so instead of giving summer-
// time facts.
class SlotFacts {
    Q_DECLARE_TR_FUNCTIONS(SlotFacts)

public:
    struct Moment {
        QDateTime shown;    // the clock's date and time, as its fields
        QDateTime userWall; // the user's wall time at the same moment, as its fields
        qint64 utcMSecs = 0;
    };

    // Times in the locale's form; the dates inside the sentences in the
    // language's, whose names the sentences are in (LANG=de_DE LANGUAGE=fr:
    // "passe à UTC-07:00 le dimanche 14 mars 2027").
    static QString describe(const Moment &moment, const SlotZone &zone,
                            const QLocale &locale = QLocale(), const QLocale &language = QLocale());
    // The locale whose dates go inside sentences of the language: the
    // region's own when it speaks that language (en_GB keeps its order, and
    // the C locale's names are English), else the language's.
    static QLocale sentenceLocale(const QLocale &region, const QLocale &language);

    // The clock's own date and time when the local time is now, as its
    // fields: its starting date, plus the local time of day and its offset.
    static QDateTime shownDateTime(const Clock &clock, const QDateTime &now);
    // Hours and minutes in the locale's short form (without seconds).
    static QString shortTime(QTime time, const QLocale &locale = QLocale());
    // "UTC+05:30", "UTC-03:00".
    static QString offsetText(int offsetSeconds);
    // The offset the slot's clock keeps at the instant: its zone's, or the
    // standard one where it keeps the fixed difference.
    static int shownOffset(const SlotZone &zone, qint64 utcMSecs);
};
