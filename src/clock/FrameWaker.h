// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// One timer that wakes the clocks resting through frames that would show
// nothing new, all of those due at the same instant in one wake-up.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

class FrameWaker : public QObject {
    Q_OBJECT
public:
    // The one of the application's thread, owned by the application.
    static FrameWaker &instance();

    // Calls wake at the instant of the monotonic clock (QDeadlineTimer's
    // milliseconds) or as soon after as the event loop can; replaces what
    // was asked for the client before. Nothing is called once the client is
    // gone.
    void wakeAt(qint64 monotonicMs, QObject *client, std::function<void()> wake);
    void cancel(const QObject *client);
    // The instant asked for the client, or -1.
    qint64 wakeOf(const QObject *client) const;
    // Wakes the clients due at the instant or before, as the timer does
    // when it fires then (a test's way of living through that instant).
    void wakeDueBy(qint64 monotonicMs);

private:
    explicit FrameWaker(QObject *parent);
    void drop(const QObject *client);
    void arm();

    struct Waiting {
        qint64 at = 0;
        QPointer<QObject> client;
        std::function<void()> wake;
    };
    std::vector<Waiting> m_waiting;
    QTimer m_timer;
    qint64 m_armedFor = 0; // the instant the timer is set for, while it runs
};
