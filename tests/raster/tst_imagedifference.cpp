// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Where two images differ: every differing pixel covered, few others taken in.

#include "raster/ImageDifference.h"

#include <QLine>
#include <QPainter>
#include <QTest>

namespace {

constexpr QRgb Paper = 0xFFFFFFFF;
constexpr QRgb Ink = 0xFF000000;

QImage blank(QSize size = QSize(100, 100))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Paper);
    return image;
}

// A one-pixel line from (x0, y0) to (x1, y1), drawn without antialiasing.
QImage withLine(QImage image, QPoint from, QPoint to)
{
    QPainter painter(&image);
    painter.setPen(QPen(QColor::fromRgba(Ink), 1));
    painter.drawLine(from, to);
    return image;
}

QRegion differingPixels(const QImage &a, const QImage &b, QPoint offset)
{
    QRegion pixels;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x + offset.x(), y + offset.y()))
                pixels += QRect(x, y, 1, 1);
    return pixels;
}

qint64 areaOf(const QRegion &region)
{
    qint64 area = 0;
    for (const QRect &part : region)
        area += qint64(part.width()) * part.height();
    return area;
}

} // namespace

class TestImageDifference : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A line moved as a clock's hand between two frames: the region holds
    // every pixel that differs, and for a slanted line far fewer others than
    // their bounding rectangle would.
    void coversTheChangeAndLittleElse_data()
    {
        QTest::addColumn<QLine>("before");
        QTest::addColumn<QLine>("after");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<double>("mostOfBounds");
        QTest::newRow("slanted") << QLine(5, 95, 95, 5) << QLine(7, 95, 95, 7) << QPoint() << 0.5;
        QTest::newRow("steep") << QLine(40, 98, 70, 2) << QLine(41, 98, 71, 2) << QPoint() << 0.5;
        QTest::newRow("slanted, against an image at an offset")
            << QLine(95, 95, 5, 5) << QLine(93, 95, 5, 7) << QPoint(2, 2) << 0.5;
        QTest::newRow("upright: one narrow rectangle is all")
            << QLine(50, 50, 50, 5) << QLine(51, 50, 51, 5) << QPoint() << 1.0;
        QTest::newRow("level") << QLine(50, 50, 95, 50) << QLine(50, 51, 95, 51) << QPoint() << 1.0;
    }

    void coversTheChangeAndLittleElse()
    {
        QFETCH(QLine, before);
        QFETCH(QLine, after);
        QFETCH(QPoint, offset);
        QFETCH(double, mostOfBounds);
        const QImage shown = withLine(blank(), before.p1(), before.p2());
        // The image compared against holds the shown one at the offset.
        QImage screen = blank(QSize(100, 100) + QSize(offset.x(), offset.y()) * 2);
        QPainter(&screen).drawImage(offset, shown);
        const QImage next = withLine(blank(), after.p1(), after.p2());

        const QRegion found =
            ImageDifference::differingRegion(next, screen, QRect(0, 0, 100, 100), offset);
        const QRegion exact = differingPixels(next, screen, offset);
        QVERIFY(!exact.isEmpty());
        QCOMPARE(found.intersected(exact), exact);
        QCOMPARE(found.boundingRect(), exact.boundingRect());
        const qint64 bounds = qint64(exact.boundingRect().width()) * exact.boundingRect().height();
        QVERIFY2(areaOf(found) <= mostOfBounds * bounds,
                 qPrintable(QStringLiteral("%1 of %2 pixels").arg(areaOf(found)).arg(bounds)));
    }

    // A change whose bounding rectangle is small is given as that rectangle.
    void smallChangeIsItsBoundingRectangle()
    {
        const QImage shown = withLine(blank(), QPoint(10, 40), QPoint(40, 10));
        const QImage next = withLine(blank(), QPoint(12, 40), QPoint(40, 12));
        const QRegion exact = differingPixels(next, shown, QPoint());
        QVERIFY(exact.rectCount() > 1);
        QCOMPARE(ImageDifference::differingRegion(next, shown, QRect(0, 0, 100, 100), QPoint()),
                 QRegion(exact.boundingRect()));
    }

    // The first and last differing pixel of a row are found exactly wherever
    // they are: at either end of the area, next to each other, or alone,
    // in areas of every width around the pixels a scan takes at once; and
    // a difference just outside the area is not seen.
    void rowEndsFoundExactly_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<QPoint>("offset");
        for (const int width : {1, 2, 3, 4, 5, 7, 8, 9, 12, 13, 17})
            QTest::addRow("width %d", width) << 3 << width << QPoint();
        QTest::newRow("width 11, against an image at an offset") << 6 << 11 << QPoint(3, 1);
    }

    void rowEndsFoundExactly()
    {
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(QPoint, offset);
        const int y = 5;
        const QRect area(left, y, width, 1);
        // Ink just outside the area on both sides, which must not count.
        const QImage shown = blank(QSize(40, 10));
        QImage next = blank(QSize(40, 10));
        next.setPixel(left - 1, y, Ink);
        next.setPixel(left + width, y, Ink);
        for (int first = 0; first < width; ++first) {
            for (int last = first; last < width; ++last) {
                QImage changed = next;
                changed.setPixel(left + first, y, Ink);
                changed.setPixel(left + last, y, Ink);
                const QImage against =
                    shown.copy(QRect(-offset, QSize(40 + offset.x(), 10 + offset.y())));
                const QRegion found =
                    ImageDifference::differingRegion(changed, against, area, offset);
                QVERIFY2(found == QRegion(left + first, y, last - first + 1, 1),
                         qPrintable(QStringLiteral("ink at %1 and %2").arg(first).arg(last)));
            }
        }
        QCOMPARE(ImageDifference::differingRegion(next, shown, area, QPoint()), QRegion());
    }

    // Nothing outside the area is looked at; nothing is found where nothing
    // changed; what cannot be compared is all changed.
    void edgeCases_data()
    {
        QTest::addColumn<QImage>("a");
        QTest::addColumn<QImage>("b");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRegion>("expected");
        const QImage line = withLine(blank(), QPoint(10, 10), QPoint(20, 20));
        QTest::newRow("same") << line << line << QRect(0, 0, 100, 100) << QRegion();
        QTest::newRow("change outside the area")
            << line << blank() << QRect(50, 50, 10, 10) << QRegion();
        QTest::newRow("empty area") << line << blank() << QRect() << QRegion();
        QTest::newRow("other format") << line << blank().convertToFormat(QImage::Format_RGB32)
                                      << QRect(0, 0, 100, 100) << QRegion(0, 0, 100, 100);
        QTest::newRow("other image too small")
            << line << blank(QSize(50, 50)) << QRect(0, 0, 100, 100) << QRegion(0, 0, 100, 100);
    }

    void edgeCases()
    {
        QFETCH(QImage, a);
        QFETCH(QImage, b);
        QFETCH(QRect, area);
        QFETCH(QRegion, expected);
        QCOMPARE(ImageDifference::differingRegion(a, b, area, QPoint()), expected);
    }
};

QTEST_MAIN(TestImageDifference)
#include "tst_imagedifference.moc"
