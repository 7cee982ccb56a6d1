// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A clock on a screen of device-pixel ratio 2 (ctest runs this with
// QT_SCALE_FACTOR=2): its face is drawn at the screen's pixels, not doubled.

#include "clock/Clock.h"
#include "clock/Clock_p.h"
#include "clock/FixedClockHost.h"
#include "platform/ManualTimeSource.h"
#include "support/RecordingBeep.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <utility>

namespace {

const QDateTime ThreeOClock(QDate(2026, 12, 13), QTime(3, 0, 40));
constexpr QRgb Red = 0xFFFF0000;   // hour and minute hands' fill
constexpr QRgb Green = 0xFF00FF00; // second hand's outline

// A board-sized clock (142 logical pixels) at a fixed time, hands in colours
// the face has nowhere else.
struct StillClock {
    explicit StillClock(const QList<std::pair<QByteArray, QVariant>> &extra = {})
    {
        clock.InitProperties();
        clock.resize(142, 142);
        clock.Resize();
        clock.setLocked(true);
        clock.setHandsHourMinuteColor(0x0000FF);
        clock.setHandSecondColor(0x00FF00);
        for (const auto &[name, value] : extra)
            clock.setProperty(name.constData(), value);
        clock.setLocked(false);
        clock.setActive(true);
        clock.findChild<QTimer *>(QStringLiteral("tmrClock"))->stop();
    }

    ManualTimeSource time{ThreeOClock};
    RecordingBeep beep;
    FixedClockHost host;
    Clock clock{time, beep, nullptr, &host};
};

// What the control paints, in device pixels.
QImage painted(Clock &clock)
{
    QImage image = clock.grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

// 2x2 blocks, starting at the given parity, that hold more than one colour.
int mixedBlocks(const QImage &image, const QRect &area, int parity)
{
    int mixed = 0;
    for (int y = area.top() + parity; y + 1 <= area.bottom(); y += 2) {
        for (int x = area.left() + parity; x + 1 <= area.right(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                image.pixel(x + 1, y + 1) != p)
                ++mixed;
        }
    }
    return mixed;
}

// The parts of a widget its paint events repainted, in logical pixels.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget &widget) { widget.installEventFilter(this); }
    QRegion takeRepainted() { return std::exchange(m_repainted, QRegion()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_repainted += static_cast<QPaintEvent *>(event)->region();
        return QObject::eventFilter(watched, event);
    }

private:
    QRegion m_repainted;
};

// Shows the clock and lets its first frame be painted and forgotten, so the
// recorder then sees only what later frames repaint; false if the window
// was never exposed.
bool showFirstFrame(StillClock &still, PaintRecorder &recorder)
{
    still.clock.show();
    if (!QTest::qWaitForWindowExposed(&still.clock))
        return false;
    still.clock.Tick();
    QCoreApplication::processEvents();
    recorder.takeRepainted();
    return true;
}

// How long each of Qt's pooled worker threads has run, in nanoseconds, by
// thread id: Qt names them "Thread (pooled)".
QMap<QString, qint64> pooledThreadsRun()
{
    QMap<QString, qint64> run;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        QFile schedstat(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (!comm.open(QIODevice::ReadOnly) || !schedstat.open(QIODevice::ReadOnly))
            continue; // ended meanwhile
        if (comm.readAll().trimmed() == "Thread (pooled)")
            run.insert(tid, schedstat.readAll().split(' ').value(0).toLongLong());
    }
    return run;
}

// The device pixels a region covers at a ratio of 2.
qint64 devicePixels(const QRegion &logical)
{
    qint64 pixels = 0;
    for (const QRect &part : logical)
        pixels += 4 * qint64(part.width()) * part.height();
    return pixels;
}

} // namespace

class TestClockHighDpi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        StillClock still;
        QCOMPARE(still.clock.devicePixelRatioF(), 2.0); // run at the wrong ratio otherwise
    }

    // The face is laid out in device pixels: 284 across, its own radius.
    void faceTakesTheScreensPixels()
    {
        StillClock still;
        const QImage &window = still.clock.windowImage();
        QCOMPARE(window.size(), QSize(284, 284));
        QCOMPARE(still.clock.faceGeometry().FaceRadius, 140); // (284 - 5) / 2, halves to even
        QCOMPARE(still.clock.ScaleSize(), 284);

        // What the window paints is that image, unscaled.
        const QPixmap grabbed = still.clock.grab();
        QCOMPARE(grabbed.devicePixelRatio(), 2.0);
        QCOMPARE(painted(still.clock), window.convertToFormat(QImage::Format_RGB32));
    }

    // A doubled face is made of uniform 2x2 blocks at one parity; the
    // 1-pixel pens, diagonal hands and text leave many mixed blocks at both.
    void faceIsNotPixelDoubled()
    {
        StillClock still;
        const QImage window = painted(still.clock);
        QCOMPARE(window.size(), QSize(284, 284));
        const QRect face = window.rect().adjusted(2, 2, -3, -3);
        for (int parity : {0, 1}) {
            const int mixed = mixedBlocks(window, face, parity);
            QVERIFY2(mixed > 200,
                     qPrintable(
                         QStringLiteral("parity %1: only %2 mixed blocks").arg(parity).arg(mixed)));
        }
    }

    // At 03:00:40 the hour hand points right, the minute hand up and the
    // second hand to 240 degrees; nothing of them lies to the left or below.
    void handsPointWhereTheTimeSays_data()
    {
        QTest::addColumn<double>("angle"); // degrees clockwise from twelve
        QTest::addColumn<double>("from");  // distances from the centre, in radii
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("hand");
        QTest::newRow("hour hand, right") << 90.0 << 0.15 << 0.40 << true;
        QTest::newRow("minute hand, up") << 4.0 << 0.15 << 0.55 << true;
        QTest::newRow("second hand, lower left") << 240.0 << 0.15 << 0.60 << true;
        QTest::newRow("nothing, left") << 270.0 << 0.15 << 0.60 << false;
        QTest::newRow("nothing, below") << 180.0 << 0.15 << 0.60 << false;
    }

    void handsPointWhereTheTimeSays()
    {
        QFETCH(double, angle);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, hand);
        StillClock still;
        const QImage &window = still.clock.windowImage();
        const double r = still.clock.faceGeometry().FaceRadius;
        const QPointF centre(2 + r, 2 + r);
        const double rad = angle * M_PI / 180;
        for (double d = from * r; d <= to * r; d += 1) {
            const QPoint at = (centre + QPointF(d * std::sin(rad), -d * std::cos(rad))).toPoint();
            // Within a pixel of the line, as a thin hand may step past it.
            bool onHand = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRgb p = window.pixel(at + QPoint(dx, dy));
                    onHand = onHand || p == Red || p == Green;
                }
            QVERIFY2(onHand == hand,
                     qPrintable(QStringLiteral("at (%1, %2): %3")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(window.pixel(at), 8, 16, QLatin1Char('0'))));
        }
    }

    // Laid out on a screen of ratio 1, then its window tells of this one:
    // laid out again. (tst_clockscreenchange moves clocks between screens.)
    void movedToAnotherScreenIsLaidOutAgain()
    {
        StillClock still;
        still.clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&still.clock));
        QCoreApplication::processEvents();
        ClockPrivate &d = ClockPrivate::get(still.clock);
        d.setPixelRatio(1);
        d.resizeFace(142);
        d.drawFace();
        QCOMPARE(still.clock.windowImage().size(), QSize(142, 142));

        QWindow *const window = still.clock.windowHandle();
        Q_EMIT window->screenChanged(window->screen());
        QCoreApplication::processEvents();
        QCOMPARE(d.pixelRatio(), 2.0);
        QCOMPARE(still.clock.windowImage().size(), QSize(284, 284));
        QCOMPARE(still.clock.faceGeometry().FaceRadius, 140);
    }

    // A board sends six clocks' repaints a frame, four bytes a pixel. The
    // kernel lets a client have about 53 KB unread on its X socket (a
    // quarter of the usual 208 KB send buffer) before it must wait for the
    // server, and that wait is a wake-up of its own: a frame of a moving
    // second hand repaints the pixels that changed, not their bounding box.
    void frameRepaintsLittleMoreThanTheMovedHand_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::newRow("upright") << QTime(3, 0, 0);
        QTest::newRow("level") << QTime(3, 0, 15);
        QTest::newRow("leaning right down") << QTime(3, 0, 22, 500);
        QTest::newRow("leaning left down") << QTime(3, 0, 37, 500);
        QTest::newRow("leaning left up") << QTime(3, 0, 52, 500);
        QTest::newRow("leaning right up") << QTime(3, 0, 7, 500);
    }

    void frameRepaintsLittleMoreThanTheMovedHand()
    {
        QFETCH(QTime, start);
        constexpr qint64 MaxFramePixels = 2048; // 8 KB: six clocks stay under 53 KB
        StillClock still;                       // a sweeping second hand, as on the board
        still.time.setNow(QDateTime(ThreeOClock.date(), start));
        PaintRecorder recorder(still.clock);
        QVERIFY(showFirstFrame(still, recorder));

        qint64 most = 0;
        bool repainted = false;
        for (int frame = 0; frame < 8; ++frame) {
            still.time.advance(75);
            still.clock.Tick();
            QCoreApplication::processEvents();
            const QRegion region = recorder.takeRepainted();
            repainted = repainted || !region.isEmpty();
            most = std::max(most, devicePixels(region));
        }
        QVERIFY(repainted); // the hand moved
        QVERIFY2(most <= MaxFramePixels, qPrintable(QStringLiteral("a frame repainted %1 device "
                                                                   "pixels")
                                                        .arg(most)));
    }

    // Qt's raster engine hands a clipped blend of more than 96 rows to its
    // thread pool and sleeps until the pool is done: a wake-up of its own
    // each frame. A frame of a long, nearly upright hand is blended on the
    // clock's own thread.
    void frameIsBlendedWithoutThePool_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::newRow("just past the top") << QTime(3, 0, 2);
        QTest::newRow("just before the bottom") << QTime(3, 0, 28);
        QTest::newRow("just past the bottom") << QTime(3, 0, 32);
        QTest::newRow("just before the top") << QTime(3, 0, 58);
    }

    void frameIsBlendedWithoutThePool()
    {
        QFETCH(QTime, start);
        StillClock still;
        still.clock.resize(300, 300);
        still.clock.Resize();
        still.time.setNow(QDateTime(ThreeOClock.date(), start));
        PaintRecorder recorder(still.clock);
        QVERIFY(showFirstFrame(still, recorder));

        const auto before = pooledThreadsRun();
        int tallest = 0;
        for (int frame = 0; frame < 8; ++frame) {
            still.time.advance(75);
            still.clock.Tick();
            QCoreApplication::processEvents();
            tallest = std::max(tallest, recorder.takeRepainted().boundingRect().height() * 2);
        }
        QVERIFY2(tallest > 96, qPrintable(QStringLiteral("%1 rows").arg(tallest)));
        // None started, none ran (one that ended meanwhile has not run for this).
        const auto after = pooledThreadsRun();
        for (auto thread = after.cbegin(); thread != after.cend(); ++thread)
            QCOMPARE(thread.value(), before.value(thread.key(), -1));
    }

    // The window's shape is logical: the circle of the face, halved.
    void shapeIsTheFacesCircleInLogicalPixels()
    {
        StillClock still({{"BackStyle", int(Clock::BackTransparent)}});
        const QRegion mask = still.clock.mask();
        QCOMPARE(mask.boundingRect(), QRect(1, 1, 141, 141));
        QVERIFY(mask.contains(QPoint(71, 71)));
        QVERIFY(!mask.contains(QPoint(4, 4)));
    }
};

QTEST_MAIN(TestClockHighDpi)
#include "tst_clockhidpi.moc"
