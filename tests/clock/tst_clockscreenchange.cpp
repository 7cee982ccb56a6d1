// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A clock whose window goes to a screen of another device-pixel ratio is laid
// out again for that screen's pixels. ctest runs this on the offscreen
// platform with two screens side by side, of ratios 1 and 2
// (tests/fixtures/screens/two-ratios.json).

#include "clock/Clock.h"
#include "clock/Clock_p.h"
#include "clock/FixedClockHost.h"
#include "platform/ManualTimeSource.h"
#include "support/RecordingBeep.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

QScreen *screenOfRatio(qreal ratio)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const auto it = std::find_if(screens.cbegin(), screens.cend(), [ratio](const QScreen *s) {
        return s->devicePixelRatio() == ratio;
    });
    return it == screens.cend() ? nullptr : *it;
}

// A board-sized running clock in a window of its own, its timer kept off.
struct ClockWindow {
    ClockWindow()
    {
        window.resize(200, 200);
        clock->InitProperties();
        clock->resize(142, 142);
        clock->Resize();
        clock->setActive(true);
        clock->findChild<QTimer *>(QStringLiteral("tmrClock"))->stop();
    }

    ManualTimeSource time{QDateTime(QDate(2026, 12, 13), QTime(10, 30, 30))};
    RecordingBeep beep;
    FixedClockHost host;
    QWidget window;
    Clock *clock = new Clock(time, beep, &window, &host);
};

// Where a window manager would put a window on that screen.
void placeOn(QWidget &window, const QScreen *screen)
{
    window.move(screen->geometry().topLeft() + QPoint(20, 20));
}

// Empty when the clock is laid out and drawn for the ratio: the face of a
// 142-pixel clock in that many device pixels.
QString laidOutFor(const Clock &clock, qreal ratio)
{
    QCoreApplication::processEvents(); // the relayout is queued
    const QSize image = clock.windowImage().size();
    const int radius = clock.faceGeometry().FaceRadius;
    const QSize expectedImage = ratio == 1 ? QSize(142, 142) : QSize(284, 284);
    const int expectedRadius = ratio == 1 ? 68 : 140;
    if (image == expectedImage && radius == expectedRadius &&
        ClockPrivate::get(clock).pixelRatio() == ratio)
        return {};
    return QStringLiteral("at ratio %1: image %2x%3, radius %4, laid out at ratio %5")
        .arg(ratio)
        .arg(image.width())
        .arg(image.height())
        .arg(radius)
        .arg(ClockPrivate::get(clock).pixelRatio());
}

} // namespace

class TestClockScreenChange : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Run as ctest runs it, or the cases below prove nothing.
        QVERIFY(screenOfRatio(1));
        QVERIFY(screenOfRatio(2));
    }

    // The window moved by the user, or sent to the screen by the program,
    // with the clock in it or the clock a window of its own.
    void movedToAnotherScreenIsLaidOutAgain_data()
    {
        QTest::addColumn<qreal>("from");
        QTest::addColumn<qreal>("to");
        QTest::addColumn<bool>("byMoving"); // else setScreen()
        QTest::addColumn<bool>("topLevel"); // the clock a window of its own
        QTest::newRow("moved to the sharper screen") << 1.0 << 2.0 << true << false;
        QTest::newRow("moved back") << 2.0 << 1.0 << true << false;
        QTest::newRow("sent to the sharper screen") << 1.0 << 2.0 << false << false;
        QTest::newRow("a clock window moved to the sharper screen") << 1.0 << 2.0 << true << true;
        QTest::newRow("a clock window sent back") << 2.0 << 1.0 << false << true;
    }

    void movedToAnotherScreenIsLaidOutAgain()
    {
        QFETCH(qreal, from);
        QFETCH(qreal, to);
        QFETCH(bool, byMoving);
        QFETCH(bool, topLevel);
        ClockWindow w;
        if (topLevel)
            w.clock->setParent(nullptr);
        QWidget &window = topLevel ? *w.clock : w.window;
        placeOn(window, screenOfRatio(from));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.screen(), screenOfRatio(from));
        QString problem = laidOutFor(*w.clock, from);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        if (byMoving)
            placeOn(window, screenOfRatio(to));
        else
            window.windowHandle()->setScreen(screenOfRatio(to));
        QCoreApplication::processEvents(); // the window system's notice
        QCOMPARE(window.screen(), screenOfRatio(to));
        problem = laidOutFor(*w.clock, to);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        if (topLevel)
            delete w.clock;
    }

    // Put in a window on the other screen: laid out again once shown there.
    void putInAWindowOnAnotherScreenIsLaidOutAgain()
    {
        ClockWindow w;
        placeOn(w.window, screenOfRatio(1));
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QWidget other;
        other.resize(200, 200);
        placeOn(other, screenOfRatio(2));
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QString problem = laidOutFor(*w.clock, 1);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        w.clock->setParent(&other);
        w.clock->show();
        problem = laidOutFor(*w.clock, 2);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        // Back in its first window it follows that one, and no longer the
        // other one.
        w.clock->setParent(&w.window);
        w.clock->show();
        problem = laidOutFor(*w.clock, 1);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        other.windowHandle()->setScreen(screenOfRatio(1));
        placeOn(w.window, screenOfRatio(2));
        QCoreApplication::processEvents();
        QCOMPARE(w.window.screen(), screenOfRatio(2));
        problem = laidOutFor(*w.clock, 2);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // Laid out while its window was hidden, then shown on the sharper screen.
    void laidOutBeforeItsWindowIsShownOnTheSharperScreen()
    {
        ClockWindow w;
        placeOn(w.window, screenOfRatio(2));
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        const QString problem = laidOutFor(*w.clock, 2);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_MAIN(TestClockScreenChange)
#include "tst_clockscreenchange.moc"
