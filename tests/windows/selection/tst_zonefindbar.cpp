// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The zone list's find bar: typing finds a row by any place, keys go through the matches, no
// match says so, Return and Escape close it, and it sits over the list's bottom edge.
#include "catalogue/ZonePlaces.h"
#include "shell/PushButton.h"
#include "support/ProgramFixture.h"
#include "windows/selection/SelectionWindow.h"
#include "windows/selection/ZoneFindBar.h"
#include "windows/selection/ZoneListView.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace ProgramFixture;

namespace {

int rowStartingWith(const QListWidget &list, const QString &start)
{
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->text().startsWith(start))
            return row;
    }
    return -1;
}

QString currentText(const QListWidget &list)
{
    return list.currentItem() ? list.currentItem()->text() : QString();
}

} // namespace

class TestZoneFindBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Typing in the list finds a row by any place it stands for; what is
    // typed goes on in the bar, spaces included, and checks nothing.
    void typingFindsPlaces_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // the start of the row found
        QTest::newRow("city of the city table") << u"Mumbai"_qs << u"(UTC+05:30)"_qs;
        QTest::newRow("its old name") << u"bombay"_qs << u"(UTC+05:30)"_qs;
        QTest::newRow("name with a space") << u"Los Angeles"_qs << u"(UTC-08:00)"_qs;
        QTest::newRow("without the accent") << u"Munchen"_qs << u"(UTC+01:00)"_qs;
        QTest::newRow("tz identifier") << u"Pacific/Honolulu"_qs << u"(UTC-10:00)"_qs;
        QTest::newRow("country") << u"Australia"_qs << u"(UTC+10:00)"_qs;
        QTest::newRow("abbreviation") << u"AEST"_qs << u"(UTC+10:00)"_qs;
        QTest::newRow("the row's own text") << u"Pacific Time"_qs << u"(UTC-08:00)"_qs;
        QTest::newRow("city and country") << u"Sydney, Australia"_qs << u"(UTC+10:00)"_qs;
        QTest::newRow("a place of no row") << u"Xqzzyv"_qs << u""_qs;
    }
    void typingFindsPlaces()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        Program p;
        SelectionWindow &form = p.start();
        QListWidget &list = form.zoneList();
        list.setCurrentRow(0);
        const QString before = form.selectionText();
        QVERIFY(!form.places().isBuilt()); // nothing of it at start
        QTest::keyClicks(&list, typed);
        ZoneFindBar &bar = form.zoneListView().findBar();
        QVERIFY(bar.isOpen());
        QCOMPARE(bar.text(), typed);
        QVERIFY(form.places().isBuilt());
        if (expected.isEmpty()) {
            QCOMPARE(list.currentRow(), 0);
            QVERIFY(bar.saysNoMatch());
        } else {
            QVERIFY2(currentText(list).startsWith(expected), qPrintable(currentText(list)));
            QVERIFY(!bar.saysNoMatch());
            QCOMPARE(bar.field().accessibleDescription(), currentText(list));
        }
        QCOMPARE(form.selectionText(), before);
    }

    // Down and F3 go to the next matching row, Up and Shift+F3 to the one
    // before, round the end of the list; rows that do not match are passed.
    void keysGoThroughTheMatches()
    {
        Program p;
        SelectionWindow &form = p.start();
        QListWidget &list = form.zoneList();
        // The United States and the United Kingdom.
        QList<int> matching{
            rowStartingWith(list, u"(UTC-05:00)"_qs), rowStartingWith(list, u"(UTC-08:00)"_qs),
            rowStartingWith(list, u"(UTC-10:00)"_qs), rowStartingWith(list, u"(UTC+00:00)"_qs)};
        QVERIFY(!matching.contains(-1));
        std::sort(matching.begin(), matching.end());
        list.setCurrentRow(0);
        QTest::keyClicks(&list, u"United"_qs);
        QCOMPARE(list.currentRow(), matching.at(0));

        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(&list, key, modifiers);
            return list.currentRow();
        };
        QCOMPARE(press(Qt::Key_Down), matching.at(1));
        QCOMPARE(press(Qt::Key_F3), matching.at(2));
        QCOMPARE(press(Qt::Key_F3), matching.at(3));
        QCOMPARE(press(Qt::Key_F3), matching.at(0)); // round the end
        QCOMPARE(press(Qt::Key_Up), matching.at(3));
        QCOMPARE(press(Qt::Key_F3, Qt::ShiftModifier), matching.at(2));
        QVERIFY(!form.zoneListView().findBar().saysNoMatch());
    }

    // No match: the bar says so, to the eye and in its description, and the
    // current row stays; mending the text finds again.
    void noMatchSaysSoAndMovesNothing()
    {
        Program p;
        SelectionWindow &form = p.start();
        QListWidget &list = form.zoneList();
        ZoneFindBar &bar = form.zoneListView().findBar();
        list.setCurrentRow(2);
        QTest::keyClicks(&list, u"Toky"_qs);
        const QString before = currentText(list);
        QVERIFY(before.startsWith(u"(UTC+09:00)"_qs));
        QTest::keyClick(&list, Qt::Key_X);
        QVERIFY(bar.saysNoMatch());
        QCOMPARE(bar.field().accessibleDescription(), u"No match"_qs);
        QVERIFY(!bar.findChild<QLabel *>(u"noMatch"_qs)->isHidden());
        QCOMPARE(currentText(list), before);
        QTest::keyClick(&list, Qt::Key_F3); // nothing to go to either
        QCOMPARE(currentText(list), before);

        QTest::keyClick(&list, Qt::Key_Backspace);
        QVERIFY(!bar.saysNoMatch());
        QVERIFY(currentText(list).startsWith(u"(UTC+09:00)"_qs));
        QCOMPARE(bar.field().accessibleDescription(), currentText(list));
    }

    // Return closes the bar on the row found; then Space checks it, as it
    // does with the bar closed. Escape closes the bar too, and the row stays.
    void returnAndEscapeClose()
    {
        Program p;
        SelectionWindow &form = p.start();
        QListWidget &list = form.zoneList();
        ZoneFindBar &bar = form.zoneListView().findBar();
        list.setCurrentRow(0);
        QTest::keyClicks(&list, u"Hawaii "_qs); // the space is searched for too
        QCOMPARE(bar.text(), u"Hawaii "_qs);
        const int hawaii = list.currentRow();
        QVERIFY(currentText(list).startsWith(u"(UTC-10:00)"_qs));
        QCOMPARE(list.item(hawaii)->checkState(), Qt::Unchecked);
        QTest::keyClick(&list, Qt::Key_Return);
        QVERIFY(!bar.isOpen());
        QVERIFY(!form.board()); // Return went to the bar, not to Display
        QTest::keyClick(&list, Qt::Key_Space);
        QCOMPARE(list.item(hawaii)->checkState(), Qt::Checked);

        QTest::keyClicks(&list, u"Sydney"_qs);
        const int sydney = list.currentRow();
        QTest::keyClick(&list, Qt::Key_Escape);
        QVERIFY(!bar.isOpen());
        QCOMPARE(bar.text(), QString());
        QCOMPARE(list.currentRow(), sydney);
        QVERIFY(currentText(list).startsWith(u"(UTC+10:00)"_qs));
    }

    // A row's tool tip and its description to a screen reader name the
    // places it stands for.
    void rowTellsItsPlaces()
    {
        Program p;
        SelectionWindow &form = p.start();
        QListWidget &list = form.zoneList();
        const int india = rowStartingWith(list, u"(UTC+05:30)"_qs);
        const QString tip = list.item(india)->data(Qt::ToolTipRole).toString();
        QVERIFY2(tip.contains(u"Kolkata"_qs), qPrintable(tip));
        QVERIFY2(tip.contains(u"Countries and territories: India"_qs), qPrintable(tip));
        QCOMPARE(list.item(india)->data(Qt::AccessibleDescriptionRole).toString(), tip);

        // A row with many places names a few of its cities and says how many more.
        const int us = rowStartingWith(list, u"(UTC-05:00)"_qs);
        const QString eastern = list.item(us)->data(Qt::ToolTipRole).toString();
        QVERIFY2(eastern.contains(u"New York"_qs) && eastern.contains(u"more"_qs),
                 qPrintable(eastern));
        QVERIFY2(eastern.contains(u"United States"_qs) && eastern.contains(u"Canada"_qs),
                 qPrintable(eastern));
    }

    // The bar takes the keyboard; a click elsewhere closes it and leaves the
    // keyboard where the click put it.
    void focusLeavingClosesTheBar()
    {
        Program p;
        SelectionWindow &form = p.start();
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClicks(&form.zoneList(), u"Tok"_qs);
        ZoneFindBar &bar = form.zoneListView().findBar();
        QVERIFY(bar.isOpen());
        QVERIFY(bar.field().hasFocus());
        form.displayButton().setFocus(Qt::MouseFocusReason);
        QVERIFY(!bar.isOpen());
        QVERIFY(form.displayButton().hasFocus());
        QVERIFY(!form.board()); // closing the bar pressed nothing
    }

    // The bar sits over the list's bottom edge, inside it.
    void barSitsOverTheBottomEdge()
    {
        Program p;
        SelectionWindow &form = p.start();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QListWidget &list = form.zoneList();
        QTest::keyClicks(&list, u"Tok"_qs);
        const ZoneFindBar &bar = form.zoneListView().findBar();
        QVERIFY(bar.isVisible());
        const QRect viewport(list.viewport()->mapTo(&form, QPoint(0, 0)), list.viewport()->size());
        QCOMPARE(bar.parentWidget(), &form);
        QCOMPARE(bar.geometry().bottom(), viewport.bottom());
        QVERIFY(viewport.contains(bar.geometry()));
    }
};

QTEST_MAIN(TestZoneFindBar)
#include "tst_zonefindbar.moc"
