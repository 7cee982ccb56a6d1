// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// One span of working hours, in each place's own time, and whether a moment falls in it.

#include "windows/board/WorkingHours.h"

#include "platform/SettingsStore.h"
#include "shell/ShellServices.h"

#include <QStringList>

// Reads, writes and tests one span of working hours kept as a single settings string. parse turns
// the stored text into fields and text writes them back in the same form, so read and save only
// pass that string through SettingsStore under Key. Weekdays are a bitmask where bit n stands for
// ISO weekday n, leaving bit 0 unused. contains judges a wall time by its own fields, and a span
// whose end comes before its start runs past midnight.
const QString WorkingHours::Key = QStringLiteral("WorkingHours");

WorkingHours WorkingHours::read(const SettingsStore &settings)
{
    return parse(settings.ReadSetting(SettingsApplication, SettingsSection, Key, QString()));
}

WorkingHours WorkingHours::parse(const QString &stored)
{
    // "09:00-17:00 1,2,3,4,5", or "off 09:00-17:00 …" for a span kept but not shown.
    WorkingHours hours;
    // simplified collapses runs of spaces, so an empty or blank value returns the defaults, which
    // are switched off.
    QStringList parts = stored.simplified().split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return hours;
    const bool off = parts.first() == u"off";
    if (off)
        parts.removeFirst();
    const QStringList span = parts.value(0).split(u'-');
    const QTime from = QTime::fromString(span.value(0), u"HH:mm");
    const QTime to = QTime::fromString(span.value(1), u"HH:mm");
    // Exactly one dash is allowed, so "09:00-12:00-17:00" is rejected; equal times would make a
    // span of no length.
    if (span.size() != 2 || !from.isValid() || !to.isValid() || from == to)
        return hours; // a damaged value: the defaults, switched off
    unsigned days = 0;
    // Tokens that are not numbers, or fall outside 1 to 7, are dropped; with no day list, the span
    // is kept with no days.
    for (const QString &day : parts.value(1).split(u',', Qt::SkipEmptyParts)) {
        bool number = false;
        const int value = day.toInt(&number);
        if (number && value >= 1 && value <= 7)
            days |= 1u << value;
    }
    hours.m_on = !off;
    hours.m_from = from;
    hours.m_to = to;
    hours.m_days = days;
    return hours;
}

QString WorkingHours::text() const
{
    QStringList days;
    for (int day = 1; day <= 7; ++day) {
        if (m_days & (1u << day))
            days.append(QString::number(day));
    }
    QString text =
        m_from.toString(u"HH:mm") + u'-' + m_to.toString(u"HH:mm") + u' ' + days.join(u',');
    // For example, a switched-off night span is stored as "off 22:00-06:00 1,5".
    return m_on ? text : QStringLiteral("off ") + text;
}

bool WorkingHours::save(SettingsStore &settings, QString *reason) const
{
    return settings.WriteSetting(SettingsApplication, SettingsSection, Key, text(), reason);
}

void WorkingHours::setSpan(QTime from, QTime to)
{
    // Invalid or equal times leave the old span. Seconds are dropped so that text can write the
    // span back exactly.
    if (from.isValid() && to.isValid() && from != to) {
        m_from = QTime(from.hour(), from.minute());
        m_to = QTime(to.hour(), to.minute());
    }
}

void WorkingHours::setDay(Qt::DayOfWeek day, bool on)
{
    if (on)
        m_days |= 1u << day;
    else
        m_days &= ~(1u << day);
}

bool WorkingHours::contains(const QDateTime &wall) const
{
    const QTime time = wall.time();
    const QDate date = wall.date();
    // For 09:00-17:00, 17:00 itself is outside, because the end is excluded.
    if (m_from < m_to)
        return onDay(Qt::DayOfWeek(date.dayOfWeek())) && time >= m_from && time < m_to;
    // Past midnight: the evening of a working day, or the small hours after one.
    if (time >= m_from)
        return onDay(Qt::DayOfWeek(date.dayOfWeek()));
    // For 22:00-06:00, Saturday 03:00 counts when Friday is a working day, because the span
    // belongs to the day it starts on.
    return time < m_to && onDay(Qt::DayOfWeek(date.addDays(-1).dayOfWeek()));
}

QString WorkingHours::describe(const QDateTime &wall) const
{
    return contains(wall) ? tr("working hours") : tr("outside working hours");
}
