// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// How far ahead of or behind the computer's own clock a zone is, in words.

#include "catalogue/TimeDifference.h"

QString TimeDifference::text(qint64 minutes)
{
    if (minutes == 0)
        return tr("same time as here");
    const int hours = int(qAbs(minutes) / 60);
    const int rest = int(qAbs(minutes) % 60);
    // Two texts for one and for more, each with its own plural forms: a
    // translation gets every form it needs.
    const QString hoursText =
        hours == 1 ? tr("%n hour", nullptr, hours) : tr("%n hours", nullptr, hours);
    const QString minutesText =
        rest == 1 ? tr("%n minute", nullptr, rest) : tr("%n minutes", nullptr, rest);
    QString amount;
    if (hours == 0)
        amount = minutesText;
    else if (rest == 0)
        amount = hoursText;
    else
        amount = tr("%1 %2", "hours and minutes").arg(hoursText, minutesText);
    return minutes > 0 ? tr("%1 ahead").arg(amount) : tr("%1 behind").arg(amount);
}
