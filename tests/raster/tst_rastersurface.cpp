// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// RasterSurface's pixel rules: lines, wide pens, rectangles, circles, flood fills, edges,
// copies, pictures and text, the damage each reports, and OLE colours.
#include "platform/OleColor.h"
#include "raster/RasterSurface.h"

#include <QElapsedTimer>
#include <QFont>
#include <QTest>

#include <cmath>

namespace {

// Four distinct opaque colours, so each test can tell which operation left a given pixel.
const QColor Background(Qt::white);
const QColor Ink(Qt::black);
const QColor Paint(Qt::red);
const QColor Outline(Qt::blue);

// Counts pixels whose QRgb differs from the background's rgba. An opaque drawing colour equal to
// the background would go uncounted.
int countNot(const RasterSurface &surface, QColor background)
{
    int count = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            count += surface.pixel(x, y) != background.rgba();
    return count;
}

// Unites one-pixel rectangles. A null QRect united with r gives r, so nothing drawn yields an
// empty QRect.
QRect boundsOfNot(const RasterSurface &surface, QColor background)
{
    QRect bounds;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (surface.pixel(x, y) != background.rgba())
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Every pixel different, so that a swapped or mirrored axis shows.
QImage asymmetricImage(int width, int height)
{
    // Red grows with x and green with y, so a mirrored or swapped copy lands wrong colours where
    // the tests look.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(40 + 50 * x, 30 + 60 * y, 200));
    return image;
}

// Each role the 3-D edges use gets its own colour, so the tests can tell which role painted each
// ring. Mid is also set, and the drawEdge rows never expect it.
QPalette edgePalette()
{
    QPalette palette;
    palette.setColor(QPalette::Light, QColor(250, 250, 250));
    palette.setColor(QPalette::Midlight, QColor(220, 220, 220));
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Shadow, QColor(10, 10, 10));
    palette.setColor(QPalette::Mid, QColor(160, 0, 0));
    return palette;
}

} // namespace

class TestRasterSurface : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the pixel where each end must land. Ends are rounded to the nearest pixel
    // with halves to even: 10.5 becomes 10, 9.5 becomes 10, 19.5 becomes 20 and 10.4 becomes 10.
    // In "a point", 7.2 and 6.8 both give 7, a single pixel.
    void thinLineHasBothEndsAndNothingMore_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("last");
        QTest::newRow("horizontal")
            << QPointF(10, 10) << QPointF(20, 10) << QPoint(10, 10) << QPoint(20, 10);
        QTest::newRow("reversed") << QPointF(20, 10) << QPointF(10, 10) << QPoint(20, 10)
                                  << QPoint(10, 10);
        QTest::newRow("vertical") << QPointF(5, 3) << QPointF(5, 12) << QPoint(5, 3)
                                  << QPoint(5, 12);
        QTest::newRow("diagonal") << QPointF(10, 10) << QPointF(20, 20) << QPoint(10, 10)
                                  << QPoint(20, 20);
        QTest::newRow("steep") << QPointF(5, 5) << QPointF(8, 20) << QPoint(5, 5) << QPoint(8, 20);
        QTest::newRow("shallow, up and left")
            << QPointF(30, 7) << QPointF(3, 2) << QPoint(30, 7) << QPoint(3, 2);
        QTest::newRow("halves round to even")
            << QPointF(10.5, 9.5) << QPointF(19.5, 10.4) << QPoint(10, 10) << QPoint(20, 10);
        QTest::newRow("a point") << QPointF(7, 7) << QPointF(7.2, 6.8) << QPoint(7, 7)
                                 << QPoint(7, 7);
    }

    void thinLineHasBothEndsAndNothingMore()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(QPoint, first);
        QFETCH(QPoint, last);
        RasterSurface surface(QSize(40, 30), Background);
        surface.drawLine(from, to, Ink);

        QCOMPARE(surface.pixel(first.x(), first.y()), Ink.rgba());
        QCOMPARE(surface.pixel(last.x(), last.y()), Ink.rgba());
        const QRect box(QPoint(std::min(first.x(), last.x()), std::min(first.y(), last.y())),
                        QPoint(std::max(first.x(), last.x()), std::max(first.y(), last.y())));
        // Nothing outside the box spanned by the two ends.
        QCOMPARE(boundsOfNot(surface, Background), box);
        // one pixel for each step along the longer axis
        const int steps = std::max(std::abs(last.x() - first.x()), std::abs(last.y() - first.y()));
        QCOMPARE(countNot(surface, Background), steps + 1);
    }

    void thinLineIsClippedToTheSurface()
    {
        RasterSurface surface(QSize(20, 10), Background);
        // From x = -5, only the part on the surface, columns 0 to 5, is drawn.
        surface.drawLine(QPointF(-5, 5), QPointF(5, 5), Ink);
        // Coordinates far beyond int still draw the whole row 2, from column 0 to 19.
        surface.drawLine(QPointF(-1e12, 2), QPointF(1e12, 2), Ink);
        // A NaN end draws nothing: the bounds start at row 2, so row 1 stays clear.
        surface.drawLine(QPointF(qQNaN(), 1), QPointF(3, 1), Ink);
        QCOMPARE(boundsOfNot(surface, Background), QRect(QPoint(0, 2), QPoint(19, 5)));
        QCOMPARE(surface.pixel(0, 5), Ink.rgba());
        QCOMPARE(surface.pixel(5, 5), Ink.rgba());
        QCOMPARE(surface.pixel(6, 5), Background.rgba());
        QCOMPARE(surface.pixel(19, 2), Ink.rgba());
    }

    // Bresenham with the error test inclusive on both axes: where the ideal
    // line passes exactly between two pixels, the minor axis steps there, so
    // the pixel nearer the end point wins and a line and its reverse differ.
    void thinLineTieBreaks_data()
    {
        // From (0,0) to (4,1), the ideal line is at y = 0.5 at x = 2, a tie, so the pixel is
        // (2,1); the reverse gives (2,0). From (0,0) to (3,1), x = 2 gives y = 2/3, with no tie.
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<QPoint>>("pixels");
        QTest::newRow("(0,0) to (4,1)") << QPoint(0, 0) << QPoint(4, 1)
                                        << QList<QPoint>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}};
        QTest::newRow("(4,1) to (0,0)") << QPoint(4, 1) << QPoint(0, 0)
                                        << QList<QPoint>{{4, 1}, {3, 1}, {2, 0}, {1, 0}, {0, 0}};
        QTest::newRow("(0,0) to (1,4)") << QPoint(0, 0) << QPoint(1, 4)
                                        << QList<QPoint>{{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}};
        QTest::newRow("(0,0) to (2,1)")
            << QPoint(0, 0) << QPoint(2, 1) << QList<QPoint>{{0, 0}, {1, 1}, {2, 1}};
        QTest::newRow("(2,1) to (0,0)")
            << QPoint(2, 1) << QPoint(0, 0) << QList<QPoint>{{2, 1}, {1, 0}, {0, 0}};
        QTest::newRow("(0,0) to (3,1), no tie")
            << QPoint(0, 0) << QPoint(3, 1) << QList<QPoint>{{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    }

    void thinLineTieBreaks()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QList<QPoint>, pixels);
        // The offset keeps every line away from the surface's edges, so clipping cannot hide
        // pixels.
        const QPoint origin(5, 5);
        RasterSurface surface(QSize(20, 20), Background);
        surface.drawLine(from + origin, to + origin, Ink);
        for (const QPoint p : pixels)
            QVERIFY2(surface.pixel(p.x() + origin.x(), p.y() + origin.y()) == Ink.rgba(),
                     qPrintable(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y())));
        // The listed pixels and no others.
        QCOMPARE(countNot(surface, Background), pixels.size());
    }

    // A pen of width 3 covers one pixel on each side and caps one pixel past each end; width 5
    // covers two. The probe (8,8) lies 2√2, about 2.83, from the end (10,10), beyond a round cap
    // though inside a square one. The dot rows draw a line of zero length, a disc.
    void widePenIsCentredWithRoundCaps_data()
    {
        QTest::addColumn<int>("penWidth");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QPoint>("probe");
        QTest::addColumn<bool>("drawn");
        // the line runs from (10, 10)
        const QPointF across(20, 10);
        QTest::newRow("3: above") << 3 << across << QPoint(15, 9) << true;
        QTest::newRow("3: below") << 3 << across << QPoint(15, 11) << true;
        QTest::newRow("3: two above") << 3 << across << QPoint(15, 8) << false;
        QTest::newRow("3: two below") << 3 << across << QPoint(15, 12) << false;
        QTest::newRow("3: start cap") << 3 << across << QPoint(9, 10) << true;
        QTest::newRow("3: end cap") << 3 << across << QPoint(21, 10) << true;
        QTest::newRow("3: before the cap") << 3 << across << QPoint(8, 10) << false;
        QTest::newRow("3: after the cap") << 3 << across << QPoint(22, 10) << false;
        QTest::newRow("5: edge above") << 5 << across << QPoint(15, 8) << true;
        QTest::newRow("5: edge below") << 5 << across << QPoint(15, 12) << true;
        QTest::newRow("5: beyond above") << 5 << across << QPoint(15, 7) << false;
        QTest::newRow("5: beyond below") << 5 << across << QPoint(15, 13) << false;
        QTest::newRow("5: cap tip") << 5 << across << QPoint(8, 10) << true;
        QTest::newRow("5: past the cap tip") << 5 << across << QPoint(7, 10) << false;
        QTest::newRow("5: round, not square, corner") << 5 << across << QPoint(8, 8) << false;
        QTest::newRow("5: end cap tip") << 5 << across << QPoint(22, 10) << true;
        QTest::newRow("5: past the end cap tip") << 5 << across << QPoint(23, 10) << false;
        const QPointF down(10, 20);
        QTest::newRow("3 vertical: left") << 3 << down << QPoint(9, 15) << true;
        QTest::newRow("3 vertical: right") << 3 << down << QPoint(11, 15) << true;
        QTest::newRow("3 vertical: two right") << 3 << down << QPoint(12, 15) << false;
        const QPointF dot(10, 10);
        QTest::newRow("5 dot: centre") << 5 << dot << QPoint(10, 10) << true;
        QTest::newRow("5 dot: rim") << 5 << dot << QPoint(12, 10) << true;
        QTest::newRow("5 dot: outside") << 5 << dot << QPoint(13, 10) << false;
        QTest::newRow("5 dot: corner") << 5 << dot << QPoint(12, 12) << false;
    }

    void widePenIsCentredWithRoundCaps()
    {
        QFETCH(int, penWidth);
        QFETCH(QPointF, to);
        QFETCH(QPoint, probe);
        QFETCH(bool, drawn);
        RasterSurface surface(QSize(32, 32), Background);
        // The pen width is set before drawing and applies to the drawLine that follows.
        surface.setPenWidth(penWidth);
        surface.drawLine(QPointF(10, 10), to, Ink);
        QCOMPARE(surface.pixel(probe.x(), probe.y()), drawn ? Ink.rgba() : Background.rgba());
    }

    // An even width cannot sit centred on one pixel row; the line must still cover exactly 4 rows,
    // not 3 or 5.
    void evenPenHasItsWidth()
    {
        RasterSurface surface(QSize(32, 32), Background);
        surface.setPenWidth(4);
        surface.drawLine(QPointF(10, 16), QPointF(20, 16), Ink);
        int rows = 0;
        for (int y = 0; y < surface.height(); ++y)
            rows += surface.pixel(15, y) == Ink.rgba();
        QCOMPARE(rows, 4);
    }

    // Both corners are inside the fill whatever their order. Halves round to even: 1.5 gives 2,
    // 2.5 gives 2, 4.4 gives 4 and 5.5 gives 6, so the fill is (2,2) to (4,6). (-3,-3) to (1,100)
    // clips to (0,0) to (1,9) on a 10 x 10 surface.
    void fillRectIncludesBothCorners_data()
    {
        QTest::addColumn<QPointF>("corner");
        QTest::addColumn<QPointF>("opposite");
        QTest::addColumn<QRect>("filled");
        const QRect square(QPoint(2, 3), QPoint(4, 5));
        QTest::newRow("top left first") << QPointF(2, 3) << QPointF(4, 5) << square;
        QTest::newRow("bottom right first") << QPointF(4, 5) << QPointF(2, 3) << square;
        QTest::newRow("top right first") << QPointF(4, 3) << QPointF(2, 5) << square;
        QTest::newRow("bottom left first") << QPointF(2, 5) << QPointF(4, 3) << square;
        QTest::newRow("one pixel") << QPointF(6, 6) << QPointF(6, 6) << QRect(6, 6, 1, 1);
        QTest::newRow("rounded, halves to even")
            << QPointF(1.5, 2.5) << QPointF(4.4, 5.5) << QRect(QPoint(2, 2), QPoint(4, 6));
        QTest::newRow("clipped") << QPointF(-3, -3) << QPointF(1, 100)
                                 << QRect(QPoint(0, 0), QPoint(1, 9));
    }

    void fillRectIncludesBothCorners()
    {
        QFETCH(QPointF, corner);
        QFETCH(QPointF, opposite);
        QFETCH(QRect, filled);
        RasterSurface surface(QSize(10, 10), Background);
        surface.fillRect(corner, opposite, Paint);
        QCOMPARE(boundsOfNot(surface, Background), filled);
        // The fill is solid: exactly width times height pixels, for example 3 x 3 = 9 for the
        // square.
        QCOMPARE(countNot(surface, Background), filled.width() * filled.height());
        QCOMPARE(surface.pixel(filled.left(), filled.top()), Paint.rgba());
        QCOMPARE(surface.pixel(filled.right(), filled.bottom()), Paint.rgba());
    }

    // Radius 10 about (50,50): the four points at distance 10 on the axes are drawn; the centre
    // and the points at 9 and 11 are not. The bounds span 40 to 60, 21 pixels each way.
    void thinCircleOutline()
    {
        RasterSurface surface(QSize(100, 100), Background);
        surface.drawCircle(QPointF(50, 50), 10, Outline);
        for (const QPoint point : {QPoint(60, 50), QPoint(40, 50), QPoint(50, 60), QPoint(50, 40)})
            QCOMPARE(surface.pixel(point.x(), point.y()), Outline.rgba());
        for (const QPoint point :
             {QPoint(50, 50), QPoint(59, 50), QPoint(61, 50), QPoint(50, 39), QPoint(50, 41)})
            QCOMPARE(surface.pixel(point.x(), point.y()), Background.rgba());
        QCOMPARE(boundsOfNot(surface, Background), QRect(QPoint(40, 40), QPoint(60, 60)));
    }

    // With a solid fill, the inside takes the fill colour and the rim keeps the outline colour.
    void solidCircleFillsInsideTheOutline()
    {
        RasterSurface surface(QSize(100, 100), Background);
        surface.setFillSolid(true);
        surface.setFillColor(Paint);
        surface.drawCircle(QPointF(50, 50), 10, Outline);
        QCOMPARE(surface.pixel(50, 50), Paint.rgba());
        QCOMPARE(surface.pixel(59, 50), Paint.rgba());
        QCOMPARE(surface.pixel(50, 41), Paint.rgba());
        QCOMPARE(surface.pixel(60, 50), Outline.rgba());
        QCOMPARE(surface.pixel(61, 50), Background.rgba());
        // (58,58) is 8√2, about 11.3, from the centre, past radius 10.
        QCOMPARE(surface.pixel(58, 58), Background.rgba()); // beyond the rim diagonally
    }

    void zeroRadiusMarksTheCentre()
    {
        RasterSurface surface(QSize(20, 20), Background);
        surface.setFillSolid(true);
        surface.setFillColor(Paint);
        // The centre rounds to (7,12). A zero radius still marks that one pixel, and nothing else.
        surface.drawCircle(QPointF(7.4, 11.6), 0, Outline);
        QCOMPARE(countNot(surface, Background), 1);
        QVERIFY(surface.pixel(7, 12) != Background.rgba());
    }

    // The outline lies on the circle, and a border fill from the centre stays
    // inside it, whatever the radius and pen.
    void circleRingIsClosed_data()
    {
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<int>("penWidth");
        QTest::newRow("1 px, r 10") << QPointF(50, 50) << qreal(10) << 1;
        QTest::newRow("1 px, r 3") << QPointF(50, 50) << qreal(3) << 1;
        QTest::newRow("1 px, r 7.3, half-pixel centre") << QPointF(40.5, 41.5) << qreal(7.3) << 1;
        QTest::newRow("1 px, r 31.5") << QPointF(50, 50) << qreal(31.5) << 1;
        QTest::newRow("2 px, r 20") << QPointF(50, 50) << qreal(20) << 2;
        QTest::newRow("3 px, r 12.7") << QPointF(48, 52) << qreal(12.7) << 3;
    }

    void circleRingIsClosed()
    {
        QFETCH(QPointF, centre);
        QFETCH(qreal, radius);
        QFETCH(int, penWidth);
        RasterSurface surface(QSize(100, 100), Background);
        surface.setPenWidth(penWidth);
        surface.drawCircle(centre, radius, Outline);

        // The centre rounds to the nearest pixel, as the drawing does, so distances are measured
        // from the same point.
        const double cx = std::nearbyint(centre.x());
        const double cy = std::nearbyint(centre.y());
        // Half the pen plus half a pixel: pen 3 allows a distance up to 2.0 from the ideal radius.
        const double reach = penWidth / 2.0 + 0.5;
        for (int y = 0; y < surface.height(); ++y) {
            for (int x = 0; x < surface.width(); ++x) {
                if (surface.pixel(x, y) != Outline.rgba())
                    continue;
                const double distance = std::hypot(x - cx, y - cy);
                QVERIFY2(std::abs(distance - radius) <= reach,
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        }
        // the ring crosses each axis on both sides
        const int r = int(std::floor(radius));
        QCOMPARE(surface.pixel(int(cx) + r, int(cy)), Outline.rgba());
        QCOMPARE(surface.pixel(int(cx), int(cy) - r), Outline.rgba());

        surface.setFillColor(Paint);
        // The fill stays inside and never reaches the corners or the top edge, so the ring has no
        // gap a fill could leak through.
        surface.floodFillToBorder(QPoint(int(cx), int(cy)), Outline);
        QCOMPARE(surface.pixel(int(cx), int(cy)), Paint.rgba());
        QCOMPARE(surface.pixel(0, 0), Background.rgba());
        QCOMPARE(surface.pixel(99, 99), Background.rgba());
        QCOMPARE(surface.pixel(int(cx), 0), Background.rgba());
    }

    // A ring as wide as the surface, painting all outside a radius.
    void hugePenPaintsOutsideARadius()
    {
        // The ring's inner edge lies at 133 - 136/2 = 65 from the centre: 60 stays background, 66
        // is ink, and so are the corners.
        RasterSurface surface(QSize(136, 136), Background);
        surface.setPenWidth(136);
        surface.drawCircle(QPointF(68, 68), 133, Ink);
        QCOMPARE(surface.pixel(68, 68), Background.rgba());
        QCOMPARE(surface.pixel(68 + 60, 68), Background.rgba());
        QCOMPARE(surface.pixel(68, 68 - 60), Background.rgba());
        QCOMPARE(surface.pixel(68 + 66, 68), Ink.rgba());
        QCOMPARE(surface.pixel(68, 68 - 66), Ink.rgba());
        QCOMPARE(surface.pixel(0, 0), Ink.rgba());
        QCOMPARE(surface.pixel(135, 135), Ink.rgba());
        QCOMPARE(surface.pixel(20, 20), Ink.rgba()); // 68 from the centre
    }

    // A kite of 4 lines about (30, 30), 25 up and down and halfWidth across,
    // cut through by a row of pixels that already have the fill colour.
    void floodFillInsideKite_data()
    {
        // Row 20 is painted in Paint before the kite, so the fill must cross pixels that already
        // have its colour. The fill colour may equal the border colour, and a border given with
        // alpha matches the opaque ink. A seed on the border, on the single line that halfWidth 0
        // leaves, or off the surface fills nothing.
        QTest::addColumn<int>("halfWidth");
        QTest::addColumn<QPoint>("seed");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<bool>("fills");
        QTest::newRow("wide") << 20 << QPoint(30, 30) << Paint << Ink << true;
        QTest::newRow("narrow") << 6 << QPoint(30, 40) << Paint << Ink << true;
        QTest::newRow("seed on the fill colour") << 20 << QPoint(30, 20) << Paint << Ink << true;
        QTest::newRow("fill colour is the border colour")
            << 20 << QPoint(30, 30) << Ink << Ink << true;
        QTest::newRow("border given with alpha")
            << 20 << QPoint(30, 30) << Paint << QColor(0, 0, 0, 40) << true;
        QTest::newRow("seed on the border") << 20 << QPoint(30, 5) << Paint << Ink << false;
        QTest::newRow("degenerate kite") << 0 << QPoint(30, 30) << Paint << Ink << false;
        QTest::newRow("seed outside the surface") << 20 << QPoint(-1, 30) << Paint << Ink << false;
    }

    void floodFillInsideKite()
    {
        QFETCH(int, halfWidth);
        QFETCH(QPoint, seed);
        QFETCH(QColor, fill);
        QFETCH(QColor, border);
        QFETCH(bool, fills);
        RasterSurface surface(QSize(60, 60), Background);
        surface.drawLine(QPointF(0, 20), QPointF(59, 20), Paint);
        const QPointF top(30, 5);
        const QPointF right(30 + halfWidth, 30);
        const QPointF bottom(30, 55);
        const QPointF left(30 - halfWidth, 30);
        surface.drawLine(top, right, Ink);
        surface.drawLine(right, bottom, Ink);
        surface.drawLine(bottom, left, Ink);
        surface.drawLine(left, top, Ink);
        // A deep copy taken before the fill, so later writes to the surface cannot change it.
        const QImage before = surface.image().copy();

        surface.setFillColor(fill);
        surface.floodFillToBorder(seed, border);

        // Where nothing may be filled, the whole image must be unchanged.
        if (!fills) {
            QCOMPARE(surface.image(), before);
            return;
        }
        // inside, on both sides of the row that had the fill colour already
        QCOMPARE(surface.pixel(30, 10), fill.rgba());
        QCOMPARE(surface.pixel(30, 50), fill.rgba());
        QCOMPARE(surface.pixel(30, 30), fill.rgba());
        // the border and everything outside it as before
        for (int y = 0; y < surface.height(); ++y) {
            int first = surface.width();
            int last = -1;
            for (int x = 0; x < surface.width(); ++x) {
                if (before.pixel(x, y) == Ink.rgba()) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
            for (int x = 0; x < surface.width(); ++x) {
                const bool outside = x <= first || x >= last;
                if (outside)
                    QCOMPARE(surface.pixel(x, y), before.pixel(x, y));
                else
                    QCOMPARE(surface.pixel(x, y), fill.rgba());
            }
        }
    }

    // With no border anywhere, all 1000 x 1000 pixels are filled and none is left out.
    void floodFillIsBoundedByTheSurface()
    {
        RasterSurface surface(QSize(1000, 1000), Background);
        surface.setFillColor(Paint);
        surface.floodFillToBorder(QPoint(500, 500), Ink);
        QCOMPARE(countNot(surface, Paint), 0);
    }

    // Fifty rounds of clearing, a ring as wide as the surface, a fill and a full copy.
    void bigFillsAndCopiesStayFast()
    {
        RasterSurface face(QSize(136, 136), Background);
        RasterSurface screen(QSize(136, 136), Background);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 50; ++i) {
            face.clear(Background);
            face.setPenWidth(136);
            face.drawCircle(QPointF(68, 68), 133, Ink);
            face.setPenWidth(1);
            face.setFillColor(i % 2 ? Paint : Outline);
            // With pen width 1 set back, the fill is bounded by the Ink ring drawn just before.
            face.floodFillToBorder(QPoint(68, 68), Ink);
            screen.copyFrom(face.image(), QPoint(0, 0), 136, 136);
        }
        // a few milliseconds are expected; the bound only catches runaway work
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        // The last round has i = 49, an odd number, so its fill colour is Paint.
        QCOMPARE(screen.pixel(68, 68), Paint.rgba());
        QCOMPARE(screen.pixel(0, 0), Ink.rgba());
        QCOMPARE(screen.image(), face.image());
    }

    // For each edge kind, the palette roles expected on the outer ring and on the ring inside it,
    // at top/left and at bottom/right.
    void drawEdge_data()
    {
        QTest::addColumn<int>("edge");
        QTest::addColumn<int>("outerTopLeft");
        QTest::addColumn<int>("outerBottomRight");
        QTest::addColumn<int>("innerTopLeft");
        QTest::addColumn<int>("innerBottomRight");
        QTest::newRow("raised") << 5 << int(QPalette::Midlight) << int(QPalette::Shadow)
                                << int(QPalette::Light) << int(QPalette::Dark);
        QTest::newRow("sunken") << 10 << int(QPalette::Dark) << int(QPalette::Light)
                                << int(QPalette::Shadow) << int(QPalette::Midlight);
        QTest::newRow("etched") << 22 << int(QPalette::Dark) << int(QPalette::Light)
                                << int(QPalette::Light) << int(QPalette::Dark);
        QTest::newRow("etched without flags") << 6 << int(QPalette::Dark) << int(QPalette::Light)
                                              << int(QPalette::Light) << int(QPalette::Dark);
    }

    void drawEdge()
    {
        QFETCH(int, edge);
        QFETCH(int, outerTopLeft);
        QFETCH(int, outerBottomRight);
        QFETCH(int, innerTopLeft);
        QFETCH(int, innerBottomRight);
        const QPalette palette = edgePalette();
        const auto colour = [&](int role) {
            return palette.color(QPalette::ColorRole(role)).rgba();
        };
        RasterSurface surface(QSize(20, 12), Background);
        // columns 2..15, rows 2..9
        surface.drawEdge(QRect(2, 2, 14, 8), edge, palette);

        // Outer ring, top and left, including the top-left corner.
        QCOMPARE(surface.pixel(8, 2), colour(outerTopLeft));
        QCOMPARE(surface.pixel(2, 5), colour(outerTopLeft));
        QCOMPARE(surface.pixel(2, 2), colour(outerTopLeft));
        QCOMPARE(surface.pixel(8, 9), colour(outerBottomRight));
        QCOMPARE(surface.pixel(15, 5), colour(outerBottomRight));
        QCOMPARE(surface.pixel(15, 9), colour(outerBottomRight));
        // the bottom/right colour takes the top right and bottom left corners
        QCOMPARE(surface.pixel(15, 2), colour(outerBottomRight));
        QCOMPARE(surface.pixel(2, 9), colour(outerBottomRight));
        // Inner ring, one pixel in: columns 3 to 14, rows 3 to 8.
        QCOMPARE(surface.pixel(8, 3), colour(innerTopLeft));
        QCOMPARE(surface.pixel(3, 5), colour(innerTopLeft));
        QCOMPARE(surface.pixel(3, 3), colour(innerTopLeft));
        QCOMPARE(surface.pixel(8, 8), colour(innerBottomRight));
        QCOMPARE(surface.pixel(14, 5), colour(innerBottomRight));
        QCOMPARE(surface.pixel(14, 8), colour(innerBottomRight));
        // The inner ring's top-right and bottom-left corners also take the bottom/right colour.
        QCOMPARE(surface.pixel(14, 3), colour(innerBottomRight));
        QCOMPARE(surface.pixel(3, 8), colour(innerBottomRight));
        // nothing inside the two rings or outside the rectangle
        QCOMPARE(boundsOfNot(surface, Background), QRect(2, 2, 14, 8));
        // 14 x 8 = 112 pixels, minus the untouched 10 x 4 inside (columns 4 to 13, rows 4 to 7),
        // leaves 72.
        QCOMPARE(countNot(surface, Background), 14 * 8 - 10 * 4);
    }

    // Values that name no edge kind draw nothing at all.
    void drawEdgeIgnoresUnknownKinds_data()
    {
        QTest::addColumn<int>("edge");
        QTest::newRow("0") << 0;
        QTest::newRow("7") << 7;
        QTest::newRow("-1") << -1;
    }

    void drawEdgeIgnoresUnknownKinds()
    {
        QFETCH(int, edge);
        RasterSurface surface(QSize(20, 12), Background);
        surface.drawEdge(QRect(2, 2, 14, 8), edge, edgePalette());
        QCOMPARE(countNot(surface, Background), 0);
    }

    // A 4 x 3 source copied at its own size, straight or mirrored.
    void copyFrom_data()
    {
        // A negative size mirrors the copy, and origin is then the far edge: origin 6 with width
        // -4 covers columns 2 to 5. (9,8) with -4 x -3 covers (5,5) to (8,7), and only columns 5
        // to 7 and rows 5 to 6 are on the 8 x 7 surface.
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("plain") << QPoint(2, 2) << 4 << 3 << QPoint(2, 2);
        QTest::newRow("mirrored left-right") << QPoint(6, 2) << -4 << 3 << QPoint(2, 2);
        QTest::newRow("mirrored top-bottom") << QPoint(2, 5) << 4 << -3 << QPoint(2, 2);
        QTest::newRow("mirrored both ways") << QPoint(6, 5) << -4 << -3 << QPoint(2, 2);
        QTest::newRow("partly off the surface") << QPoint(-1, -2) << 4 << 3 << QPoint(-1, -2);
        QTest::newRow("mirrored, partly off the surface")
            << QPoint(9, 8) << -4 << -3 << QPoint(5, 5);
    }

    void copyFrom()
    {
        QFETCH(QPoint, origin);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QPoint, topLeft);
        const QImage source = asymmetricImage(4, 3);
        RasterSurface surface(QSize(8, 7), Background);
        surface.copyFrom(source, origin, width, height);

        const QRect target(topLeft, QSize(4, 3));
        for (int y = 0; y < surface.height(); ++y) {
            for (int x = 0; x < surface.width(); ++x) {
                if (!target.contains(x, y)) {
                    QCOMPARE(surface.pixel(x, y), Background.rgba());
                    continue;
                }
                // Mirrored copies read the source from the far side: the target's rightmost column
                // shows source column 0.
                const int sx = width > 0 ? x - target.left() : target.right() - x;
                const int sy = height > 0 ? y - target.top() : target.bottom() - y;
                QCOMPARE(surface.pixel(x, y), source.pixel(sx, sy));
            }
        }
    }

    // Each source pixel becomes a 3 x 2 block. With the mirroring, columns 1 to 3 show source
    // column 1 and columns 4 to 6 show column 0.
    void copyFromStretchesByNearestNeighbour()
    {
        const QImage source = asymmetricImage(2, 2);
        RasterSurface surface(QSize(10, 10), Background);
        // 6 x 4, mirrored left-right: every source pixel becomes a 3 x 2 block
        surface.copyFrom(source, QPoint(7, 1), -6, 4);
        QCOMPARE(surface.pixel(1, 1), source.pixel(1, 0));
        QCOMPARE(surface.pixel(3, 2), source.pixel(1, 0));
        QCOMPARE(surface.pixel(4, 1), source.pixel(0, 0));
        QCOMPARE(surface.pixel(6, 2), source.pixel(0, 0));
        QCOMPARE(surface.pixel(1, 3), source.pixel(1, 1));
        QCOMPARE(surface.pixel(6, 4), source.pixel(0, 1));
        QCOMPARE(boundsOfNot(surface, Background), QRect(1, 1, 6, 4));
    }

    void copyFromItself()
    {
        RasterSurface surface(QSize(8, 4), Background);
        surface.copyFrom(asymmetricImage(8, 4), QPoint(0, 0), 8, 4);
        const QImage before = surface.image().copy();
        // The surface copies its own image one pixel to the right. Row 2 must show the old picture
        // shifted, not column 0 repeated along the row.
        surface.copyFrom(surface.image(), QPoint(1, 0), 8, 4);
        for (int x = 1; x < 8; ++x)
            QCOMPARE(surface.pixel(x, 2), before.pixel(x - 1, 2));
    }

    // A 2 x 2 source stretched to 4 x 6 gives each pixel a 2 x 3 block. The transparent pixel
    // leaves the background, not black.
    void drawImageStretched()
    {
        QImage source(2, 2, QImage::Format_ARGB32);
        source.setPixel(0, 0, qRgb(200, 0, 0));
        source.setPixel(1, 0, qRgb(0, 200, 0));
        source.setPixel(0, 1, qRgb(0, 0, 200));
        source.setPixel(1, 1, qRgba(0, 0, 0, 0)); // transparent: the background stays
        RasterSurface surface(QSize(8, 9), Background);
        surface.drawImageStretched(QRect(1, 1, 4, 6), source);

        QCOMPARE(surface.pixel(1, 1), source.pixel(0, 0));
        QCOMPARE(surface.pixel(2, 3), source.pixel(0, 0));
        QCOMPARE(surface.pixel(3, 1), source.pixel(1, 0));
        QCOMPARE(surface.pixel(4, 3), source.pixel(1, 0));
        QCOMPARE(surface.pixel(1, 4), source.pixel(0, 1));
        QCOMPARE(surface.pixel(2, 6), source.pixel(0, 1));
        QCOMPARE(surface.pixel(3, 4), Background.rgba());
        QCOMPARE(surface.pixel(4, 6), Background.rgba());
        QCOMPARE(boundsOfNot(surface, Background), QRect(1, 1, 4, 6));
    }

    void drawImageStretchedOpaqueAndClipped()
    {
        const QImage source = asymmetricImage(2, 1);
        RasterSurface surface(QSize(6, 4), Background);
        // Eight columns from x = -2: source column 0 covers -2 to 1 and column 1 covers 2 to 5,
        // and only rows 1 and 2 are drawn.
        surface.drawImageStretched(QRect(-2, 1, 8, 2), source);
        QCOMPARE(surface.pixel(0, 1), source.pixel(0, 0));
        QCOMPARE(surface.pixel(1, 2), source.pixel(0, 0));
        QCOMPARE(surface.pixel(2, 1), source.pixel(1, 0));
        QCOMPARE(surface.pixel(5, 2), source.pixel(1, 0));
        QCOMPARE(surface.pixel(0, 0), Background.rgba());
        QCOMPARE(surface.pixel(0, 3), Background.rgba());
    }

    // Unscaled: the opaque pixel lands at (1,2), and the transparent one beside it changes
    // nothing.
    void drawImageKeepsTransparentPixels()
    {
        QImage source(2, 1, QImage::Format_ARGB32);
        source.setPixel(0, 0, qRgb(10, 20, 30));
        source.setPixel(1, 0, qRgba(0, 0, 0, 0));
        RasterSurface surface(QSize(4, 4), Background);
        surface.drawImage(QPoint(1, 2), source);
        QCOMPARE(surface.pixel(1, 2), qRgb(10, 20, 30));
        QCOMPARE(surface.pixel(2, 2), Background.rgba());
        QCOMPARE(countNot(surface, Background), 1);
    }

    // drawText is given the top of the text's cell. Every dark pixel must lie in [top, top +
    // textHeight) and right of x = 10. Only pixels darker than mid grey count, which leaves out
    // the faint antialiased fringe.
    void textSitsInItsCell()
    {
        RasterSurface surface(QSize(200, 80), Background);
        surface.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        const int top = 20;
        surface.drawText(QPointF(10, top), QStringLiteral("HÉgjy|"), Ink);
        const double height = surface.textHeight();
        QVERIFY(height > 12);

        int dark = 0;
        int firstRow = surface.height();
        for (int y = 0; y < surface.height(); ++y) {
            for (int x = 0; x < surface.width(); ++x) {
                if (qGray(surface.pixel(x, y)) >= 128)
                    continue;
                ++dark;
                firstRow = std::min(firstRow, y);
                QVERIFY2(y >= top && y < top + height && x >= 10,
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        }
        QVERIFY(dark > 20);
        // the accent reaches close to the top of the cell
        QVERIFY2(firstRow < top + height / 4, qPrintable(QString::number(firstRow)));
    }

    // 12 pt at 96 dpi is 12 x 96 / 72 = 16 px. Doubling the dpi doubles the height to within 2 px
    // and widens the text by more than 1.8 times.
    void textIsMeasuredAtTheSurfaceDpi()
    {
        RasterSurface surface(QSize(10, 10), Background);
        surface.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        const qreal height96 = surface.textHeight();
        const qreal width96 = surface.textWidth(QStringLiteral("Marivelle"));
        QVERIFY(height96 > 14 && height96 < 24); // 12 pt are 16 px at 96 dpi
        QVERIFY(surface.textWidth(QStringLiteral("MM")) > surface.textWidth(QStringLiteral("M")));

        surface.setDotsPerInch(192);
        QVERIFY2(std::abs(surface.textHeight() - 2 * height96) <= 2,
                 qPrintable(QString::number(surface.textHeight())));
        QVERIFY(surface.textWidth(QStringLiteral("Marivelle")) > 1.8 * width96);

        // and the dpi outlives a resize
        surface.resize(QSize(20, 20));
        QVERIFY(std::abs(surface.textHeight() - 2 * height96) <= 2);
    }

    // The same text measured again after the font or the dpi changed, and
    // after drawing it, has the width a new surface gives it.
    void textWidthFollowsEachChange_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<qreal>("dpi");
        QFont bold(QStringLiteral("DejaVu Sans"), 12);
        bold.setBold(true);
        QTest::newRow("bold") << bold << 96.0;
        QTest::newRow("larger") << QFont(QStringLiteral("DejaVu Sans"), 20) << 96.0;
        QTest::newRow("another family") << QFont(QStringLiteral("DejaVu Serif"), 12) << 96.0;
        QTest::newRow("another dpi") << QFont(QStringLiteral("DejaVu Sans"), 12) << 120.0;
    }

    void textWidthFollowsEachChange()
    {
        QFETCH(QFont, font);
        QFETCH(qreal, dpi);
        const QString text = QStringLiteral("10:29:13 AM");
        RasterSurface surface(QSize(200, 40), Background);
        surface.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        const qreal before = surface.textWidth(text);
        surface.drawText(QPointF(2, 2), text, Ink);
        surface.setFont(font);
        surface.setDotsPerInch(dpi);
        RasterSurface fresh(QSize(200, 40), Background);
        fresh.setFont(font);
        fresh.setDotsPerInch(dpi);
        QCOMPARE(surface.textWidth(text), fresh.textWidth(text));
        // Each row's change must alter the width, or the comparison above would prove nothing.
        QVERIFY(surface.textWidth(text) != before);
        // Another string after the change, not just the one measured before.
        QCOMPARE(surface.textWidth(QStringLiteral("10:29:14 AM")),
                 fresh.textWidth(QStringLiteral("10:29:14 AM")));
    }

    // The low three bytes are red, green and blue, so 0x12345678 gives (0x78, 0x56, 0x34) and the
    // top byte 0x12 is ignored. Values with the top bit set pick palette roles, and indices the
    // code does not know give black.
    void oleColor_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("red") << quint32(0x000000FF) << QColor(255, 0, 0);
        QTest::newRow("green") << quint32(0x0000FF00) << QColor(0, 255, 0);
        QTest::newRow("blue") << quint32(0x00FF0000) << QColor(0, 0, 255);
        QTest::newRow("mixed, top byte ignored") << quint32(0x12345678) << QColor(0x78, 0x56, 0x34);
        QTest::newRow("window") << quint32(0x80000005) << QColor(1, 2, 3);
        QTest::newRow("window text") << quint32(0x80000008) << QColor(4, 5, 6);
        QTest::newRow("button face") << quint32(0x8000000F) << QColor(7, 8, 9);
        QTest::newRow("button shadow") << quint32(0x80000010) << QColor(10, 11, 12);
        QTest::newRow("button highlight") << quint32(0x80000014) << QColor(13, 14, 15);
        QTest::newRow("grey text") << quint32(0x80000011) << QColor(16, 17, 18);
        QTest::newRow("unknown index") << quint32(0x80000019) << QColor(Qt::black);
        QTest::newRow("unknown high index") << quint32(0x800000FF) << QColor(Qt::black);
    }

    void oleColor()
    {
        QFETCH(quint32, value);
        QFETCH(QColor, expected);
        // Each role gets its own colour, so the role behind each index shows. Grey text is the
        // Text role of the Disabled group.
        QPalette palette;
        palette.setColor(QPalette::Base, QColor(1, 2, 3));
        palette.setColor(QPalette::Text, QColor(4, 5, 6));
        palette.setColor(QPalette::Button, QColor(7, 8, 9));
        palette.setColor(QPalette::Dark, QColor(10, 11, 12));
        palette.setColor(QPalette::Light, QColor(13, 14, 15));
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor(16, 17, 18));
        QCOMPARE(OleColor::toQColor(value, palette), expected);
    }

    void oleColorChannels()
    {
        // split takes the low three bytes even from a system colour: 0x8000000F gives red 0x0F.
        const OleColor::Channels plain = OleColor::split(0x00C08040);
        QCOMPARE(plain.red, 0x40);
        QCOMPARE(plain.green, 0x80);
        QCOMPARE(plain.blue, 0xC0);
        const OleColor::Channels system = OleColor::split(0x8000000F);
        QCOMPARE(system.red, 0x0F);
        QCOMPARE(system.green, 0);
        QCOMPARE(system.blue, 0);

        QCOMPARE(OleColor::fromRgb(0x40, 0x80, 0xC0), quint32(0x00C08040));
        // fromRgb clamps each channel to 0 to 255: 300 gives 0xFF and -5 gives 0. It never sets
        // the top bit, so its result is never a system colour.
        QCOMPARE(OleColor::fromRgb(300, -5, 255), quint32(0x00FF00FF));
        QVERIFY(!OleColor::isSystemColor(OleColor::fromRgb(255, 255, 255)));
        QVERIFY(OleColor::isSystemColor(0x80000005));
    }

    // What the clock's ticks restore and compare is bounded by the damage
    // the operations report: it must hold every pixel they change.
    void damageHoldsEveryChangedPixel_data()
    {
        // The number picks one operation in the switch of damageHoldsEveryChangedPixel.
        QTest::addColumn<int>("operation");
        QTest::newRow("thin line") << 0;
        QTest::newRow("wide odd pen, steep") << 1;
        QTest::newRow("wide even pen, flat") << 2;
        QTest::newRow("filled circle, wide pen") << 3;
        QTest::newRow("rectangle reaching outside") << 4;
        QTest::newRow("text, antialiased, bold") << 5;
        QTest::newRow("flood fill in an outline") << 6;
        QTest::newRow("rectangle copied") << 7;
        QTest::newRow("rows copied") << 8;
        QTest::newRow("3-D edge") << 9;
    }

    void damageHoldsEveryChangedPixel()
    {
        QFETCH(int, operation);
        RasterSurface surface(QSize(60, 50), Qt::white);
        // A triangle in blue, the border the flood-fill case fills inside.
        surface.drawLine(QPointF(10, 10), QPointF(40, 12), Qt::blue); // an outline for the fill
        surface.drawLine(QPointF(40, 12), QPointF(30, 35), Qt::blue);
        surface.drawLine(QPointF(30, 35), QPointF(10, 10), Qt::blue);
        // Same size and format as the surface but another colour, so the copies change every pixel
        // they reach.
        QImage other(surface.size(), surface.image().format());
        other.fill(qRgb(200, 10, 10));
        // Drops the damage from the triangle, so what remains is the operation's own.
        surface.takeDamage();
        const QImage before = surface.image().copy();
        switch (operation) {
        case 0:
            surface.drawLine(QPointF(3.4, 44.6), QPointF(57.5, 20.5), Qt::black);
            break;
        case 1:
            surface.setPenWidth(5);
            surface.drawLine(QPointF(20, 5), QPointF(22, 45), Qt::black);
            break;
        case 2:
            surface.setPenWidth(4);
            surface.drawLine(QPointF(5, 25), QPointF(55, 26), Qt::black);
            break;
        case 3:
            surface.setPenWidth(3);
            surface.setFillSolid(true);
            surface.setFillColor(Qt::green);
            surface.drawCircle(QPointF(30, 25), 6.3, Qt::black);
            break;
        case 4:
            // Reaches past the left and bottom edges; only the part on the surface may be changed.
            surface.fillRect(QPointF(-5, 40), QPointF(20, 70), Qt::black);
            break;
        case 5: {
            QFont font(QStringLiteral("DejaVu Sans"), 14);
            font.setBold(true);
            font.setItalic(true);
            surface.setFont(font);
            surface.drawText(QPointF(8.6, 12.4), QStringLiteral("Wj/f"), Qt::black);
            break;
        }
        case 6:
            surface.setFillColor(Qt::green);
            surface.floodFillToBorder(QPoint(28, 18), Qt::blue);
            break;
        case 7:
            surface.copyRect(other, QRect(50, -5, 20, 12));
            // The destination reaches past the left and bottom edges.
            surface.copyRect(other, QRect(0, 0, 10, 10), QPoint(-3, 45));
            break;
        case 8:
            // Rows 3 to 7 copied to x = -10, partly off the left edge.
            surface.copyRows(other, 3, 7, QPoint(-10, 30));
            break;
        case 9:
            // A default QPalette: only the damage matters here, not the colours.
            surface.drawEdge(QRect(5, 5, 30, 20), RasterSurface::EdgeRaised, QPalette());
            break;
        }
        // One rectangle that must hold every pixel the operation changed.
        const QRect damage = surface.damage();
        int changed = 0;
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                if (before.pixel(x, y) == surface.image().pixel(x, y))
                    continue;
                ++changed;
                QVERIFY2(damage.contains(x, y),
                         qPrintable(QStringLiteral("(%1, %2) outside").arg(x).arg(y)));
            }
        }
        // At least one pixel changed, so the case tests something.
        QVERIFY(changed > 0); // the case tests something
        // The damage never reaches outside the surface.
        QVERIFY(surface.image().rect().contains(damage));
        // takeDamage returns the damage and clears it to a null rectangle.
        QVERIFY(surface.takeDamage() == damage && surface.damage().isNull());
    }
};

// QTEST_MAIN rather than the GUI-less form: the text tests need fonts, and fonts need a GUI
// application object.
QTEST_MAIN(TestRasterSurface)
#include "tst_rastersurface.moc"
