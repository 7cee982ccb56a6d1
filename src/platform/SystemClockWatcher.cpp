// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Notices a set system clock, a resume and a changed zone setting.

#include "platform/SystemClockWatcher.h"

#include <QAbstractEventDispatcher>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

namespace {
// A second: time sync slews both clocks alike, and a look is not to the millisecond.
constexpr qint64 WallClockMovedMs = 1000;
} // namespace

SystemClockWatcher::SystemClockWatcher(QObject *parent)
    : QObject(parent)
    , m_wallMs([] { return QDateTime::currentMSecsSinceEpoch(); })
    , m_monotonicMs([] { return QDeadlineTimer::current().deadline(); })
{
    noteWallClock();
    connect(&m_folder, &QFileSystemWatcher::directoryChanged, this,
            &SystemClockWatcher::onFolderChanged);
}

SystemClockWatcher::~SystemClockWatcher()
{
    m_clockSet.reset();
    if (m_timerFd >= 0)
        ::close(m_timerFd);
}

void SystemClockWatcher::start(const QString &localtimePath)
{
    m_localtimePath = localtimePath;
    m_zoneSetting = zoneSettingState();
    const QString folder = QFileInfo(localtimePath).absolutePath();
    if (!m_folder.directories().contains(folder))
        m_folder.addPath(folder);

    if (m_timerFd >= 0)
        return;
    noteWallClock();
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::awake, this,
                &SystemClockWatcher::checkWallClock);
    // A timer at the end of time that the kernel cancels whenever the real-time
    // clock is set or the system resumes: the one notice Linux gives of both.
    m_timerFd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_timerFd < 0)
        return;
    m_clockSet = std::make_unique<QSocketNotifier>(m_timerFd, QSocketNotifier::Read);
    connect(m_clockSet.get(), &QSocketNotifier::activated, this, &SystemClockWatcher::onClockSet);
    armClockSetTimer();
}

void SystemClockWatcher::armClockSetTimer()
{
    itimerspec far{};
    far.it_value.tv_sec = sizeof(time_t) > 4 ? time_t(LLONG_MAX / 2) : time_t(INT_MAX);
    if (timerfd_settime(m_timerFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) != 0)
        m_clockSet->setEnabled(false); // this kernel cannot tell; the timers must do
}

void SystemClockWatcher::onClockSet()
{
    quint64 expirations = 0;
    const ssize_t got = ::read(m_timerFd, &expirations, sizeof expirations);
    if (got < 0 && errno == ECANCELED) {
        armClockSetTimer();
        noteWallClock();
        Q_EMIT changed();
    }
}

void SystemClockWatcher::setClocks(std::function<qint64()> wallMs,
                                   std::function<qint64()> monotonicMs)
{
    m_wallMs = std::move(wallMs);
    m_monotonicMs = std::move(monotonicMs);
    noteWallClock();
}

void SystemClockWatcher::noteWallClock()
{
    m_wallLessMonotonic = m_wallMs() - m_monotonicMs();
}

void SystemClockWatcher::checkWallClock()
{
    // Against the last look, not the first: a clock that stands still (a test
    // frozen at an instant) or drifts slowly has not been set.
    const qint64 wallLessMonotonic = m_wallMs() - m_monotonicMs();
    const qint64 moved = wallLessMonotonic - std::exchange(m_wallLessMonotonic, wallLessMonotonic);
    if (qAbs(moved) > WallClockMovedMs)
        Q_EMIT changed();
}

// What the zone setting is now: where the link leads, and the file's identity.
QString SystemClockWatcher::zoneSettingState() const
{
    const QFileInfo info(m_localtimePath);
    return info.symLinkTarget() + u'|' + QString::number(info.size()) + u'|' +
           QString::number(info.lastModified().toMSecsSinceEpoch()) + u'|' +
           QString::number(info.exists());
}

void SystemClockWatcher::onFolderChanged()
{
    const QString state = zoneSettingState();
    if (state == m_zoneSetting)
        return; // something else in the folder changed
    m_zoneSetting = state;
    Q_EMIT changed();
}
