// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Keeps the board's clocks at their zones' real time across offset changes.
#pragma once

#include "catalogue/ZoneTimeline.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

class Clock;
class TimeSource;

// Keeps each followed clock at its zone's real time. A clock runs at local
// time plus a fixed zone value; that value is right only until its zone or
// the computer's own zone next changes offset. At that instant (one
// single-shot timer at the earliest such change) and whenever the system
// clock or zone setting is changed, each clock whose value is no longer
// right is set again: the present time first, then the new value.
//
// The board's moment may be shifted from now (planning): every clock, held
// ones with a fixed value too, then shows the time its zone has at that
// moment, which runs on with real time. Each clock's starting date is kept
// at the date it counts from, also across the computer's midnight, so that
// a clock's own date is its zone's.
class DaylightFollower : public QObject {
    Q_OBJECT

public:
    // Waits are cut to a day: a timer runs on the monotonic clock, and a day
    // bounds how long a missed clock-set notice could leave a clock wrong.
    static constexpr qint64 MaxWaitMSecs = 24 * 3600 * 1000;

    DaylightFollower(TimeSource &time, ZoneTimeline localZone, QObject *parent = nullptr);
    ~DaylightFollower() override;

    // The clock's zone value now: the minutes by which its zone is ahead of
    // the local one. From now on the clock is kept right.
    qint32 follow(Clock &clock, ZoneTimeline zone);
    // A clock that keeps the fixed value: only its date, and its time while
    // the moment is shifted, are kept.
    qint32 hold(Clock &clock, qint32 value);

    // The moment the clocks show, as milliseconds from now; 0 is now. Every
    // clock is set again at once.
    void setShift(qint64 milliseconds);
    qint64 shift() const { return m_shift; }
    // The instant the clocks show, in milliseconds since the epoch, UTC.
    qint64 moment() const;
    // The computer's wall time at the moment, as its fields, when the local
    // time is now.
    QDateTime wallTimeAt(const QDateTime &now) const;

    // Sets each clock whose value is no longer right and waits for the next
    // change.
    void refresh();
    // The system clock or the zone setting changed: nothing known of the
    // local zone holds any more.
    void systemClockChanged();
    // The computer's standard offset moved by minutes (its zone setting
    // changed): each fixed value moves with it, from the next refresh on.
    void shiftFixedValues(qint32 minutes);

    // The instant of the next check; nothing when no offset will change.
    std::optional<qint64> nextCheck() const { return m_nextCheck; }
    // Each clock's starting date is set to the date it counts from.
    void keepDates();

Q_SIGNALS:
    // One or more clocks were set again: what depends on the time they show
    // is worked out anew.
    void clocksSet();

private:
    struct Followed {
        QPointer<Clock> clock;
        ZoneTimeline zone; // none: the fixed value
        qint32 fixedValue = 0;
        // Seconds the clock runs ahead of the local wall clock, less the
        // shift, as last set.
        qint64 applied = 0;
        // Days from the local date to the date the clock counts from.
        qint64 dayDelta = 0;
    };
    // What a clock is to be set to at the present instant.
    struct Setting {
        qint32 value = 0;
        qint64 applied = 0;
        QDateTime wallTime; // the local wall time at the moment, as its fields
    };

    Setting settingFor(const Followed &followed, const QDateTime &now) const;
    void add(Followed followed);
    void refreshClocks(bool all);
    void schedule(qint64 nowMSecs);
    void scheduleMidnight();

    TimeSource &m_time;
    ZoneTimeline m_localZone;
    QList<Followed> m_followed;
    QTimer m_timer;
    QTimer m_midnight;
    qint64 m_shift = 0;
    std::optional<qint64> m_nextCheck;
    // The local zone's next change, kept: working it out is the dear part.
    std::optional<qint64> m_localNext;
    bool m_refreshing = false;
    bool m_refreshAgain = false;
    bool m_refreshAll = false;
};
