// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Zone offsets over time: from a rule block, from tz data past 2038, from the C library's
// local zone, and the minutes one zone is ahead of another.
#include "support/ScopedTz.h"
#include "support/UtcInstant.h"
#include "support/ZoneRuleBlock.h"
#include "zonedata/LocalZoneOffsets.h"
#include "zonedata/RuleZoneOffsets.h"
#include "zonedata/TzZoneOffsets.h"

#include <QDateTime>
#include <QTest>

#include <limits>

namespace {

using Date = RuleZoneOffsets::Date;

qint64 at(const char *isoUtc)
{
    return utcInstant(isoUtc);
}

// Returns the instant as ISO text in UTC, which Qt writes with a trailing "Z", so the change rows
// can compare instants as readable strings such as "2026-03-29T01:00:00Z".
QString iso(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toString(Qt::ISODate);
}

// A recurring date: month, weekday (Sunday 0), week (5 the last), hour, minute.
Date recurring(int month, int weekday, int week, int hour, int minute = 0)
{
    return ZoneRuleBlock::recurring(month, weekday, week, hour, minute);
}

// A rule block; the standard bias, rarely other than 0, comes last.
QByteArray block(qint32 bias, qint32 daylightBias, const Date &standard = {},
                 const Date &daylight = {}, qint32 standardBias = 0)
{
    // ZoneRuleBlock takes the standard bias second, but block() takes it last so that most callers
    // can leave it out.
    return ZoneRuleBlock{bias, standardBias, daylightBias, standard, daylight}.bytes();
}

// Rules of well-known shapes, as the registry writes them.
const QByteArray CentralEurope = block(-60, -60, recurring(10, 0, 5, 3), recurring(3, 0, 5, 2));
// Across the rows, the offset in seconds is minus (bias plus the standard or daylight bias) times
// 60: for Sydney, -(-600) * 60 = 36000 in winter and -(-600 - 60) * 60 = 39600 in summer.
const QByteArray Sydney = block(-600, -60, recurring(4, 0, 1, 3), recurring(10, 0, 1, 2));
// Daylight time ends on the fifth Sunday of February at midnight: February
// 2026 has only four, so the last (the 22nd).
const QByteArray FebruaryMidnight = block(180, -60, recurring(2, 0, 5, 0), recurring(10, 0, 3, 0));
// Daylight time begins at 24:00 on the second Saturday of March.
const QByteArray SaturdayMidnight = block(300, -60, recurring(11, 0, 1, 2), recurring(3, 6, 2, 24));
// Daylight time of 2026 only, on fixed days.
const QByteArray Only2026 =
    block(-60, -60, {2026, 10, 0, 25, 3, 0, 0, 0}, {2026, 3, 0, 29, 2, 0, 0, 0});

} // namespace

// Each slot that has a _data partner runs once per row and reads that row's columns through
// QFETCH.
class TestZoneOffsets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ruleOffsets_data()
    {
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<qint64>("instant");
        QTest::addColumn<int>("offset");
        // The instant text becomes milliseconds when the row is built, so a malformed literal
        // shows up in the data function.
        const auto row = [](const char *name, const QByteArray &rules, const char *instant,
                            int offset) { QTest::newRow(name) << rules << at(instant) << offset; };
        // Daylight time starts at 02:00 local standard time (+1), which is 01:00 UTC; it ends at
        // 03:00 local daylight time (+2), which is also 01:00 UTC.
        row("last Sunday: before", CentralEurope, "2026-03-29T00:59:59", 3600);
        row("last Sunday: daylight begins", CentralEurope, "2026-03-29T01:00:00", 7200);
        row("last Sunday: daylight ends", CentralEurope, "2026-10-25T00:59:59", 7200);
        row("last Sunday: standard again", CentralEurope, "2026-10-25T01:00:00", 3600);
        row("last Sunday, another year", CentralEurope, "2027-03-28T01:00:00", 7200);
        // With bias 180 the standard offset is -10800, and daylight time is -(180 - 60) * 60 =
        // -7200; the end at 00:00 local daylight time on the 22nd is 02:00 UTC.
        row("week 5 of four: still daylight", FebruaryMidnight, "2026-02-22T01:59:59", -7200);
        row("week 5 of four: the last one", FebruaryMidnight, "2026-02-22T02:00:00", -10800);
        // October 2026 begins on a Thursday, so its third Sunday is the 18th; 00:00 at -3 hours is
        // 03:00 UTC, and at that very instant the zone is already in daylight time.
        row("third Sunday at 00:00", FebruaryMidnight, "2026-10-18T03:00:00", -7200);
        row("southern: summer in January", Sydney, "2026-01-15T00:00:00", 39600);
        // The first Sunday of April 2026 is the 5th; 03:00 at +11 hours is 16:00 UTC on the 4th.
        row("southern: daylight ends", Sydney, "2026-04-04T16:00:00", 36000);
        row("southern: winter", Sydney, "2026-07-01T00:00:00", 36000);
        row("southern: daylight begins", Sydney, "2026-10-03T16:00:00", 39600);
        row("southern: just before", Sydney, "2026-10-03T15:59:59", 36000);
        // Southern daylight time runs across the turn of the year, so the begin date falls later
        // in the year than the end date.
        row("southern: new year", Sydney, "2026-12-31T23:00:00", 39600);
        // The second Saturday of March 2026 is the 14th; its 24:00 is 00:00 on the 15th, which at
        // -5 hours is 05:00 UTC.
        row("24:00: before", SaturdayMidnight, "2026-03-15T04:59:59", -18000);
        row("24:00 is the next day's start", SaturdayMidnight, "2026-03-15T05:00:00", -14400);
        row("no daylight time", block(-540, 0), "2026-07-01T00:00:00", 32400);
        // A zero month in one date is expected to switch daylight time off entirely, so July stays
        // on the standard offset.
        row("month 0 in one date: none",
            block(300, -60, recurring(0, 0, 1, 2), recurring(3, 0, 2, 2)), "2026-07-01T00:00:00",
            -18000);
        row("standard bias counts", block(300, -60, {}, {}, 15), "2026-07-01T00:00:00", -18900);
        // Dates that carry a year apply only in that year; in 2027 the zone stays on standard
        // time.
        row("fixed days: their year", Only2026, "2026-07-01T00:00:00", 7200);
        row("fixed days: another year", Only2026, "2027-07-01T00:00:00", 3600);
        // With an invalid standard date, the row expects daylight time, begun in March, still to
        // hold in December.
        row("month 13 is no date", block(-60, -60, recurring(13, 0, 5, 3), recurring(3, 0, 5, 2)),
            "2026-12-01T00:00:00", 7200);
        // Biases no real zone has are held to the real range, ±14 hours.
        constexpr qint32 minBias = std::numeric_limits<qint32>::min();
        constexpr qint32 maxBias = std::numeric_limits<qint32>::max();
        // 840 minutes is 14 hours, 50400 seconds, which is the largest magnitude allowed.
        row("14 hours ahead", block(-840, 0), "2026-07-01T00:00:00", 14 * 3600);
        row("a minute beyond 14 hours ahead", block(-841, 0), "2026-07-01T00:00:00", 14 * 3600);
        row("a minute beyond 14 hours behind", block(841, 0), "2026-07-01T00:00:00", -14 * 3600);
        row("bias 0x80000000", block(minBias, 0), "2026-07-01T00:00:00", 14 * 3600);
        row("bias 0x7fffffff", block(maxBias, 0), "2026-07-01T00:00:00", -14 * 3600);
        // The two biases together lie outside qint32, and the row expects the result to still be
        // limited to +14 hours.
        row("bias and standard bias both 0x80000000", block(minBias, 0, {}, {}, minBias),
            "2026-07-01T00:00:00", 14 * 3600);
        row("daylight bias 0x80000000, in daylight time",
            block(-60, minBias, recurring(10, 0, 5, 3), recurring(3, 0, 5, 2)),
            "2026-07-01T00:00:00", 14 * 3600);
        // The daylight bias counts only inside daylight time, so in January the plain -60 bias
        // gives 3600.
        row("daylight bias 0x80000000, in standard time",
            block(-60, minBias, recurring(10, 0, 5, 3), recurring(3, 0, 5, 2)),
            "2026-01-15T00:00:00", 3600);
        // An empty block is expected to read as UTC.
        row("empty block: UTC", QByteArray(), "2026-07-01T00:00:00", 0);
        // Only the first four bytes are present; the row expects every field beyond them to read
        // as zero.
        row("short block: zero beyond", QByteArray::fromHex("c4ffffff"), "2026-07-01T00:00:00",
            3600);
    }

    void ruleOffsets()
    {
        QFETCH(QByteArray, rules);
        QFETCH(qint64, instant);
        QFETCH(int, offset);
        QCOMPARE(RuleZoneOffsets(rules).offsetAt(instant), offset);
    }

    void ruleChanges_data()
    {
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<QString>("next");
        QTest::newRow("to daylight")
            << CentralEurope << at("2026-01-01T00:00:00") << "2026-03-29T01:00:00Z";
        QTest::newRow("from the change itself")
            << CentralEurope << at("2026-03-29T01:00:00") << "2026-10-25T01:00:00Z";
        QTest::newRow("over new year")
            << CentralEurope << at("2026-11-01T00:00:00") << "2027-03-28T01:00:00Z";
        QTest::newRow("southern") << Sydney << at("2026-05-01T00:00:00") << "2026-10-03T16:00:00Z";
        QTest::newRow("24:00") << SaturdayMidnight << at("2026-01-01T00:00:00")
                               << "2026-03-15T05:00:00Z";
        QTest::newRow("never") << block(-540, 0) << at("2026-01-01T00:00:00") << "";
        QTest::newRow("fixed days, after them") << Only2026 << at("2026-11-01T00:00:00") << "";
    }

    void ruleChanges()
    {
        QFETCH(QByteArray, rules);
        QFETCH(qint64, after);
        QFETCH(QString, next);
        // nextChangeAfter is strictly after: asking at a change instant gives the following
        // change, as the "from the change itself" row shows.
        const std::optional<qint64> change = RuleZoneOffsets(rules).nextChangeAfter(after);
        // An empty QString stands for "no change", so the "never" rows compare against "".
        QCOMPARE(change ? iso(*change) : QString(), next);
    }

    // Qt reports a change at 2^31 seconds that changes nothing, and finds
    // nothing when asked from there; the real changes of 2038 still count.
    void tzChangesPast2038()
    {
        const TzZoneOffsets chatham(QTimeZone("Pacific/Chatham"));
        const QList<OffsetChange> changes =
            offsetChanges(chatham, at("2038-01-01T00:00:00"), at("2039-01-01T00:00:00"));
        // Besides the two real 2038 changes, the list has a leading entry; only entries 1 and 2
        // are checked by instant and offset.
        QCOMPARE(changes.size(), 3);
        QCOMPARE(iso(changes[1].at), QStringLiteral("2038-04-03T14:00:00Z"));
        // 45900 seconds is 12 h 45 min, and 49500 seconds is 13 h 45 min.
        QCOMPARE(changes[1].offset, 45900);
        QCOMPARE(iso(changes[2].at), QStringLiteral("2038-09-25T14:00:00Z"));
        QCOMPARE(changes[2].offset, 49500);
        // A zone with no changes left gives an empty optional rather than an instant.
        QVERIFY(!TzZoneOffsets(QTimeZone("Asia/Tokyo")).nextChangeAfter(at("2026-01-01T00:00:00")));
    }

    void localZone_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<int>("offsetBefore");
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("offsetAfter");
        QTest::newRow("zone name") << QByteArray("Europe/Berlin") << at("2026-03-01T00:00:00")
                                   << 3600 << "2026-03-29T01:00:00Z" << 7200;
        // Under this POSIX rule, daylight time ends on the first Sunday of November, which is the
        // 1st in 2026, at the default 02:00 local daylight time (-4), that is 06:00 UTC.
        QTest::newRow("POSIX rule")
            << QByteArray("EST5EDT,M3.2.0,M11.1.0") << at("2026-09-01T00:00:00") << -14400
            << "2026-11-01T06:00:00Z" << -18000;
        QTest::newRow("southern") << QByteArray("Australia/Sydney") << at("2026-06-01T00:00:00")
                                  << 36000 << "2026-10-03T16:00:00Z" << 39600;
        // No change within the horizon: look again at its end.
        QTest::newRow("no change")
            << QByteArray("Asia/Tokyo") << at("2026-06-01T00:00:00") << 32400
            << iso(at("2026-06-01T00:00:00") + LocalZoneOffsets::HorizonSeconds * 1000) << 32400;
    }

    void localZone()
    {
        QFETCH(QByteArray, tz);
        QFETCH(qint64, after);
        QFETCH(int, offsetBefore);
        QFETCH(QString, next);
        QFETCH(int, offsetAfter);
        // scoped is declared before local, so it outlives every query in the test.
        const ScopedTz scoped(tz);
        const LocalZoneOffsets local;
        QCOMPARE(local.offsetAt(after), offsetBefore);
        const std::optional<qint64> change = local.nextChangeAfter(after);
        QVERIFY(change);
        QCOMPARE(iso(*change), next);
        // The change instant already has the new offset while one second earlier still has the old
        // one, which pins the change to its first second.
        QCOMPARE(local.offsetAt(*change), offsetAfter);
        QCOMPARE(local.offsetAt(*change - 1000), offsetBefore);
    }

    void minutesAheadOfLocal_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("local");
        QTest::addColumn<qint64>("instant");
        QTest::addColumn<int>("minutes");
        // Noon in mid-January and mid-July lies well clear of any zone's change dates.
        const qint64 winter = at("2026-01-15T12:00:00");
        const qint64 summer = at("2026-07-15T12:00:00");
        // Tokyo +9 less Berlin +1 is 8 hours, 480 minutes; in summer Berlin is +2, giving 420.
        QTest::newRow("Tokyo from Berlin, winter") << "Asia/Tokyo"
                                                   << "Europe/Berlin" << winter << 480;
        QTest::newRow("Tokyo from Berlin, summer") << "Asia/Tokyo"
                                                   << "Europe/Berlin" << summer << 420;
        // In January Sydney is +11 and New York -5, giving 16 hours; in July +10 and -4 give 14
        // hours.
        QTest::newRow("Sydney from New York, winter") << "Australia/Sydney"
                                                      << "America/New_York" << winter << 960;
        QTest::newRow("Sydney from New York, summer") << "Australia/Sydney"
                                                      << "America/New_York" << summer << 840;
        // Kathmandu +5:45 less Berlin's summer +2 gives 3:45, that is 225 minutes, which checks
        // offsets that are not whole hours.
        QTest::newRow("Kathmandu from Berlin") << "Asia/Kathmandu"
                                               << "Europe/Berlin" << summer << 225;
        QTest::newRow("behind") << "America/New_York"
                                << "Europe/Berlin" << winter << -360;
    }

    void minutesAheadOfLocal()
    {
        QFETCH(QString, zone);
        QFETCH(QString, local);
        QFETCH(qint64, instant);
        QFETCH(int, minutes);
        // The result is the first zone's offset minus the second's, in minutes; for New York
        // against Berlin in winter, -5 - 1 = -6 hours, which is -360.
        QCOMPARE(minutesAhead(TzZoneOffsets(QTimeZone(zone.toUtf8())),
                              TzZoneOffsets(QTimeZone(local.toUtf8())), instant),
                 minutes);
    }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication and runs every private slot in order of
// declaration.
QTEST_GUILESS_MAIN(TestZoneOffsets)
#include "tst_zoneoffsets.moc"
