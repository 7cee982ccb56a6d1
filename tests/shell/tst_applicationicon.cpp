// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The window icon, drawn on request, answers as an icon holding every drawn size.

#include "shell/ApplicationIcon.h"

#include <QPixmap>
#include <QTest>

namespace {

// The icon as a plain QIcon would keep it: one pixmap for each drawn size.
QIcon keptIcon()
{
    QIcon icon;
    for (const int size : ApplicationIconSizes)
        icon.addPixmap(QPixmap::fromImage(applicationIconImage(size)));
    return icon;
}

} // namespace

class TestApplicationIcon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void offersTheDrawnSizes()
    {
        QList<QSize> drawn;
        for (const int size : ApplicationIconSizes)
            drawn.append(QSize(size, size));
        QCOMPARE(applicationIcon().availableSizes(), drawn);
        QVERIFY(!applicationIcon().isNull());
    }

    // Drawn sizes, sizes between them, beyond them and not square, on
    // ordinary and high-DPI screens: the same pixels and sizes as kept pixmaps.
    void answersAsKeptPixmaps_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        for (const QSize size :
             {QSize(16, 16), QSize(22, 22), QSize(256, 256), QSize(8, 8), QSize(20, 20),
              QSize(40, 40), QSize(100, 100), QSize(300, 300), QSize(48, 20)}) {
            for (const qreal ratio : {1.0, 2.0}) {
                QTest::addRow("%dx%d at %g", size.width(), size.height(), ratio) << size << ratio;
            }
        }
    }

    void answersAsKeptPixmaps()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        const QIcon kept = keptIcon();
        const QIcon drawn = applicationIcon();
        QCOMPARE(drawn.actualSize(size), kept.actualSize(size));
        const QPixmap expected = kept.pixmap(size, ratio);
        const QPixmap actual = drawn.pixmap(size, ratio);
        QCOMPARE(actual.devicePixelRatio(), expected.devicePixelRatio());
        QCOMPARE(actual.toImage(), expected.toImage());
    }
};

QTEST_MAIN(TestApplicationIcon)
#include "tst_applicationicon.moc"
