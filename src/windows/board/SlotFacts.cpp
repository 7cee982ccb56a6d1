// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What a filled slot tells on hover and to a screen reader: the day, time and difference there.
#include "windows/board/SlotFacts.h"

#include "catalogue/TimeDifference.h"

#include "clock/Clock.h"

#include <QRegularExpression>

namespace {

// A year of 365 days: the window searched for the zone's next offset change.
constexpr qint64 YearMSecs = 365LL * 24 * 3600 * 1000;

// Keeps the date and time and drops the zone, so daysTo and secsTo compare the fields alone: 23:30
// at UTC+02:00 stays 23:30.
QDateTime fields(const QDateTime &dateTime)
{
    return QDateTime(dateTime.date(), dateTime.time(), Qt::UTC);
}

} // namespace

QDateTime SlotFacts::shownDateTime(const Clock &clock, const QDateTime &now)
{
    const QDateTime start = clock.SetDate();
    // Without a starting date, the clock counts from midnight of now's date.
    const QDateTime base = start.isValid() ? QDateTime(start.date(), start.time(), Qt::UTC)
                                           : QDateTime(now.date(), QTime(0, 0), Qt::UTC);
    // Milliseconds are dropped. Start 2026-03-01, now 22:00, offset +10800 s: 79200 + 10800 =
    // 90000 s, so 2026-03-02 01:00.
    return base.addSecs(now.time().msecsSinceStartOfDay() / 1000 + clock.TimeOffsetSeconds());
}

QString SlotFacts::shortTime(QTime time, const QLocale &locale)
{
    // The seconds change too often to be read out, and some short forms
    // (C's) carry them.
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // Drops each run of s with one separator before it that is not part of another field:
    // "HH:mm:ss" becomes "HH:mm", and "h:mm:ss AP" becomes "h:mm AP"; trimmed() removes a blank
    // left at an end.
    format.remove(QRegularExpression(QStringLiteral("[^hHmaApt]?s+")));
    return locale.toString(time, format.trimmed());
}

QString SlotFacts::offsetText(int offsetSeconds)
{
    // Leftover seconds are cut off, and zero reads as "+". For example, -12600 gives 210 minutes,
    // so "UTC-03:30".
    const int minutes = qAbs(offsetSeconds) / 60;
    return QStringLiteral("UTC%1%2:%3")
        .arg(offsetSeconds < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

int SlotFacts::shownOffset(const SlotZone &zone, qint64 utcMSecs)
{
    if (!zone.follows || !zone.offsets)
        return -zone.standardBias * 60;
    return zone.offsets.offsetAt(utcMSecs);
}

QLocale SlotFacts::sentenceLocale(const QLocale &region, const QLocale &language)
{
    const QLocale::Language spoken =
        region.language() == QLocale::C ? QLocale::English : region.language();
    return spoken == language.language() ? region : language;
}

QString SlotFacts::describe(const Moment &moment, const SlotZone &zone, const QLocale &locale,
                            const QLocale &language)
{
    QStringList lines;
    const QDateTime shown = fields(moment.shown);
    const QDateTime user = fields(moment.userWall);
    lines << tr("%1, %2", "date, time")
                 .arg(language.toString(shown.date(), QLocale::LongFormat),
                      shortTime(shown.time(), locale));

    const qint64 days = user.date().daysTo(shown.date());
    QString day;
    if (days == 0)
        day = tr("today");
    else if (days == 1)
        day = tr("tomorrow");
    else if (days == -1)
        day = tr("yesterday");
    else if (days > 0)
        day = tr("%n days after yours", nullptr, int(days));
    else
        day = tr("%n days before yours", nullptr, int(-days));
    // Whole minutes: the clock and the wall clock may be a second apart.
    const qint64 seconds = user.secsTo(shown);
    // Rounds half away from zero: 89 s gives 119 / 60 = 1, -89 s gives -1, and 29 s gives 0.
    const qint64 minutes = (seconds + (seconds >= 0 ? 30 : -30)) / 60;
    lines << tr("%1, %2", "day, difference").arg(day, TimeDifference::text(minutes));

    const int standard = -zone.standardBias * 60;
    // A fixed difference or unknown offsets give no summer-time facts.
    if (!zone.follows || !zone.offsets) {
        lines << tr("%1 standard time, kept as a fixed difference without summer time")
                     .arg(offsetText(standard));
        return lines.join(u'\n');
    }
    const QList<OffsetChange> changes =
        zone.offsets.changes(moment.utcMSecs, moment.utcMSecs + YearMSecs);
    // The first change in the window is taken as the offset at the moment and the second as the
    // next change; with none, the offset is looked up.
    const int offset =
        changes.isEmpty() ? zone.offsets.offsetAt(moment.utcMSecs) : changes.first().offset;
    // Summer time is any offset above the standard one.
    lines << (offset > standard ? tr("%1, summer time").arg(offsetText(offset))
                                : offsetText(offset));
    if (changes.size() > 1) {
        const OffsetChange &next = changes.at(1);
        // Told in the zone's wall time as it reads just before the change.
        const QDateTime wall =
            QDateTime::fromMSecsSinceEpoch(next.at, Qt::UTC).addSecs(changes.first().offset);
        lines << tr("changes to %1 on %2 at %3")
                     .arg(offsetText(next.offset),
                          language.toString(wall.date(), QLocale::LongFormat),
                          shortTime(wall.time(), locale));
    }
    return lines.join(u'\n');
}
