// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Images with the same pixels are kept once, and only while someone holds one.
#include "raster/SharedImages.h"

#include <QTest>

namespace {

QImage filled(QRgb colour, QSize size = QSize(8, 8),
              QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

} // namespace

class TestSharedImages : public QObject {
    Q_OBJECT

private slots:
    // Only the same size, format, pixel ratio and pixels are shared.
    void sharesOnlyTheSame_data()
    {
        QTest::addColumn<QImage>("other");
        QTest::addColumn<bool>("shared");
        QTest::newRow("same pixels") << filled(0xff102030) << true;
        QTest::newRow("one pixel off") << [] {
            QImage image = filled(0xff102030);
            image.setPixel(7, 7, 0xff102031);
            return image;
        }() << false;
        QTest::newRow("other size") << filled(0xff102030, QSize(8, 9)) << false;
        QTest::newRow("other format")
            << filled(0xff102030, QSize(8, 8), QImage::Format_RGB32) << false;
        QTest::newRow("other pixel ratio") << [] {
            QImage image = filled(0xff102030);
            image.setDevicePixelRatio(2);
            return image;
        }() << false;
    }
    void sharesOnlyTheSame()
    {
        QFETCH(QImage, other);
        QFETCH(bool, shared);
        const QImage first = SharedImages::alike(filled(0xff102030));
        const QImage second = SharedImages::alike(other);
        QCOMPARE(second.constBits() == first.constBits(), shared);
        QCOMPARE(second, other); // whatever is handed back has the pixels asked for
    }

    // A holder that draws on its copy draws on its own pixels.
    void writingDetaches()
    {
        const QImage kept = SharedImages::alike(filled(0xff405060));
        QImage mine = SharedImages::alike(filled(0xff405060));
        QCOMPARE(mine.constBits(), kept.constBits());
        mine.setPixel(0, 0, 0xff000000);
        QCOMPARE(kept.pixel(0, 0), 0xff405060u);
        QVERIFY(mine.constBits() != kept.constBits());
    }

    // Once its last holder lets go, an image is no longer handed out: a new
    // one with its pixels is kept in its place.
    void forgottenWithItsLastHolder()
    {
        SharedImages::alike(filled(0xff708090)); // nobody holds it once this returns
        const QImage again = filled(0xff708090);
        QCOMPARE(SharedImages::alike(again).constBits(), again.constBits());
    }
};

QTEST_MAIN(TestSharedImages)
#include "tst_sharedimages.moc"
