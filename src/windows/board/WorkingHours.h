// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// One span of working hours, in each place's own time, and whether a moment falls in it.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

class SettingsStore;

// A span of the day (09:00 to 17:00 unless set; one that ends before it
// starts runs past midnight) on some weekdays (Monday to Friday unless set),
// read in each place's own time. Marked on the board only once switched on;
// kept under Key in the settings file's [Marivelle] group as
// "09:00-17:00 1,2,3,4,5" (ISO weekdays, Monday 1), and not written until
// the user sets it.
class WorkingHours {
    Q_DECLARE_TR_FUNCTIONS(WorkingHours)

public:
    static const QString Key;

    static WorkingHours read(const SettingsStore &settings);
    static WorkingHours parse(const QString &stored);
    QString text() const;
    bool save(SettingsStore &settings, QString *reason = nullptr) const;

    bool isOn() const { return m_on; }
    void setOn(bool on) { m_on = on; }
    QTime from() const { return m_from; }
    QTime to() const { return m_to; }
    void setSpan(QTime from, QTime to);
    bool onDay(Qt::DayOfWeek day) const { return m_days & (1u << day); }
    void setDay(Qt::DayOfWeek day, bool on);

    // Whether the wall time (as its fields) is in the span: from its start,
    // up to but not with its end; a span past midnight belongs to the day
    // it starts on.
    bool contains(const QDateTime &wall) const;

    // "working hours", "outside working hours": what a clock's description says.
    QString describe(const QDateTime &wall) const;

private:
    bool m_on = false;
    QTime m_from{9, 0};
    QTime m_to{17, 0};
    unsigned m_days = 0b0111110; // bits 1 to 5: Monday to Friday
};
