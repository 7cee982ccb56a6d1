// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What a running clock shows on screen, after all the shortcuts its ticks
// take (the kept texts, the reused surfaces, the partial repaints), must be
// the face that a clock drawing everything anew shows at the same instant.

#include "clock/Clock.h"
#include "clock/Clock_p.h"
#include "clock/FixedClockHost.h"
#include "platform/ManualTimeSource.h"
#include "support/RecordingBeep.h"

#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

using Settings = QList<std::pair<QByteArray, QVariant>>;

const QDate Day(2026, 12, 13);

// Sets the settings as a host would, between a lock and an unlock; the names
// of those the clock refused, empty when it took them all.
QString apply(Clock &clock, const Settings &settings)
{
    QStringList refused;
    clock.setLocked(true);
    for (const auto &[name, value] : settings) {
        if (!clock.setProperty(name.constData(), value))
            refused << QString::fromLatin1(name);
    }
    clock.setLocked(false);
    return refused.join(QStringLiteral(", "));
}

// A running clock, board-sized unless told, whose timer is kept off: the
// test ticks it.
struct RunningClock {
    RunningClock(const Settings &settings, const QDateTime &at, int side = 142)
        : time(at)
    {
        clock.InitProperties();
        clock.resize(side, side);
        clock.Resize();
        refused = apply(clock, settings);
        clock.setActive(true);
        clock.findChild<QTimer *>(QStringLiteral("tmrClock"))->stop();
    }

    ManualTimeSource time;
    RecordingBeep beep;
    FixedClockHost host;
    Clock clock{time, beep, nullptr, &host};
    QString refused; // the settings the clock did not take
};

// The pixels the window system holds for the clock's window: only what its
// paint events painted, so a region left out of a repaint shows stale.
QImage onScreen(Clock &clock)
{
    QCoreApplication::processEvents(); // the pending repaints
    const QPixmap grabbed = clock.screen()->grabWindow(clock.winId());
    return grabbed.toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget &widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// The first pixel at which two images differ, and how many do.
QString difference(const QImage &shown, const QImage &expected);

// Empty when the screen shows what a clock of the same size drawing
// everything anew with the settings shows at the running clock's instant.
QString mismatchNow(RunningClock &running, const Settings &settings)
{
    const RunningClock anew(settings, running.time.now(), running.clock.width());
    if (!anew.refused.isEmpty())
        return QStringLiteral("settings refused: ") + anew.refused;
    const QString problem = difference(
        onScreen(running.clock), anew.clock.windowImage().convertToFormat(QImage::Format_RGB32));
    return problem.isEmpty()
               ? problem
               : running.time.now().time().toString(QStringLiteral("HH:mm:ss.zzz: ")) + problem;
}

// The first pixel at which two images differ, and how many do.
QString difference(const QImage &shown, const QImage &expected)
{
    if (shown.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(shown.width())
            .arg(shown.height())
            .arg(expected.width())
            .arg(expected.height());
    int count = 0;
    QPoint first;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != expected.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
        }
    }
    if (count == 0)
        return QString();
    return QStringLiteral("%1 pixels differ, the first at (%2, %3): %4 instead of %5")
        .arg(count)
        .arg(first.x())
        .arg(first.y())
        .arg(shown.pixel(first), 8, 16, QLatin1Char('0'))
        .arg(expected.pixel(first), 8, 16, QLatin1Char('0'));
}

// Stops the clock and takes the timer's ticks away from it, as a host that
// stops a clock does.
void stop(RunningClock &clock)
{
    clock.clock.setActive(false);
}

// Empty when the screen shows what a stopped clock of the same size, given
// the settings, shows at the instant.
QString stoppedMismatch(RunningClock &stopped, const Settings &settings)
{
    RunningClock anew(settings, stopped.time.now(), stopped.clock.width());
    if (!anew.refused.isEmpty())
        return QStringLiteral("settings refused: ") + anew.refused;
    stop(anew);
    return difference(onScreen(stopped.clock),
                      anew.clock.windowImage().convertToFormat(QImage::Format_RGB32));
}

// Sets a property, or the size for "size".
bool change(Clock &clock, const QByteArray &property, const QVariant &value)
{
    if (property == "size") {
        clock.resize(value.toSize());
        return clock.size() == value.toSize();
    }
    return clock.setProperty(property.constData(), value);
}

// The settings with a change of a property; the size is no setting.
Settings changed(Settings settings, const QByteArray &property, const QVariant &value)
{
    if (property != "size")
        settings.append({property, value});
    return settings;
}

// Ticks the running clock at the instant; empty when the screen then shows
// what a clock drawing everything anew with the settings shows.
QString mismatchAt(RunningClock &running, const Settings &settings, QTime at)
{
    running.time.setNow(QDateTime(Day, at));
    running.clock.Tick();
    return mismatchNow(running, settings);
}

// The ticks through the span 75 ms apart; empty when the screen showed what
// a new clock draws at each of those instants.
QString firstMismatch(RunningClock &running, const Settings &settings, QTime first, QTime last)
{
    for (QTime at = first; at <= last; at = at.addMSecs(75)) {
        const QString problem = mismatchAt(running, settings, at);
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

} // namespace

class TestClockScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void screenShowsTheFaceDrawnAnew_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::newRow("defaults") << Settings{};
        QTest::newRow("date switching arcs, no digits, name below")
            << Settings{{"DateStyle", int(Clock::DateAuto)},
                        {"DigitsPosition", int(Clock::BoxHidden)},
                        {"NamePosition", int(Clock::BoxBottom)},
                        {"NameClock", QStringLiteral("Tokyo")}};
        QTest::newRow("mirrored left to right, both boxes below")
            << Settings{{"ClockMirrored", int(Clock::MirrorLeftRight)},
                        {"DateStyle", int(Clock::DateAuto)},
                        {"DigitsPosition", int(Clock::BoxBottom)},
                        {"NamePosition", int(Clock::BoxBottom)},
                        {"NameClock", QStringLiteral("Lima")}};
        QTest::newRow("mirrored top to bottom, stepping line hands")
            << Settings{{"ClockMirrored", int(Clock::MirrorTopBottom)},
                        {"DateStyle", int(Clock::DateTop)},
                        {"HandSecondScroll", int(Clock::ScrollStep)},
                        {"HandsHourMinuteScroll", int(Clock::ScrollStep)},
                        {"HandsHourMinuteStyle", int(Clock::HandsThick)}};
        // No texts: every hand move is drawn over the last frame's hands,
        // and the wide pen reaches past the ends of its line.
        QTest::newRow("thick sweeping hands, nothing else live")
            << Settings{{"DateStyle", int(Clock::DateNone)},
                        {"DigitsPosition", int(Clock::BoxHidden)},
                        {"HandsHourMinuteScroll", int(Clock::ScrollSmooth)},
                        {"HandsHourMinuteStyle", int(Clock::HandsThick)}};
        QTest::newRow("turned, gradient, bars, bold")
            << Settings{{"ClockMirrored", int(Clock::MirrorBoth)},
                        {"ClockPlateGradientStyle", int(Clock::GradientCentre)},
                        {"MarksStyle", int(Clock::MarksBars)},
                        {"ClockBold", true},
                        {"DateStyle", int(Clock::DateBottom)},
                        {"NamePosition", int(Clock::BoxTop)},
                        {"NameClock", QStringLiteral("Paris")}};
    }

    void screenShowsTheFaceDrawnAnew()
    {
        QFETCH(Settings, settings);
        // While locked, the texts and hands take new colours at the next tick.
        const Settings whileLocked = {{"NameBackColor", 0x0000FFu},
                                      {"DigitsForeColor", 0x000000u},
                                      {"DateColor", 0x008000u},
                                      {"HandSecondColor", 0x00FF00u}};

        RunningClock running(settings, QDateTime(Day, QTime(10, 29, 13, 500)));
        QVERIFY2(running.refused.isEmpty(), qPrintable(running.refused));
        running.clock.show();
        // On a real display server nothing is painted before the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&running.clock));
        Settings current = settings;
        // Unlocked: second boundaries, the date leaving the lower arc.
        QString problem =
            firstMismatch(running, current, QTime(10, 29, 13, 500), QTime(10, 29, 15, 600));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        // Locked, with new colours for what the ticks draw: at once, within
        // the second, and as the date goes back down.
        running.clock.setLocked(true);
        for (const auto &[name, value] : whileLocked)
            running.clock.setProperty(name.constData(), value);
        current += whileLocked;
        problem = firstMismatch(running, current, QTime(10, 29, 15, 675), QTime(10, 29, 15, 900));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        problem = firstMismatch(running, current, QTime(10, 29, 44, 500), QTime(10, 29, 45, 400));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        // Unlocked again: a minute and an hour boundary.
        running.clock.setLocked(false);
        problem = firstMismatch(running, current, QTime(10, 29, 59, 500), QTime(10, 30, 0, 400));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        problem = firstMismatch(running, current, QTime(10, 59, 59, 600), QTime(11, 0, 0, 300));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // A new second's digits, or the date moving arcs, while the hour and
    // minute hands stand still: far from the hands, touching them, and
    // under them, the screen shows the face drawn anew.
    void textsChangeAroundStillHands_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QTime>("first");
        QTest::addColumn<QTime>("last");
        QTest::newRow("digits above, hands pointing down")
            << Settings{} << QTime(4, 31, 57, 500) << QTime(4, 32, 1, 200);
        QTest::newRow("digits above, both hands over them")
            << Settings{} << QTime(11, 58, 57, 500) << QTime(11, 59, 1, 200);
        QTest::newRow("digits above, the hour hand over them, the minute hand clear")
            << Settings{} << QTime(11, 25, 57, 500) << QTime(11, 26, 1, 200);
        QTest::newRow("digits above, the hour hand's tip at their corner")
            << Settings{} << QTime(10, 17, 2, 500) << QTime(10, 17, 6, 200);
        QTest::newRow("digits below, the minute hand over them")
            << Settings{{"DigitsPosition", int(Clock::BoxBottom)}} << QTime(2, 31, 57, 500)
            << QTime(2, 32, 1, 200);
        QTest::newRow("thick hands over the digits, 24-hour digits")
            << Settings{{"HandsHourMinuteStyle", int(Clock::HandsThick)}, {"DigitsAmPm", false}}
            << QTime(0, 1, 57, 500) << QTime(0, 2, 1, 200);
        QTest::newRow("date moving under the minute hand, name below")
            << Settings{{"DateStyle", int(Clock::DateAuto)},
                        {"NamePosition", int(Clock::BoxBottom)},
                        {"NameClock", QStringLiteral("Tokyo")}}
            << QTime(8, 38, 43, 500) << QTime(8, 38, 46, 200);
        QTest::newRow("date moving away from the hands, turned")
            << Settings{{"DateStyle", int(Clock::DateAuto)},
                        {"ClockMirrored", int(Clock::MirrorBoth)}}
            << QTime(3, 10, 13, 500) << QTime(3, 10, 16, 200);
    }

    void textsChangeAroundStillHands()
    {
        QFETCH(Settings, settings);
        QFETCH(QTime, first);
        QFETCH(QTime, last);
        RunningClock running(settings, QDateTime(Day, first));
        QVERIFY2(running.refused.isEmpty(), qPrintable(running.refused));
        running.clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&running.clock));
        const QString problem = firstMismatch(running, settings, first, last);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // A change that lays the hands out anew, at the instant of the last
    // tick: the next tick at that same instant draws them with the new
    // lengths, widths and form.
    void handsLaidOutAnewAtTheSameInstant_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("bold: shorter hands") << QByteArray("ClockBold") << QVariant(true);
        QTest::newRow("plate border: no padding")
            << QByteArray("ClockPlateBorder") << QVariant(true);
        QTest::newRow("shaped to thick")
            << QByteArray("HandsHourMinuteStyle") << QVariant(int(Clock::HandsThick));
        QTest::newRow("a larger face") << QByteArray("size") << QVariant(QSize(220, 220));
    }

    void handsLaidOutAnewAtTheSameInstant()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        const QTime at(10, 29, 13, 500);
        RunningClock running({}, QDateTime(Day, at));
        running.clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&running.clock));
        QString problem = mismatchAt(running, {}, at);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        Settings settings;
        if (property == "size") {
            running.clock.resize(value.toSize());
        } else {
            QVERIFY(running.clock.setProperty(property.constData(), value));
            settings.append({property, value});
        }
        problem = mismatchAt(running, settings, at);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // Between two steps of the hands a tick changes no pixel: it must then
    // ask the window system for nothing, and for a repaint whenever it does.
    void repaintsExactlyWhenAPixelChanged_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<int>("changingTicks"); // at least, of the 40 ticks
        QTest::addColumn<int>("quietTicks");    // at least
        QTest::newRow("sweeping second hand") << Settings{} << 3 << 3;
        QTest::newRow("stepping hands, no texts")
            << Settings{{"DateStyle", int(Clock::DateNone)},
                        {"DigitsPosition", int(Clock::BoxHidden)},
                        {"HandSecondScroll", int(Clock::ScrollStep)},
                        {"HandsHourMinuteScroll", int(Clock::ScrollStep)}}
            << 3 << 30;
    }

    void repaintsExactlyWhenAPixelChanged()
    {
        QFETCH(Settings, settings);
        QFETCH(int, changingTicks);
        QFETCH(int, quietTicks);
        RunningClock running(settings, QDateTime(Day, QTime(10, 29, 13, 500)));
        QVERIFY2(running.refused.isEmpty(), qPrintable(running.refused));
        running.clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&running.clock));
        QCoreApplication::processEvents();
        const PaintCounter paints(running.clock);
        int changing = 0;
        int quiet = 0;
        QTime at(10, 29, 13, 575);
        for (int tick = 0; tick < 40; ++tick, at = at.addMSecs(75)) {
            const QImage before = running.clock.windowImage().copy();
            const int paintsBefore = paints.count;
            running.time.setNow(QDateTime(Day, at));
            running.clock.Tick();
            QCoreApplication::processEvents();
            const bool changed = running.clock.windowImage() != before;
            QVERIFY2(changed == (paints.count > paintsBefore),
                     qPrintable(at.toString(QStringLiteral("HH:mm:ss.zzz")) +
                                (changed ? QStringLiteral(" changed, unpainted")
                                         : QStringLiteral(" unchanged, painted"))));
            ++(changed ? changing : quiet);
        }
        QVERIFY2(changing >= changingTicks && quiet >= quietTicks,
                 qPrintable(QStringLiteral("%1 changing, %2 quiet").arg(changing).arg(quiet)));
    }

    // A running clock resized in a batch (lock, change, unlock) whose ticks
    // go on meanwhile shows, once unlocked, what a clock of the new size
    // draws, and so it goes on.
    void resizedWhileLockedShowsTheFaceDrawnAnew_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("ticksInBatch");
        QTest::addColumn<Settings>("alsoInBatch");
        QTest::newRow("grown, one tick") << 142 << 220 << 1 << Settings{};
        QTest::newRow("grown, no tick") << 142 << 220 << 0 << Settings{};
        QTest::newRow("shrunk, two ticks") << 220 << 142 << 2 << Settings{};
        QTest::newRow("a pixel wider, a face as large") << 141 << 142 << 1 << Settings{};
        QTest::newRow("grown, with texts, turned")
            << 142 << 220 << 1
            << Settings{{"ClockMirrored", int(Clock::MirrorBoth)},
                        {"DateStyle", int(Clock::DateAuto)},
                        {"NamePosition", int(Clock::BoxBottom)},
                        {"NameClock", QStringLiteral("Tokyo")}};
        QTest::newRow("grown, line hands, a tick before the settings")
            << 142 << 220 << -1 << Settings{{"HandsHourMinuteStyle", int(Clock::HandsThick)}};
    }

    void resizedWhileLockedShowsTheFaceDrawnAnew()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, ticksInBatch); // negative: that many, before the settings
        QFETCH(Settings, alsoInBatch);
        RunningClock running({}, QDateTime(Day, QTime(10, 29, 13, 500)), from);
        running.clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&running.clock));
        QString problem = mismatchAt(running, {}, QTime(10, 29, 13, 575));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        QTime at(10, 29, 13, 650);
        const auto tickInBatch = [&] {
            running.time.setNow(QDateTime(Day, at));
            running.clock.Tick();
            QCoreApplication::processEvents(); // and its repaint, as the event loop would
            at = at.addMSecs(75);
        };
        running.clock.setLocked(true);
        running.clock.resize(to, to);
        for (int tick = 0; tick < -ticksInBatch; ++tick)
            tickInBatch();
        for (const auto &[name, value] : alsoInBatch)
            QVERIFY(running.clock.setProperty(name.constData(), value));
        for (int tick = 0; tick < ticksInBatch; ++tick)
            tickInBatch();
        running.clock.setLocked(false);
        QCOMPARE(running.clock.size(), QSize(to, to));
        problem = mismatchNow(running, alsoInBatch);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        problem = firstMismatch(running, alsoInBatch, at, QTime(10, 29, 15, 100));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // A stopped clock draws its face once, into the control's background, at
    // each change: changed alone, in a batch with its size, and started
    // again, it shows what a clock drawn anew shows.
    void stoppedClockShowsTheFaceDrawnAnew_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        const Settings texts = {{"DateStyle", int(Clock::DateTop)},
                                {"NamePosition", int(Clock::BoxBottom)},
                                {"NameClock", QStringLiteral("Tokyo")}};
        QTest::newRow("new second hand colour")
            << Settings{} << QByteArray("HandSecondColor") << QVariant(0x00FF00u);
        QTest::newRow("raised edge, texts")
            << texts << QByteArray("ClockBorderStyles") << QVariant(int(Clock::EdgeRaised));
        QTest::newRow("grown, texts") << texts << QByteArray("size") << QVariant(QSize(220, 220));
        QTest::newRow("shrunk, gradient")
            << Settings{{"ClockPlateGradientStyle", int(Clock::GradientCentre)}}
            << QByteArray("size") << QVariant(QSize(130, 130));
        QTest::newRow("turned") << texts << QByteArray("ClockMirrored")
                                << QVariant(int(Clock::MirrorBoth));
    }

    void stoppedClockShowsTheFaceDrawnAnew()
    {
        QFETCH(Settings, settings);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        const QTime at(10, 29, 13, 500);
        RunningClock clock(settings, QDateTime(Day, at));
        QVERIFY2(clock.refused.isEmpty(), qPrintable(clock.refused));
        stop(clock);
        clock.clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clock.clock));
        QString problem = stoppedMismatch(clock, settings);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        const Settings after = changed(settings, property, value);
        QVERIFY(change(clock.clock, property, value));
        problem = stoppedMismatch(clock, after);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        // Changed back, then again in a batch.
        QVERIFY(change(clock.clock, property,
                       property == "size" ? QVariant(QSize(142, 142)) : QVariant(0)));
        clock.clock.setLocked(true);
        QVERIFY(change(clock.clock, property, value));
        clock.clock.setLocked(false);
        problem = stoppedMismatch(clock, after);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // A tick while stopped, as a host may run one: midnight still.
        clock.time.setNow(QDateTime(Day, QTime(10, 29, 13, 550)));
        clock.clock.Tick();
        problem = stoppedMismatch(clock, after);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        clock.clock.setActive(true);
        clock.clock.findChild<QTimer *>(QStringLiteral("tmrClock"))->stop();
        problem = firstMismatch(clock, after, QTime(10, 29, 13, 575), QTime(10, 29, 14, 300));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // A tick lets queued events run before it draws; one of them may redraw
    // the face, or lay it out at a new size, under the tick. A stopped
    // clock's redraw is such a tick too, drawing into the control's
    // background.
    void redrawDuringTheYieldShowsTheFaceDrawnAnew_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        for (const bool stopped : {false, true}) {
            const char *kind = stopped ? "stopped" : "running";
            QTest::addRow("%s, new colour", kind)
                << stopped << QByteArray("HandSecondColor") << QVariant(0x00FF00u);
            QTest::addRow("%s, grown", kind)
                << stopped << QByteArray("size") << QVariant(QSize(220, 220));
            QTest::addRow("%s, new edge", kind)
                << stopped << QByteArray("ClockBorderStyles") << QVariant(int(Clock::EdgeSunken));
        }
    }

    void redrawDuringTheYieldShowsTheFaceDrawnAnew()
    {
        QFETCH(bool, stopped);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        const Settings settings = {{"DateStyle", int(Clock::DateAuto)}};
        const QTime at(10, 29, 13, 500);
        RunningClock clock(settings, QDateTime(Day, at));
        if (stopped)
            stop(clock);
        clock.clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clock.clock));
        QCoreApplication::processEvents();

        bool changedInYield = false;
        QMetaObject::invokeMethod(
            &clock.clock, [&] { changedInYield = change(clock.clock, property, value); },
            Qt::QueuedConnection);
        const Settings after = changed(settings, property, value);
        QString problem;
        if (stopped) {
            clock.clock.Redraw(); // its tick runs the change
            QVERIFY(changedInYield);
            problem = stoppedMismatch(clock, after);
        } else {
            problem = mismatchAt(clock, after, at.addMSecs(75));
            QVERIFY(changedInYield);
        }
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // A locked clock turned from one mirrored form to another shows the new
    // form whole at its next tick, whether or not that tick changed a pixel
    // of the face, and keeps showing it.
    void mirrorChangedWhileLockedShowsTheNewForm_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        const QList<std::pair<int, int>> pairs = {{3, 2}, {3, 1}, {1, 2}, {2, 3}, {2, 1},
                                                  {1, 3}, {0, 3}, {3, 0}, {1, 0}};
        for (const auto &[from, to] : pairs)
            QTest::addRow("%d to %d", from, to) << from << to;
    }

    void mirrorChangedWhileLockedShowsTheNewForm()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        // Stepping hands and no digits: within a second a tick changes no pixel.
        Settings current = {{"HandSecondScroll", int(Clock::ScrollStep)},
                            {"HandsHourMinuteScroll", int(Clock::ScrollStep)},
                            {"DigitsPosition", int(Clock::BoxHidden)},
                            {"DateStyle", int(Clock::DateTop)},
                            {"ClockMirrored", from}};
        RunningClock running(current, QDateTime(Day, QTime(10, 29, 13, 100)));
        running.clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&running.clock));
        QString problem = mismatchAt(running, current, QTime(10, 29, 13, 175));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        running.clock.setLocked(true);
        running.clock.setClockMirrored(Clock::MirrorStyles(to));
        current.append({"ClockMirrored", to});
        for (const QTime at :
             {QTime(10, 29, 13, 250), QTime(10, 29, 14, 0), QTime(10, 29, 14, 75)}) {
            problem = mismatchAt(running, current, at);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        running.clock.setLocked(false);
        problem = mismatchNow(running, current);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_MAIN(TestClockScreen)
#include "tst_clockscreen.moc"
