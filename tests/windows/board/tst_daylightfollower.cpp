// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// DaylightFollower: each clock at its zone's time, set again at every offset change, system
// clock change or new computer zone, or kept at the standard difference when not following.
#include "support/ProgramFixture.h"
#include "support/TestWaits.h"
#include "support/UtcInstant.h"

#include "clock/Clock.h"
#include "windows/board/BoardWindow.h"
#include "windows/board/DaylightFollower.h"
#include "zonedata/TzZoneOffsets.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimeZone>

using namespace ProgramFixture;

namespace {

QDateTime berlin(int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second), Berlin);
}

qint64 at(const char *isoUtc)
{
    return utcInstant(isoUtc);
}

// The clock runs at local time plus its offset: that must be its zone's time.
// Empty when it is, else what the clock shows against what it should.
QString zoneTimeMismatch(const Clock &clock, const QString &key, const QDateTime &now)
{
    const QTimeZone zone = SystemZoneDatabase::resolveZone(SystemZoneDatabase::ianaIdFor(key));
    const qint64 shown =
        (now.time().msecsSinceStartOfDay() / 1000 + clock.TimeOffsetSeconds()) % 86400;
    const qint64 expected = now.toTimeZone(zone).time().msecsSinceStartOfDay() / 1000;
    if (((shown % 86400) + 86400) % 86400 == expected)
        return {};
    return key + QStringLiteral(": shows %1 s, its time is %2 s").arg(shown).arg(expected);
}

} // namespace

class TestDaylightFollower : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void displayGivesEachClockItsZonesTime_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("values");
        const QStringList zones = {"Eastern Standard Time",     "GMT Standard Time",
                                   "India Standard Time",       "Tokyo Standard Time",
                                   "AUS Eastern Standard Time", "Hawaiian Standard Time"};
        // Minutes ahead of Berlin, in the same order.
        QTest::newRow("winter") << berlin(1, 15, 10, 20) << zones
                                << QList<int>{-360, -60, 270, 480, 600, -660};
        QTest::newRow("summer") << berlin(7, 15, 10, 20) << zones
                                << QList<int>{-360, -60, 210, 420, 480, -720};
        QTest::newRow("New York changed, Berlin not yet")
            << berlin(3, 20, 12, 0) << zones << QList<int>{-300, -60, 270, 480, 600, -660};
    }

    void displayGivesEachClockItsZonesTime()
    {
        QFETCH(QDateTime, now);
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, values);
        BerlinProgram p(now);
        const QList<Clock *> clocks = p.display(keys);
        const QStringList shown = p.zonesShown();
        for (qsizetype slot = 0; slot < clocks.size(); ++slot) {
            const int expected = values.at(keys.indexOf(shown.at(slot)));
            QCOMPARE(clocks[slot]->TimeZoneValue(), expected);
            QCOMPARE(clocks[slot]->TimeOffsetSeconds(), 60LL * expected);
            QCOMPARE(zoneTimeMismatch(*clocks[slot], shown.at(slot), now), QString());
        }
    }

    // Without following daylight saving, the fixed difference of the two
    // standard biases, whatever the season, and nothing is watched.
    void notFollowingKeepsTheStandardDifference()
    {
        for (const QDateTime &now : {berlin(1, 15, 10, 20), berlin(7, 15, 10, 20)}) {
            BerlinProgram p(now);
            p.services.followDaylightSaving = false;
            const QList<Clock *> clocks =
                p.display({"Tokyo Standard Time", "AUS Eastern Standard Time"});
            const QStringList shown = p.zonesShown();
            QCOMPARE(clocks[shown.indexOf("Tokyo Standard Time")]->TimeZoneValue(), 480);
            QCOMPARE(clocks[shown.indexOf("AUS Eastern Standard Time")]->TimeZoneValue(), 540);
            QVERIFY(!p.form->board()->daylightFollower().nextCheck());
        }
    }

    // With fixed differences, a change of the computer's zone setting moves
    // every clock by the change of its standard offset, and the line that
    // names the computer's zone names the new one.
    void notFollowingTakesUpANewComputerZone()
    {
        BerlinProgram p(berlin(7, 15, 10, 20));
        p.services.followDaylightSaving = false;
        const QList<Clock *> clocks = p.display({"Tokyo Standard Time"});
        QCOMPARE(clocks[0]->TimeZoneValue(), 480);
        QVERIFY(!p.form->board()->localZoneLabel().text().contains(u"Eastern"));

        p.localZone.zone = std::make_shared<TzZoneOffsets>(QTimeZone("America/New_York"));
        p.localName = QStringLiteral("Eastern Standard Time");
        Q_EMIT p.clockWatcher.changed();
        QCOMPARE(p.catalogue.LocalZoneBias(), 300);
        QCOMPARE(clocks[0]->TimeZoneValue(), 840);
        QVERIFY2(p.form->board()->localZoneLabel().text().contains(u"Eastern"),
                 qPrintable(p.form->board()->localZoneLabel().text()));
    }

    void readsTheSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("follow");
        QTest::newRow("nothing stored") << QString() << true;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("False, blanks") << " False " << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("no") << "no" << false;
        QTest::newRow("off") << "OFF" << false;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("unreadable keeps the default") << "maybe" << true;
    }

    void readsTheSetting()
    {
        QFETCH(QString, stored);
        QFETCH(bool, follow);
        MemorySettingsStore settings;
        if (!stored.isNull())
            settings.values.insert(MemorySettingsStore::path(SettingsApplication, SettingsSection,
                                                             FollowDaylightSavingKey),
                                   stored);
        QCOMPARE(StartupSequence::readFollowDaylightSaving(settings), follow);
    }

    // Berlin moves to summer time at 01:00 UTC: at that instant every clock
    // is set again, the present time first, and shows its zone's time.
    void localChangeSetsEveryClockAgain()
    {
        BerlinProgram p(berlin(3, 29, 1, 59, 50));
        const QList<Clock *> clocks =
            p.display({"Tokyo Standard Time", "Eastern Standard Time", "India Standard Time"});
        const QStringList shown = p.zonesShown();
        DaylightFollower &follower = p.form->board()->daylightFollower();
        QCOMPARE(follower.nextCheck(), at("2026-03-29T01:00:00"));

        // A timer that fires a little early changes nothing.
        p.time.setNow(berlin(3, 29, 1, 59, 59));
        follower.refresh();
        for (Clock *clock : clocks)
            QCOMPARE(clock->SetTime(), QStringLiteral("01:59:50"));

        p.time.setNow(berlin(3, 29, 3, 0, 0));
        follower.refresh();
        const QList<int> after = {420, -360, 210}; // Tokyo, New York, Kolkata
        for (qsizetype slot = 0; slot < clocks.size(); ++slot) {
            const int expected = after.at(
                QStringList{"Tokyo Standard Time", "Eastern Standard Time", "India Standard Time"}
                    .indexOf(shown.at(slot)));
            QCOMPARE(clocks[slot]->TimeZoneValue(), expected);
            QCOMPARE(clocks[slot]->SetTime(), QStringLiteral("03:00:00"));
            QCOMPARE(zoneTimeMismatch(*clocks[slot], shown.at(slot), p.time.now()), QString());
        }
        // Next: Berlin's autumn change comes before New York's.
        QCOMPARE(follower.nextCheck(), at("2026-10-25T01:00:00"));
    }

    // Sydney leaves summer time while Berlin keeps its offset.
    void shownZonesChangeCountsToo()
    {
        BerlinProgram p(QDateTime::fromMSecsSinceEpoch(at("2026-04-04T15:59:00"), Berlin));
        const QList<Clock *> clocks = p.display({"AUS Eastern Standard Time"});
        DaylightFollower &follower = p.form->board()->daylightFollower();
        QCOMPARE(clocks[0]->TimeZoneValue(), 540);
        QCOMPARE(follower.nextCheck(), at("2026-04-04T16:00:00"));
        p.time.setNow(QDateTime::fromMSecsSinceEpoch(at("2026-04-04T16:00:00"), Berlin));
        follower.refresh();
        QCOMPARE(clocks[0]->TimeZoneValue(), 480);
        QCOMPARE(zoneTimeMismatch(*clocks[0], "AUS Eastern Standard Time", p.time.now()),
                 QString());
    }

    // The timer is what calls refresh at the change.
    void theTimerFiresAtTheChange()
    {
        BerlinProgram p(QDateTime::fromMSecsSinceEpoch(at("2026-03-29T00:59:59.950"), Berlin));
        const QList<Clock *> clocks = p.display({"Tokyo Standard Time"});
        QCOMPARE(clocks[0]->TimeZoneValue(), 480);
        p.time.setNow(berlin(3, 29, 3, 0, 1));
        QTRY_COMPARE_WITH_TIMEOUT(clocks[0]->TimeZoneValue(), 420, TestWaits::milliseconds());
    }

    // The system clock was set, or the computer's zone changed: every clock
    // is set for the new instant and zone, and the next check found anew.
    void systemClockChangesSetTheClocksAgain()
    {
        BerlinProgram p(berlin(1, 15, 10, 20));
        const QList<Clock *> clocks = p.display({"Tokyo Standard Time"});
        QCOMPARE(clocks[0]->TimeZoneValue(), 480);

        p.time.setNow(berlin(7, 15, 10, 20));
        Q_EMIT p.clockWatcher.changed();
        QCOMPARE(clocks[0]->TimeZoneValue(), 420);
        QCOMPARE(p.form->board()->daylightFollower().nextCheck(), at("2026-10-25T01:00:00"));

        p.localZone.zone = std::make_shared<TzZoneOffsets>(QTimeZone("America/New_York"));
        Q_EMIT p.clockWatcher.changed();
        QCOMPARE(clocks[0]->TimeZoneValue(), 780);
        QCOMPARE(p.form->board()->daylightFollower().nextCheck(), at("2026-11-01T06:00:00"));
        QCOMPARE(zoneTimeMismatch(*clocks[0], "Tokyo Standard Time",
                                  p.time.now().toTimeZone(QTimeZone("America/New_York"))),
                 QString());

        // The zone's name and the line that names it follow it too.
        p.localName = QStringLiteral("Eastern Standard Time");
        Q_EMIT p.clockWatcher.changed();
        QVERIFY2(p.form->board()->localZoneLabel().text().contains(u"Eastern"),
                 qPrintable(p.form->board()->localZoneLabel().text()));

        // After Add More the old board and its follower are gone.
        p.form->board()->addMoreClicked();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!p.form->board());
        Q_EMIT p.clockWatcher.changed();
    }
};

QTEST_MAIN(TestDaylightFollower)
#include "tst_daylightfollower.moc"
