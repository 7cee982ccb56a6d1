// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The board's times as plain text, for pasting into a chat or an invitation.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

// One line a clock, in board order: its label, the weekday, date and time
// there in the user's locale and 12/24-hour choice, and the offset:
// "Berlin — Mon 14 Dec, 15:00 (UTC+01:00)". While a moment is planned the
// first line says so, in the user's own time.
class BoardTimesText {
    Q_DECLARE_TR_FUNCTIONS(BoardTimesText)

public:
    struct Clock {
        QString label;
        QDateTime shown;       // the clock's date and time, as its fields
        int offsetSeconds = 0; // the zone's offset at the moment shown
    };
    struct Moment {
        bool planned = false;
        QDateTime userWall; // the user's time at the moment, as its fields
    };

    static QString compose(const QList<Clock> &clocks, const Moment &moment, bool twentyFourHour,
                           const QLocale &locale = QLocale());

    // Hours and minutes as the board's 12/24-hour choice has them, in the
    // locale's form where it agrees with the choice.
    static QString time(QTime time, bool twentyFourHour, const QLocale &locale = QLocale());
};
