// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// SIGTERM, SIGINT and SIGHUP turned into a Qt signal of the event loop.
#pragma once

#include <QList>
#include <QObject>

#include <csignal>
#include <memory>

class QSocketNotifier;

// Catches SIGTERM, SIGINT and SIGHUP and reports the first of them from the
// event loop, where windows may be closed and settings written: the handler
// itself only writes the signal's number into a pipe that a socket notifier
// watches. A signal the program was started with ignored (nohup, a
// background job of a script) stays ignored. Once the first is reported the
// default actions are back, so a second signal ends the program at once even
// while the orderly end waits, for instance on a message box.
// One instance at a time; it puts the earlier handlers back when destroyed.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // The signals caught, unless ignored at the start.
    static const QList<int> &signalNumbers();
    // Whether one of them has been caught, from the moment its handler ran:
    // for other threads, before the event loop reports it.
    static bool arrived();

    // From now on each of the signals ends the program at once, as a second
    // one does: for an orderly end under way that may wait (on another
    // program's lock, on a message box) without running the event loop.
    void endAtOnceFromNow();

Q_SIGNALS:
    // The first caught signal; sent once.
    void terminationRequested(int signalNumber);

private:
    void readPipe();
    void restoreDispositions();
    void setDefaultActions();

    int m_readFd = -1;
    int m_writeFd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QList<int> m_caught;
    QList<struct sigaction> m_previous;
    bool m_reported = false;
};
