// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A date and time typed by the user, read as a wall time in one zone.

#include "windows/board/TypedMoment.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr qint64 DayMSecs = 24 * 60 * 60 * 1000;

QDateTime asFields(const QDate &date, const QTime &time)
{
    return QDateTime(date, QTime(time.hour(), time.minute()), Qt::UTC);
}

// "14.12.26" is read as 1926: a year of two digits is the one nearest today.
QDate nearestCentury(const QDate &date, const QString &pattern, const QDate &today)
{
    if (pattern.contains(QStringLiteral("yyyy")) || !pattern.contains(QStringLiteral("yy")))
        return date;
    const int centuries = (today.year() - date.year() + 50) / 100;
    return date.addYears(100 * centuries);
}

} // namespace

QDateTime TypedMoment::wallTime(const QString &text, const QLocale &locale, QDate today)
{
    const QString typed = text.simplified();
    if (typed.isEmpty())
        return {};
    // Dates and times are read apart: read together, Qt would place them in
    // the computer's own zone and move a time its clocks skip.
    const QStringList dateFormats{QStringLiteral("yyyy-MM-dd"),
                                  locale.dateFormat(QLocale::ShortFormat),
                                  locale.dateFormat(QLocale::LongFormat)};
    const QStringList timeFormats{QStringLiteral("HH:mm"), QStringLiteral("H:mm"),
                                  locale.timeFormat(QLocale::ShortFormat)};
    const auto readTime = [&](const QString &part) {
        for (const QString &format : timeFormats) {
            if (const QTime time = locale.toTime(part, format); time.isValid())
                return time;
        }
        return QTime();
    };
    if (const QTime time = readTime(typed); time.isValid())
        return asFields(today, time);
    // The date, then the time: after the first blank or "T" that parts them.
    for (qsizetype at = 0; at < typed.size(); ++at) {
        const QChar c = typed.at(at);
        if (c != u' ' && !(c == u'T' && at == 10))
            continue;
        const QTime time = readTime(typed.sliced(at + 1));
        if (!time.isValid())
            continue;
        const QString datePart = typed.first(at);
        for (const QString &format : dateFormats) {
            if (const QDate date = locale.toDate(datePart, format); date.isValid())
                return asFields(nearestCentury(date, format, today), time);
        }
    }
    return {};
}

QList<qint64> TypedMoment::instantsOf(const QDateTime &wall, const ZoneTimeline &zone)
{
    if (!zone.isKnown() || !wall.isValid())
        return {};
    const qint64 wallMSecs = wall.toMSecsSinceEpoch();
    // Every offset the zone keeps within a day of the wall time: each one
    // that takes the clock to the wall time gives an instant.
    QSet<int> offsets;
    for (const OffsetChange &change :
         zone.changes(wallMSecs - 2 * DayMSecs, wallMSecs + 2 * DayMSecs))
        offsets.insert(change.offset);
    QList<qint64> instants;
    for (const int offset : std::as_const(offsets)) {
        const qint64 instant = wallMSecs - qint64(offset) * 1000;
        if (zone.offsetAt(instant) == offset && !instants.contains(instant))
            instants.append(instant);
    }
    std::sort(instants.begin(), instants.end());
    return instants;
}

TypedMoment::Result TypedMoment::read(const QString &text, const ZoneTimeline &zone,
                                      const QLocale &locale, QDate today)
{
    Result result;
    result.wall = wallTime(text, locale, today);
    if (!result.wall.isValid() || !zone.isKnown())
        return result;
    const QList<qint64> instants = instantsOf(result.wall, zone);
    if (instants.isEmpty()) {
        result.reading = Reading::Skipped;
        return result;
    }
    result.reading = instants.size() == 1 ? Reading::Once : Reading::Twice;
    result.earlier = instants.first();
    result.later = instants.last();
    result.earlierOffset = zone.offsetAt(result.earlier);
    result.laterOffset = zone.offsetAt(result.later);
    return result;
}
