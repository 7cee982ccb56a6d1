// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The zone database built from the system's tz data: Windows zone entries, their texts, rules
// and biases, the computer's zone for every form of TZ, and zone files used or refused.
#include "catalogue/TimeZoneCatalogue.h"
#include "catalogue/ZoneText.h"
#include "support/FifoWatchdog.h"
#include "support/RecordingMessageBox.h"
#include "support/RecordingProgramExit.h"
#include "support/ScopedTz.h"
#include "support/ZoneRuleBlock.h"
#include "zonedata/LocalZoneOffsets.h"
#include "zonedata/SystemZoneDatabase.h"
#include "zonedata/SystemZoneId.h"
#include "zonedata/TzZoneOffsets.h"
#include "zonedata/ZoneDatabaseFactory.h"
#include "zonedata/ZoneRules.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unicode/timezone.h>

namespace {

const QString ZoneKey =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones");

struct Rule {
    quint16 month, dayOfWeek, week, hour, minute, second;
};

struct Block {
    qint32 bias = 0, standardBias = 0, daylightBias = 0;
    Rule standard{}, daylight{};
};

Rule ruleAt(const char *data)
{
    const auto field = [data](int i) { return qFromLittleEndian<quint16>(data + 2 * i); };
    return {field(1), field(2), field(3), field(4), field(5), field(6)};
}

Block decode(const QByteArray &tzi)
{
    Block b;
    b.bias = qFromLittleEndian<qint32>(tzi.constData());
    b.standardBias = qFromLittleEndian<qint32>(tzi.constData() + 4);
    b.daylightBias = qFromLittleEndian<qint32>(tzi.constData() + 8);
    b.standard = ruleAt(tzi.constData() + 12);
    b.daylight = ruleAt(tzi.constData() + 28);
    return b;
}

QString text(const RegistryTree &tree, const QString &key, const QString &name)
{
    const QByteArray data = tree.value(ZoneKey + u'\\' + key, name).value_or(QByteArray());
    return CutAtNul(QString::fromUtf8(data));
}

// The instant a recurring rule names in the year, read in the given offset.
QDateTime instantOf(const Rule &rule, int year, int wallOffsetSeconds)
{
    QDate date(year, rule.month, 1);
    while (date.dayOfWeek() % 7 != rule.dayOfWeek)
        date = date.addDays(1);
    date = date.addDays(7 * (rule.week - 1));
    while (date.month() != rule.month) // week 5 means the last one
        date = date.addDays(-7);
    const QDateTime wall(date, QTime(rule.hour, rule.minute, rule.second), Qt::UTC);
    return wall.addSecs(-wallOffsetSeconds);
}

QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// Qt's transitions without those that change no offset.
QTimeZone::OffsetDataList realChanges(const QTimeZone &zone, const QDateTime &from,
                                      const QDateTime &to)
{
    QTimeZone::OffsetDataList changes;
    int offset = zone.offsetFromUtc(from);
    for (const QTimeZone::OffsetData &change : zone.transitions(from, to)) {
        if (change.offsetFromUtc != offset)
            changes.append(change);
        offset = change.offsetFromUtc;
    }
    return changes;
}

// Two changes in the year that go to another offset and back again.
bool isOneDaylightPeriod(const QTimeZone &zone, const QDateTime &from,
                         const QTimeZone::OffsetDataList &changes)
{
    return changes.size() == 2 && changes[1].offsetFromUtc == zone.offsetFromUtc(from);
}

// The zone's standard offset at the instant as the tz data flags it: its
// offset at the nearest instant that is not daylight time, looked for day by
// day up to a year away. Read from the flags, not from Qt's own standard
// offset, which is what the code under test uses.
std::optional<int> flaggedStandardOffset(const QTimeZone &zone, const QDateTime &instant)
{
    for (int days = 0; days <= 366; ++days) {
        for (const QDateTime &at : {instant.addDays(-days), instant.addDays(days)}) {
            if (!zone.isDaylightTime(at))
                return zone.offsetFromUtc(at);
        }
    }
    return std::nullopt;
}

} // namespace

class TestSystemZoneDatabase : public QObject {
    Q_OBJECT

    RegistryTree m_tree;
    QDateTime m_now = QDateTime::currentDateTimeUtc();
    int m_year = m_now.date().year();

    // The standard name found for the computer's zone with TZ set so.
    // "copy:Asia/Tokyo": TZ naming a copy of that zone file, in the folder.
    static QByteArray copiedIfAsked(const QByteArray &tz, const QTemporaryDir &folder)
    {
        if (!tz.startsWith("copy:"))
            return tz;
        const QString copy = folder.filePath(QStringLiteral("localtime"));
        QFile::remove(copy);
        if (!QFile::copy(QStringLiteral("/usr/share/zoneinfo/") + QString::fromUtf8(tz.mid(5)),
                         copy))
            qFatal("cannot copy the zone file");
        return ':' + copy.toUtf8();
    }

    QString localNameWithTz(const QByteArray &tz, bool set = true) const
    {
        const ScopedTz scoped(tz, set);
        const auto source =
            SystemZoneDatabase::create(m_now, std::make_shared<const LocalZoneOffsets>());
        const ZoneDatabaseSource::StandardNameField field = source->currentStandardNameField();
        return QString::fromUtf16(field.data(), qsizetype(field.size())).section(QChar(0), 0, 0);
    }

private Q_SLOTS:
    void initTestCase() { m_tree = SystemZoneDatabase::buildTree(m_now); }

    void listsWindowsZonesSortedByKey()
    {
        const QStringList keys = m_tree.subKeyNames(ZoneKey);
        QVERIFY2(keys.size() >= 130, qPrintable(QString::number(keys.size())));
        for (qsizetype i = 1; i < keys.size(); ++i)
            QVERIFY2(keys[i - 1].compare(keys[i], Qt::CaseInsensitive) < 0, qPrintable(keys[i]));
        for (const char *key : {"UTC", "Dateline Standard Time", "Eastern Standard Time",
                                "India Standard Time", "FLE Standard Time", "GMT Standard Time"})
            QVERIFY2(keys.contains(QString::fromLatin1(key)), key);
    }

    void namesAreUniqueAndAlreadyNormal()
    {
        QSet<QString> displays;
        QSet<QString> standards;
        for (const QString &key : m_tree.subKeyNames(ZoneKey)) {
            const QString display = text(m_tree, key, QStringLiteral("Display"));
            const QString standard = text(m_tree, key, QStringLiteral("Std"));
            QVERIFY2(!displays.contains(display), qPrintable(display));
            QVERIFY2(!standards.contains(standard), qPrintable(standard));
            displays.insert(display);
            standards.insert(standard);
            QCOMPARE(NormalizeDisplayName(display), display);
            QVERIFY(standard.size() <= 32); // must fit the current-zone query's field
            QCOMPARE(m_tree.value(ZoneKey + u'\\' + key, QStringLiteral("TZI"))->size(), 44);
        }
    }

    void texts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("standard");
        QTest::addColumn<QString>("daylight");
        QTest::newRow("UTC") << "UTC"
                             << "(UTC) Coordinated Universal Time"
                             << "Coordinated Universal Time"
                             << "UTC";
        QTest::newRow("UTC-02") << "UTC-02"
                                << "(UTC-02:00) Coordinated Universal Time-02"
                                << "UTC-02"
                                << "UTC-02";
        QTest::newRow("UTC+12") << "UTC+12"
                                << "(UTC+12:00) Coordinated Universal Time+12"
                                << "UTC+12"
                                << "UTC+12";
        QTest::newRow("date line") << "Dateline Standard Time"
                                   << "(UTC-12:00) International Date Line West"
                                   << "Dateline Standard Time"
                                   << "Dateline Daylight Time";
        QTest::newRow("generic name and city") << "Eastern Standard Time"
                                               << "(UTC-05:00) Eastern Time (New York)"
                                               << "Eastern Standard Time"
                                               << "Eastern Daylight Time";
        QTest::newRow("half hour, standard name") << "India Standard Time"
                                                  << "(UTC+05:30) India Standard Time (Kolkata)"
                                                  << "India Standard Time"
                                                  << "India Daylight Time";
        QTest::newRow("no metazone: named by its place") << "Altai Standard Time"
                                                         << "(UTC+07:00) Barnaul Time"
                                                         << "Altai Standard Time"
                                                         << "Altai Daylight Time";
        QTest::newRow("no metazone: named by its country") << "Turkey Standard Time"
                                                           << "(UTC+03:00) Turkey Time (Istanbul)"
                                                           << "Turkey Standard Time"
                                                           << "Turkey Daylight Time";
    }

    // The entries ICU has no metazone name for are named by their country
    // or place in every language, never by their English key; so is the
    // computer's zone when it is one of them.
    void zonesOfNoMetazoneAreNamedByTheirPlace_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : {"en_US", "de_DE", "ja_JP"})
            QTest::newRow(language) << language;
    }

    void zonesOfNoMetazoneAreNamedByTheirPlace()
    {
        QFETCH(QString, language);
        const QLocale locale(language);
        const RegistryTree tree = SystemZoneDatabase::buildTree(m_now, locale);
        for (const QString key :
             {"Magallanes Standard Time", "Morocco Standard Time", "Jordan Standard Time",
              "Syria Standard Time", "Turkey Standard Time", "Astrakhan Standard Time",
              "Saratov Standard Time", "Altai Standard Time", "Tomsk Standard Time",
              "Bougainville Standard Time", "Russia Time Zone 10"}) {
            const QString display = text(tree, key, QStringLiteral("Display"));
            QVERIFY2(!display.contains(key) && display.startsWith(QStringLiteral("(UTC")),
                     qPrintable(display));
            if (language != u"en_US") {
                const QString own = SystemZoneDatabase::standardNameText(key, locale, m_now);
                QVERIFY2(own != key && !own.isEmpty(), qPrintable(own));
            }
        }
    }

    void texts()
    {
        QFETCH(QString, key);
        QFETCH(QString, display);
        QFETCH(QString, standard);
        QFETCH(QString, daylight);
        QCOMPARE(text(m_tree, key, QStringLiteral("Display")), display);
        QCOMPARE(text(m_tree, key, QStringLiteral("Std")), standard);
        QCOMPARE(text(m_tree, key, QStringLiteral("Dlt")), daylight);
        QCOMPARE(text(m_tree, key, QStringLiteral("MapID")), QString());
    }

    // Rules that have held for years, so the fixed year stays valid.
    void knownRules_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("bias");
        QTest::addColumn<int>("daylightBias");
        QTest::addColumn<QList<int>>("standard"); // month, weekday, week, hour
        QTest::addColumn<QList<int>>("daylight");
        QTest::newRow("US") << "Eastern Standard Time" << 300 << -60 << QList<int>{11, 0, 1, 2}
                            << QList<int>{3, 0, 2, 2};
        QTest::newRow("EU at UTC+0")
            << "GMT Standard Time" << 0 << -60 << QList<int>{10, 0, 5, 2} << QList<int>{3, 0, 5, 1};
        QTest::newRow("EU at UTC+1") << "W. Europe Standard Time" << -60 << -60
                                     << QList<int>{10, 0, 5, 3} << QList<int>{3, 0, 5, 2};
        QTest::newRow("southern") << "AUS Eastern Standard Time" << -600 << -60
                                  << QList<int>{4, 0, 1, 3} << QList<int>{10, 0, 1, 2};
        QTest::newRow("half-hour shift") << "Lord Howe Standard Time" << -630 << -30
                                         << QList<int>{4, 0, 1, 2} << QList<int>{10, 0, 1, 2};
        QTest::newRow("no daylight time") << "Tokyo Standard Time" << -540 << 0
                                          << QList<int>{0, 0, 0, 0} << QList<int>{0, 0, 0, 0};
    }

    void knownRules()
    {
        QFETCH(QString, key);
        QFETCH(int, bias);
        QFETCH(int, daylightBias);
        QFETCH(QList<int>, standard);
        QFETCH(QList<int>, daylight);
        const RegistryTree tree = SystemZoneDatabase::buildTree(utc(2026, 7, 1));
        const Block b = decode(*tree.value(ZoneKey + u'\\' + key, QStringLiteral("TZI")));
        QCOMPARE(b.bias, bias);
        QCOMPARE(b.standardBias, 0);
        QCOMPARE(b.daylightBias, daylightBias);
        QCOMPARE(
            (QList<int>{b.standard.month, b.standard.dayOfWeek, b.standard.week, b.standard.hour}),
            standard);
        QCOMPARE(
            (QList<int>{b.daylight.month, b.daylight.dayOfWeek, b.daylight.week, b.daylight.hour}),
            daylight);
    }

    // Every entry's rule, applied to this year, gives tz data's own changes.
    void rulesReproduceThisYearsChanges()
    {
        const QDateTime from(QDate(m_year, 1, 1), QTime(0, 0), Qt::UTC);
        const QDateTime to(QDate(m_year + 1, 1, 1), QTime(0, 0), Qt::UTC);
        for (const QString &key : m_tree.subKeyNames(ZoneKey)) {
            const QTimeZone zone =
                SystemZoneDatabase::resolveZone(SystemZoneDatabase::ianaIdFor(key));
            QVERIFY2(zone.isValid(), qPrintable(key));
            const Block b = decode(*m_tree.value(ZoneKey + u'\\' + key, QStringLiteral("TZI")));
            const int standard = -b.bias * 60;
            const QTimeZone::OffsetDataList changes = realChanges(zone, from, to.addSecs(-1));
            if (b.daylight.month == 0) {
                QCOMPARE(b.daylightBias, 0);
                // No yearly rule: the year has no change, or changes that are
                // not one daylight period (Cuba's summer time of 2026-27).
                if (changes.isEmpty())
                    QVERIFY2(zone.offsetFromUtc(to.addSecs(-1)) == standard, qPrintable(key));
                else
                    QVERIFY2(!isOneDaylightPeriod(zone, from, changes), qPrintable(key));
                continue;
            }
            const int daylight = standard - b.daylightBias * 60;
            QVERIFY2(changes.size() == 2, qPrintable(key));
            for (const QTimeZone::OffsetData &change : changes) {
                const bool intoDaylight = change.offsetFromUtc == daylight;
                QVERIFY2(intoDaylight || change.offsetFromUtc == standard, qPrintable(key));
                const QDateTime expected = intoDaylight ? instantOf(b.daylight, m_year, standard)
                                                        : instantOf(b.standard, m_year, daylight);
                QVERIFY2(change.atUtc == expected,
                         qPrintable(key + u' ' + change.atUtc.toString(Qt::ISODate) + u' ' +
                                    expected.toString(Qt::ISODate)));
            }
        }
    }

    // Every entry's bias is its zone's standard offset today, as tz data
    // flags it, and the display name shows that offset.
    void biasIsTheStandardOffsetToday()
    {
        const QStringList keys = m_tree.subKeyNames(ZoneKey);
        QCOMPARE(keys.size(), 139);
        for (const QString &key : keys) {
            const QTimeZone zone =
                SystemZoneDatabase::resolveZone(SystemZoneDatabase::ianaIdFor(key));
            QVERIFY2(zone.isValid(), qPrintable(key));
            const int standard = zone.standardTimeOffset(m_now);
            const Block b = decode(*m_tree.value(ZoneKey + u'\\' + key, QStringLiteral("TZI")));
            QVERIFY2(b.bias == -standard / 60, qPrintable(key + u' ' + QString::number(b.bias)));
            const QString display = text(m_tree, key, QStringLiteral("Display"));
            const QString sign = standard < 0 ? QStringLiteral("-") : QStringLiteral("+");
            const QString offset = QStringLiteral("(UTC%1%2:%3)")
                                       .arg(sign)
                                       .arg(std::abs(standard) / 3600, 2, 10, QLatin1Char('0'))
                                       .arg(std::abs(standard) / 60 % 60, 2, 10, QLatin1Char('0'));
            QVERIFY2(display.startsWith(offset) || key == u"UTC", qPrintable(display));
        }
    }

    // Zones whose standard offset is easy to get wrong: negative daylight
    // saving (Morocco's Ramadan), a mapping to a place that moved away
    // (Chihuahua, Almaty), and southern zones whose rules run on past 2037,
    // where Qt reports a change that changes nothing. The offset expected is
    // the one the tz data at hand flags, since releases move these zones
    // (Casablanca leaves UTC+01:00 for good in 2033 in 2026f).
    void standardOffsetWhateverTheYear_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("ianaId");
        QTest::addColumn<QString>("city");
        QTest::addColumn<int>("year");
        const struct {
            const char *key;
            const char *ianaId;
            const char *city;
        } zones[] = {
            {"Morocco Standard Time", "Africa/Casablanca", "(Casablanca)"},
            {"Mountain Standard Time (Mexico)", "America/Mazatlan", "(Mazatlan)"},
            {"Central Asia Standard Time", "Asia/Bishkek", "(Bishkek)"},
            {"Chatham Islands Standard Time", "Pacific/Chatham", "(Chatham)"},
            {"Pacific SA Standard Time", "America/Santiago", "(Santiago)"},
            {"Lord Howe Standard Time", "Australia/Lord_Howe", "(Lord Howe)"},
            {"Norfolk Standard Time", "Pacific/Norfolk", "(Norfolk)"},
            {"Easter Island Standard Time", "Pacific/Easter", "(Easter)"},
        };
        for (const int year : {2026, 2033, 2038, 2040}) {
            for (const auto &zone : zones)
                QTest::addRow("%s %d", zone.key, year)
                    << QString::fromLatin1(zone.key) << QString::fromLatin1(zone.ianaId)
                    << QString::fromLatin1(zone.city) << year;
        }
    }

    void standardOffsetWhateverTheYear()
    {
        QFETCH(QString, key);
        QFETCH(QString, ianaId);
        QFETCH(QString, city);
        QFETCH(int, year);
        const QTimeZone zone(ianaId.toUtf8());
        QVERIFY(zone.isValid());
        // In January, just after Qt's spurious change of 2038, and in July.
        for (const QDateTime &now : {utc(year, 1, 20), utc(year, 7, 1)}) {
            const std::optional<int> standard = flaggedStandardOffset(zone, now);
            QVERIFY(standard);
            const RegistryTree tree = SystemZoneDatabase::buildTree(now);
            const Block b = decode(*tree.value(ZoneKey + u'\\' + key, QStringLiteral("TZI")));
            QVERIFY2(b.bias == -*standard / 60,
                     qPrintable(now.toString(Qt::ISODate) + u' ' + QString::number(b.bias) + u' ' +
                                QString::number(*standard)));
            QVERIFY2(text(tree, key, QStringLiteral("Display")).endsWith(city),
                     qPrintable(text(tree, key, QStringLiteral("Display"))));
        }
    }

    // The computer's zone for each form TZ can take, found by name where ICU
    // knows it and by its offsets and changes where it does not. Where
    // several entries share the rules, the pick is made by ICU's data (the
    // zone's country, then the reference zone of a metazone), so it is the
    // same under every tzdata release: EET is Bucharest's entry whether or
    // not Moldova keeps the EU's change times.
    void localZoneForEveryTzForm_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QString>("expected");
        QTest::newRow("alias") << QByteArray("Asia/Kolkata") << "India Standard Time";
        QTest::newRow("path") << QByteArray("/usr/share/zoneinfo/Asia/Tokyo")
                              << "Tokyo Standard Time";
        QTest::newRow("colon") << QByteArray(":America/New_York") << "Eastern Standard Time";
        QTest::newRow("empty means UTC") << QByteArray("") << "Coordinated Universal Time";
        QTest::newRow("negative daylight saving")
            << QByteArray("Europe/Dublin") << "GMT Standard Time";
        QTest::newRow("unknown to ICU")
            << QByteArray("America/Ciudad_Juarez") << "Mountain Standard Time";
        QTest::newRow("CET") << QByteArray("CET") << "Romance Standard Time";
        QTest::newRow("EET") << QByteArray("EET") << "GTB Standard Time";
        QTest::newRow("MET") << QByteArray("MET") << "Romance Standard Time";
        QTest::newRow("WET") << QByteArray("WET") << "GMT Standard Time";
        QTest::newRow("POSIX, no daylight time")
            << QByteArray("EST5") << "SA Pacific Standard Time";
        QTest::newRow("POSIX, US rules")
            << QByteArray("EST5EDT,M3.2.0,M11.1.0") << "Eastern Standard Time";
        QTest::newRow("POSIX, EU rules")
            << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3") << "Central Europe Standard Time";
        QTest::newRow("POSIX, southern")
            << QByteArray("AEST-10AEDT,M10.1.0,M4.1.0/3") << "AUS Eastern Standard Time";
        // The abbreviation says which country's entry: JST is Japan's.
        QTest::newRow("POSIX, Japan's abbreviation")
            << QByteArray("JST-9") << "Tokyo Standard Time";
        QTest::newRow("POSIX, Korea's abbreviation")
            << QByteArray("KST-9") << "Korea Standard Time";
        QTest::newRow("POSIX, India's abbreviation")
            << QByteArray("IST-5:30") << "India Standard Time";
        // A copy of a zone file has no name; its last line, a POSIX rule,
        // names its abbreviation (the test copies the file named after "copy:").
        QTest::newRow("copy of Tokyo's file")
            << QByteArray("copy:Asia/Tokyo") << "Tokyo Standard Time";
        // Its rule is "CET-1CEST,M3.5.0,M10.5.0/3", which picks as above.
        QTest::newRow("copy of Berlin's file")
            << QByteArray("copy:Europe/Berlin") << "Central Europe Standard Time";
        QTest::newRow("copy of Kolkata's file")
            << QByteArray("copy:Asia/Kolkata") << "India Standard Time";
        // The C library runs on UTC for a TZ it cannot read.
        QTest::newRow("nonsense") << QByteArray("nonsense") << "Coordinated Universal Time";
        QTest::newRow("no such zone") << QByteArray("Foo/Bar") << "Coordinated Universal Time";
        QTest::newRow("offsets of no zone") << QByteArray("XXX-0:17") << "";
    }

    // The rule a zone file ends with, and nothing for what is no such file.
    void zoneFileRule_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("rule");
        QFile tokyo(QStringLiteral("/usr/share/zoneinfo/Asia/Tokyo"));
        QVERIFY(tokyo.open(QIODevice::ReadOnly));
        QTest::newRow("Tokyo's") << tokyo.readAll() << "JST-9";
        QTest::newRow("version 2, EU rule")
            << QByteArray("TZif2 data\nCET-1CEST,M3.5.0,M10.5.0/3\n")
            << "CET-1CEST,M3.5.0,M10.5.0/3";
        QTest::newRow("no rule") << QByteArray("TZif3 data\n\n") << "";
        QTest::newRow("version 1 has none") << QByteArray("TZif\0 data\nJST-9\n") << "";
        QTest::newRow("not a zone file") << QByteArray("hello\nJST-9\n") << "";
        QTest::newRow("no closing line break") << QByteArray("TZif2 data\nJST-9") << "";
        QTest::newRow("binary before the end") << QByteArray("TZif2 \x01\x02\n") << "";
        QTest::newRow("empty") << QByteArray() << "";
    }

    void zoneFileRule()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, rule);
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("zone")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QCOMPARE(::zoneFileRule(file.fileName()), rule);
        QCOMPARE(::zoneFileRule(folder.filePath(QStringLiteral("missing"))), QString());
    }

    void localZoneForEveryTzForm()
    {
        QFETCH(QByteArray, tz);
        QFETCH(QString, expected);
        QTemporaryDir copies;
        QCOMPARE(localNameWithTz(copiedIfAsked(tz, copies)), expected);
    }

    // The computer's zone setting may change while the program runs: the
    // source names the zone in force, from the system's database and from a
    // zone file alike.
    void localZoneFollowsTheSetting()
    {
        const auto nameOf = [](const ZoneDatabaseSource &source) {
            const ZoneDatabaseSource::StandardNameField field = source.currentStandardNameField();
            return QString::fromUtf16(field.data(), qsizetype(field.size()))
                .section(QChar(0), 0, 0);
        };
        const auto local = std::make_shared<const LocalZoneOffsets>();
        for (const bool zoneFile : {false, true}) {
            if (zoneFile)
                qputenv("MARIVELLE_ZONE_FILE",
                        qgetenv("MARIVELLE_FIXTURES") + "/zones/zones-v5.reg");
            std::unique_ptr<ZoneDatabaseSource> source;
            {
                const ScopedTz tokyo("Asia/Tokyo");
                source = createZoneDatabaseSource(m_now, local);
                QCOMPARE(nameOf(*source), QStringLiteral("Tokyo Standard Time"));
            }
            const ScopedTz newYork("America/New_York");
            QCOMPARE(nameOf(*source), QStringLiteral("Eastern Standard Time"));
            qunsetenv("MARIVELLE_ZONE_FILE");
        }
    }

    // Found from the zone's name alone, the key is the one found among the
    // tree's keys, whichever way the name leads.
    void localZoneKeyWithoutTheTree_data() { localZoneForEveryTzForm_data(); }

    void localZoneKeyWithoutTheTree()
    {
        QFETCH(QByteArray, tz);
        QTemporaryDir copies;
        const ScopedTz scoped(copiedIfAsked(tz, copies));
        const LocalZoneOffsets local;
        QCOMPARE(SystemZoneDatabase::localZoneKey(systemZoneId(), local, m_now),
                 SystemZoneDatabase::localZoneKey(m_tree, systemZoneId(), local, m_now));
    }

    // Whatever the tz data says of a zone, the entry picked for it keeps the
    // computer's time: its offsets are the computer's from now over the next
    // two years whenever any entry's are; it is the entry ICU maps the zone
    // to when that one's are; else one of the zone's own country when there
    // is one. Western Canada's zones are named, since 2026 changed their
    // rules after ICU's mapping was made (Vancouver keeps UTC-07:00).
    void localZoneKeepsTheComputersTime_data()
    {
        QTest::addColumn<QByteArray>("ianaId");
        for (const char *named :
             {"America/Vancouver", "America/Edmonton", "America/Inuvik", "America/Yellowknife",
              "America/Winnipeg", "America/Rainy_River", "America/Chihuahua", "Asia/Almaty",
              "America/Coyhaique", "America/Havana", "Africa/Casablanca"})
            QTest::newRow(named) << QByteArray(named);
        QTest::newRow("every zone") << QByteArray();
    }

    void localZoneKeepsTheComputersTime()
    {
        QFETCH(QByteArray, ianaId);
        const QStringList keys = SystemZoneDatabase::zoneKeys();
        const qint64 from = m_now.toMSecsSinceEpoch();
        const qint64 to = m_now.addYears(2).toMSecsSinceEpoch();
        QHash<QString, QList<OffsetChange>> entryChanges;
        for (const QString &key : keys) {
            if (const auto offsets = SystemZoneDatabase::offsetsFor(key))
                entryChanges.insert(key, offsetChanges(*offsets, from, to));
        }
        const QList<QByteArray> zones =
            ianaId.isEmpty() ? QTimeZone::availableTimeZoneIds() : QList<QByteArray>{ianaId};
        for (const QByteArray &id : zones) {
            const QTimeZone zone(id);
            if (!zone.isValid())
                continue; // Rainy River and Yellowknife are gone from newer releases
            const TzZoneOffsets local(zone);
            const QList<OffsetChange> own = offsetChanges(local, from, to);
            const QString name = QString::fromUtf8(id);
            const QString picked = SystemZoneDatabase::localZoneKey(keys, name, local, m_now);
            QStringList same;
            for (const QString &key : keys) {
                if (entryChanges.value(key) == own)
                    same.append(key);
            }
            if (same.isEmpty())
                continue;
            QVERIFY2(same.contains(picked), qPrintable(name + u' ' + picked));
            UErrorCode status = U_ZERO_ERROR;
            icu::UnicodeString byIcu;
            icu::TimeZone::getWindowsID(icu::UnicodeString::fromUTF8(id.toStdString()), byIcu,
                                        status);
            std::string mappedText;
            const QString mapped = QString::fromStdString(byIcu.toUTF8String(mappedText));
            if (same.contains(mapped))
                QVERIFY2(picked == mapped, qPrintable(name + u' ' + picked));
            const auto territoryOf = [](const QString &key) {
                return SystemZoneDatabase::resolveZone(SystemZoneDatabase::ianaIdFor(key))
                    .territory();
            };
            const bool ownCountryShares =
                zone.territory() != QLocale::AnyTerritory &&
                std::any_of(same.cbegin(), same.cend(), [&](const QString &key) {
                    return territoryOf(key) == zone.territory();
                });
            if (ownCountryShares && mapped.isEmpty())
                QVERIFY2(territoryOf(picked) == zone.territory(), qPrintable(name + u' ' + picked));
        }
    }

    // A computer whose zone changed its rules earlier this year is matched
    // by the rules it keeps from now on, with tz data of our own so that the
    // case is tried whatever release is installed: British Columbia left
    // Pacific time in March 2026, and its clock must not run an hour behind.
    void localZoneAfterARuleChangeThisYear()
    {
        // zic lives in /usr/sbin, which an ordinary user's PATH leaves out.
        QString compiler = QStandardPaths::findExecutable(QStringLiteral("zic"));
        if (compiler.isEmpty())
            compiler = QStandardPaths::findExecutable(
                QStringLiteral("zic"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (compiler.isEmpty())
            QSKIP("zic, the tz compiler (Debian package libc-bin), is not installed");
        QTemporaryDir folder;
        QProcess zic;
        zic.start(compiler, {QStringLiteral("-d"), folder.path(),
                             QString::fromLocal8Bit(qgetenv("MARIVELLE_FIXTURES")) +
                                 QStringLiteral("/tz/british-columbia-2026.zi")});
        QVERIFY(zic.waitForFinished());
        QVERIFY2(zic.exitCode() == 0, zic.readAllStandardError().constData());
        const ScopedTz scoped(folder.filePath(QStringLiteral("Fixture/BritishColumbia")).toUtf8());
        const LocalZoneOffsets local;
        const QDateTime now = utc(2026, 12, 13, 12);
        const QString picked = SystemZoneDatabase::localZoneKey(
            SystemZoneDatabase::zoneKeys(), QStringLiteral("America/Vancouver"), local, now);
        const auto offsets = SystemZoneDatabase::offsetsFor(picked);
        QVERIFY2(offsets, qPrintable(picked));
        const qint64 from = now.toMSecsSinceEpoch();
        const qint64 to = now.addYears(2).toMSecsSinceEpoch();
        QCOMPARE(offsetChanges(*offsets, from, to), offsetChanges(local, from, to));
        QCOMPARE(offsetChanges(local, from, to).size(), 1); // UTC-07:00 all the way
        QCOMPARE(SystemZoneDatabase::resolveZone(SystemZoneDatabase::ianaIdFor(picked)).territory(),
                 QLocale::Canada);
    }

    void zoneKeysAreTheTreesKeys()
    {
        QCOMPARE(SystemZoneDatabase::zoneKeys(), m_tree.subKeyNames(ZoneKey));
    }

    // Qt's copy of the Windows zone mapping stands in for ICU's where it
    // answers: both ways, it must answer as ICU does.
    void qtMapsZonesAsIcuDoes()
    {
        int answered = 0;
        for (const QByteArray &ianaId : QTimeZone::availableTimeZoneIds()) {
            const QByteArray byQt = QTimeZone::ianaIdToWindowsId(ianaId);
            if (byQt.isEmpty())
                continue;
            ++answered;
            UErrorCode status = U_ZERO_ERROR;
            icu::UnicodeString byIcu;
            icu::TimeZone::getWindowsID(icu::UnicodeString::fromUTF8(ianaId.constData()), byIcu,
                                        status);
            std::string icuText;
            QCOMPARE(byQt, QByteArray::fromStdString(byIcu.toUTF8String(icuText)));
        }
        QVERIFY2(answered > 300, qPrintable(QString::number(answered)));
        for (const QString &key : m_tree.subKeyNames(ZoneKey)) {
            UErrorCode status = U_ZERO_ERROR;
            icu::UnicodeString byIcu;
            icu::TimeZone::getIDForWindowsID(icu::UnicodeString::fromUTF8(key.toStdString()),
                                             nullptr, byIcu, status);
            std::string icuText;
            QCOMPARE(QTimeZone::windowsIdToDefaultIanaId(key.toUtf8()),
                     QByteArray::fromStdString(byIcu.toUTF8String(icuText)));
        }
    }

    // A zone file of no name, and the link the C library reads by default.
    void localZoneFromZoneFiles()
    {
        QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("my-zone"));
        QVERIFY(QFile::copy(QStringLiteral("/usr/share/zoneinfo/Asia/Kathmandu"), copy));
        QCOMPARE(localNameWithTz(copy.toUtf8()), QStringLiteral("Nepal Standard Time"));

        const QString byDefault = localNameWithTz({}, false);
        QVERIFY(!byDefault.isEmpty());
        QCOMPARE(localNameWithTz(":/etc/localtime"), byDefault);
    }

    void cleanZoneId_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Europe/Berlin"
                               << "Europe/Berlin";
        QTest::newRow("colon") << ":Europe/Berlin"
                               << "Europe/Berlin";
        QTest::newRow("absolute path") << "/usr/share/zoneinfo/Asia/Tokyo"
                                       << "Asia/Tokyo";
        QTest::newRow("relative link") << "../usr/share/zoneinfo/Etc/UTC"
                                       << "Etc/UTC";
        QTest::newRow("posix copy") << ":/usr/share/zoneinfo/posix/Europe/Paris"
                                    << "Europe/Paris";
        QTest::newRow("file text with newline") << "Europe/Rome\n"
                                                << "Europe/Rome";
    }

    void cleanZoneId()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(::cleanZoneId(input), expected);
    }

    void zoneFileOverridesTheDatabase()
    {
        const QByteArray fixtures = qgetenv("MARIVELLE_FIXTURES");
        const auto local = std::make_shared<const LocalZoneOffsets>();
        qputenv("MARIVELLE_ZONE_FILE", fixtures + "/zones/zones-v5.reg");
        const auto fromFile = createZoneDatabaseSource(m_now, local);
        qputenv("MARIVELLE_ZONE_FILE", fixtures + "/zones/does-not-exist.reg");
        const auto missing = createZoneDatabaseSource(m_now, local);
        qunsetenv("MARIVELLE_ZONE_FILE");

        const std::optional<quint32> key = fromFile->openKey(ZoneKey);
        QVERIFY(key);
        QVERIFY(fromFile->enumKey(*key, 0).has_value());
        QVERIFY(!missing->openKey(ZoneKey));
    }

    // A zone file that cannot be used leaves the zone key unopenable; the
    // failure box says so after the key, naming the file and why.
    void refusedZoneFileSaysWhy_data()
    {
        QTest::addColumn<QString>("kind");        // what is at the path: file, none, fifo, folder
        QTest::addColumn<QByteArray>("contents"); // a file's
        QTest::addColumn<QString>("reason");      // after the file's name
        QByteArray deep = "REGEDIT4\r\n[HKEY_LOCAL_MACHINE";
        for (int level = 0; level < 513; ++level)
            deep += "\\k";
        deep += "]\r\n";
        QTest::newRow("a key 513 levels deep")
            << "file" << deep
            << "cannot be used: line 2 names a key more than 512 levels deep, deeper than any "
               "registry holds.";
        QTest::newRow("no export") << "file" << QByteArray("[General]\r\n")
                                   << "cannot be used: it is no registry export: it does not "
                                      "begin with \"Windows Registry Editor Version 5.00\" or "
                                      "\"REGEDIT4\".";
        QTest::newRow("missing") << "none" << QByteArray() << "cannot be used: ";
        // Neither may hold up the start: a FIFO waits for a writer that
        // never comes.
        QTest::newRow("FIFO") << "fifo" << QByteArray() << "cannot be used: ";
        QTest::newRow("folder") << "folder" << QByteArray() << "cannot be used: ";
    }

    void refusedZoneFileSaysWhy()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("zones.reg"));
        if (kind == u"file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        } else if (kind == u"fifo") {
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkdir(path));
        }
        FifoWatchdog watchdog(kind == u"fifo" ? QStringList{path} : QStringList{});
        qputenv("MARIVELLE_ZONE_FILE", path.toLocal8Bit());
        const auto source =
            createZoneDatabaseSource(m_now, std::make_shared<const LocalZoneOffsets>());
        qunsetenv("MARIVELLE_ZONE_FILE");
        QVERIFY2(!watchdog.disarm(), "the start waited on the FIFO");
        QVERIFY(!source->openKey(ZoneKey));

        RecordingMessageBox messageBox;
        RecordingProgramExit programExit;
        TimeZoneCatalogue catalogue(*source, messageBox, programExit);
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, catalogue.LoadTimeZoneCatalogue());
        QCOMPARE(programExit.lastExitCode, 1);
        QCOMPARE(messageBox.shown.size(), 1);
        const QString expected = QStringLiteral(" [HKey_Local_Machine] ") + ZoneKey +
                                 QStringLiteral("\n\nThe zone file ") + path + u' ' + reason;
        const QString shown = messageBox.shown[0].text;
        if (reason.endsWith(u'.'))
            QCOMPARE(shown, expected);
        else // the system's own words follow
            QVERIFY2(shown.startsWith(expected) && shown.size() > expected.size() + 1,
                     qPrintable(shown));
    }

    // The standard offset a rule block gives, held to real zones' ±14 hours.
    void standardOffsetOfABlock_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<int>("seconds");
        const auto bias = [](qint32 minutes) { return ZoneRuleBlock{.bias = minutes}.bytes(); };
        QTest::newRow("no block") << QByteArray() << 0;
        QTest::newRow("Tokyo") << bias(-540) << 9 * 3600;
        QTest::newRow("New York") << bias(300) << -5 * 3600;
        QTest::newRow("bias 0x80000000") << bias(std::numeric_limits<qint32>::min()) << 14 * 3600;
        QTest::newRow("bias 0x7fffffff") << bias(std::numeric_limits<qint32>::max()) << -14 * 3600;
    }

    void standardOffsetOfABlock()
    {
        QFETCH(QByteArray, block);
        QFETCH(int, seconds);
        QCOMPARE(ZoneRules::standardOffsetSeconds(block), seconds);
    }

    // The export names the computer's zone in its own words: the entry under
    // the computer's Windows zone ID, else the first with the same rules.
    void zoneFileNamesTheLocalZone_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QString>("expected");
        QTest::newRow("its key") << QByteArray("Europe/Budapest") << "Mitteleuropäische Zeit";
        QTest::newRow("same rules, other key")
            << QByteArray("Europe/Berlin") << "Mitteleuropäische Zeit";
        QTest::newRow("no daylight time") << QByteArray("Asia/Tokyo") << "Tokyo Standard Time";
        QTest::newRow("US rules") << QByteArray("America/Toronto") << "Eastern Standard Time";
        QTest::newRow("not in the file") << QByteArray("Asia/Kolkata") << "";
    }

    void zoneFileNamesTheLocalZone()
    {
        QFETCH(QByteArray, tz);
        QFETCH(QString, expected);
        const ScopedTz scoped(tz);
        qputenv("MARIVELLE_ZONE_FILE", qgetenv("MARIVELLE_FIXTURES") + "/zones/zones-v5.reg");
        const auto source =
            createZoneDatabaseSource(m_now, std::make_shared<const LocalZoneOffsets>());
        qunsetenv("MARIVELLE_ZONE_FILE");
        const ZoneDatabaseSource::StandardNameField field = source->currentStandardNameField();
        QCOMPARE(QString::fromUtf16(field.data(), qsizetype(field.size())).section(QChar(0), 0, 0),
                 expected);
    }
};

QTEST_GUILESS_MAIN(TestSystemZoneDatabase)
#include "tst_systemzonedatabase.moc"
