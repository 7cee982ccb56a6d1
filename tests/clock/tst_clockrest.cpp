// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A running clock sleeps through the frames that would show nothing new:
// every frame it leaves out must be one that would have changed nothing a
// person, a host or a listener meets, and anything that changes the clock
// wakes it for the next frame.

#include "clock/Clock.h"
#include "clock/Clock_p.h"
#include "clock/FixedClockHost.h"
#include "clock/FrameGrid.h"
#include "clock/FrameWaker.h"
#include "clock/TickYield.h"
#include "platform/ManualTimeSource.h"
#include "support/RecordingBeep.h"
#include "support/TestWaits.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>

namespace {

using Settings = QList<std::pair<QByteArray, QVariant>>;

const QDate Day(2026, 12, 14);
// A clock rests only from a frame on time on the frame grid, which a timer
// started elsewhere reaches after a few frames, or on a busy machine later
// (within the test's own 20 s limit, stretched alike).
const int OnTheGrid = TestWaits::milliseconds(10'000);

// What one frame leaves behind: the window's pixels, the clock's date and
// time, and how many alarms and strikes so far.
struct Frame {
    QImage window;
    QString dateTime;
    int alarms = 0;
    int beeps = 0;
    bool sameAs(const Frame &other) const
    {
        return window == other.window && dateTime == other.dateTime && alarms == other.alarms &&
               beeps == other.beeps;
    }
};

// Calls back for each event of a type that reaches an object.
class EventCounter : public QObject {
public:
    EventCounter(QObject *watched, QEvent::Type type, std::function<void()> seen)
        : m_type(type)
        , m_seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_seen();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

struct RunningClock {
    RunningClock(const Settings &settings, const QDateTime &at, int side)
        : time(at)
    {
        clock.InitProperties();
        clock.resize(side, side);
        clock.Resize();
        clock.setLocked(true);
        for (const auto &[name, value] : settings)
            clock.setProperty(name.constData(), value);
        clock.setLocked(false);
        QObject::connect(&clock, &Clock::Alarm, &clock, [this] { ++alarms; });
        clock.setActive(true);
    }
    QTimer &timer() { return *clock.findChild<QTimer *>(QStringLiteral("tmrClock")); }

    ManualTimeSource time;
    RecordingBeep beep;
    FixedClockHost host;
    Clock clock{time, beep, nullptr, &host};
    int alarms = 0;
};

} // namespace

class TestClockRest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void restedFramesWouldHaveShownNothingNew_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QTime>("from");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("mustRest");

        const QTime tenTwentyEight(10, 28, 0, 10);
        QTest::newRow("board") << Settings{} << tenTwentyEight << 142 << true;
        QTest::newRow("twice the size") << Settings{} << tenTwentyEight << 284 << true;
        QTest::newRow("small") << Settings{} << tenTwentyEight << 60 << true;
        QTest::newRow("date, side changing at 15 s")
            << Settings{{"DateStyle", Clock::DateAuto}} << QTime(10, 28, 13, 500) << 142 << true;
        QTest::newRow("stepping second hand")
            << Settings{{"HandSecondScroll", Clock::ScrollStep}} << tenTwentyEight << 142 << true;
        QTest::newRow("hour and minute hands jumping")
            << Settings{{"HandsHourMinuteScroll", Clock::ScrollStep}} << QTime(10, 28, 58, 40)
            << 142 << true;
        // The minute hand moves at each tenth second's half (the rounding
        // of 9.5 s goes up).
        QTest::newRow("minute hand's step") << Settings{} << QTime(10, 28, 8, 730) << 142 << true;
        QTest::newRow("shaped hands") << Settings{{"HandsHourMinuteStyle", Clock::HandsShaped}}
                                      << tenTwentyEight << 142 << true;
        QTest::newRow("mirrored") << Settings{{"ClockMirrored", Clock::MirrorBoth}}
                                  << tenTwentyEight << 142 << true;
        QTest::newRow("no digits, no date")
            << Settings{{"DigitsPosition", Clock::BoxHidden}} << tenTwentyEight << 142 << true;
        QTest::newRow("alarm") << Settings{{"AlarmTime", QStringLiteral("10:28")}}
                               << QTime(10, 27, 58, 900) << 142 << true;
        QTest::newRow("hour bell")
            << Settings{{"ClockHourBell", true}} << QTime(10, 59, 59, 20) << 142 << true;
        QTest::newRow("midnight") << Settings{{"DateStyle", Clock::DateTop}}
                                  << QTime(23, 59, 58, 600) << 142 << true;
        QTest::newRow("zone ahead")
            << Settings{{"TimeZoneValue", 545}} << tenTwentyEight << 142 << true;
    }

    // Each frame is ticked and kept; after each, the clock's own forecast
    // of how many frames would change nothing is held to the frames that
    // followed.
    void restedFramesWouldHaveShownNothingNew()
    {
        QFETCH(Settings, settings);
        QFETCH(QTime, from);
        QFETCH(int, side);
        QFETCH(bool, mustRest);

        RunningClock running(settings, QDateTime(Day, from), side);
        running.timer().stop();
        ClockPrivate &d = ClockPrivate::get(running.clock);
        constexpr int Frames = 3 * 14; // three seconds and a little
        constexpr int Most = 13;
        QList<Frame> frames;
        QList<int> forecasts;
        for (int i = 0; i < Frames + Most + 1; ++i) {
            running.clock.Tick();
            frames.append({running.clock.windowImage(), running.clock.DateTime(), running.alarms,
                           running.beep.beeps});
            forecasts.append(d.framesUnchanged(FrameGrid::FrameMilliseconds, Most));
            running.time.advance(FrameGrid::FrameMilliseconds);
        }
        int rested = 0;
        for (int i = 0; i < Frames; ++i) {
            for (int j = 1; j <= forecasts.at(i); ++j) {
                if (!frames.at(i + j).sameAs(frames.at(i)))
                    QFAIL(
                        qPrintable(QStringLiteral("frame %1 forecast %2 unchanged, but %3 changed")
                                       .arg(i)
                                       .arg(forecasts.at(i))
                                       .arg(i + j)));
            }
            rested += forecasts.at(i) > 0 ? 1 : 0;
        }
        if (mustRest)
            QVERIFY2(rested > 0, "the clock never forecast a frame without change");
        QCOMPARE(frames.last().alarms, running.alarms);
    }

    // A stopped clock, or one whose last tick did not show its face whole,
    // forecasts nothing.
    void noForecastWithoutAShownFace()
    {
        RunningClock running({}, QDateTime(Day, QTime(10, 28, 0, 10)), 142);
        running.timer().stop();
        ClockPrivate &d = ClockPrivate::get(running.clock);
        running.clock.Tick();
        QVERIFY(d.framesUnchanged(FrameGrid::FrameMilliseconds, 13) > 0);
        // Locked, a new colour waits for the next tick to be drawn.
        running.clock.setLocked(true);
        running.clock.setDigitsForeColor(0x0000FF);
        QCOMPARE(d.framesUnchanged(FrameGrid::FrameMilliseconds, 13), 0);
        running.clock.Tick();
        QVERIFY(d.framesUnchanged(FrameGrid::FrameMilliseconds, 13) > 0);
        running.clock.setLocked(false);
        running.clock.setActive(false);
        QCOMPARE(d.framesUnchanged(FrameGrid::FrameMilliseconds, 13), 0);
    }

    // The clock's own timer: it rests when the frames ahead show nothing
    // new, counts as ticking while it does, and wakes at the next frame for
    // any change.
    void restsAndWakes()
    {
        // The time stands still just after a whole second, so each frame
        // forecasts a rest until the next second, which never comes.
        const Settings stepping{{"HandSecondScroll", Clock::ScrollStep}};
        RunningClock running(stepping, QDateTime(Day, QTime(10, 28, 0, 10)), 142);
        int ticks = 0;
        ClockPrivate::get(running.clock).setEntryWatcher([&](ClockPrivate::EntryPoint entry) {
            ticks += entry == ClockPrivate::EntryPoint::Tick ? 1 : 0;
        });
        FrameWaker &waker = FrameWaker::instance();
        QTRY_VERIFY_WITH_TIMEOUT(!running.timer().isActive(), OnTheGrid);
        QVERIFY(running.clock.isTicking());
        const qint64 now = QDeadlineTimer::current().deadline();
        QVERIFY(waker.wakeOf(&running.clock) > now);
        QVERIFY(waker.wakeOf(&running.clock) <= now + 14 * FrameGrid::FrameMilliseconds);

        // Locked, nothing is drawn until the next frame, which comes at once.
        running.clock.setLocked(true);
        const int ticksBefore = ticks;
        running.clock.setHandSecondColor(0x00FF00);
        QCOMPARE(ticks, ticksBefore);
        QVERIFY(waker.wakeOf(&running.clock) <=
                QDeadlineTimer::current().deadline() + FrameGrid::FrameMilliseconds);
        QTRY_VERIFY(ticks > ticksBefore);
        running.clock.setLocked(false);

        QTRY_VERIFY_WITH_TIMEOUT(!running.timer().isActive(), OnTheGrid);
        running.clock.setActive(false);
        QVERIFY(!running.clock.isTicking());
        QCOMPARE(waker.wakeOf(&running.clock), -1);

        running.clock.setActive(true);
        QVERIFY(running.timer().isActive());
        QCOMPARE(waker.wakeOf(&running.clock), -1);

        // Gone while resting: nothing is left to wake.
        auto gone = std::make_unique<RunningClock>(stepping, QDateTime(Day, QTime(10, 0)), 142);
        QTRY_VERIFY_WITH_TIMEOUT(waker.wakeOf(&gone->clock) > 0, OnTheGrid);
        const Clock *address = &gone->clock;
        gone.reset();
        waker.cancel(nullptr);
        QCOMPARE(waker.wakeOf(address), -1);
    }

    // Clients due at the same instant are woken in one pass of the timer,
    // in the order they asked; a later ask replaces an earlier one; a
    // cancelled or deleted client is not called.
    void wakerWakesTogether()
    {
        FrameWaker &waker = FrameWaker::instance();
        QObject first, second, cancelled, replaced;
        auto doomed = std::make_unique<QObject>();
        QStringList woken;
        const qint64 past = QDeadlineTimer::current().deadline() - 1;
        waker.wakeAt(past, &first, [&] {
            woken << QStringLiteral("first");
            // The second was due too, so it is no longer waiting: the same pass.
            QCOMPARE(waker.wakeOf(&second), -1);
        });
        waker.wakeAt(past, &second, [&] { woken << QStringLiteral("second"); });
        waker.wakeAt(past, &cancelled, [&] { woken << QStringLiteral("cancelled"); });
        waker.wakeAt(past, doomed.get(), [&] { woken << QStringLiteral("doomed"); });
        waker.wakeAt(past + 3'600'000, &replaced, [&] { woken << QStringLiteral("hour"); });
        waker.wakeAt(past, &replaced, [&] { woken << QStringLiteral("replaced"); });
        waker.cancel(&cancelled);
        doomed.reset();
        QTRY_COMPARE(woken.size(), 3);
        QCOMPARE(woken, QStringList({QStringLiteral("first"), QStringLiteral("second"),
                                     QStringLiteral("replaced")}));
        QCOMPARE(waker.wakeOf(&replaced), -1);

        // A wake may ask for the next one.
        int wakes = 0;
        std::function<void()> again = [&] {
            if (++wakes < 3)
                waker.wakeAt(QDeadlineTimer::current().deadline() - 1, &first, again);
        };
        waker.wakeAt(past, &first, again);
        QTRY_COMPARE(wakes, 3);
        QCOMPARE(waker.wakeOf(&first), -1);
    }

    // The clocks of a board woken for the same frame reach the screen in one
    // repaint of the window, not one each: only the first tick of the frame
    // lets queued events run, where it would flush the clocks before it.
    void wokenTogetherRepaintTogether()
    {
        ManualTimeSource time(QDateTime(Day, QTime(10, 28, 0, 10)));
        RecordingBeep beep;
        FixedClockHost host;
        QWidget window;
        std::vector<std::unique_ptr<Clock>> clocks;
        for (int i = 0; i < 3; ++i) {
            clocks.push_back(std::make_unique<Clock>(time, beep, &window, &host));
            Clock &clock = *clocks.back();
            clock.InitProperties();
            clock.setGeometry(i * 142, 0, 142, 142);
            clock.Resize();
            clock.setHandSecondScroll(Clock::ScrollStep);
            clock.setActive(true);
            clock.findChild<QTimer *>(QStringLiteral("tmrClock"))->stop(); // woken below
        }
        window.resize(3 * 142, 142);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents(); // nothing left to paint

        int updateRequests = 0;
        std::vector<int> paints(clocks.size());
        EventCounter windowUpdates(&window, QEvent::UpdateRequest, [&] { ++updateRequests; });
        std::vector<std::unique_ptr<EventCounter>> clockPaints;
        for (size_t i = 0; i < clocks.size(); ++i)
            clockPaints.push_back(std::make_unique<EventCounter>(clocks[i].get(), QEvent::Paint,
                                                                 [&paints, i] { ++paints[i]; }));
        time.setNow(QDateTime(Day, QTime(10, 28, 1, 10))); // the second hand steps
        // Due together, as the clocks resting through a second are.
        const qint64 due = QDeadlineTimer::current().deadline() - 1;
        for (const auto &clock : clocks)
            FrameWaker::instance().wakeAt(due, clock.get(), [&clock] { clock->Tick(); });
        QTRY_VERIFY(std::all_of(paints.begin(), paints.end(), [](int n) { return n > 0; }));
        QCOMPARE(updateRequests, 1);
        QCOMPARE(paints, std::vector<int>(clocks.size(), 1));
    }

    // Only the first tick of those ticked together lets queued events run;
    // one inside another's yield never does.
    void tickYield()
    {
        int delivered = 0;
        QObject receiver;
        EventCounter counter(&receiver, QEvent::User, [&] { ++delivered; });
        const auto post = [&] { QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User)); };

        post();
        TickYield::letEventsRun();
        QCOMPARE(delivered, 1);
        {
            const TickYield::Together together;
            post();
            TickYield::letEventsRun();
            QCOMPARE(delivered, 2);
            post();
            TickYield::letEventsRun();
            QCOMPARE(delivered, 2);
            const TickYield::Together inner; // does not start a new frame
            TickYield::letEventsRun();
            QCOMPARE(delivered, 2);
        }
        TickYield::letEventsRun();
        QCOMPARE(delivered, 3);

        // A yield inside a yield: the event that asks for it runs inside the
        // first one, and lets nothing else run from there.
        int nested = -1;
        EventCounter inner(&receiver, QEvent::Type(QEvent::User + 1), [&] {
            post();
            TickYield::letEventsRun();
            nested = delivered;
        });
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Type(QEvent::User + 1)));
        TickYield::letEventsRun();
        QCOMPARE(nested, 3);
        QCoreApplication::processEvents();
        QCOMPARE(delivered, 4);
    }
};

QTEST_MAIN(TestClockRest)
#include "tst_clockrest.moc"
