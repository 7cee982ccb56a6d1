// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// How a screen reader meets the board's clocks: named by their zone, reading their time.
#pragma once

#include <QAccessibleWidget>
#include <QPointer>

#include <functional>

class Clock;
class QLabel;
class TimeSource;

// A board clock to assistive technology: an image named by the label under
// it (with a labelled-by relation to that label), whose value is the time it
// shows, hours and minutes in the user's locale, and the date when the clock
// shows one. Its description is what the board tells of the slot (its facts),
// or that time when the board tells nothing. Both are read when asked.
class BoardClockAccessible : public QAccessibleWidget {
public:
    using Facts = std::function<QString()>;

    BoardClockAccessible(Clock *clock, QLabel *label, const TimeSource &time, Facts facts);

    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;

    // Makes the clock appear so to assistive technology from now on.
    static void attach(Clock &clock, QLabel &label, const TimeSource &time, Facts facts = {});
    // The time the clock shows at the local instant, as it is read out.
    static QString shownTime(const Clock &clock, const QDateTime &now);

private:
    QPointer<QLabel> m_label;
    const TimeSource &m_time;
    Facts m_facts;
};
