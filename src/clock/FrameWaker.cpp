// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// One timer that wakes the clocks resting through frames that would show
// nothing new, all of those due at the same instant in one wake-up.

#include "clock/FrameWaker.h"

#include "clock/TickYield.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>

FrameWaker &FrameWaker::instance()
{
    static QPointer<FrameWaker> one;
    if (!one)
        one = new FrameWaker(QCoreApplication::instance());
    return *one;
}

FrameWaker::FrameWaker(QObject *parent)
    : QObject(parent)
{
    // Each clock's own timer would fire a little apart from the others'
    // (each is started as its tick ends); one timer to the instant keeps
    // the clocks of a frame in one wake-up, as their frame timers do.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this,
            [this] { wakeDueBy(QDeadlineTimer::current().deadline()); });
}

void FrameWaker::wakeAt(qint64 monotonicMs, QObject *client, std::function<void()> wake)
{
    drop(client);
    m_waiting.push_back({monotonicMs, client, std::move(wake)});
    arm();
}

void FrameWaker::cancel(const QObject *client)
{
    drop(client);
    arm();
}

// Forgets what the client asked for, and the clients that are gone.
void FrameWaker::drop(const QObject *client)
{
    std::erase_if(m_waiting,
                  [client](const Waiting &w) { return w.client == client || !w.client; });
}

qint64 FrameWaker::wakeOf(const QObject *client) const
{
    const auto found = std::find_if(m_waiting.begin(), m_waiting.end(),
                                    [client](const Waiting &w) { return w.client == client; });
    return found == m_waiting.end() ? -1 : found->at;
}

void FrameWaker::wakeDueBy(qint64 now)
{
    std::vector<Waiting> due;
    const auto late = std::stable_partition(m_waiting.begin(), m_waiting.end(),
                                            [now](const Waiting &w) { return w.at > now; });
    std::move(late, m_waiting.end(), std::back_inserter(due));
    m_waiting.erase(late, m_waiting.end());
    // In the order asked for, as the clocks' own timers would fire.
    const TickYield::Together together;
    for (Waiting &w : due) {
        if (w.client)
            w.wake(); // may ask again, or delete other clients
    }
    arm();
}

void FrameWaker::arm()
{
    if (m_waiting.empty()) {
        m_timer.stop();
        return;
    }
    const qint64 first =
        std::min_element(m_waiting.begin(), m_waiting.end(),
                         [](const Waiting &a, const Waiting &b) { return a.at < b.at; })
            ->at;
    // The clocks of a frame ask one after the other for the same instant:
    // the timer is set once for it.
    if (m_timer.isActive() && first == m_armedFor)
        return;
    m_armedFor = first;
    m_timer.start(int(std::max<qint64>(0, first - QDeadlineTimer::current().deadline())));
}
