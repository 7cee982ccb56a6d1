// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Keeps the board's clocks at their zones' real time across offset changes.

#include "windows/board/DaylightFollower.h"

#include "clock/Clock.h"
#include "clock/ClockDateFormats.h"
#include "platform/TimeSource.h"

namespace {

constexpr qint64 DayMSecs = 24 * 3600 * 1000;

} // namespace

// Two single-shot timers: m_timer waits for the next offset change and refreshes the clocks;
// m_midnight waits for the local date to turn, keeps each clock's date, then waits again.
DaylightFollower::DaylightFollower(TimeSource &time, ZoneTimeline localZone, QObject *parent)
    : QObject(parent)
    , m_time(time)
    , m_localZone(std::move(localZone))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DaylightFollower::refresh);
    m_midnight.setSingleShot(true);
    m_midnight.setTimerType(Qt::PreciseTimer);
    connect(&m_midnight, &QTimer::timeout, this, [this] {
        keepDates();
        scheduleMidnight();
    });
}

DaylightFollower::~DaylightFollower() = default;

qint32 DaylightFollower::follow(Clock &clock, ZoneTimeline zone)
{
    Followed followed{&clock, std::move(zone)};
    const qint32 value = settingFor(followed, m_time.now()).value;
    add(std::move(followed));
    return value;
}

qint32 DaylightFollower::hold(Clock &clock, qint32 value)
{
    // An empty ZoneTimeline makes settingFor use the fixed value.
    add({&clock, ZoneTimeline(), value});
    return value;
}

void DaylightFollower::add(Followed followed)
{
    const QDateTime now = m_time.now();
    const Setting setting = settingFor(followed, now);
    // What is applied and the day difference are recorded now, so a later refresh sets the clock
    // again only once its setting moves.
    followed.applied = setting.applied;
    followed.dayDelta = now.date().daysTo(setting.wallTime.date());
    // One entry per clock: adding a clock again replaces its earlier entry.
    m_followed.removeIf(
        [&followed](const Followed &other) { return other.clock == followed.clock; });
    m_followed.append(std::move(followed));
    schedule(now.toMSecsSinceEpoch());
    scheduleMidnight();
}

QDateTime DaylightFollower::wallTimeAt(const QDateTime &now) const
{
    // Only the wall time is wanted, and that does not depend on the zone, so an empty entry
    // serves.
    return settingFor({}, now).wallTime;
}

qint64 DaylightFollower::moment() const
{
    return m_time.now().toMSecsSinceEpoch() + m_shift;
}

void DaylightFollower::setShift(qint64 milliseconds)
{
    m_shift = milliseconds;
    // Every clock is set, not only those whose offset moved: the shift changes each one's wall
    // time.
    refreshClocks(true);
}

DaylightFollower::Setting DaylightFollower::settingFor(const Followed &followed,
                                                       const QDateTime &now) const
{
    const qint64 nowMSecs = now.toMSecsSinceEpoch();
    const qint64 at = nowMSecs + m_shift;
    Setting setting;
    setting.value =
        followed.zone ? followed.zone.minutesAheadOf(m_localZone, at) : followed.fixedValue;
    if (m_shift == 0) {
        // applied is in seconds, 60 for each minute of value.
        setting.applied = 60LL * setting.value;
        setting.wallTime = now;
        return setting;
    }
    // The local wall clock reads the moment's wall time less the local
    // offset's move between now and then; the clock's offset makes up for it.
    const qint64 localMove = m_localZone.offsetAt(at) - m_localZone.offsetAt(nowMSecs);
    setting.applied = localMove + 60LL * setting.value;
    const QDateTime wall =
        QDateTime(now.date(), now.time(), Qt::UTC).addMSecs(m_shift + localMove * 1000);
    setting.wallTime = QDateTime(wall.date(), wall.time(), Qt::UTC);
    return setting;
}

void DaylightFollower::systemClockChanged()
{
    // The cached next local change may belong to the old time, so it is looked up again.
    m_localNext.reset();
    refresh();
    keepDates();
    scheduleMidnight();
}

void DaylightFollower::shiftFixedValues(qint32 minutes)
{
    // Only held values move; a followed zone's value comes from its timeline.
    for (Followed &followed : m_followed) {
        if (!followed.zone)
            followed.fixedValue += minutes;
    }
}

void DaylightFollower::refresh()
{
    refreshClocks(false);
}

void DaylightFollower::refreshClocks(bool all)
{
    // Setting a clock lets queued events run, a due timer among them.
    if (m_refreshing) {
        // A call made while a refresh runs only asks for another pass, carrying over whether all
        // clocks are to be set.
        m_refreshAgain = true;
        m_refreshAll = m_refreshAll || all;
        return;
    }
    // Setting a clock can run events that delete this follower; alive tells so, and then nothing
    // of it is touched again.
    const QPointer<DaylightFollower> alive(this);
    m_refreshing = true;
    m_refreshAll = all;
    bool setAny = false;
    do {
        m_refreshAgain = false;
        const bool setAll = std::exchange(m_refreshAll, false);
        const QDateTime now = m_time.now();
        for (qsizetype i = 0; i < m_followed.size(); ++i) {
            const QPointer<Clock> clock = m_followed.at(i).clock;
            if (!clock)
                continue;
            const Setting setting = settingFor(m_followed.at(i), now);
            // Outside a full pass, a clock whose applied offset has not moved is left alone.
            if (!setAll && setting.applied == m_followed.at(i).applied)
                continue;
            m_followed[i].applied = setting.applied;
            m_followed[i].dayDelta = now.date().daysTo(setting.wallTime.date());
            setAny = true;
            clock->setSetDate(QDateTime(setting.wallTime.date(), QTime(0, 0)));
            clock->setSetTime(clock->dateFormats().generalDateTime(setting.wallTime));
            if (!alive || !clock)
                return;
            clock->setTimeZoneValue(setting.value);
            if (!alive)
                return;
        }
        schedule(m_time.now().toMSecsSinceEpoch());
    } while (m_refreshAgain);
    m_refreshing = false;
    if (setAny)
        Q_EMIT clocksSet();
}

void DaylightFollower::keepDates()
{
    const QDate today = m_time.today();
    for (const Followed &followed : std::as_const(m_followed)) {
        if (!followed.clock)
            continue;
        // Today plus the clock's own day difference: a clock a day ahead stays a day ahead after
        // the local midnight.
        const QDateTime date(today.addDays(followed.dayDelta), QTime(0, 0));
        if (followed.clock->SetDate() != date)
            followed.clock->setSetDate(date);
    }
}

void DaylightFollower::scheduleMidnight()
{
    if (m_followed.isEmpty()) {
        m_midnight.stop();
        return;
    }
    // A timer runs on the monotonic clock: waits are cut to an hour, so that
    // a clock set while the computer slept finds its midnight all the same.
    const qint64 left = DayMSecs - m_time.now().time().msecsSinceStartOfDay();
    m_midnight.start(int(std::clamp<qint64>(left, 0, 3600 * 1000)));
}

void DaylightFollower::schedule(qint64 nowMSecs)
{
    bool followsAny = false;
    for (const Followed &followed : std::as_const(m_followed))
        followsAny = followsAny || followed.zone;
    if (!followsAny && m_shift == 0) {
        // Fixed values stay right whatever the offsets do.
        m_nextCheck.reset();
        m_timer.stop();
        return;
    }
    // The local zone's next change is cached and looked up again only once passed or reset.
    if (!m_localNext || *m_localNext <= nowMSecs)
        m_localNext = m_localZone.nextChangeAfter(nowMSecs);
    m_nextCheck = m_localNext;
    const auto consider = [this](std::optional<qint64> next) {
        if (next && (!m_nextCheck || *next < *m_nextCheck))
            m_nextCheck = next;
    };
    // Changes at the moment shown come when now reaches them less the shift.
    const auto atMoment = [this, nowMSecs](const ZoneTimeline &zone) -> std::optional<qint64> {
        const std::optional<qint64> next = zone.nextChangeAfter(nowMSecs + m_shift);
        // Example: with a shift of +2 h, a change at instant T is reached at T minus 2 h of the
        // present.
        return next ? std::optional<qint64>(*next - m_shift) : std::nullopt;
    };
    // The local zone's change at the shifted moment matters only with a shift, as localMove
    // depends on it.
    if (m_shift != 0)
        consider(atMoment(m_localZone));
    for (const Followed &followed : std::as_const(m_followed)) {
        if (followed.zone)
            consider(atMoment(followed.zone));
    }
    if (!m_nextCheck) {
        m_timer.stop();
        return;
    }
    // The earliest of these, measured from now and kept within 0 to MaxWaitMSecs.
    m_timer.start(int(std::clamp<qint64>(*m_nextCheck - nowMSecs, 0, MaxWaitMSecs)));
}
