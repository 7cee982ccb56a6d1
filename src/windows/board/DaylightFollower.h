// SPDX-License-Identifier: MIT
// Keeps the board's clocks at their zones' real time across offset changes.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

class Clock;
class TimeSource;
class ZoneOffsets;

// Keeps each followed clock at its zone's real time. A clock runs at local
// time plus a fixed zone value; that value is right only until its zone or
// the computer's own zone next changes offset. At that instant (one
// single-shot timer at the earliest such change) and whenever the system
// clock or zone setting is changed, each clock whose value is no longer
// right is set again: the present time first, then the new value.
class DaylightFollower : public QObject {
    Q_OBJECT

public:
    // Waits are cut to a day: a timer runs on the monotonic clock, and a day
    // bounds how long a missed clock-set notice could leave a clock wrong.
    static constexpr qint64 MaxWaitMSecs = 24 * 3600 * 1000;

    DaylightFollower(TimeSource &time, const ZoneOffsets &localZone, QObject *parent = nullptr);
    ~DaylightFollower() override;

    // The clock's zone value now: the minutes by which its zone is ahead of
    // the local one. From now on the clock is kept right.
    qint32 follow(Clock &clock, std::shared_ptr<const ZoneOffsets> zone);

    // Sets each clock whose value is no longer right and waits for the next
    // change.
    void refresh();
    // The system clock or the zone setting changed: nothing known of the
    // local zone holds any more.
    void systemClockChanged();

    // The instant of the next check; nothing when no offset will change.
    std::optional<qint64> nextCheck() const { return m_nextCheck; }

private:
    struct Followed {
        QPointer<Clock> clock;
        std::shared_ptr<const ZoneOffsets> zone;
    };

    void schedule(qint64 nowMSecs);

    TimeSource &m_time;
    const ZoneOffsets &m_localZone;
    QList<Followed> m_followed;
    QTimer m_timer;
    std::optional<qint64> m_nextCheck;
    // The local zone's next change, kept: working it out is the dear part.
    std::optional<qint64> m_localNext;
    bool m_refreshing = false;
    bool m_refreshAgain = false;
};
