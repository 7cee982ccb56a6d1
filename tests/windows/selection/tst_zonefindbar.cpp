// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The zone list's find bar: typing lists the places found, keys move in them, Return takes
// one, no match says so, Escape closes it, and it sits over the list's bottom edge.
#include "catalogue/ZonePlaces.h"
#include "shell/PushButton.h"
#include "support/ProgramFixture.h"
#include "windows/selection/SelectionWindow.h"
#include "windows/selection/ZoneFindBar.h"
#include "windows/selection/ZoneListView.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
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
    // Typing in the list lists the places the text names, each with its
    // country, its entry and its difference, the best first; Return takes
    // the first to the list; what is typed goes on in the bar, spaces
    // included, and checks nothing.
    void typingListsPlaces_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // the start of the row taken
        QTest::newRow("city of the city table") << u"Mumbai"_qs << u"(UTC+05:30)"_qs;
        QTest::newRow("its old name") << u"bombay"_qs << u"(UTC+05:30)"_qs;
        QTest::newRow("name with a space") << u"Los Angeles"_qs << u"(UTC-08:00)"_qs;
        QTest::newRow("without the accent") << u"Munchen"_qs << u"(UTC+01:00)"_qs;
        QTest::newRow("tz identifier") << u"Pacific/Honolulu"_qs << u"(UTC-10:00)"_qs;
        QTest::newRow("country") << u"Australia"_qs << u"(UTC+10:00)"_qs;
        QTest::newRow("abbreviation") << u"AEST"_qs << u"(UTC+10:00)"_qs;
        QTest::newRow("the row's own text") << u"Pacific Time"_qs << u"(UTC-08:00)"_qs;
        QTest::newRow("the row's start") << u"(UTC+05:30) C"_qs << u"(UTC+05:30)"_qs;
        QTest::newRow("city and country") << u"Sydney, Australia"_qs << u"(UTC+10:00)"_qs;
        QTest::newRow("a place of no row") << u"Xqzzyv"_qs << u""_qs;
    }
    void typingListsPlaces()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        Program p;
        SelectionWindow &form = p.start();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QListWidget &list = form.zoneList();
        list.setCurrentRow(0);
        const QString before = form.selectionText();
        QVERIFY(!form.places().isBuilt()); // nothing of it at start
        QTest::keyClicks(&list, typed);
        ZoneFindBar &bar = form.zoneListView().findBar();
        QVERIFY(bar.isOpen());
        QCOMPARE(bar.text(), typed);
        QVERIFY(form.places().isBuilt());
        const QStringList candidates = bar.candidates();
        if (expected.isEmpty()) {
            QVERIFY(candidates.isEmpty());
            QVERIFY(bar.saysNoMatch());
            QVERIFY(!bar.completer().popup()->isVisible());
        } else {
            QVERIFY(!bar.saysNoMatch());
            QVERIFY(bar.completer().popup()->isVisible());
            QVERIFY(candidates.size() <= ZoneFindBar::MostCandidates);
            QCOMPARE(bar.field().accessibleDescription(), candidates.first());
            QCOMPARE(list.currentRow(), 0); // nothing moves until one is chosen
        }
        QTest::keyClick(&bar.field(), Qt::Key_Return);
        QVERIFY(!bar.isOpen());
        QVERIFY(!form.board()); // Return went to the bar, not to Display
        if (expected.isEmpty()) {
            QCOMPARE(list.currentRow(), 0);
        } else {
            QVERIFY2(currentText(list).startsWith(expected), qPrintable(currentText(list)));
            QVERIFY2(candidates.first().contains(currentText(list)),
                     qPrintable(candidates.first())); // the line names its entry
            QVERIFY(list.visualItemRect(list.currentItem()).intersects(list.viewport()->rect()));
        }
        QCOMPARE(form.selectionText(), before);
    }

    // A candidate's line: the place, its country, its entry and how far
    // ahead or behind the computer's clock it is.
    void candidateLineTellsItAll()
    {
        Program p;
        SelectionWindow &form = p.start();
        QTest::keyClicks(&form.zoneList(), u"London"_qs);
        const QStringList candidates = form.zoneListView().findBar().candidates();
        QVERIFY(candidates.size() >= 2);
        QVERIFY2(candidates.at(0).startsWith(u"London, United Kingdom \u2014 (UTC+00:00) "_qs),
                 qPrintable(candidates.at(0)));
        static const QRegularExpression difference(
            u" \u2014 (\\d+ hours? (ahead|behind)|same time as here)$"_qs);
        QVERIFY2(difference.match(candidates.at(0)).hasMatch(), qPrintable(candidates.at(0)));
        QVERIFY2(candidates.at(1).startsWith(u"London, Canada \u2014 (UTC-05:00) "_qs),
                 qPrintable(candidates.at(1)));
    }

    // Every key searches the whole text anew: the letters on the way to it
    // change nothing.
    void everyKeySearchesAnew()
    {
        Program p;
        SelectionWindow &form = p.start();
        ZoneFindBar &bar = form.zoneListView().findBar();
        QTest::keyClicks(&form.zoneList(), u"PS"_qs);
        QTest::keyClicks(&bar.field(), u"T"_qs);
        const QStringList typedOnTheWay = bar.candidates();
        QTest::keyClick(&bar.field(), Qt::Key_Escape);

        QTest::keyClicks(&form.zoneList(), u"PST"_qs);
        QCOMPARE(bar.candidates(), typedOnTheWay);
        QVERIFY2(typedOnTheWay.value(0).startsWith(u"Los Angeles, United States"_qs),
                 qPrintable(typedOnTheWay.join(u'\n')));
    }

    // Down and Up move in the candidates, Return takes the one lit; the
    // field tells a screen reader which one that is.
    void keysMoveInTheCandidates()
    {
        Program p;
        SelectionWindow &form = p.start();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QListWidget &list = form.zoneList();
        QTest::keyClicks(&list, u"London"_qs);
        ZoneFindBar &bar = form.zoneListView().findBar();
        QAbstractItemView &popup = *bar.completer().popup();
        QVERIFY(popup.isVisible());
        QCOMPARE(bar.currentCandidate(), 0);
        QTest::keyClick(&popup, Qt::Key_Down);
        QCOMPARE(bar.currentCandidate(), 1);
        QCOMPARE(bar.field().accessibleDescription(), bar.candidates().at(1));
        QTest::keyClick(&popup, Qt::Key_Down);
        QTest::keyClick(&popup, Qt::Key_Up);
        QCOMPARE(bar.currentCandidate(), 1);
        QTest::keyClick(&popup, Qt::Key_Return);
        QVERIFY(!bar.isOpen());
        QVERIFY2(currentText(list).startsWith(u"(UTC-05:00)"_qs), qPrintable(currentText(list)));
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
        QVERIFY(!bar.candidates().isEmpty());
        QTest::keyClicks(&list, u"xq"_qs);
        QVERIFY(bar.saysNoMatch());
        QCOMPARE(bar.field().accessibleDescription(), u"No match"_qs);
        QVERIFY(!bar.findChild<QLabel *>(u"noMatch"_qs)->isHidden());
        QCOMPARE(list.currentRow(), 2);

        QTest::keyClick(&list, Qt::Key_Backspace);
        QTest::keyClick(&list, Qt::Key_Backspace);
        QVERIFY(!bar.saysNoMatch());
        QVERIFY(bar.candidates().value(0).startsWith(u"Tokyo"_qs));
        QCOMPARE(bar.field().accessibleDescription(), bar.candidates().value(0));
        QTest::keyClick(&list, Qt::Key_Return);
        QVERIFY(currentText(list).startsWith(u"(UTC+09:00)"_qs));
    }

    // Return takes the row; then Space checks it, as it does with the bar
    // closed. Escape closes the bar and the row stays.
    void returnAndEscapeClose()
    {
        Program p;
        SelectionWindow &form = p.start();
        QListWidget &list = form.zoneList();
        ZoneFindBar &bar = form.zoneListView().findBar();
        list.setCurrentRow(0);
        QTest::keyClicks(&list, u"Hawaii "_qs); // the space is searched for too
        QCOMPARE(bar.text(), u"Hawaii "_qs);
        QTest::keyClick(&list, Qt::Key_Return);
        QVERIFY(!bar.isOpen());
        QVERIFY(!form.board()); // Return went to the bar, not to Display
        const int hawaii = list.currentRow();
        QVERIFY(currentText(list).startsWith(u"(UTC-10:00)"_qs));
        QCOMPARE(list.item(hawaii)->checkState(), Qt::Unchecked);
        QTest::keyClick(&list, Qt::Key_Space);
        QCOMPARE(list.item(hawaii)->checkState(), Qt::Checked);

        QTest::keyClicks(&list, u"Sydney"_qs);
        QTest::keyClick(&list, Qt::Key_Escape);
        QVERIFY(!bar.isOpen());
        QCOMPARE(bar.text(), QString());
        QCOMPARE(list.currentRow(), hawaii);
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
