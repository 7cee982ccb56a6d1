// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A clock nobody sees draws nothing and wakes once a minute and for its
// bell's strokes, yet its alarm and bell come on time, its DateTime is right
// whenever read, and the first frame seen again is the moment's. A clock
// without seconds draws once a minute, as of its whole minute.

#include "clock/Clock.h"
#include "clock/ClockTimeBase.h"
#include "clock/Clock_p.h"
#include "clock/FixedClockHost.h"
#include "clock/FrameGrid.h"
#include "clock/FrameWaker.h"
#include "platform/ManualTimeSource.h"
#include "support/RecordingBeep.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Settings = QList<std::pair<QByteArray, QVariant>>;

const QDate Day(2026, 12, 14);
constexpr int Side = 142;

void apply(Clock &clock, const Settings &settings)
{
    clock.InitProperties();
    clock.resize(Side, Side);
    clock.Resize();
    clock.setLocked(true);
    for (const auto &[name, value] : settings)
        clock.setProperty(name.constData(), value);
    clock.setLocked(false);
}

// A running clock in a window of its own, shown; what it raised and rang,
// each with the time of day it happened at.
struct WindowedClock {
    WindowedClock(const Settings &settings, const QTime &at)
        : time(QDateTime(Day, at))
    {
        window.resize(Side + 20, Side + 20);
        clock.move(10, 10);
        apply(clock, settings);
        QObject::connect(&clock, &Clock::Alarm, &clock, [this] {
            const QTime now = time.now().time();
            alarms.append(QTime(now.hour(), now.minute(), now.second()));
        });
        clock.setActive(true);
        window.show();
        QTRY_VERIFY(window.windowHandle() && window.windowHandle()->isExposed());
    }

    // Lives through the clock's next wake-up, the manual clock moving on as
    // far as the monotonic one from the moment the clock was last told of
    // anything (mark()) to that wake-up: at or just after the instant the
    // clock asked for, however late the test runs. False when the clock
    // asked for none. A strike heard is kept with its time.
    bool liveToNextWake()
    {
        const qint64 at = FrameWaker::instance().wakeOf(&clock);
        if (at < 0)
            return false;
        time.advance(std::max<qint64>(0, at - marked));
        const int before = beep.beeps;
        mark();
        FrameWaker::instance().wakeDueBy(at);
        if (beep.beeps > before)
            strikes.append(time.now().time());
        return true;
    }
    void mark() { marked = QDeadlineTimer::current().deadline(); }
    // Milliseconds from the mark to the wake-up the clock asked for.
    qint64 msToWake() const { return FrameWaker::instance().wakeOf(&clock) - marked; }
    QTimer &timer() { return *clock.findChild<QTimer *>(QStringLiteral("tmrClock")); }

    ManualTimeSource time;
    RecordingBeep beep;
    FixedClockHost host;
    QWidget window;
    Clock clock{time, beep, &window, &host};
    QList<QTime> alarms;
    QList<QTime> strikes;
    qint64 marked = 0;
};

// The window image of a clock never shown, with the settings, at the time.
QImage drawnAt(const Settings &settings, const QTime &at, bool secondsShown = true)
{
    ManualTimeSource time(QDateTime(Day, at));
    RecordingBeep beep;
    FixedClockHost host;
    Clock clock(time, beep, nullptr, &host);
    apply(clock, settings);
    clock.setSecondsShown(secondsShown);
    clock.setActive(true);
    clock.Tick();
    return clock.windowImage().copy();
}

QList<QTime> secondsFrom(const QTime &first, int count)
{
    QList<QTime> times;
    for (int i = 0; i < count; ++i)
        times.append(first.addSecs(i));
    return times;
}

} // namespace

class TestClockSleep : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void msecsToNextTick_data()
    {
        QTest::addColumn<QTime>("local");
        QTest::addColumn<qint64>("offsetSeconds");
        QTest::addColumn<bool>("everySecond");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("just before a minute") << QTime(10, 59, 59, 900) << 0LL << false << 100LL;
        QTest::newRow("on a minute: the next") << QTime(10, 0) << 0LL << false << 60000LL;
        QTest::newRow("clock 30 s ahead") << QTime(10, 0, 30, 250) << 30LL << false << 59750LL;
        // 00:00:10 less 5 h 0 min 15 s is 18:59:55 of the day before.
        QTest::newRow("behind, across midnight") << QTime(0, 0, 10) << -18015LL << false << 5000LL;
        QTest::newRow("every second") << QTime(11, 0, 3, 400) << 0LL << true << 600LL;
        QTest::newRow("every second, on one") << QTime(11, 0, 3) << 7LL << true << 1000LL;
    }

    void msecsToNextTick()
    {
        QFETCH(QTime, local);
        QFETCH(qint64, offsetSeconds);
        QFETCH(bool, everySecond);
        QFETCH(qint64, expected);
        QCOMPARE(ClockTimeBase::msecsToNextTick(local.msecsSinceStartOfDay(), offsetSeconds,
                                                everySecond),
                 expected);
    }

    // Hidden just before the hour: the alarm comes once and the bell strikes
    // each stroke at its second, though nothing is drawn and the clock wakes
    // only for those seconds and its minutes.
    void hiddenAlarmAndBellComeOnTime_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QTime>("from");
        QTest::addColumn<QList<QTime>>("alarms");
        QTest::addColumn<QList<QTime>>("strikes");
        QTest::newRow("alarm") << Settings{{"AlarmTime", QStringLiteral("11:00")}}
                               << QTime(10, 59, 59, 900) << QList<QTime>{QTime(11, 0)}
                               << QList<QTime>{};
        QTest::newRow("eleven strokes")
            << Settings{{"ClockHourBell", true}} << QTime(10, 59, 59, 900) << QList<QTime>{}
            << secondsFrom(QTime(11, 0), 11);
        QTest::newRow("half past") << Settings{{"ClockHourBell", true}} << QTime(10, 29, 59, 900)
                                   << QList<QTime>{} << secondsFrom(QTime(10, 30), 1);
        // The clock's time is an hour and a half ahead of the computer's.
        QTest::newRow("alarm and bell, zone ahead")
            << Settings{{"AlarmTime", QStringLiteral("12:30")},
                        {"ClockHourBell", true},
                        {"TimeZoneValue", 90}}
            << QTime(10, 59, 59, 900) << QList<QTime>{QTime(11, 0)} << secondsFrom(QTime(11, 0), 1);
    }

    void hiddenAlarmAndBellComeOnTime()
    {
        QFETCH(Settings, settings);
        QFETCH(QTime, from);
        QFETCH(QList<QTime>, alarms);
        QFETCH(QList<QTime>, strikes);

        WindowedClock w(settings, from);
        QVERIFY(!w.clock.isAsleep());
        int ticks = 0;
        ClockPrivate::get(w.clock).setEntryWatcher([&](ClockPrivate::EntryPoint entry) {
            ticks += entry == ClockPrivate::EntryPoint::Tick ? 1 : 0;
        });
        const QImage shown = w.clock.windowImage().copy();
        w.mark();
        w.window.hide();
        QVERIFY(w.clock.isAsleep());
        QVERIFY(!w.timer().isActive());
        QVERIFY(w.clock.isTicking());
        // The next second, at the frame grid's next point (a busy machine
        // may have taken a while to get there).
        QVERIFY(w.msToWake() >= 100);
        QVERIFY(w.msToWake() < 1000);

        int wakes = 0;
        const QTime until = from.addSecs(150);
        while (w.time.now().time() < until && w.liveToNextWake())
            ++wakes;
        QCOMPARE(w.alarms, alarms);
        // Each stroke in its second; none missed or doubled.
        QCOMPARE(w.strikes.size(), strikes.size());
        for (int i = 0; i < strikes.size(); ++i)
            QCOMPARE(
                QTime(w.strikes.at(i).hour(), w.strikes.at(i).minute(), w.strikes.at(i).second()),
                strikes.at(i));
        // A wake-up a minute, and one a second while the bell strikes and
        // is let go.
        QVERIFY2(wakes <= 3 + strikes.size() + 4, qPrintable(QString::number(wakes)));
        QCOMPARE(ticks, 0);
        QCOMPARE(w.clock.windowImage(), shown);
    }

    // Whatever reads the clock while it sleeps reads the moment's time.
    void dateTimeIsRightWhileHidden()
    {
        WindowedClock w({{"TimeZoneValue", 60}}, QTime(10, 0, 0, 10));
        w.window.hide();
        w.time.advance((5 * 60 + 30) * 1000);
        ManualTimeSource then(w.time.now());
        RecordingBeep beep;
        Clock reference(then, beep);
        apply(reference, {{"TimeZoneValue", 60}});
        reference.setActive(true);
        reference.Tick();
        QCOMPARE(w.clock.DateTime(), reference.DateTime());
        QVERIFY(w.clock.DateTime().contains(QStringLiteral("11:05:30")));
    }

    // Seen again after twenty minutes, the window's first paint shows the
    // hands of that moment, not those it was hidden with; then the frames
    // run again.
    void firstFrameSeenAgainIsTheMoments_data()
    {
        QTest::addColumn<bool>("minimize");
        QTest::newRow("hidden") << false;
        QTest::newRow("minimized") << true;
    }

    void firstFrameSeenAgainIsTheMoments()
    {
        QFETCH(bool, minimize);
        const QTime from(10, 0, 0, 10);
        WindowedClock w({}, from);
        if (minimize)
            w.window.setWindowState(Qt::WindowMinimized);
        else
            w.window.hide();
        QVERIFY(w.clock.isAsleep());
        w.time.advance(20 * 60 * 1000);

        QImage firstPainted;
        struct PaintWatch : QObject {
            std::function<void()> seen;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    seen();
                return false;
            }
        } watch;
        watch.seen = [&] {
            if (firstPainted.isNull())
                firstPainted = w.clock.windowImage().copy();
        };
        w.clock.installEventFilter(&watch);
        if (minimize)
            w.window.setWindowState(Qt::WindowNoState);
        else
            w.window.show();
        QTRY_VERIFY(!firstPainted.isNull());
        QVERIFY(!w.clock.isAsleep());
        QCOMPARE(firstPainted, drawnAt({}, from.addSecs(20 * 60)));
        QVERIFY(firstPainted != drawnAt({}, from));
        // Frames again: resting at most until the next second, as the
        // manual clock stands still.
        QVERIFY(w.clock.isTicking());
        QVERIFY(FrameWaker::instance().wakeOf(&w.clock) <=
                QDeadlineTimer::current().deadline() + 14 * FrameGrid::FrameMilliseconds);
    }

    // Without seconds: no second hand and no seconds in the digits, the
    // hands as of the whole minute, and one tick at the clock's next minute.
    void withoutSecondsOneFrameAMinute()
    {
        WindowedClock w({{"TimeZoneValue", 60}}, QTime(10, 28, 13, 500));
        w.mark();
        w.clock.setSecondsShown(false);
        QCOMPARE(w.clock.DigitsFormatText(), QStringLiteral("hh:mm AM/PM"));
        QVERIFY(!w.timer().isActive());
        QVERIFY(w.clock.isTicking());
        QVERIFY(w.msToWake() >= 46500);
        QVERIFY(w.msToWake() < 47500);
        QCOMPARE(w.clock.windowImage(), drawnAt({{"TimeZoneValue", 60}}, QTime(10, 28), false));
        QVERIFY(w.clock.windowImage() != drawnAt({{"TimeZoneValue", 60}}, QTime(10, 28)));
        QVERIFY(w.clock.DateTime().contains(QStringLiteral("11:28:13")));

        QVERIFY(w.liveToNextWake());
        QCOMPARE(w.clock.windowImage(), drawnAt({{"TimeZoneValue", 60}}, QTime(10, 29), false));
        QVERIFY(w.msToWake() >= 59000);

        w.clock.setSecondsShown(true);
        QCOMPARE(w.clock.DigitsFormatText(), QStringLiteral("hh:mm:ss AM/PM"));
        QVERIFY(FrameWaker::instance().wakeOf(&w.clock) <=
                QDeadlineTimer::current().deadline() + FrameGrid::FrameMilliseconds);
    }
};

QTEST_MAIN(TestClockSleep)
#include "tst_clocksleep.moc"
