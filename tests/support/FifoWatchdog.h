// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Frees a test stuck reading a FIFO, so that the test fails instead of hanging.
#pragma once

#include <QFile>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// Keeps a test from hanging on a FIFO: unless disarmed within 5 s, it opens
// the FIFOs for writing and closes them again, over and over, so that a
// reader stuck waiting for a writer gets an end of file. disarm() then says
// so, and the test fails instead of never ending.
class FifoWatchdog {
public:
    explicit FifoWatchdog(const QStringList &fifos)
        : m_thread([this, fifos] { watch(fifos); })
    {}
    ~FifoWatchdog() { disarm(); }

    // Whether it had to release a reader.
    bool disarm()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_disarmed = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_fired;
    }

private:
    void watch(const QStringList &fifos)
    {
        using namespace std::chrono_literals;
        std::unique_lock lock(m_mutex);
        auto patience = std::chrono::milliseconds(5s);
        while (!m_wake.wait_for(lock, patience, [this] { return m_disarmed; })) {
            m_fired = true;
            for (const QString &fifo : fifos) {
                const int writer =
                    ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
            }
            patience = 50ms;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_disarmed = false;
    bool m_fired = false;
    std::thread m_thread;
};
