// SPDX-License-Identifier: MIT
// Keeps the board's clocks at their zones' real time across offset changes.

#include "windows/board/DaylightFollower.h"

#include "clock/Clock.h"
#include "clock/ClockDateFormats.h"
#include "platform/TimeSource.h"
#include "platform/ZoneOffsets.h"

DaylightFollower::DaylightFollower(TimeSource &time, const ZoneOffsets &localZone, QObject *parent)
    : QObject(parent)
    , m_time(time)
    , m_localZone(localZone)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DaylightFollower::refresh);
}

DaylightFollower::~DaylightFollower() = default;

qint32 DaylightFollower::follow(Clock &clock, std::shared_ptr<const ZoneOffsets> zone)
{
    const qint64 now = m_time.now().toMSecsSinceEpoch();
    const qint32 value = minutesAhead(*zone, m_localZone, now);
    m_followed.removeIf([&clock](const Followed &followed) { return followed.clock == &clock; });
    m_followed.append({&clock, std::move(zone)});
    schedule(now);
    return value;
}

void DaylightFollower::systemClockChanged()
{
    m_localNext.reset();
    refresh();
}

void DaylightFollower::refresh()
{
    // Setting a clock lets queued events run, a due timer among them.
    if (m_refreshing) {
        m_refreshAgain = true;
        return;
    }
    const QPointer<DaylightFollower> alive(this);
    m_refreshing = true;
    do {
        m_refreshAgain = false;
        const QDateTime now = m_time.now();
        const qint64 nowMSecs = now.toMSecsSinceEpoch();
        for (qsizetype i = 0; i < m_followed.size(); ++i) {
            const Followed followed = m_followed.at(i);
            if (!followed.clock)
                continue;
            const qint32 value = minutesAhead(*followed.zone, m_localZone, nowMSecs);
            if (value == followed.clock->TimeZoneValue())
                continue;
            followed.clock->setSetTime(followed.clock->dateFormats().generalDateTime(now));
            if (!alive || !followed.clock)
                return;
            followed.clock->setTimeZoneValue(value);
            if (!alive)
                return;
        }
        schedule(m_time.now().toMSecsSinceEpoch());
    } while (m_refreshAgain);
    m_refreshing = false;
}

void DaylightFollower::schedule(qint64 nowMSecs)
{
    if (!m_localNext || *m_localNext <= nowMSecs)
        m_localNext = m_localZone.nextChangeAfter(nowMSecs);
    m_nextCheck = m_localNext;
    for (const Followed &followed : std::as_const(m_followed)) {
        const std::optional<qint64> next = followed.zone->nextChangeAfter(nowMSecs);
        if (next && (!m_nextCheck || *next < *m_nextCheck))
            m_nextCheck = next;
    }
    if (!m_nextCheck) {
        m_timer.stop();
        return;
    }
    m_timer.start(int(std::clamp<qint64>(*m_nextCheck - nowMSecs, 0, MaxWaitMSecs)));
}
