// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// How far ahead of or behind the computer's own clock a zone is, in words.
#pragma once

#include <QCoreApplication>
#include <QString>

// "2 hours ahead", "5 hours 30 minutes behind", "same time as here": one
// wording for the board's clocks and the find bar's places.
class TimeDifference {
    Q_DECLARE_TR_FUNCTIONS(TimeDifference)

public:
    static QString text(qint64 minutesAhead);
};
