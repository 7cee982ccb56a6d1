// SPDX-License-Identifier: MIT
// How a screen reader meets the board's clocks: named by their zone, reading their time.
#pragma once

#include <QAccessibleWidget>
#include <QPointer>

class Clock;
class QLabel;
class TimeSource;

// A board clock to assistive technology: an image named by the label under
// it (with a labelled-by relation to that label), whose description and value
// are the time it shows, hours and minutes in the user's locale, and the date
// when the clock shows one. The time is read when asked.
class BoardClockAccessible : public QAccessibleWidget {
public:
    BoardClockAccessible(Clock *clock, QLabel *label, const TimeSource &time);

    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;

    // Makes the clock appear so to assistive technology from now on.
    static void attach(Clock &clock, QLabel &label, const TimeSource &time);
    // The time the clock shows at the local instant, as it is read out.
    static QString shownTime(const Clock &clock, const QDateTime &now);

private:
    QPointer<QLabel> m_label;
    const TimeSource &m_time;
};
