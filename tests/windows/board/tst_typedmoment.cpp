// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A moment typed in: read in the user's locale or the ISO form, in a zone whose clocks may skip
// or repeat the time; and "Plan a Time…" on the board moving every clock there.
#include "support/ProgramFixture.h"

#include "windows/board/BoardMenu.h"
#include "windows/board/BoardPlan.h"
#include "windows/board/PlanTimeDialog.h"
#include "windows/board/TypedMoment.h"
#include "zonedata/TzZoneOffsets.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace ProgramFixture;

namespace {

// Tests TypedMoment::read, which turns typed text into UTC instants for a zone and reports whether
// that wall time occurs once, twice, never, or cannot be read. It also tests the Plan a Time
// dialog on a running board. Each reading carries an earlier and a later instant: they are equal
// when the time occurs once and fall one per offset when it repeats. A bare time falls on the
// reference date passed in. The planning case drives the board's menu action and the dialog's
// moment field, zone box and later choice, then checks the plan's shift and the window title.
ZoneTimeline zone(const char *id)
{
    return ZoneTimeline(std::make_shared<TzZoneOffsets>(QTimeZone(id)));
}

// Minute precision in UTC, so the expectations can be written as plain UTC strings.
QString utc(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toString(u"yyyy-MM-dd HH:mm"_qs);
}

} // namespace

class TestTypedMoment : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QByteArray>("zoneId");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("reading");
        QTest::addColumn<QString>("earlier"); // UTC
        // The default empty strings stand for readings that have no instant, and read then skips
        // the instant checks.
        QTest::addColumn<QString>("later");
        using R = TypedMoment::Reading;
        const auto row = [](const char *name, const char *zoneId, const char *locale,
                            const char *typed, R reading, const char *earlier = "",
                            const char *later = "") {
            QTest::newRow(name) << QByteArray(zoneId) << QString::fromLatin1(locale)
                                << QString::fromUtf8(typed) << int(reading)
                                << QString::fromLatin1(earlier) << QString::fromLatin1(later);
        };
        // Berlin is on UTC+1 in December, so 15:00 there is 14:00 UTC. A time that occurs once
        // gives equal earlier and later instants.
        row("ISO with a blank", "Europe/Berlin", "en_US", "2026-12-14 15:00", R::Once,
            "2026-12-14 14:00", "2026-12-14 14:00");
        row("ISO with a T", "Europe/Berlin", "de_DE", "2026-12-14T15:00", R::Once,
            "2026-12-14 14:00", "2026-12-14 14:00");
        row("German short", "Europe/Berlin", "de_DE", "14.12.26 15:00", R::Once, "2026-12-14 14:00",
            "2026-12-14 14:00");
        row("American short", "Europe/Berlin", "en_US", "12/14/26 3:00 PM", R::Once,
            "2026-12-14 14:00", "2026-12-14 14:00");
        // Tokyo is on UTC+9 all year, so 15:00 becomes 06:00 UTC.
        row("Japanese short", "Asia/Tokyo", "ja_JP", "2026/12/14 15:00", R::Once,
            "2026-12-14 06:00", "2026-12-14 06:00");
        // Takes its date from the reference date of 14 December 2026 passed to read.
        row("a time alone is today's", "Europe/Berlin", "de_DE", "18:30", R::Once,
            "2026-12-14 17:30", "2026-12-14 17:30");
        // Berlin's clocks jump from 02:00 to 03:00 that night, so 02:30 never occurs.
        row("Berlin's skipped hour", "Europe/Berlin", "en_US", "2027-03-28 02:30", R::Skipped);
        // 02:30 occurs first on summer time, UTC+2, which is 00:30Z, and again on standard time,
        // UTC+1, which is 01:30Z.
        row("Berlin's repeated hour", "Europe/Berlin", "en_US", "2026-10-25 02:30", R::Twice,
            "2026-10-25 00:30", "2026-10-25 01:30");
        row("New York's skipped hour", "America/New_York", "en_US", "3/14/27 2:30 AM", R::Skipped);
        // Lord Howe moves by only half an hour, from UTC+11:00 to UTC+10:30. So 01:45 falls at
        // 14:45Z and again at 15:15Z, both on the previous UTC day.
        row("Lord Howe's repeated half hour", "Australia/Lord_Howe", "en_US", "2027-04-04 01:45",
            R::Twice, "2027-04-03 14:45", "2027-04-03 15:15");
        row("Lord Howe's skipped half hour", "Australia/Lord_Howe", "en_US", "2027-10-03 02:15",
            R::Skipped);
        // The first wall time after the skip occurs once, at UTC+2.
        row("an hour after the skip", "Europe/Berlin", "en_US", "2027-03-28 03:00", R::Once,
            "2027-03-28 01:00", "2027-03-28 01:00");
        row("nonsense", "Europe/Berlin", "en_US", "tomorrowish", R::Unreadable);
        row("empty", "Europe/Berlin", "en_US", "  ", R::Unreadable);
        // Text of a readable form still fails when it names an hour that does not exist.
        row("no such hour", "Europe/Berlin", "de_DE", "25:00", R::Unreadable);
    }
    void read()
    {
        QFETCH(QByteArray, zoneId);
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(int, reading);
        QFETCH(QString, earlier);
        QFETCH(QString, later);
        const TypedMoment::Result result = TypedMoment::read(typed, zone(zoneId.constData()),
                                                             QLocale(locale), QDate(2026, 12, 14));
        // Compared as int, since the column stores the enumeration that way.
        QCOMPARE(int(result.reading), reading);
        if (!earlier.isEmpty()) {
            QCOMPARE(utc(result.earlier), earlier);
            QCOMPARE(utc(result.later), later);
        }
    }

    // "Plan a Time…" in your own zone moves every clock to that moment; a
    // repeated time asks which, and the title then carries the offset.
    void planATypedTime()
    {
        // The fixture's clock starts at noon on Saturday 24 October 2026, the day before Berlin's
        // repeated hour.
        BerlinProgram p(QDateTime(QDate(2026, 10, 24), QTime(12, 0), Berlin));
        p.saveText(u"W. Europe Standard Time;Tokyo Standard Time;"_qs);
        BoardWindow &board = *p.start().board();
        board.menu().planTimeAction()->trigger();
        PlanTimeDialog *dialog = board.planDialog();
        QVERIFY(dialog);
        // With no zone chosen, the dialog reads the text in the user's own zone.
        QCOMPARE(dialog->zoneBox().currentText(), u"Your time"_qs);

        dialog->momentField().setText(u"next week"_qs);
        dialog->accept();
        // Unreadable text keeps the dialog open with a hint, and nothing is planned.
        QVERIFY(dialog->isVisible() || board.planDialog());
        QVERIFY(dialog->message().text().startsWith(u"Type a date and time"_qs));

        dialog->momentField().setText(u"2026-10-25 02:30"_qs);
        dialog->accept();
        QVERIFY(board.planDialog()); // asks which of the two
        QVERIFY(dialog->laterChoice().isVisibleTo(dialog));
        // The later of the two 02:30s is on standard time, so its choice names UTC+01:00.
        QCOMPARE(dialog->laterChoice().text(), u"The later one (UTC+01:00)"_qs);
        dialog->laterChoice().setChecked(true);
        dialog->accept();
        QTRY_VERIFY(!board.planDialog());
        QVERIFY(board.plan().isActive());
        // The plan is held as a shift in milliseconds added to the fixture's current time.
        const qint64 planned = p.time.now().toMSecsSinceEpoch() + board.plan().shift();
        // 02:30 at UTC+01:00 is 01:30 UTC.
        QCOMPARE(utc(planned), u"2026-10-25 01:30"_qs);
        QVERIFY2(board.windowTitle().contains(u"02:30 (UTC+01:00)"_qs),
                 qPrintable(board.windowTitle()));

        // In a board zone: Tokyo's 08:00 is Berlin's 01:00, before its repeated hour.
        board.plan().backToNow();
        board.openPlanDialog();
        dialog = board.planDialog();
        // Picked by a substring of its entry text. An index above zero shows a board zone was
        // found and the box did not stay on the first entry.
        dialog->zoneBox().setCurrentIndex(
            dialog->zoneBox().findText(u"Tokyo"_qs, Qt::MatchContains));
        QVERIFY(dialog->zoneBox().currentIndex() > 0);
        dialog->momentField().setText(u"2026-10-25 08:00"_qs);
        dialog->accept();
        QTRY_VERIFY(!board.planDialog());
        // Tokyo's 08:00 on 25 October is 23:00 UTC the day before.
        QCOMPARE(utc(p.time.now().toMSecsSinceEpoch() + board.plan().shift()),
                 u"2026-10-24 23:00"_qs);
        // A time that occurs once leaves the offset out of the title.
        QVERIFY2(!board.windowTitle().contains(u"(UTC"_qs), qPrintable(board.windowTitle()));
    }
};

QTEST_MAIN(TestTypedMoment)
#include "tst_typedmoment.moc"
