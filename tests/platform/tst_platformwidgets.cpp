// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The small platform helpers on widgets: message box styles as Qt's icons and buttons, a real
// modal box answered, twips at 96 DPI, and the round-half-even rule.
#include "platform/QtMessageBox.h"
#include "platform/Rounding.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// Qt Test cases for the message box mapping, a shown modal box, twip conversion and half-even
// rounding; every _data slot feeds the slot of the same name row by row.
class TestPlatformWidgets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void styleMapsToIconAndButtons_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::newRow("plain") << 0 << int(QMessageBox::NoIcon) << int(QMessageBox::Ok);
        QTest::newRow("warning, OK") << 48 << int(QMessageBox::Warning) << int(QMessageBox::Ok);
        QTest::newRow("stop and information")
            << 80 << int(QMessageBox::Critical) << int(QMessageBox::Ok);
        QTest::newRow("question, yes/no")
            << 36 << int(QMessageBox::Question) << int(QMessageBox::Yes | QMessageBox::No);
        QTest::newRow("information, OK/cancel")
            << 65 << int(QMessageBox::Information) << int(QMessageBox::Ok | QMessageBox::Cancel);
        // A style whose bits the mapping does not recognise must fall back to no icon and a single
        // OK button, the same as style 0.
        QTest::newRow("unknown bits") << 0x7f << int(QMessageBox::NoIcon) << int(QMessageBox::Ok);
    }

    void styleMapsToIconAndButtons()
    {
        QFETCH(int, style);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QCOMPARE(int(QtMessageBox::iconFor(style)), icon);
        QCOMPARE(int(QtMessageBox::buttonsFor(style)), buttons);
    }

    // The real box: modal, with the text and title as given, answered by a click.
    void showsAModalBoxAndReturnsTheAnswer()
    {
        QString seenText;
        QString seenTitle;
        // A zero-delay timer fires only once an event loop turns, which here is the loop of the
        // modal box that show blocks in; the lambda then reads the active modal widget and answers
        // it with Cancel.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenText = box->text();
            seenTitle = box->windowTitle();
            box->button(QMessageBox::Cancel)->click();
        });
        QtMessageBox messageBox;
        // The text carries a CR LF pair, and the comparison below requires the box to keep it
        // exactly as passed.
        const int answer = messageBox.show(QStringLiteral("line one\r\nline two"),
                                           QStringLiteral("Title"), MessageBox::OkCancel);
        QCOMPARE(answer, int(MessageBox::Cancel));
        QCOMPARE(seenText, QStringLiteral("line one\r\nline two"));
        QCOMPARE(seenTitle, QStringLiteral("Title"));
    }

    void twipsAt96Dpi()
    {
        // At 96 DPI one pixel is 1440 / 96 = 15 twips in each direction, so 7680 twips give 512
        // pixels and 4950 give 330.
        QCOMPARE(Twips::perPixelX(), 15.0);
        QCOMPARE(Twips::perPixelY(), 15.0);
        QCOMPARE(Twips::toPixelsX(7680), 512);
        QCOMPARE(Twips::toPixelsY(4950), 330);
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.5") << 2.5 << 2;
        // Ties go to the even neighbour on both signs: 0.5 and -0.5 give 0, 1.5 gives 2 and -1.5
        // gives -2; the 2.4999 and 2.5001 rows check that only an exact half counts as a tie.
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
        QTest::newRow("2.4999") << 2.4999 << 2;
        QTest::newRow("2.5001") << 2.5001 << 3;
    }

    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(::roundHalfEven(value), expected);
    }
};

// QTEST_MAIN creates a QApplication, which the modal box case needs.
QTEST_MAIN(TestPlatformWidgets)
#include "tst_platformwidgets.moc"
