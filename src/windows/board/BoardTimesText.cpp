// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The board's times as plain text, for pasting into a chat or an invitation.

#include "windows/board/BoardTimesText.h"

#include "windows/board/BoardOptions.h"
#include "windows/board/BoardPlan.h"
#include "windows/board/SlotFacts.h"

#include <QStringList>

QString BoardTimesText::time(QTime time, bool twentyFourHour, const QLocale &locale)
{
    if (twentyFourHour != BoardOptions::shortTimeHasAmPm(locale))
        return SlotFacts::shortTime(time, locale);
    // The locale writes the other way: its own AM and PM words, or none.
    return locale.toString(time,
                           twentyFourHour ? QStringLiteral("HH:mm") : QStringLiteral("h:mm AP"));
}

QString BoardTimesText::compose(const QList<Clock> &clocks, const Moment &moment,
                                bool twentyFourHour, const QLocale &locale)
{
    QStringList lines;
    if (moment.planned)
        lines << tr("Planned: %1, %2 your time")
                     .arg(BoardPlan::dayText(moment.userWall.date(), locale),
                          time(moment.userWall.time(), twentyFourHour, locale));
    for (const Clock &clock : clocks) {
        lines << tr("%1 \u2014 %2, %3 (%4)", "label — day, time (offset)")
                     .arg(clock.label, BoardPlan::dayText(clock.shown.date(), locale),
                          time(clock.shown.time(), twentyFourHour, locale),
                          SlotFacts::offsetText(clock.offsetSeconds));
    }
    // A line break at the end, as a pasted block of lines expects.
    return lines.join(u'\n') + u'\n';
}
