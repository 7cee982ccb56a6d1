// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Planning a moment on the board: how far from now the clocks are moved, and when they return.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QTimer>

class TimeSource;

// A planned moment, kept as its distance from now so that the clocks run on
// from it. Quarter-hour steps (the first snaps to the next or previous
// quarter hour of the user's time) and hour steps (the first snaps to a full
// hour); two minutes without input go back to now.
class BoardPlan : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 StepMSecs = 15 * 60 * 1000;
    static constexpr qint64 PageMSecs = 60 * 60 * 1000;
    static constexpr qint64 IdleMSecs = 2 * 60 * 1000;

    explicit BoardPlan(const TimeSource &time, QObject *parent = nullptr);

    bool isActive() const { return m_active; }
    qint64 shift() const { return m_shift; }

    // Moves the plan by steps quarter hours (negative: back).
    void step(int steps) { move(steps, StepMSecs); }
    // Moves the plan by pages hours.
    void page(int pages) { move(pages, PageMSecs); }
    void backToNow();
    // Plans the moment that far from now (a moment typed in).
    void planAt(qint64 shiftMSecs);
    // Any input on the board: the two minutes start again.
    void noteInput();
    // Goes back to now when two minutes have passed since the last input.
    void checkIdle();

    // "Marivelle — planning: Mon 14 Dec 09:00, +21 h 15 min", for the user's
    // wall time at the moment and the shift.
    // A time the user's clock shows twice that night carries its offset
    // (offsetText, empty otherwise): "02:30 (UTC+01:00)".
    static QString title(const QString &product, const QDateTime &wallTime, qint64 shiftMSecs,
                         const QLocale &locale = QLocale(), const QString &offsetText = QString());
    // "Mon 14 Dec": a day as the title and the copied times name it.
    static QString dayText(QDate date, const QLocale &locale = QLocale());
    // "+21 h 15 min", "-45 min", "+3 h": the shift to the nearest minute.
    static QString shiftText(qint64 shiftMSecs);

Q_SIGNALS:
    void shiftChanged(qint64 shift);

private:
    void move(int count, qint64 unit);

    const TimeSource &m_time;
    QTimer m_idle;
    QDateTime m_lastInput;
    qint64 m_shift = 0;
    bool m_active = false;
};
