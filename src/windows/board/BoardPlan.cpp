// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Planning a moment on the board: how far from now the clocks are moved, and when they return.
#include "windows/board/BoardPlan.h"

#include "platform/TimeSource.h"
#include "windows/board/SlotFacts.h"

BoardPlan::BoardPlan(const TimeSource &time, QObject *parent)
    : QObject(parent)
    , m_time(time)
{
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &BoardPlan::checkIdle);
}

void BoardPlan::move(int count, qint64 unit)
{
    if (count == 0)
        return;
    noteInput();
    if (!m_active) {
        // The first step lands on the unit's next (or previous) mark of the
        // user's time; the further ones move by the unit.
        const qint64 into = m_time.now().time().msecsSinceStartOfDay() % unit;
        m_shift = count > 0 ? unit - into : (into == 0 ? -unit : -into);
        count += count > 0 ? -1 : 1;
        m_active = true;
    }
    m_shift += count * unit;
    Q_EMIT shiftChanged(m_shift);
}

void BoardPlan::planAt(qint64 shiftMSecs)
{
    noteInput();
    m_active = true;
    m_shift = shiftMSecs;
    Q_EMIT shiftChanged(m_shift);
}

void BoardPlan::backToNow()
{
    m_idle.stop();
    if (!m_active)
        return;
    m_active = false;
    m_shift = 0;
    Q_EMIT shiftChanged(0);
}

void BoardPlan::noteInput()
{
    m_lastInput = m_time.now();
    if (m_active || !m_idle.isActive())
        m_idle.start(int(IdleMSecs));
}

void BoardPlan::checkIdle()
{
    if (!m_active)
        return;
    const QDateTime now = m_time.now();
    const qint64 since = m_lastInput.msecsTo(now);
    // A clock set back counts from the new time.
    if (since < 0)
        m_lastInput = now;
    if (since >= IdleMSecs) {
        backToNow();
        return;
    }
    m_idle.start(int(IdleMSecs - qMax<qint64>(since, 0)));
}

QString BoardPlan::shiftText(qint64 shiftMSecs)
{
    const qint64 minutes = (qAbs(shiftMSecs) + 30000) / 60000;
    const QString sign = shiftMSecs < 0 ? QStringLiteral("-") : QStringLiteral("+");
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (hours == 0)
        return tr("%1%2 min").arg(sign).arg(rest);
    if (rest == 0)
        return tr("%1%2 h").arg(sign).arg(hours);
    return tr("%1%2 h %3 min").arg(sign).arg(hours).arg(rest);
}

QString BoardPlan::dayText(QDate date, const QLocale &locale)
{
    // The day's form is the translation's: languages order weekday, day and
    // month their own way ("Mo. 14. Dez.", "12月14日(月)").
    return locale.toString(date, tr("ddd d MMM", "the planned day in the title, a QDate format"));
}

QString BoardPlan::title(const QString &product, const QDateTime &wallTime, qint64 shiftMSecs,
                         const QLocale &locale, const QString &offsetText)
{
    QString when =
        dayText(wallTime.date(), locale) + u' ' + SlotFacts::shortTime(wallTime.time(), locale);
    if (!offsetText.isEmpty())
        when = tr("%1 (%2)", "a repeated time and its offset").arg(when, offsetText);
    return tr("%1 — planning: %2, %3").arg(product, when, shiftText(shiftMSecs));
}
