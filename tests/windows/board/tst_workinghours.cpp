// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Working hours: the span's edges, a span past midnight and the week's end, how the span is
// kept, and the board marking the clocks in it, readable on every face, and saying so.
#include "support/ProgramFixture.h"

#include "platform/OleColor.h"
#include "shell/WindowSetup.h"
#include "windows/board/BoardMenu.h"
#include "windows/board/BoardOptions.h"
#include "windows/board/BoardPlan.h"
#include "windows/board/DayNightPlates.h"
#include "windows/board/WorkingHours.h"
#include "windows/board/WorkingHoursDialog.h"
#include "windows/board/WorkingHoursMark.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>

using namespace ProgramFixture;

namespace {

// Monday 14 December 2026 and the days round it.
QDateTime at(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute), Qt::UTC);
}

WorkingHours hours(const QString &stored)
{
    return WorkingHours::parse(stored);
}

} // namespace

class TestWorkingHours : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void contains_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDateTime>("wall");
        QTest::addColumn<bool>("working");
        const QString office = u"09:00-17:00 1,2,3,4,5"_qs;
        QTest::newRow("at the start") << office << at(14, 9, 0) << true;
        QTest::newRow("a minute before") << office << at(14, 8, 59) << false;
        QTest::newRow("the last minute") << office << at(14, 16, 59) << true;
        QTest::newRow("at the end") << office << at(14, 17, 0) << false;
        QTest::newRow("Friday") << office << at(18, 12, 0) << true;
        QTest::newRow("Saturday") << office << at(19, 12, 0) << false;
        QTest::newRow("Sunday") << office << at(20, 12, 0) << false;
        const QString nights = u"22:00-06:00 5"_qs; // Friday nights only
        QTest::newRow("Friday evening") << nights << at(18, 23, 30) << true;
        QTest::newRow("Saturday small hours") << nights << at(19, 5, 59) << true;
        QTest::newRow("Saturday at the end") << nights << at(19, 6, 0) << false;
        QTest::newRow("Saturday evening") << nights << at(19, 22, 0) << false;
        QTest::newRow("Friday small hours") << nights << at(18, 2, 0) << false;
        const QString weekend = u"00:00-23:59 6,7"_qs;
        QTest::newRow("the week's end begins") << weekend << at(19, 0, 0) << true;
        QTest::newRow("Sunday night") << weekend << at(20, 23, 58) << true;
        QTest::newRow("Monday") << weekend << at(21, 0, 0) << false;
    }
    void contains()
    {
        QFETCH(QString, stored);
        QFETCH(QDateTime, wall);
        QFETCH(bool, working);
        QCOMPARE(hours(stored).contains(wall), working);
        QVERIFY(hours(stored).isOn());
    }

    // Kept as it was set; a damaged value gives the defaults, switched off.
    void storedForm()
    {
        WorkingHours set;
        QVERIFY(!set.isOn());
        QCOMPARE(set.text(), u"off 09:00-17:00 1,2,3,4,5"_qs);
        set.setOn(true);
        set.setSpan(QTime(8, 30), QTime(16, 45));
        set.setDay(Qt::Friday, false);
        set.setDay(Qt::Sunday, true);
        QCOMPARE(set.text(), u"08:30-16:45 1,2,3,4,7"_qs);
        QCOMPARE(hours(set.text()).text(), set.text());
        for (const QString &damaged :
             {u"9-5"_qs, u"09:00-09:00 1"_qs, u"25:00-17:00 1"_qs, u""_qs, u"off"_qs}) {
            QVERIFY2(!hours(damaged).isOn(), qPrintable(damaged));
            QCOMPARE(hours(damaged).from(), QTime(9, 0));
        }
        QCOMPARE(hours(u"09:00-17:00 0,8,x,3"_qs).text(), u"09:00-17:00 3"_qs);
    }

    // Switched on from the menu's dialog, the clocks whose time is working
    // time carry the mark and say so, the others say they are outside;
    // saved at once. Off, nothing is marked or said.
    void boardMarksWorkingTime()
    {
        // Monday 14 December 2026, 10:00 in Berlin: Tokyo's 18:00 is outside.
        BerlinProgram p(QDateTime(QDate(2026, 12, 14), QTime(10, 0), Berlin));
        p.saveText(u"W. Europe Standard Time;Tokyo Standard Time;"_qs);
        BoardWindow &board = *p.start().board();
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        const int berlin = 0;
        const int tokyo = 1;
        QVERIFY(!board.slotFacts(berlin).contains(u"working hours"_qs));

        board.menu().workingHoursAction()->trigger();
        QVERIFY(board.workingHoursDialog());
        board.workingHoursDialog()->onBox().setChecked(true);
        board.workingHoursDialog()->accept();
        QTRY_VERIFY(!board.workingHoursDialog());
        QVERIFY(board.workingHours().isOn());
        QVERIFY(board.workingHoursMark(berlin).isVisible());
        QVERIFY(!board.workingHoursMark(tokyo).isVisible());
        QVERIFY(board.slotFacts(berlin).endsWith(u"\nworking hours"_qs));
        QVERIFY(board.slotFacts(tokyo).endsWith(u"\noutside working hours"_qs));
        QCOMPARE(p.settings.values.value(MemorySettingsStore::path(
                     SettingsApplication, SettingsSection, WorkingHours::Key)),
                 u"09:00-17:00 1,2,3,4,5"_qs);

        // The mark follows the moment shown: planned to 18:00 here, Berlin is out.
        board.plan().planAt(8 * 3600 * 1000LL);
        QVERIFY(!board.workingHoursMark(berlin).isVisible());

        // On every face the mark, in the numerals' colour, reads on the plate.
        for (const bool dayAndNight : {false, true}) {
            board.setOption(BoardOptions::DayAndNight, dayAndNight);
            for (const int slot : {berlin, tokyo}) {
                const Clock &clock = board.clock(slot);
                const QColor mark = OleColor::toQColor(clock.ClockHoursColor(), QPalette());
                const QColor plate = OleColor::toQColor(clock.ClockPlateColor(), QPalette());
                QVERIFY2(WindowSetup::contrastRatio(mark, plate) >= 4.5,
                         qPrintable(mark.name() + u" on "_qs + plate.name()));
            }
        }

        WorkingHours off = board.workingHours();
        off.setOn(false);
        board.setWorkingHours(off);
        board.plan().backToNow();
        QVERIFY(!board.workingHoursMark(berlin).isVisible());
        QVERIFY(!board.slotFacts(berlin).contains(u"working hours"_qs));
    }
};

QTEST_MAIN(TestWorkingHours)
#include "tst_workinghours.moc"
