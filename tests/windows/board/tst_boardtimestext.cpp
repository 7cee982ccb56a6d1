// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The board's times as text: one line a clock in three locales and both hour forms, a first
// line for a planned moment, and Ctrl+C or the menu putting them on the clipboard.
#include "support/ProgramFixture.h"

#include "windows/board/BoardMenu.h"
#include "windows/board/BoardPlan.h"
#include "windows/board/BoardTimesText.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace ProgramFixture;

namespace {

// Wall-clock fields for a day in December 2026, tagged UTC so that no zone conversion shifts them;
// only the day, hour and minute vary.
QDateTime fields(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute), Qt::UTC);
}

// Three clocks for Monday 14 December: each gives a label, the fields its clock shows and its
// offset from UTC in seconds. 3600 prints as UTC+01:00, 19800 (5.5 hours) as UTC+05:30 and -36000
// as UTC-10:00.
const QList<BoardTimesText::Clock> TwoClocks{
    {u"Berlin"_qs, fields(14, 15, 0), 3600},
    {u"Mumbai"_qs, fields(14, 19, 30), 19800},
    {u"Honolulu"_qs, fields(14, 4, 0), -36000},
};

} // namespace

class TestBoardTimesText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a locale name, the hour form, whether a planned moment is shown, and the
    // whole expected text, where every line ends with a line break, the last included.
    void lines_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("twentyFourHour");
        QTest::addColumn<bool>("planned");
        QTest::addColumn<QString>("expected");
        // In every row the date reads weekday, day, month, whatever the locale's own order; only
        // the names follow the locale. The 12-hour form drops the leading zero and adds AM or PM.
        QTest::newRow("English, 12 hours") << u"en_US"_qs << false << false
                                           << u"Berlin — Mon 14 Dec, 3:00 PM (UTC+01:00)\n"
                                              "Mumbai — Mon 14 Dec, 7:30 PM (UTC+05:30)\n"
                                              "Honolulu — Mon 14 Dec, 4:00 AM (UTC-10:00)\n"_qs;
        // The 24-hour form pads the hour to two digits: Honolulu reads 04:00.
        QTest::newRow("English, 24 hours") << u"en_US"_qs << true << false
                                           << u"Berlin — Mon 14 Dec, 15:00 (UTC+01:00)\n"
                                              "Mumbai — Mon 14 Dec, 19:30 (UTC+05:30)\n"
                                              "Honolulu — Mon 14 Dec, 04:00 (UTC-10:00)\n"_qs;
        // German names keep their abbreviation periods, in the same weekday, day, month order.
        QTest::newRow("German") << u"de_DE"_qs << true << false
                                << u"Berlin — Mo. 14 Dez., 15:00 (UTC+01:00)\n"
                                   "Mumbai — Mo. 14 Dez., 19:30 (UTC+05:30)\n"
                                   "Honolulu — Mo. 14 Dez., 04:00 (UTC-10:00)\n"_qs;
        // The planned row starts with a line for the moment in the user's time. Honolulu reads
        // 4:00 unpadded here but 04:00 in the English 24-hour row, so the padding follows the
        // locale.
        QTest::newRow("Japanese, planned") << u"ja_JP"_qs << true << true
                                           << u"Planned: 月 14 12月, 14:00 your time\n"
                                              "Berlin — 月 14 12月, 15:00 (UTC+01:00)\n"
                                              "Mumbai — 月 14 12月, 19:30 (UTC+05:30)\n"
                                              "Honolulu — 月 14 12月, 4:00 (UTC-10:00)\n"_qs;
    }
    void lines()
    {
        QFETCH(QString, locale);
        QFETCH(bool, twentyFourHour);
        QFETCH(bool, planned);
        QFETCH(QString, expected);
        // The moment is 14:00 on the 14th, an hour before Berlin's 15:00; only the planned row
        // prints it.
        const BoardTimesText::Moment moment{planned, fields(14, 14, 0)};
        QCOMPARE(BoardTimesText::compose(TwoClocks, moment, twentyFourHour, QLocale(locale)),
                 expected);
    }

    // Ctrl+C and the menu's "Copy Times" put the board's times on the
    // clipboard, the planned moment first while planning.
    void copyPutsTheTimesOnTheClipboard()
    {
        // At 15:00 in Berlin the Berlin clock reads 3:00 PM, and Honolulu, eleven hours behind,
        // reads 4:00 AM.
        BerlinProgram p(QDateTime(QDate(2026, 12, 14), QTime(15, 0), Berlin));
        p.saveText(u"W. Europe Standard Time;Hawaiian Standard Time;"_qs);
        BoardWindow *board = p.start().board();
        QVERIFY(board);
        board->show();
        // The window is shown and active before the key sequence is sent, so that its Copy
        // shortcut can fire.
        QVERIFY(QTest::qWaitForWindowActive(board));
        // Cleared first, so any text read afterwards can only come from the copy.
        QGuiApplication::clipboard()->clear();

        QTest::keySequence(board, QKeySequence::Copy);
        const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
        QCOMPARE(lines.size(), 3); // two clocks and the last line break
        // In board order, west to east as the list: Hawaii first.
        QVERIFY2(lines.at(0).startsWith(u"(UTC-10:00) Hawaii — "_qs) &&
                     lines.at(0).endsWith(u", 4:00 AM (UTC-10:00)"_qs), // C: AM and PM
                 qPrintable(lines.at(0)));
        // Only the start and end are checked. The Berlin zone's display name begins with
        // Amsterdam, and the date between depends on the locale.
        QVERIFY2(lines.at(1).startsWith(u"(UTC+01:00) Amsterdam, Berlin"_qs) &&
                     lines.at(1).endsWith(u", 3:00 PM (UTC+01:00)"_qs),
                 qPrintable(lines.at(1)));
        // The text ends with a line break, so splitting leaves an empty last piece.
        QCOMPARE(lines.at(2), QString());

        // One page step from 15:00 lands on the full hour, 16:00, so Berlin reads 4:00 PM in the
        // planned copy.
        board->plan().page(1);
        board->menu().copyTimesAction()->trigger();
        const QString planned = QGuiApplication::clipboard()->text();
        // Three line breaks: the Planned line and the two clocks.
        QVERIFY2(planned.startsWith(u"Planned: "_qs) && planned.count(u'\n') == 3,
                 qPrintable(planned));
        QVERIFY2(planned.contains(u"4:00 PM (UTC+01:00)"_qs), qPrintable(planned));
    }
};

// QTEST_MAIN creates the application object that the clipboard and widgets need, then runs each
// private slot as a test.
QTEST_MAIN(TestBoardTimesText)
#include "tst_boardtimestext.moc"
