// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// TerminationSignals: SIGTERM, SIGINT and SIGHUP reported once from the event loop.

#include "platform/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <csignal>

namespace {

using Handler = void (*)(int);

Handler handlerOf(int number)
{
    struct sigaction action = {};
    sigaction(number, nullptr, &action);
    return action.sa_handler;
}

void setHandler(int number, Handler handler)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

// Stands in for a handler installed before, to see that it comes back.
volatile std::sig_atomic_t sentinelCalls = 0;

extern "C" void sentinel(int)
{
    sentinelCalls = sentinelCalls + 1;
}

} // namespace

class TestTerminationSignals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Whatever the test was started with (nohup ignores SIGHUP, a background
    // job of a script SIGINT), each test starts from the default actions.
    void init()
    {
        for (const int number : TerminationSignals::signalNumbers())
            setHandler(number, SIG_DFL);
        sentinelCalls = 0;
    }

    void cleanup() { init(); }

    void eachSignalIsReportedFromTheEventLoop_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void eachSignalIsReportedFromTheEventLoop()
    {
        QFETCH(int, number);
        TerminationSignals termination;
        QSignalSpy spy(&termination, &TerminationSignals::terminationRequested);
        QCOMPARE(std::raise(number), 0);
        // The handler only wrote into the pipe; the report waits for the loop.
        QCOMPARE(spy.count(), 0);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), number);
    }

    void handlerKeepsErrno()
    {
        TerminationSignals termination;
        errno = EDOM;
        QCOMPARE(std::raise(SIGTERM), 0);
        QCOMPARE(errno, EDOM);
    }

    void onlyTheFirstIsReportedAndTheDefaultsComeBack()
    {
        TerminationSignals termination;
        QSignalSpy spy(&termination, &TerminationSignals::terminationRequested);
        QCOMPARE(std::raise(SIGHUP), 0);
        QCOMPARE(std::raise(SIGTERM), 0);
        QVERIFY(spy.wait(5000));
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), SIGHUP);
        // A further signal now ends the program by its default action, in
        // case the orderly end is held up.
        for (const int number : TerminationSignals::signalNumbers())
            QVERIFY2(handlerOf(number) == SIG_DFL, qPrintable(QString::number(number)));
    }

    // Once an orderly end is under way (the close box), a signal that comes
    // while it waits ends the program at once; one already in the pipe is
    // not reported, the end it asks for being under way.
    void endAtOnceFromNowGivesTheDefaultsBack()
    {
        TerminationSignals termination;
        QSignalSpy spy(&termination, &TerminationSignals::terminationRequested);
        QCOMPARE(std::raise(SIGINT), 0);
        termination.endAtOnceFromNow();
        for (const int number : TerminationSignals::signalNumbers())
            QVERIFY2(handlerOf(number) == SIG_DFL, qPrintable(QString::number(number)));
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 0);
    }

    void ignoredSignalStaysIgnored()
    {
        setHandler(SIGHUP, SIG_IGN);
        TerminationSignals termination;
        QSignalSpy spy(&termination, &TerminationSignals::terminationRequested);
        QVERIFY(handlerOf(SIGHUP) == SIG_IGN);
        QVERIFY(handlerOf(SIGTERM) != SIG_DFL);
        QCOMPARE(std::raise(SIGHUP), 0);
        QCOMPARE(std::raise(SIGTERM), 0);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), SIGTERM);
        QVERIFY(handlerOf(SIGHUP) == SIG_IGN);
    }

    void earlierHandlersComeBack()
    {
        for (const int number : TerminationSignals::signalNumbers())
            setHandler(number, sentinel);
        {
            TerminationSignals termination;
            QVERIFY(handlerOf(SIGINT) != sentinel);
        }
        {
            TerminationSignals termination;
            QSignalSpy spy(&termination, &TerminationSignals::terminationRequested);
            QCOMPARE(std::raise(SIGINT), 0);
            QVERIFY(spy.wait(5000));
        }
        for (const int number : TerminationSignals::signalNumbers())
            QVERIFY2(handlerOf(number) == sentinel, qPrintable(QString::number(number)));
        QCOMPARE(std::raise(SIGTERM), 0);
        QCOMPARE(int(sentinelCalls), 1);
    }
};

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
