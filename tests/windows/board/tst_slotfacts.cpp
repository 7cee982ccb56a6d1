// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// SlotFacts: the day, time, difference, offset and next change a filled slot tells, in the
// locale's own form.
#include "support/UtcInstant.h"
#include "support/ZoneRuleBlock.h"

#include "catalogue/TimeDifference.h"
#include "windows/board/SlotFacts.h"
#include "zonedata/RuleZoneOffsets.h"
#include "zonedata/TzZoneOffsets.h"

#include <QTest>
#include <QTimeZone>

// Checks the text SlotFacts::describe builds for a filled slot at one instant, along with the
// smaller formatters beside it: the difference text, the UTC offset, the short time and the choice
// of sentence locale. Each describe case builds a SlotFacts::Moment through factsAt. The Moment
// pairs the zone's wall time with the Berlin user's wall time and the UTC milliseconds, so the day
// word and the difference are reckoned from Berlin. Zones come either from the tz database or from
// a rule block in export form, both wrapped in a ZoneTimeline. The metatype declaration lets
// SlotZone travel in a data-driven column.
Q_DECLARE_METATYPE(SlotZone)

namespace {

// English words in the British form, with day-month order and 24-hour times, as the expected
// strings spell them.
const QLocale English(QLocale::English, QLocale::UnitedKingdom);

// The standard bias is in minutes with the sign flipped, so Kiritimati's UTC+14:00 is passed as
// -840. With follows left true, the slot tracks the zone's own offsets, summer time included.
SlotZone tzZone(const char *name, qint32 standardBias, bool follows = true)
{
    return {ZoneTimeline(std::make_shared<TzZoneOffsets>(QTimeZone(name))), standardBias, follows};
}

// A rule block as a zone export holds it: Sydney's rules of today, daylight
// time from the first Sunday of October 02:00 to the first Sunday of April 03:00.
SlotZone exportedSydney()
{
    // With the sign flipped, a bias of -600 is UTC+10:00 standard time. Adding the daylight bias
    // of -60 gives the UTC+11:00 that the summer rows expect.
    const ZoneRuleBlock block{.bias = -600,
                              .daylightBias = -60,
                              .standardDate = ZoneRuleBlock::recurring(4, 0, 1, 3),
                              .daylightDate = ZoneRuleBlock::recurring(10, 0, 1, 2)};
    // RuleZoneOffsets reads its rules back from the block's bytes, so this slot's offsets come
    // from the rule block and not from QTimeZone.
    return {ZoneTimeline(std::make_shared<RuleZoneOffsets>(block.bytes())), -600, true};
}

// The facts at the instant as the board works them out: the clock shows the
// zone's time (or, when it keeps the fixed difference, Berlin's wall time
// moved by the standard offsets), the user is in Berlin.
QString factsAt(qint64 utc, const SlotZone &zone, const QLocale &locale = English,
                const QLocale &language = English)
{
    const QTimeZone berlin("Europe/Berlin");
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(utc, Qt::UTC);
    // Stays a UTC-spec QDateTime whose fields read as Berlin's wall clock: 10:33Z plus 3600 s in
    // December gives 11:33.
    const QDateTime userWall = instant.addSecs(berlin.offsetFromUtc(instant));
    // For a fixed-difference clock, this adds Berlin's current offset to the gap between the
    // zone's standard offset and Berlin's standard 60 minutes. For Sydney at -600 that is 3600 +
    // (600 - 60) * 60 = 36000 s, so 10:33Z shows 20:33, nine hours ahead of Berlin.
    const int shownOffset = zone.follows
                                ? zone.offsets.offsetAt(utc)
                                : berlin.offsetFromUtc(instant) + (-zone.standardBias - 60) * 60;
    // Shifting the UTC instant by the shown offset yields the zone's wall time, in the same way as
    // userWall.
    const SlotFacts::Moment moment{instant.addSecs(shownOffset), userWall, utc};
    return SlotFacts::describe(moment, zone, locale, language);
}

} // namespace

class TestSlotFacts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void describesTheSlot_data()
    {
        QTest::addColumn<SlotZone>("zone");
        // Each row lists only lines that must appear, and describesTheSlot checks membership. Rows
        // may therefore leave out lines such as the date, and the order of the lines is not
        // checked.
        QTest::addColumn<QStringList>("lines");
        // Sunday 13 December 2026, 11:33 in Berlin.
        QTest::newRow("Kiritimati, tomorrow")
            << tzZone("Pacific/Kiritimati", -840)
            << QStringList{"Monday, 14 December 2026, 00:33", "tomorrow, 13 hours ahead",
                           "UTC+14:00"};
        // Honolulu's 00:33 is still Sunday 13 December, so it counts as today and is 11 hours
        // behind Berlin's 11:33.
        QTest::newRow("Honolulu, the same day")
            << tzZone("Pacific/Honolulu", 600)
            << QStringList{"Sunday, 13 December 2026, 00:33", "today, 11 hours behind",
                           "UTC-10:00"};
        // In December Sydney is on UTC+11:00, ten hours ahead of Berlin's UTC+01:00. The next
        // change is the April 2027 return to standard time, at 03:00 on Sydney's clock.
        QTest::newRow("Sydney in summer time")
            << tzZone("Australia/Sydney", -600)
            << QStringList{"Sunday, 13 December 2026, 21:33", "today, 10 hours ahead",
                           "UTC+11:00, summer time",
                           "changes to UTC+10:00 on Sunday, 4 April 2027 at 03:00"};
        // Half-hour offsets: 10:33Z plus 5:30 is 16:03, and the difference is told in hours and
        // minutes.
        QTest::newRow("Kolkata, half an hour")
            << tzZone("Asia/Kolkata", -330)
            << QStringList{"Sunday, 13 December 2026, 16:03", "today, 4 hours 30 minutes ahead",
                           "UTC+05:30"};
        QTest::newRow("Kathmandu, three quarters")
            << tzZone("Asia/Kathmandu", -345)
            << QStringList{"today, 4 hours 45 minutes ahead", "UTC+05:45"};
        // London's change comes at 01:00 on its own clock, one hour earlier on the wall than
        // Berlin's change at 02:00.
        QTest::newRow("London, one hour") << tzZone("Europe/London", 0)
                                          << QStringList{"today, 1 hour behind", "UTC+00:00",
                                                         "changes to UTC+01:00 on Sunday, 28 "
                                                         "March 2027 at 01:00"};
        // The user's own zone gives a zero difference.
        QTest::newRow("Berlin itself") << tzZone("Europe/Berlin", -60)
                                       << QStringList{"today, same time as here", "UTC+01:00",
                                                      "changes to UTC+02:00 on Sunday, 28 March "
                                                      "2027 at 02:00"};
        // The rule block must give the same offset and the same next change as the tz data for
        // Sydney does in the row above.
        QTest::newRow("Sydney from the export's rules")
            << exportedSydney()
            << QStringList{"today, 10 hours ahead", "UTC+11:00, summer time",
                           "changes to UTC+10:00 on Sunday, 4 April 2027 at 03:00"};
        // Not following the zone, the clock shows UTC+10:00 all year: 20:33 and nine hours ahead,
        // where the following clock shows 21:33 and ten hours.
        QTest::newRow("Sydney kept at the fixed difference")
            << tzZone("Australia/Sydney", -600, false)
            << QStringList{"Sunday, 13 December 2026, 20:33", "today, 9 hours ahead",
                           "UTC+10:00 standard time, kept as a fixed difference without summer "
                           "time"};
    }

    void describesTheSlot()
    {
        QFETCH(SlotZone, zone);
        QFETCH(QStringList, lines);
        const QString facts = factsAt(utcInstant("2026-12-13T10:33:00"), zone);
        // describe joins its lines with newlines, and each expected line must match one of them
        // whole.
        const QStringList got = facts.split(u'\n');
        for (const QString &line : std::as_const(lines))
            QVERIFY2(got.contains(line), qPrintable(facts));
        // A clock that keeps the fixed difference tells no summer time.
        if (!zone.follows)
            QVERIFY2(!facts.contains(QStringLiteral("summer time,")), qPrintable(facts));
    }

    // Dates told inside the sentences are in the language the sentences are
    // in, not the region's (LANG=de_DE LANGUAGE=fr); the times keep the
    // region's form.
    void datesInTheSentencesLanguage()
    {
        // Los Angeles is at 02:33 on Sunday 13 December here, and its next change falls in March
        // 2027, so the text holds both a day name and a month name.
        const QString facts =
            factsAt(utcInstant("2026-12-13T10:33:00"), tzZone("America/Los_Angeles", 480),
                    QLocale("de_DE"), QLocale("fr_FR"));
        QVERIFY2(facts.contains(QStringLiteral("dimanche 13 décembre 2026")) &&
                     facts.contains(QStringLiteral("mars 2027")),
                 qPrintable(facts));
        // Neither German day names nor German month names may leak in from the region.
        QVERIFY2(!facts.contains(QStringLiteral("Sonntag")) &&
                     !facts.contains(QStringLiteral("März")),
                 qPrintable(facts));
    }

    // A region that speaks the sentences' language keeps its own forms.
    void sentenceLocale_data()
    {
        // As the rows show, a German region gives way to French words. The British and Austrian
        // regions are kept for their own language, and the C locale is kept for English but not
        // for Japanese.
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("German region, French words") << "de_DE"
                                                     << "fr_FR"
                                                     << "fr_FR";
        QTest::newRow("British region, English words") << "en_GB"
                                                       << "en_US"
                                                       << "en_GB";
        QTest::newRow("Austrian region, German words") << "de_AT"
                                                       << "de_DE"
                                                       << "de_AT";
        QTest::newRow("C locale, English words") << "C"
                                                 << "en_US"
                                                 << "C";
        QTest::newRow("C locale, Japanese words") << "C"
                                                  << "ja_JP"
                                                  << "ja_JP";
    }

    void sentenceLocale()
    {
        QFETCH(QString, region);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        // Compared by name, so only the language and territory chosen matter.
        QCOMPARE(SlotFacts::sentenceLocale(QLocale(region), QLocale(language)).name(),
                 QLocale(expected).name());
    }

    // A year without a change says none; one with a change beyond a year
    // away says none either.
    void noChangeWithinAYear()
    {
        // Tokyo keeps one offset all year, so only the date and time, difference and offset lines
        // remain.
        const QString tokyo =
            factsAt(utcInstant("2026-12-13T10:33:00"), tzZone("Asia/Tokyo", -540));
        QCOMPARE(tokyo.split(u'\n').size(), 3);
        QVERIFY(!tokyo.contains(QStringLiteral("changes")));
    }

    // Past the user's midnight, Honolulu is still on the day before.
    void yesterday()
    {
        // 22:59Z is 23:59 on Sunday in Berlin and 12:59 on Sunday in Honolulu, so both clocks are
        // on the same date.
        const QString before =
            factsAt(utcInstant("2026-12-13T22:59:00"), tzZone("Pacific/Honolulu", 600));
        QVERIFY2(before.contains(QStringLiteral("today, 11 hours behind")), qPrintable(before));
        // A minute later Berlin reaches 00:00 on Monday while Honolulu is at 13:00 on Sunday, so
        // the day word turns to yesterday.
        const QString after =
            factsAt(utcInstant("2026-12-13T23:00:00"), tzZone("Pacific/Honolulu", 600));
        QVERIFY2(after.contains(QStringLiteral("yesterday, 11 hours behind")), qPrintable(after));
    }

    void differences_data()
    {
        // Minutes, where a positive value means the other clock is ahead.
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("same") << 0LL << "same time as here";
        QTest::newRow("one minute") << 1LL << "1 minute ahead";
        QTest::newRow("one hour behind") << -60LL << "1 hour behind";
        QTest::newRow("hour and minute") << 61LL << "1 hour 1 minute ahead";
        QTest::newRow("hours and minutes") << -330LL << "5 hours 30 minutes behind";
        // A span over a day is still told in hours: 1560 minutes is 26 hours, with no unit for
        // days.
        QTest::newRow("a day and more") << 1560LL << "26 hours ahead";
    }

    void differences()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, text);
        QCOMPARE(TimeDifference::text(minutes), text);
    }

    void offsets()
    {
        // offsetText takes seconds, not minutes: -12600 s is shown as UTC-03:30, with the hours
        // zero-padded.
        QCOMPARE(SlotFacts::offsetText(0), QStringLiteral("UTC+00:00"));
        QCOMPARE(SlotFacts::offsetText(-(3 * 3600 + 30 * 60)), QStringLiteral("UTC-03:30"));
        QCOMPARE(SlotFacts::offsetText(14 * 3600), QStringLiteral("UTC+14:00"));
    }

    // The time is the locale's own: 12-hour in American English.
    void timeInTheLocalesForm()
    {
        const QLocale american(QLocale::English, QLocale::UnitedStates);
        // The expected text swaps any narrow no-break space for a plain space, so shortTime must
        // put an ordinary space before AM. The 12 seconds are dropped.
        QCOMPARE(SlotFacts::shortTime(QTime(0, 33, 12), american),
                 QStringLiteral("12:33\u202fAM").replace(u'\u202f', u' '));
        QCOMPARE(SlotFacts::shortTime(QTime(0, 33, 12), QLocale(QLocale::German, QLocale::Germany)),
                 QStringLiteral("00:33"));
        // The C locale also gives the 24-hour form.
        QCOMPARE(SlotFacts::shortTime(QTime(0, 33, 12), QLocale::c()), QStringLiteral("00:33"));
    }
};

QTEST_MAIN(TestSlotFacts)
#include "tst_slotfacts.moc"
