// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// SIGTERM, SIGINT and SIGHUP turned into a Qt signal of the event loop.

#include "platform/TerminationSignals.h"

#include "platform/LogCategories.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace {

// The pipe's writing end for the handler; -1 while no instance exists.
volatile std::sig_atomic_t signalPipe = -1;
// Set by the handler: lock-free, so safe to store there and to read from any thread.
std::atomic<bool> signalArrived{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onTerminationSignal(int number)
{
    // Only async-signal-safe calls here; errno belongs to whatever was interrupted.
    const int savedErrno = errno;
    signalArrived.store(true);
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a report, so a lost byte loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe, &byte, 1);
    errno = savedErrno;
}

} // namespace

bool TerminationSignals::arrived()
{
    return signalArrived.load();
}

const QList<int> &TerminationSignals::signalNumbers()
{
    static const QList<int> numbers{SIGTERM, SIGINT, SIGHUP};
    return numbers;
}

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT_X(signalPipe == -1, "TerminationSignals", "only one instance at a time");
    int fds[2];
    // Non-blocking: the handler must never wait, and reading drains the pipe.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        // Without the pipe the signals keep their actions: the program still
        // ends on them, only without saving.
        qCWarning(lcPlatform, "Termination signals are not caught: no pipe: %s",
                  std::strerror(errno));
        return;
    }
    m_readFd = fds[0];
    m_writeFd = fds[1];
    signalPipe = m_writeFd;

    m_notifier = std::make_unique<QSocketNotifier>(m_readFd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::readPipe);

    for (const int number : signalNumbers()) {
        struct sigaction current = {};
        sigaction(number, nullptr, &current);
        if (current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action = {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        // Interrupted system calls go on rather than fail in code that does
        // not expect EINTR.
        action.sa_flags = SA_RESTART;
        sigaction(number, &action, &current);
        m_caught.append(number);
        m_previous.append(current);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (m_readFd < 0)
        return;
    restoreDispositions();
    m_notifier.reset();
    signalPipe = -1;
    ::close(m_readFd);
    ::close(m_writeFd);
}

void TerminationSignals::restoreDispositions()
{
    for (qsizetype i = 0; i < m_caught.size(); ++i)
        sigaction(m_caught.at(i), &m_previous.at(i), nullptr);
    m_caught.clear();
    m_previous.clear();
}

void TerminationSignals::readPipe()
{
    unsigned char bytes[16];
    int first = 0;
    ssize_t n;
    while ((n = ::read(m_readFd, bytes, sizeof bytes)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0 && first == 0)
            first = bytes[0];
    }
    if (first == 0 || m_reported)
        return;
    setDefaultActions();
    Q_EMIT terminationRequested(first);
}

void TerminationSignals::endAtOnceFromNow()
{
    if (!m_reported)
        setDefaultActions();
}

void TerminationSignals::setDefaultActions()
{
    // A report still in the pipe is dropped: the end it asks for is under way.
    m_reported = true;
    for (const int number : std::as_const(m_caught)) {
        struct sigaction byDefault = {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        sigaction(number, &byDefault, nullptr);
    }
}
