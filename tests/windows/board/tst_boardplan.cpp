// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Planning a moment on the board with the wheel and keys: each clock shows its zone's time
// then, dates stay right across midnights, and two idle minutes go back to now.
#include "support/ProgramFixture.h"

#include "shell/PushButton.h"
#include "windows/board/BoardMenu.h"
#include "windows/board/BoardPlan.h"
#include "windows/board/DaylightFollower.h"
#include "windows/board/SlotFacts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

using namespace ProgramFixture;

namespace {

QDateTime berlinAt(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Berlin);
}

void wheel(QWidget *widget, int delta)
{
    QWheelEvent event(QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

void key(QWidget *widget, int code)
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// The zone's own time at the instant, as its fields.
QDateTime zoneTime(const char *zone, qint64 utc)
{
    const QDateTime there = QDateTime::fromMSecsSinceEpoch(utc, QTimeZone(zone));
    return QDateTime(there.date(), there.time(), Qt::UTC);
}

} // namespace

class TestBoardPlan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first notch goes to the next (or previous) quarter hour of the
    // user's time, each further one 15 minutes; Page keys an hour; the
    // title tells the moment and the shift.
    void wheelAndKeysPlanAMoment()
    {
        BerlinProgram p(berlinAt(2026, 12, 13, 11, 33));
        p.saveText(QStringLiteral("Tokyo Standard Time;"));
        BoardWindow *board = p.start().board();
        BoardPlan &plan = board->plan();
        QCOMPARE(board->windowTitle(), ProductTitle);

        // A synthesized wheel event is not passed on to the parent; the real
        // wheel over a clock is the end-to-end tests' part.
        wheel(board, 120);
        QVERIFY(plan.isActive());
        QCOMPARE(plan.shift(), 12 * 60 * 1000LL); // 11:45
        QCOMPARE(board->windowTitle(),
                 QStringLiteral("Marivelle — planning: Sun 13 Dec 11:45, +12 min"));
        QVERIFY(board->menu().backToNowAction()->isEnabled());
        wheel(board, 240); // two more notches
        QCOMPARE(plan.shift(), 42 * 60 * 1000LL);
        key(board, Qt::Key_Minus);
        QCOMPARE(plan.shift(), 27 * 60 * 1000LL);
        key(&board->closeButton(), Qt::Key_PageUp); // keys reach the board from a button
        QCOMPARE(plan.shift(), 87 * 60 * 1000LL);
        for (int i = 0; i < 20; ++i)
            key(board, Qt::Key_PageUp);
        key(board, Qt::Key_Plus);
        QCOMPARE(board->windowTitle(),
                 QStringLiteral("Marivelle — planning: Mon 14 Dec 09:15, +21 h 42 min"));

        key(board, Qt::Key_Escape);
        QVERIFY(!plan.isActive());
        QCOMPARE(board->windowTitle(), ProductTitle);
        QCOMPARE(board->clock(0).TimeOffsetSeconds(), 8 * 3600LL);

        // From now, the first step back lands on the quarter hour before,
        // the first Page step on a full hour.
        key(board, Qt::Key_Minus);
        QCOMPARE(plan.shift(), -3 * 60 * 1000LL);
        board->menu().backToNowAction()->trigger();
        QVERIFY(!plan.isActive());
        key(board, Qt::Key_PageDown);
        QCOMPARE(plan.shift(), -33 * 60 * 1000LL);
        key(board, Qt::Key_Escape);
        key(board, Qt::Key_PageUp);
        QCOMPARE(plan.shift(), 27 * 60 * 1000LL);
        QCOMPARE(p.settings.writes, 0); // nothing is saved
    }

    // Each clock shows its zone's own time at the planned moment, its date
    // and summer time included, and runs on from there; the facts tell the
    // planned moment.
    void clocksShowTheirZonesTimeAtTheMoment()
    {
        // Saturday 27 March 2027, 12:00 in Berlin; Berlin moves to summer
        // time that night, Sydney leaves it a week later.
        BerlinProgram p(berlinAt(2027, 3, 27, 12, 0));
        p.saveText(QStringLiteral(
            "W. Europe Standard Time;AUS Eastern Standard Time;Hawaiian Standard Time;"));
        BoardWindow *board = p.start().board();
        const QStringList shown = p.zonesShown();
        const QList<std::pair<const char *, const char *>> zones = {
            {"W. Europe Standard Time", "Europe/Berlin"},
            {"AUS Eastern Standard Time", "Australia/Sydney"},
            {"Hawaiian Standard Time", "Pacific/Honolulu"}};
        for (int hours : {24, 24 * 8, -24}) {
            board->plan().backToNow();
            board->plan().page(hours > 0 ? 1 : -1); // the full hour, 13:00 or 11:00 here
            board->plan().page(hours > 0 ? hours - 1 : hours + 1);
            for (int elapsed = 0; elapsed < 2; ++elapsed) {
                const QDateTime now = p.time.now();
                const qint64 moment = now.toMSecsSinceEpoch() + board->plan().shift();
                for (const auto &[key, tz] : zones) {
                    const int slot = int(shown.indexOf(QString::fromUtf8(key)));
                    const QDateTime onClock = SlotFacts::shownDateTime(board->clock(slot), now);
                    QVERIFY2(qAbs(onClock.secsTo(zoneTime(tz, moment))) <= 1,
                             qPrintable(QStringLiteral("%1 %2h: %3 against %4")
                                            .arg(QString::fromUtf8(tz))
                                            .arg(hours)
                                            .arg(onClock.toString(Qt::ISODate),
                                                 zoneTime(tz, moment).toString(Qt::ISODate))));
                }
                p.time.advance(90 * 1000); // the plan runs on with the time
                board->daylightFollower().keepDates();
            }
        }
        // 24 hours on, Berlin's clock moved 25: its own summer hour counts.
        board->plan().backToNow();
        board->plan().page(1);
        board->plan().page(23);
        const int berlin = int(shown.indexOf("W. Europe Standard Time"));
        const QDateTime now = p.time.now();
        QCOMPARE(SlotFacts::shownDateTime(board->clock(berlin), now),
                 QDateTime(QDate(2027, 3, 28), QTime(13, 0), Qt::UTC));
        QVERIFY2(board->slotFacts(berlin).contains(QStringLiteral("UTC+02:00, summer time")),
                 qPrintable(board->slotFacts(berlin)));
        QVERIFY(board->windowTitle().startsWith(
            QStringLiteral("Marivelle — planning: Sun 28 Mar 13:00, +23 h 51 min")));
        const int sydney = int(shown.indexOf("AUS Eastern Standard Time"));
        QVERIFY2(board->slotFacts(sydney).contains(QStringLiteral("today, 9 hours ahead")),
                 qPrintable(board->slotFacts(sydney)));
    }

    // Two minutes without input go back to now, measured on the time
    // source; any input starts the two minutes again.
    void twoMinutesWithoutInputGoBackToNow()
    {
        BerlinProgram p(berlinAt(2026, 12, 13, 11, 33));
        p.saveText(QStringLiteral("Tokyo Standard Time;"));
        BoardWindow *board = p.start().board();
        board->plan().page(3);
        p.time.advance(100 * 1000);
        key(board, Qt::Key_A); // any key is input
        p.time.advance(100 * 1000);
        board->plan().checkIdle();
        QVERIFY(board->plan().isActive());
        p.time.advance(20 * 1000);
        board->plan().checkIdle();
        QVERIFY(!board->plan().isActive());
        QCOMPARE(board->windowTitle(), ProductTitle);
        QCOMPARE(board->clock(0).TimeOffsetSeconds(), 8 * 3600LL);
    }

    // Each clock's starting date is moved on at the user's midnight, so a
    // clock's date changes at its own zone's midnight, planned or not.
    void datesStayRightAcrossMidnights()
    {
        BerlinProgram p(berlinAt(2026, 12, 13, 15, 59, 50));
        p.saveText(QStringLiteral("Tokyo Standard Time;Hawaiian Standard Time;"));
        BoardWindow *board = p.start().board();
        const QStringList shown = p.zonesShown();
        Clock &tokyo = board->clock(int(shown.indexOf("Tokyo Standard Time")));
        Clock &honolulu = board->clock(int(shown.indexOf("Hawaiian Standard Time")));
        const auto dateOf = [&](const Clock &clock) {
            return SlotFacts::shownDateTime(clock, p.time.now()).date();
        };
        QCOMPARE(dateOf(tokyo), QDate(2026, 12, 13));
        p.time.advance(20 * 1000); // Tokyo's midnight
        QCOMPARE(dateOf(tokyo), QDate(2026, 12, 14));
        QCOMPARE(dateOf(honolulu), QDate(2026, 12, 13));

        p.time.setNow(berlinAt(2026, 12, 14, 0, 0, 5)); // past the user's midnight
        board->daylightFollower().keepDates();
        QCOMPARE(board->clock(0).SetDate().date(), QDate(2026, 12, 14));
        QCOMPARE(dateOf(tokyo), QDate(2026, 12, 14));
        QCOMPARE(dateOf(honolulu), QDate(2026, 12, 13));
        tokyo.Tick();
        QVERIFY(tokyo.DateTime().contains(QStringLiteral("12/14/2026")) ||
                tokyo.DateTime().startsWith(QStringLiteral("2026-12-14")) ||
                tokyo.dateFormats().readDate(tokyo.DateTime()) == QDate(2026, 12, 14));

        // Planned two hours on at 23:00, past the user's midnight the plan
        // still shows the right day.
        p.time.setNow(berlinAt(2026, 12, 14, 23, 0));
        board->daylightFollower().keepDates();
        board->plan().page(2);
        QCOMPARE(dateOf(honolulu), QDate(2026, 12, 14)); // 14:00 there
        QCOMPARE(dateOf(tokyo), QDate(2026, 12, 15));    // 09:00 there
        p.time.setNow(berlinAt(2026, 12, 15, 0, 30));
        board->daylightFollower().keepDates();
        QCOMPARE(SlotFacts::shownDateTime(tokyo, p.time.now()),
                 QDateTime(QDate(2026, 12, 15), QTime(10, 30), Qt::UTC));
        QCOMPARE(SlotFacts::shownDateTime(honolulu, p.time.now()),
                 QDateTime(QDate(2026, 12, 14), QTime(15, 30), Qt::UTC));
    }
};

QTEST_MAIN(TestBoardPlan)
#include "tst_boardplan.moc"
