// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The clock's time base in every locale: dates and times written and read back, typed times
// normalized, the alarm's text and tool tip, the digits format and the offset from local time.
#include "clock/ClockDateFormats.h"
#include "clock/ClockTimeBase.h"

#include <QTest>

#include <ctime>
#include <limits>

using namespace ClockTimeBase;

namespace {

// Each helper builds a fresh QLocale from a language and a territory, so every data row gets its
// own value and no row depends on the process's default locale.
QLocale unitedStates()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QLocale germany()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

QLocale korea()
{
    return QLocale(QLocale::Korean, QLocale::SouthKorea);
}

QLocale finland()
{
    return QLocale(QLocale::Finnish, QLocale::Finland);
}

// Restores the default locale that a test changes.
class DefaultLocaleGuard {
public:
    // m_saved is filled by its default member initializer before this body runs, so it holds the
    // default locale from before setDefault; the destructor puts that one back even when a
    // QCOMPARE returns early.
    explicit DefaultLocaleGuard(const QLocale &locale) { QLocale::setDefault(locale); }
    // Runs at the end of the test function's scope, so later test functions see the old default
    // locale again.
    ~DefaultLocaleGuard() { QLocale::setDefault(m_saved); }

private:
    // QLocale() here means the default locale at the moment the guard is built, not the C locale.
    const QLocale m_saved = QLocale();
};

// Sets the process's time zone for local time and restores it afterwards.
class TimeZoneGuard {
public:
    // m_wasSet and m_saved are initialized before this body, so both capture TZ as it was before
    // qputenv. tzset makes the C runtime read TZ again; without it, changing the variable would
    // not alter local-time conversions already set up.
    explicit TimeZoneGuard(const QByteArray &zone)
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneGuard()
    {
        // qgetenv gives an empty array both for an unset TZ and for one set to the empty string,
        // so m_wasSet is what decides between putting the value back and removing the variable.
        if (m_wasSet)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        // Needed again so the restored zone, not the row's zone, governs local time for the tests
        // that follow.
        tzset();
    }

private:
    // Captured once at construction; declared before m_saved, and both are read from the
    // environment before the constructor changes it.
    const bool m_wasSet = qEnvironmentVariableIsSet("TZ");
    const QByteArray m_saved = qgetenv("TZ");
};

} // namespace

// Qt Test runs every private slot as a test; a slot named X_data supplies the rows that X reads
// with QFETCH, one call of X per row.
class TestClockTimeBase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The daylight-saving gap below is Berlin's; pin the zone for runs
        // outside ctest as well.
        qputenv("TZ", "Europe/Berlin");
    }

    // Two-digit-year locales must be widened to four digits, with the rest of the locale's short
    // pattern and zero padding kept (05.01.1999); locales that already write four digits must come
    // out unchanged.
    void shortDateHasFourDigitYear_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en_US widened") << unitedStates() << QDate(2026, 12, 13) << "12/13/2026";
        QTest::newRow("de_DE widened") << germany() << QDate(2026, 12, 13) << "13.12.2026";
        QTest::newRow("de_DE, 20th century") << germany() << QDate(1999, 1, 5) << "05.01.1999";
        QTest::newRow("C, already four digits")
            << QLocale::c() << QDate(2026, 12, 13) << "13 Dec 2026";
        QTest::newRow("en_GB, already four digits")
            << QLocale(QLocale::English, QLocale::UnitedKingdom) << QDate(2026, 12, 13)
            << "13/12/2026";
    }

    void shortDateHasFourDigitYear()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        // A new ClockDateFormats is built per row, so no state carries over from one locale to the
        // next.
        QCOMPARE(ClockDateFormats(locale).shortDate(date), expected);
    }

    // Every expected string is the locale's long time with the zone name removed, together with
    // any separator or brackets that belonged to it; the Persian row keeps the locale's own
    // digits.
    void longTimeHasNoZone_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en_US, zone last") << unitedStates() << "3:45:12 PM";
        QTest::newRow("de_DE") << germany() << "15:45:12";
        QTest::newRow("C") << QLocale::c() << "15:45:12";
        QTest::newRow("zh_CN, zone first")
            << QLocale(QLocale::Chinese, QLocale::China) << "15:45:12";
        // Persian writes the zone in brackets; no empty brackets may stay.
        QTest::newRow("fa_IR, zone in brackets")
            << QLocale(QLocale::Persian, QLocale::Iran)
            << QStringLiteral(u"\u06F1\u06F5:\u06F4\u06F5:\u06F1\u06F2");
    }

    void longTimeHasNoZone()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        const ClockDateFormats formats(locale);
        QCOMPARE(formats.longTime(QTime(15, 45, 12)), expected);
        // Checks the format pattern as well as the output: in a QDateTime format string 't' stands
        // for the time zone, so the zone must be gone from the pattern itself, not just absent
        // from one formatted result.
        QVERIFY2(!formats.longTimeFormat().contains(u't'), qPrintable(formats.longTimeFormat()));
    }

    // The general form is the short date, a blank, then the long time. Only an exact 00:00:00.000
    // drops the time: one millisecond later the time is written as 12:00:00 AM even though the
    // shown seconds are the same. Noon gets no such treatment.
    void generalDateTime_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<QString>("expected");
        const QDate date(2026, 12, 13);
        QTest::newRow("en_US") << unitedStates() << QDateTime(date, QTime(15, 45, 12))
                               << "12/13/2026 3:45:12 PM";
        QTest::newRow("de_DE") << germany() << QDateTime(date, QTime(15, 45, 12))
                               << "13.12.2026 15:45:12";
        QTest::newRow("C") << QLocale::c() << QDateTime(date, QTime(15, 45, 12))
                           << "13 Dec 2026 15:45:12";
        QTest::newRow("midnight: date alone")
            << unitedStates() << QDateTime(date, QTime(0, 0)) << "12/13/2026";
        QTest::newRow("a millisecond after midnight")
            << unitedStates() << QDateTime(date, QTime(0, 0, 0, 1)) << "12/13/2026 12:00:00 AM";
        QTest::newRow("noon") << germany() << QDateTime(date, QTime(12, 0))
                              << "13.12.2026 12:00:00";
    }

    void generalDateTime()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDateTime, dateTime);
        QFETCH(QString, expected);
        QCOMPARE(ClockDateFormats(locale).generalDateTime(dateTime), expected);
    }

    // Builds the cross product of eight locales and nine moments, 72 rows, each named "locale,
    // moment", so a failure names both. The moments cover midnight, both sides of noon, the last
    // second of a year, a leap day and years in three centuries, each with whole seconds only.
    void roundTrip_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDateTime>("dateTime");
        const QList<QPair<const char *, QLocale>> locales = {
            {"en_US", unitedStates()},
            {"de_DE", germany()},
            {"C", QLocale::c()},
            {"en_GB", QLocale(QLocale::English, QLocale::UnitedKingdom)},
            {"ko_KR", QLocale(QLocale::Korean, QLocale::SouthKorea)},
            {"ja_JP", QLocale(QLocale::Japanese, QLocale::Japan)},
            {"zh_CN", QLocale(QLocale::Chinese, QLocale::China)},
            {"fa_IR", QLocale(QLocale::Persian, QLocale::Iran)},
        };
        const QList<QPair<const char *, QDateTime>> moments = {
            {"afternoon", QDateTime(QDate(2026, 12, 13), QTime(15, 45, 12))},
            {"midnight", QDateTime(QDate(2026, 12, 13), QTime(0, 0))},
            {"second after midnight", QDateTime(QDate(2026, 1, 1), QTime(0, 0, 1))},
            {"noon", QDateTime(QDate(2026, 7, 4), QTime(12, 0))},
            {"before noon", QDateTime(QDate(2026, 7, 4), QTime(11, 59, 59))},
            {"last second of a day", QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))},
            {"20th century", QDateTime(QDate(1999, 1, 5), QTime(8, 5, 9))},
            {"leap day", QDateTime(QDate(2024, 2, 29), QTime(18, 30))},
            {"22nd century", QDateTime(QDate(2100, 2, 28), QTime(6, 7, 8))},
        };
        // addRow takes a printf-style format, so the row name is built from the two const char *
        // names; the pairs are unpacked with structured bindings.
        for (const auto &[localeName, locale] : locales) {
            for (const auto &[momentName, moment] : moments)
                QTest::addRow("%s, %s", localeName, momentName) << locale << moment;
        }
    }

    // Writes a moment and reads it back in several ways. Because the long time shows whole seconds
    // and every moment here has zero milliseconds, an exact comparison is possible.
    void roundTrip()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDateTime, dateTime);
        const ClockDateFormats formats(locale);
        const QString general = formats.generalDateTime(dateTime);
        // readDateTime returns std::nullopt when the text cannot be read; the QVERIFY2 message is
        // the text that failed, so the locale's actual output shows up in the log.
        const std::optional<QDateTime> read = formats.readDateTime(general);
        QVERIFY2(read, qPrintable(general));
        // QDateTime equality compares moments; the moments here are in local time (Berlin, pinned
        // by initTestCase), and none of them falls in a daylight-saving gap.
        QCOMPARE(*read, dateTime);
        // readDate must also accept the full general text, time included, and give back only its
        // date.
        QCOMPARE(formats.readDate(general), std::optional<QDate>(dateTime.date()));
        QCOMPARE(formats.readDate(formats.shortDate(dateTime.date())),
                 std::optional<QDate>(dateTime.date()));
        const QString time = formats.longTime(dateTime.time());
        QCOMPARE(formats.readTime(time), std::optional<QTime>(dateTime.time()));
    }

    // The reader accepts ISO forms with a blank or 'T' between date and time, fractions after a
    // period or a comma, blanks around or repeated between the parts, a time typed without
    // seconds, and a one-digit month. Every reading is done with the en_US formats.
    void readDateTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDate date(2026, 12, 13);
        QTest::newRow("ISO date") << "2026-12-13" << QDateTime(date, QTime(0, 0));
        QTest::newRow("ISO, blank") << "2026-12-13 15:45:12" << QDateTime(date, QTime(15, 45, 12));
        QTest::newRow("ISO, T") << "2026-12-13T15:45:12" << QDateTime(date, QTime(15, 45, 12));
        QTest::newRow("ISO, fraction")
            << "2026-12-13T15:45:12.250" << QDateTime(date, QTime(15, 45, 12, 250));
        // The fraction is a decimal part of a second, not a count of milliseconds: ",5" is 0.5 s,
        // so 500 ms.
        QTest::newRow("ISO, decimal comma")
            << "2026-12-13 15:45:12,5" << QDateTime(date, QTime(15, 45, 12, 500));
        QTest::newRow("blanks around")
            << "  12/13/2026 3:45:12 PM  " << QDateTime(date, QTime(15, 45, 12));
        QTest::newRow("several blanks between")
            << "12/13/2026   3:45:12 PM" << QDateTime(date, QTime(15, 45, 12));
        QTest::newRow("typed time after date") << "12/13/2026 7:05" << QDateTime(date, QTime(7, 5));
        QTest::newRow("short date, one-digit month")
            << "1/5/1999" << QDateTime(QDate(1999, 1, 5), QTime(0, 0));
        // 02:30 does not exist in Berlin on that day: the wall-clock reading
        // comes back without a zone that would skip it.
        QTest::newRow("daylight-saving gap")
            << "3/29/2026 2:30:00 AM" << QDateTime(QDate(2026, 3, 29), QTime(2, 30), Qt::UTC);

        // A default-constructed QDateTime is invalid; rows that carry it mean the text must be
        // rejected with std::nullopt.
        const QDateTime rejected;
        QTest::newRow("empty") << "" << rejected;
        QTest::newRow("blanks") << "   " << rejected;
        QTest::newRow("words") << "abc" << rejected;
        // A time on its own is not a date-time: the date part is required.
        QTest::newRow("time alone") << "3:45:12 PM" << rejected;
        QTest::newRow("no time after date") << "12/13/2026 abc" << rejected;
        // Extra words after a complete date and time make the whole text fail instead of being
        // ignored.
        QTest::newRow("trailing text") << "2026-12-13 15:45:12 x" << rejected;
        QTest::newRow("month 13") << "13/13/2026" << rejected;
        QTest::newRow("February 30") << "2026-02-30" << rejected;
        QTest::newRow("hour 25") << "2026-12-13T25:00:00" << rejected;
        // 24:00 is rejected here rather than being taken as the end of the day.
        QTest::newRow("hour 24") << "2026-12-13 24:00:00" << rejected;
        // Qt would read it as 1926; the writers never produce it.
        QTest::newRow("two-digit year") << "12/13/26" << rejected;
        // Blanks around the text are accepted but a newline or a NUL is not, so only blank
        // characters are trimmed, not all whitespace.
        QTest::newRow("newline") << "12/13/2026\n" << rejected;
        QTest::newRow("NUL") << QStringLiteral("12/13/2026") + QChar(0) << rejected;
        // A long run of "1 " words must be rejected like any other unreadable text.
        QTest::newRow("10,000 blank-separated words")
            << QStringLiteral("1 ").repeated(5000) << rejected;
    }

    // For rejected rows the failure message shows what was wrongly read, in ISO form with
    // milliseconds; for accepted rows the moment, its date and its time are all checked, since a
    // moment can match while its wall-clock parts differ.
    void readDateTime()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const ClockDateFormats formats(unitedStates());
        const std::optional<QDateTime> read = formats.readDateTime(text);
        if (!expected.isValid()) {
            QVERIFY2(!read, qPrintable(read ? read->toString(Qt::ISODateWithMs) : QString()));
            return;
        }
        QVERIFY(read);
        QCOMPARE(*read, expected);
        QCOMPARE(read->date(), expected.date());
        QCOMPARE(read->time(), expected.time());
        // The same text passed to readDate must give the date of the expected value, whether or
        // not the text had a time.
        QCOMPARE(formats.readDate(text), std::optional<QDate>(expected.date()));
    }

    // Even for a time Berlin skips, readDate and readTime give back the date and the time as
    // written, one piece each, from the same general text.
    void readDateInsideDaylightSavingGap()
    {
        // The wall-clock parts are still there even though the moment is not.
        const ClockDateFormats formats(unitedStates());
        QCOMPARE(formats.readDate(QStringLiteral("3/29/2026 2:30:00 AM")),
                 std::optional<QDate>(QDate(2026, 3, 29)));
        QCOMPARE(formats.readTime(QStringLiteral("3/29/2026 2:30:00 AM")),
                 std::optional<QTime>(QTime(2, 30)));
    }

    // The output is always "HH:mm:ss" in 24-hour form, or an empty string when the text is
    // rejected. Rows cover one-digit parts padded with zeros, a trailing colon, day-half markers
    // in either case, with or without a blank, before or after the time, English markers in
    // non-English locales, dotted markers, and a date before the time, which is dropped.
    void normalizeTimeText_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QLocale us = unitedStates();
        QTest::newRow("hour") << us << "7"
                              << "07:00:00";
        QTest::newRow("hour and colon") << us << "7:"
                                        << "07:00:00";
        QTest::newRow("one-digit minute") << us << "7:5"
                                          << "07:05:00";
        QTest::newRow("minute and colon") << us << "7:30:"
                                          << "07:30:00";
        QTest::newRow("one-digit everything") << us << "7:5:5"
                                              << "07:05:05";
        QTest::newRow("full") << us << "19:45:10"
                              << "19:45:10";
        QTest::newRow("midnight") << us << "0:00"
                                  << "00:00:00";
        QTest::newRow("last second") << us << "23:59:59"
                                     << "23:59:59";
        QTest::newRow("PM") << us << "3:45 PM"
                            << "15:45:00";
        QTest::newRow("pm, no blank") << us << "3:45pm"
                                      << "15:45:00";
        // The marker changes the hour: 12 AM becomes 00, 12 PM stays 12, and any other PM hour
        // gains 12, so 3:45 PM gives 15:45:00.
        QTest::newRow("12 AM") << us << "12:00 AM"
                               << "00:00:00";
        QTest::newRow("12 PM") << us << "12:30 PM"
                               << "12:30:00";
        // English markers are read even when the formats' locale is German, whose own times use no
        // marker.
        QTest::newRow("English PM in German") << germany() << "3:45 PM"
                                              << "15:45:00";
        QTest::newRow("blanks around") << us << "  7:30  "
                                       << "07:30:00";
        QTest::newRow("hour, blank after") << us << "7 "
                                           << "07:00:00";
        // Fractions are cut off, not rounded: 19:45:10.987 gives 19:45:10, and ISO's .999 likewise
        // keeps second 12.
        QTest::newRow("fraction dropped, not rounded") << us << "19:45:10.987"
                                                       << "19:45:10";
        QTest::newRow("ISO, T") << us << "2026-12-13T15:45:12"
                                << "15:45:12";
        QTest::newRow("ISO, blank") << us << "2026-12-13 15:45:12"
                                    << "15:45:12";
        QTest::newRow("ISO, fraction") << us << "2026-12-13T15:45:12.999"
                                       << "15:45:12";
        // After a date, a bare hour is enough to count as a time.
        QTest::newRow("date, bare hour") << us << "12/13/2026 7"
                                         << "07:00:00";
        // The gap in local time does not matter here: only the wall-clock reading is normalized.
        QTest::newRow("time inside daylight-saving gap") << us << "3/29/2026 2:30:00 AM"
                                                         << "02:30:00";
        QTest::newRow("hour, PM") << us << "7 PM"
                                  << "19:00:00";
        QTest::newRow("hour, pm, no blank") << us << "7pm"
                                            << "19:00:00";
        QTest::newRow("hour, 12 AM") << us << "12 AM"
                                     << "00:00:00";
        QTest::newRow("hour, 12 PM") << us << "12 PM"
                                     << "12:00:00";
        QTest::newRow("hour, 12am") << us << "12am"
                                    << "00:00:00";
        QTest::newRow("minute, lower-case pm") << us << "7:30 pm"
                                               << "19:30:00";
        QTest::newRow("last second, PM") << us << "11:59:59 PM"
                                         << "23:59:59";
        QTest::newRow("hour, PM in German") << germany() << "7 PM"
                                            << "19:00:00";
        QTest::newRow("hour, English PM in Korean") << korea() << "7 PM"
                                                    << "19:00:00";
        // As the row name says, the Korean afternoon marker comes before the hour, and the hour is
        // still raised by 12.
        QTest::newRow("hour, Korean afternoon first")
            << korea() << QStringLiteral(u"\uC624\uD6C4 7") << "19:00:00";
        QTest::newRow("minute, Korean afternoon first")
            << korea() << QStringLiteral(u"\uC624\uD6C4 7:30") << "19:30:00";
        // Markers written with periods, as in "p.m." and "A.M.", count as markers, and case does
        // not matter.
        QTest::newRow("hour, Canadian French p.m.")
            << QLocale(QLocale::French, QLocale::Canada) << "7 p.m."
            << "19:00:00";
        QTest::newRow("hour, upper-case a.m.")
            << QLocale(QLocale::English, QLocale::Canada) << "12 A.M."
            << "00:00:00";
        // Finnish writes times with periods between the parts, yet the colon forms typed by a user
        // are still read there.
        QTest::newRow("bare hour where times have no colon") << finland() << "7"
                                                             << "07:00:00";
        QTest::newRow("minute and colon where times have no colon") << finland() << "7:30:"
                                                                    << "07:30:00";
        QTest::newRow("Finnish short time") << finland() << "7.30"
                                            << "07:30:00";
        QTest::newRow("Finnish long time") << finland() << "15.45.12"
                                           << "15:45:12";
        // A locale's general date-time, with its own signs after the hour, minute and second, must
        // still normalize to the plain time.
        QTest::newRow("Japanese general date-time")
            << QLocale(QLocale::Japanese, QLocale::Japan)
            << QStringLiteral(u"2026/12/13 15\u664245\u520612\u79D2") << "15:45:12";
        QTest::newRow("Korean general date-time")
            << korea() << QStringLiteral(u"2026. 12. 13. \uC624\uD6C4 3\uC2DC 45\uBD84 12\uCD08")
            << "15:45:12";

        // Every row from here on must be rejected, which shows as an empty result.
        QTest::newRow("empty") << us << ""
                               << "";
        QTest::newRow("blanks") << us << "   "
                                << "";
        QTest::newRow("words") << us << "abc"
                               << "";
        QTest::newRow("hour 25, minute 61") << us << "25:61"
                                            << "";
        QTest::newRow("hour 24") << us << "24:00"
                                 << "";
        QTest::newRow("minute 60") << us << "7:60"
                                   << "";
        QTest::newRow("second 60") << us << "7:30:60"
                                   << "";
        QTest::newRow("four parts") << us << "7:5:5:5"
                                    << "";
        QTest::newRow("negative") << us << "-1"
                                  << "";
        // With a marker the hour must lie from 1 to 12; the same 13 without a marker is an
        // ordinary 24-hour time.
        QTest::newRow("13 PM") << us << "13:00 PM"
                               << "";
        QTest::newRow("hour, 13 PM") << us << "13 PM"
                                     << "";
        QTest::newRow("hour, unknown marker") << us << "7 XM"
                                              << "";
        QTest::newRow("marker alone") << us << "PM"
                                      << "";
        // At most one marker is allowed, either before the time or after it.
        QTest::newRow("marker before and after") << us << "PM 7 PM"
                                                 << "";
        QTest::newRow("two markers") << us << "7 PM PM"
                                     << "";
        QTest::newRow("three-digit hour, PM") << us << "107 PM"
                                              << "";
        QTest::newRow("unknown marker") << us << "3:45 XM"
                                        << "";
        // The hour is required; minutes alone, or an empty part between two colons, make the text
        // fail.
        QTest::newRow("no hour") << us << ":30"
                                 << "";
        QTest::newRow("two colons") << us << "7::"
                                    << "";
        QTest::newRow("three-digit minute") << us << "7:300"
                                            << "";
        // Control characters, a tab or a newline anywhere make the text fail; only blanks are
        // trimmed.
        QTest::newRow("control character") << us << QStringLiteral("7:30") + QChar(1) << "";
        QTest::newRow("leading NUL") << us << QChar(0) + QStringLiteral("7:30") << "";
        QTest::newRow("newline") << us << "7:30\n"
                                 << "";
        QTest::newRow("tab") << us << "\t7:30"
                             << "";
        // A date with no time after it has nothing to normalize, whichever locale's date form it
        // uses.
        QTest::newRow("date alone, en_US") << us << "12/13/2026"
                                           << "";
        QTest::newRow("date alone, C") << QLocale::c() << "13 Dec 2026"
                                       << "";
        QTest::newRow("ISO date alone") << us << "2026-12-13"
                                        << "";
        // Long inputs, one run of digits or many repeated times, must come back empty rather than
        // yield a time.
        QTest::newRow("10,000 characters") << us << QString(10000, u'1') << "";
        QTest::newRow("10,000 characters of times")
            << us << QStringLiteral("7:30 ").repeated(2000) << "";
    }

    void normalizeTimeText()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // A ClockDateFormats is built from each row's locale, so the locale's own markers and
        // separators are known to NormalizeTimeText.
        QCOMPARE(NormalizeTimeText(text, ClockDateFormats(locale)), expected);
    }

    void normalizeGeneralDateTime_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("en_US") << unitedStates();
        QTest::newRow("de_DE") << germany();
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom);
    }

    // The general text that the formats write for a moment must normalize to that moment's time;
    // 00:00:07 checks that a time just after midnight is kept, since only exact midnight drops it.
    void normalizeGeneralDateTime()
    {
        QFETCH(QLocale, locale);
        const ClockDateFormats formats(locale);
        const QString general =
            formats.generalDateTime(QDateTime(QDate(2026, 12, 13), QTime(15, 45, 12)));
        QCOMPARE(NormalizeTimeText(general, formats), QStringLiteral("15:45:12"));
        const QString morning =
            formats.generalDateTime(QDateTime(QDate(2026, 1, 2), QTime(0, 0, 7)));
        QCOMPARE(NormalizeTimeText(morning, formats), QStringLiteral("00:00:07"));
    }

    void everyLocaleReadsItsOwnForms_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::newRow("midnight") << QTime(0, 0);
        QTest::newRow("small hours") << QTime(3, 4, 5);
        QTest::newRow("noon") << QTime(12, 0);
        QTest::newRow("afternoon") << QTime(15, 45, 12);
        QTest::newRow("last second") << QTime(23, 59, 59);
    }

    // Runs over every locale Qt knows. The size check keeps the test from passing with nothing
    // done if the list ever came back empty. Failures are gathered rather than stopping at the
    // first one, so a single run lists every locale that breaks.
    void everyLocaleReadsItsOwnForms()
    {
        // Whatever a clock writes in the user's locale it must read back: the
        // board sets its clocks with the general form of the present moment.
        QFETCH(QTime, time);
        const QDateTime dateTime(QDate(2026, 12, 13), time);
        // "HH" pads the 24-hour value with zeros, the same form that NormalizeTimeText gives back.
        const QString expected = time.toString(QStringLiteral("HH:mm:ss"));
        QStringList failures;
        const QList<QLocale> locales = QLocale::matchingLocales(
            QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        QVERIFY(locales.size() > 500);
        for (const QLocale &locale : locales) {
            const ClockDateFormats formats(locale);
            const QString longTime = formats.longTime(time);
            const QString general = formats.generalDateTime(dateTime);
            const QString fromLongTime = NormalizeTimeText(longTime, formats);
            // At midnight the general form is the date alone, which is no time.
            const QString fromGeneral = NormalizeTimeText(general, formats);
            // For midnight the general form is the date alone, so the expected result from the
            // general text is the empty string that marks rejection.
            const QString expectedFromGeneral = time == QTime(0, 0) ? QString() : expected;
            const std::optional<QDateTime> read = formats.readDateTime(general);
            if (fromLongTime != expected)
                failures << QStringLiteral("%1: \"%2\" gave \"%3\"")
                                .arg(locale.name(), longTime, fromLongTime);
            if (fromGeneral != expectedFromGeneral)
                failures << QStringLiteral("%1: \"%2\" gave \"%3\"")
                                .arg(locale.name(), general, fromGeneral);
            // An empty optional never equals one that holds a value, so a rejected text is counted
            // as a failure too; when both hold values, the two moments are compared.
            if (read != std::optional<QDateTime>(dateTime))
                failures << QStringLiteral("%1: \"%2\" read as %3")
                                .arg(locale.name(), general,
                                     read ? read->toString(Qt::ISODate)
                                          : QStringLiteral("nothing"));
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }

    // Each row names a time zone, a locale, and a date and time that a clock may keep. Where
    // skipped is true, the zone has no such wall-clock time on that day, and the text must still
    // be read back.
    void setDateReadsBack_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("skipped"); // the local zone has no such wall-clock time
        const QLocale us = unitedStates();
        // Daylight saving starts at local midnight: these days have no 00:00.
        QTest::newRow("Santiago, day without midnight")
            << QByteArray("America/Santiago") << us << QDate(2026, 9, 6) << QTime(0, 0) << true;
        QTest::newRow("Cairo, day without midnight")
            << QByteArray("Africa/Cairo") << us << QDate(2026, 4, 24) << QTime(0, 0) << true;
        QTest::newRow("Havana, day without midnight")
            << QByteArray("America/Havana") << us << QDate(2026, 3, 8) << QTime(0, 0) << true;
        QTest::newRow("Beirut, day without midnight")
            << QByteArray("Asia/Beirut") << us << QDate(2026, 3, 29) << QTime(0, 0) << true;
        QTest::newRow("Santiago, later that day")
            << QByteArray("America/Santiago") << us << QDate(2026, 9, 6) << QTime(15, 45, 12)
            << false;
        QTest::newRow("Berlin, inside the gap")
            << QByteArray("Europe/Berlin") << us << QDate(2026, 3, 29) << QTime(2, 30) << true;
        QTest::newRow("Berlin, inside the gap, German")
            << QByteArray("Europe/Berlin") << germany() << QDate(2026, 3, 29) << QTime(2, 59, 59)
            << true;
        QTest::newRow("Berlin, just after the gap")
            << QByteArray("Europe/Berlin") << us << QDate(2026, 3, 29) << QTime(3, 0) << false;
        // Locales whose own forms Qt's reader cannot read back.
        const QList<QPair<const char *, QLocale>> locales = {
            {"sq_AL", QLocale(QLocale::Albanian, QLocale::Albania)},
            {"as_IN", QLocale(QLocale::Assamese, QLocale::India)},
            {"ccp_BD", QLocale(QLocale::Chakma, QLocale::Bangladesh)},
        };
        for (const auto &[name, locale] : locales) {
            QTest::addRow("%s, afternoon", name)
                << QByteArray("Europe/Berlin") << locale << QDate(2026, 12, 13) << QTime(15, 45, 12)
                << false;
            QTest::addRow("%s, morning", name) << QByteArray("Europe/Berlin") << locale
                                               << QDate(2026, 1, 2) << QTime(3, 4, 5) << false;
            QTest::addRow("%s, date alone", name) << QByteArray("Europe/Berlin") << locale
                                                  << QDate(2026, 12, 13) << QTime(0, 0) << false;
        }
    }

    // Sets the row's zone for this test only, builds the local moment, and checks that the zone
    // data still leave it out where the row says it is skipped; if the data change, the row fails
    // instead of quietly testing an ordinary time.
    void setDateReadsBack()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QLocale, locale);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(bool, skipped);
        const TimeZoneGuard guard(zone);
        const QDateTime local(date, time);
        // The check relies on a local QDateTime being invalid when its wall-clock time falls in a
        // gap of the zone.
        QVERIFY2(local.isValid() != skipped, "the zone's rules no longer fit this row");

        const ClockDateFormats formats(locale);
        // The two texts a clock keeps as its date: today's short date, and
        // the general form of a date set with or without a time of day.
        const QString general = formats.generalDateTime(QDateTime(date, time, Qt::UTC));
        const std::optional<QDateTime> read = formats.readDateTime(general);
        QVERIFY2(read, qPrintable(general));
        QCOMPARE(read->date(), date);
        QCOMPARE(read->time(), time);
        QCOMPARE(formats.readDate(general), std::optional<QDate>(date));
        // A short date read as a date-time must come back at 00:00, even on days that have no
        // local midnight.
        const std::optional<QDateTime> dateAlone = formats.readDateTime(formats.shortDate(date));
        QVERIFY2(dateAlone, qPrintable(formats.shortDate(date)));
        QCOMPARE(dateAlone->date(), date);
        QCOMPARE(dateAlone->time(), QTime(0, 0));
        // Where the local moment exists it comes back as that moment.
        if (!skipped)
            QCOMPARE(*read, local);
    }

    // The alarm text is "HH:mm" in 24-hour form: seconds are dropped without rounding, so 19:45:59
    // gives 19:45. Text that cannot be read, and times out of range, give an empty string. Every
    // row uses the en_US formats.
    void alarmTimeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one-digit minute") << "7:5"
                                          << "07:05";
        QTest::newRow("bare hour") << "7"
                                   << "07:00";
        QTest::newRow("seconds dropped") << "19:45:59"
                                         << "19:45";
        QTest::newRow("PM") << "3:45 PM"
                            << "15:45";
        QTest::newRow("hour, PM") << "7 PM"
                                  << "19:00";
        QTest::newRow("hour, 12 AM") << "12 AM"
                                     << "00:00";
        QTest::newRow("unreadable") << "abc"
                                    << "";
        QTest::newRow("out of range") << "24:00"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void alarmTimeText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ClockTimeBase::alarmTimeText(text, ClockDateFormats(unitedStates())), expected);
    }

    // The expected offset in seconds is the set time minus the local time's whole seconds, plus 60
    // times zoneMinutes, with no wrap across midnight. For example, 23:59:59 set against
    // 00:00:00.300 is 86399 - 0, and zone -300 adds -18000. An empty set time leaves only the zone
    // term: 840 gives 50400.
    void computeTimeOffset_data()
    {
        QTest::addColumn<QString>("setTime");
        QTest::addColumn<QTime>("localNow");
        QTest::addColumn<qint32>("zoneMinutes");
        QTest::addColumn<qint64>("expected");
        // 60 times the extreme qint32 values does not fit in 32 bits, so the expected values are
        // worked out in qint64, and the result must be 64-bit as well.
        constexpr qint32 maxMinutes = std::numeric_limits<qint32>::max();
        constexpr qint32 minMinutes = std::numeric_limits<qint32>::min();
        QTest::newRow("no set time") << "" << QTime(13, 7, 42, 900) << 840 << qint64(50400);
        QTest::newRow("set to now, fraction ignored")
            << "10:15:30" << QTime(10, 15, 30, 400) << 840 << qint64(50400);
        QTest::newRow("local a second ahead")
            << "10:15:30" << QTime(10, 15, 31, 100) << 0 << qint64(-1);
        QTest::newRow("set an hour back")
            << "09:00:00" << QTime(10, 0, 0, 600) << 0 << qint64(-3600);
        QTest::newRow("set before midnight, local after")
            << "23:59:59" << QTime(0, 0, 0, 300) << -300 << qint64(86399 - 18000);
        // The difference is not folded into a day: 00:00:00 against 23:59:59.999 gives -86399, not
        // +1.
        QTest::newRow("set at midnight, local before")
            << "00:00:00" << QTime(23, 59, 59, 999) << 0 << qint64(-86399);
        QTest::newRow("largest zone value, no set time")
            << "" << QTime(12, 0) << maxMinutes << qint64(60) * maxMinutes;
        QTest::newRow("smallest zone value, no set time")
            << "" << QTime(12, 0) << minMinutes << qint64(60) * minMinutes;
        QTest::newRow("largest zone value and set time")
            << "23:59:59" << QTime(0, 0) << maxMinutes << qint64(86399) + qint64(60) * maxMinutes;
        QTest::newRow("smallest zone value and set time")
            << "00:00:00" << QTime(23, 59, 59) << minMinutes
            << qint64(-86399) + qint64(60) * minMinutes;
    }

    void computeTimeOffset()
    {
        QFETCH(QString, setTime);
        QFETCH(QTime, localNow);
        QFETCH(qint32, zoneMinutes);
        QFETCH(qint64, expected);
        // localNow's milliseconds must not change the result, as the 10:15:30.400 rows show.
        QCOMPARE(ComputeTimeOffset(setTime, localNow, zoneMinutes), expected);
    }

    // Only the first '#' in the tool tip is replaced by the alarm time. With no '#', a blank and
    // the alarm time are appended, even to an empty tool tip (" 07:30") or with an empty alarm
    // time ("Alarm "). Only when both are empty is the result empty, not a lone blank.
    void alarmToolTip_data()
    {
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("alarmTime");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no #: appended after a blank") << "Alarm at"
                                                      << "07:30"
                                                      << "Alarm at 07:30";
        QTest::newRow("# replaced") << "Wake up at #!"
                                    << "07:30"
                                    << "Wake up at 07:30!";
        QTest::newRow("only the first #") << "# and #"
                                          << "07:30"
                                          << "07:30 and #";
        QTest::newRow("# alone") << "#"
                                 << "07:30"
                                 << "07:30";
        QTest::newRow("no tool tip") << ""
                                     << "07:30"
                                     << " 07:30";
        QTest::newRow("no alarm time") << "Alarm"
                                       << ""
                                       << "Alarm ";
        QTest::newRow("no alarm time, #") << "Alarm #!"
                                          << ""
                                          << "Alarm !";
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "";
    }

    void alarmToolTip()
    {
        QFETCH(QString, toolTip);
        QFETCH(QString, alarmTime);
        QFETCH(QString, expected);
        QCOMPARE(ClockTimeBase::alarmToolTip(toolTip, alarmTime), expected);
    }

    void digitsFormatNamesAreStored()
    {
        // These names are kept in the settings; changing them loses the
        // choice users made.
        QCOMPARE(DigitsFormat(false), QStringLiteral("hh:mm:ss"));
        // The 12-hour name differs from the 24-hour one only by the trailing " AM/PM".
        QCOMPARE(DigitsFormat(true), QStringLiteral("hh:mm:ss AM/PM"));
    }

    // Hours are always two digits: 12-hour times use 01 to 12, so noon is 12 PM and 00:30 is 12:30
    // AM. Milliseconds are dropped, and an invalid QTime gives an empty string.
    void formatDigits_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("amPm");
        QTest::addColumn<QString>("expected");
        QTest::newRow("24-hour afternoon") << QTime(15, 45, 12) << false << "15:45:12";
        QTest::newRow("24-hour midnight") << QTime(0, 0) << false << "00:00:00";
        QTest::newRow("24-hour, fraction dropped") << QTime(9, 5, 7, 999) << false << "09:05:07";
        QTest::newRow("12-hour afternoon") << QTime(15, 45, 12) << true << "03:45:12 PM";
        QTest::newRow("12-hour noon") << QTime(12, 0) << true << "12:00:00 PM";
        QTest::newRow("12-hour after midnight") << QTime(0, 30) << true << "12:30:00 AM";
        QTest::newRow("12-hour before noon") << QTime(11, 59, 59) << true << "11:59:59 AM";
        QTest::newRow("12-hour last second") << QTime(23, 59, 59) << true << "11:59:59 PM";
        QTest::newRow("12-hour morning") << QTime(9, 5, 7) << true << "09:05:07 AM";
        QTest::newRow("invalid time") << QTime() << true << "";
    }

    void formatDigits()
    {
        QFETCH(QTime, time);
        QFETCH(bool, amPm);
        QFETCH(QString, expected);
        // The format is passed by its stored name, the string DigitsFormat returns, not by the
        // bool.
        QCOMPARE(ClockTimeBase::formatDigits(time, DigitsFormat(amPm)), expected);
    }

    // Each locale here writes times its own way: its own day-half words, lower-case markers, or
    // its own digits.
    void formatDigitsIgnoresLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("ko_KR, own day-half words") << QLocale(QLocale::Korean, QLocale::SouthKorea);
        QTest::newRow("en_GB, lower-case am/pm")
            << QLocale(QLocale::English, QLocale::UnitedKingdom);
        QTest::newRow("ar_EG, own digits") << QLocale(QLocale::Arabic, QLocale::Egypt);
    }

    // Changes the process's default locale for this test only; the digits must stay ASCII and the
    // markers upper-case English, so formatDigits cannot depend on QLocale's default.
    void formatDigitsIgnoresLocale()
    {
        QFETCH(QLocale, locale);
        const DefaultLocaleGuard guard(locale);
        QCOMPARE(ClockTimeBase::formatDigits(QTime(15, 45, 12), DigitsFormat(true)),
                 QStringLiteral("03:45:12 PM"));
        QCOMPARE(ClockTimeBase::formatDigits(QTime(7, 5, 9), DigitsFormat(false)),
                 QStringLiteral("07:05:09"));
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, with no GUI, and runs the test object. The moc
// include that follows is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestClockTimeBase)
#include "tst_clocktimebase.moc"
