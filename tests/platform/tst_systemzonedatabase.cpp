/*
 * Checks the RegistryTree that SystemZoneDatabase builds from the system's zone data. The tests
 * cover the keys under ZoneKey, their Display, Std, Dlt and MapID texts, and the 44-byte TZI
 * blocks, which decode and ruleAt turn into biases and month, weekday and week rules. initTestCase
 * builds one tree for the current year, and most slots read that tree; knownRules and
 * prefersEntryWithTheZonesOwnRules build their own for 2026. rulesReproduceThisYearsChanges
 * replays every decoded rule through instantOf and compares the result with QTimeZone transitions.
 * Further slots test name mapping, cleanZoneId, the current zone under a TZ set by ScopedTz, and a
 * zone file named by MARIVELLE_ZONE_FILE.
 */
#include "SystemZoneDatabase.h"
#include "SystemZoneId.h"
#include "ZoneDatabaseFactory.h"
#include "ZoneRules.h"
#include "ZoneText.h"

#include <QSet>
#include <QTest>
#include <QtEndian>

namespace {

// Every entry is a subkey of this path; the tests join it to a key name with a backslash.
const QString ZoneKey =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones");

// Month 0 means the zone has no such rule. dayOfWeek uses 0 for Sunday, and week runs 1 to 5,
// where 5 means the last such weekday of the month.
struct Rule {
    quint16 month, dayOfWeek, week, hour, minute, second;
};

// Biases are in minutes, subtracted from UTC: a bias of 300 gives UTC-5, and a daylightBias of -60
// adds one hour during daylight time.
struct Block {
    qint32 bias = 0, standardBias = 0, daylightBias = 0;
    Rule standard{}, daylight{};
};

Rule ruleAt(const char *data)
{
    // Reads little-endian 16-bit words at byte 2*i. Word 0 is skipped and word 7 of the 16-byte
    // rule is not read.
    const auto field = [data](int i) { return qFromLittleEndian<quint16>(data + 2 * i); };
    return {field(1), field(2), field(3), field(4), field(5), field(6)};
}

// Reads at fixed offsets with no size check, so tzi must hold at least 44 bytes: three 4-byte
// biases, then rules at 12 and 28 (12+16=28, 28+16=44).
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
    // A missing value reads as empty, so a missing text and an empty text compare the same.
    const QByteArray data = tree.value(ZoneKey + u'\\' + key, name).value_or(QByteArray());
    return CutAtNul(QString::fromUtf8(data));
}

// The instant a recurring rule names in the year, read in the given offset.
QDateTime instantOf(const Rule &rule, int year, int wallOffsetSeconds)
{
    QDate date(year, rule.month, 1);
    // QDate counts Sunday as 7, so % 7 maps it to the rule's 0. For March 2026, Sunday, the loop
    // stops at once on March 1.
    while (date.dayOfWeek() % 7 != rule.dayOfWeek)
        date = date.addDays(1);
    // Week 2 adds 7 days, giving March 8 2026. Week 5 adds 28: March 29 stays in March, but
    // October 4 2026 plus 28 is November 1.
    date = date.addDays(7 * (rule.week - 1));
    while (date.month() != rule.month) // week 5 means the last one
        date = date.addDays(-7);
    // The rule's wall time is held as if it were UTC, then shifted by the offset.
    const QDateTime wall(date, QTime(rule.hour, rule.minute, rule.second), Qt::UTC);
    // For Eastern time, 02:00 at -18000 seconds becomes 07:00 UTC.
    return wall.addSecs(-wallOffsetSeconds);
}

class ScopedTz {
public:
    explicit ScopedTz(const QByteArray &value)
        : m_old(qgetenv("TZ"))
        , m_wasSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", value);
    }
    ~ScopedTz()
    {
        // The destructor puts the old value back, or unsets TZ if it had none, so one row's TZ
        // never leaks into the next.
        if (m_wasSet)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
    }

private:
    QByteArray m_old;
    bool m_wasSet;
};

} // namespace

class TestSystemZoneDatabase : public QObject {
    Q_OBJECT

    RegistryTree m_tree;
    // Set to the current year when the object is made; slots that need fixed rules use 2026
    // instead.
    int m_year = QDate::currentDate().year();

private Q_SLOTS:
    void initTestCase() { m_tree = SystemZoneDatabase::buildTree(m_year); }

    void listsWindowsZonesSortedByKey()
    {
        const QStringList keys = m_tree.subKeyNames(ZoneKey);
        // Expects at least 130 keys and prints the count when there are fewer.
        QVERIFY2(keys.size() >= 130, qPrintable(QString::number(keys.size())));
        // A strict case-insensitive < means the keys are sorted and no two are equal when letter
        // case is ignored.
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
        // Display and Std texts must each be unique across all entries.
        for (const QString &key : m_tree.subKeyNames(ZoneKey)) {
            const QString display = text(m_tree, key, QStringLiteral("Display"));
            const QString standard = text(m_tree, key, QStringLiteral("Std"));
            QVERIFY2(!displays.contains(display), qPrintable(display));
            QVERIFY2(!standards.contains(standard), qPrintable(standard));
            displays.insert(display);
            standards.insert(standard);
            // Stored display names must already be in the form NormalizeDisplayName gives.
            QCOMPARE(NormalizeDisplayName(display), display);
            QVERIFY(standard.size() <= 32); // must fit the current-zone query's field
            // Every TZI is exactly 44 bytes, which decode relies on.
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
        // When ICU has no name for the zone, the key itself is the expected standard name, with
        // the daylight name built the same way.
        QTest::newRow("no name in ICU: key stands in")
            << "Altai Standard Time"
            << "(UTC+07:00) Altai Standard Time (Barnaul)"
            << "Altai Standard Time"
            << "Altai Daylight Time";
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
        // MapID must be empty or missing for every row; text treats both cases alike.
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
        // US rules: bias 300 is UTC-5, daylight starts on the second Sunday of March at 02:00, and
        // standard time returns on the first Sunday of November at 02:00.
        QTest::newRow("US") << "Eastern Standard Time" << 300 << -60 << QList<int>{11, 0, 1, 2}
                            << QList<int>{3, 0, 2, 2};
        // Week 5 is the last Sunday. Daylight starts at 01:00 wall time in standard time, and
        // standard time returns at 02:00 wall time in daylight time; both are 01:00 UTC.
        QTest::newRow("EU at UTC+0")
            << "GMT Standard Time" << 0 << -60 << QList<int>{10, 0, 5, 2} << QList<int>{3, 0, 5, 1};
        // One hour further east, 02:00 and 03:00 local name the same 01:00 UTC instants.
        QTest::newRow("EU at UTC+1") << "W. Europe Standard Time" << -60 << -60
                                     << QList<int>{10, 0, 5, 3} << QList<int>{3, 0, 5, 2};
        // In the south, standard time returns in April and daylight starts in October.
        QTest::newRow("southern") << "AUS Eastern Standard Time" << -600 << -60
                                  << QList<int>{4, 0, 1, 3} << QList<int>{10, 0, 1, 2};
        // A daylightBias of -30 moves the clock by half an hour.
        QTest::newRow("half-hour shift") << "Lord Howe Standard Time" << -630 << -30
                                         << QList<int>{4, 0, 1, 2} << QList<int>{10, 0, 1, 2};
        // All zero: no rule, so the zone keeps one offset all year.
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
        const RegistryTree tree = SystemZoneDatabase::buildTree(2026);
        const Block b = decode(*tree.value(ZoneKey + u'\\' + key, QStringLiteral("TZI")));
        QCOMPARE(b.bias, bias);
        // standardBias is 0 for every row.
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
            // Covers the year in UTC up to its last second, so no change on the next January 1 is
            // counted.
            const QTimeZone::OffsetDataList changes = zone.transitions(from, to.addSecs(-1));
            // With no daylight rule there must be no daylight bias, and the offset at the year's
            // end must be the standard one.
            if (b.daylight.month == 0) {
                QCOMPARE(b.daylightBias, 0);
                QVERIFY2(zone.offsetFromUtc(to.addSecs(-1)) == standard, qPrintable(key));
                continue;
            }
            // Eastern time: -300*60 = -18000 standard, and -18000 + 3600 = -14400 in daylight.
            const int daylight = standard - b.daylightBias * 60;
            // A rule describes exactly one change into daylight and one out of it each year.
            QVERIFY2(changes.size() == 2, qPrintable(key));
            for (const QTimeZone::OffsetData &change : changes) {
                const bool intoDaylight = change.offsetFromUtc == daylight;
                QVERIFY2(intoDaylight || change.offsetFromUtc == standard, qPrintable(key));
                // Each change is read in the offset in force before it: the change into daylight
                // uses standard wall time, and the change out uses daylight wall time.
                const QDateTime expected = intoDaylight ? instantOf(b.daylight, m_year, standard)
                                                        : instantOf(b.standard, m_year, daylight);
                QVERIFY2(change.atUtc == expected,
                         qPrintable(key + u' ' + change.atUtc.toString(Qt::ISODate) + u' ' +
                                    expected.toString(Qt::ISODate)));
            }
        }
    }

    void mapsSystemZonesToStandardNames_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("expected");
        QTest::newRow("alias ICU knows") << "Asia/Kolkata"
                                         << "India Standard Time";
        QTest::newRow("renamed zone") << "Europe/Kyiv"
                                      << "FLE Standard Time";
        QTest::newRow("New York") << "America/New_York"
                                  << "Eastern Standard Time";
        QTest::newRow("half-hour daylight") << "Australia/Lord_Howe"
                                            << "Lord Howe Standard Time";
        QTest::newRow("UTC") << "Etc/UTC"
                             << "Coordinated Universal Time";
        QTest::newRow("negative daylight shift") << "Europe/Dublin"
                                                 << "GMT Standard Time";
        // Ids the database cannot place, including a POSIX rule string and the empty string, map
        // to an empty name.
        QTest::newRow("nonsense") << "Not/A_Zone"
                                  << "";
        QTest::newRow("POSIX rule text") << "CET-1CEST,M3.5.0,M10.5.0/3"
                                         << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void mapsSystemZonesToStandardNames()
    {
        QFETCH(QString, zone);
        QFETCH(QString, expected);
        QCOMPARE(SystemZoneDatabase::standardNameFor(m_tree, zone, m_year), expected);
    }

    // When the mapped entry's rules differ, an entry with equal rules is taken.
    void prefersEntryWithTheZonesOwnRules()
    {
        RegistryTree tree = SystemZoneDatabase::buildTree(2026);
        // Zeroing FLE's TZI makes it differ from Kyiv's rules, so the mapped entry must be passed
        // over.
        tree.setValue(ZoneKey + QStringLiteral("\\FLE Standard Time"), QStringLiteral("TZI"),
                      QByteArray(44, '\0'));
        const QString name =
            SystemZoneDatabase::standardNameFor(tree, QStringLiteral("Europe/Kyiv"), 2026);
        QVERIFY(name != u"FLE Standard Time");
        // The entry chosen has exactly the block ZoneRules::blockFor makes for Kyiv in 2026.
        QCOMPARE(tree.value(ZoneKey + u'\\' + name, QStringLiteral("TZI")),
                 ZoneRules::blockFor(QTimeZone("Europe/Kyiv"), 2026));
        // the first such entry in key order
        const QStringList keys = tree.subKeyNames(ZoneKey);
        // Every key before it in subKeyNames order has a different TZI, so the choice is the first
        // match.
        for (const QString &key : keys.mid(0, keys.indexOf(name)))
            QVERIFY(tree.value(ZoneKey + u'\\' + key, QStringLiteral("TZI")) !=
                    tree.value(ZoneKey + u'\\' + name, QStringLiteral("TZI")));
    }

    void cleanZoneId_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Europe/Berlin"
                               << "Europe/Berlin";
        // cleanZoneId drops a leading colon, a zoneinfo path prefix (absolute or relative), a
        // posix/ folder and a trailing newline.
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

    void currentZoneFromTz_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QString>("expected");
        QTest::newRow("alias") << QByteArray("Asia/Kolkata") << "India Standard Time";
        QTest::newRow("path") << QByteArray("/usr/share/zoneinfo/Asia/Tokyo")
                              << "Tokyo Standard Time";
        QTest::newRow("colon") << QByteArray(":America/New_York") << "Eastern Standard Time";
        QTest::newRow("empty means UTC") << QByteArray("") << "Coordinated Universal Time";
        QTest::newRow("nonsense") << QByteArray("nonsense") << "";
        QTest::newRow("path of no zone") << QByteArray("/etc/passwd") << "";
    }

    void currentZoneFromTz()
    {
        QFETCH(QByteArray, tz);
        QFETCH(QString, expected);
        // TZ keeps this row's value until the slot ends.
        const ScopedTz scoped(tz);
        const auto source = SystemZoneDatabase::create(m_year);
        const ZoneDatabaseSource::StandardNameField field = source->currentStandardNameField();
        // The field is UTF-16; text up to the first NUL is compared, so a row with no match
        // expects an empty name.
        QCOMPARE(QString::fromUtf16(field.data(), qsizetype(field.size())).section(QChar(0), 0, 0),
                 expected);
        // The reported version is the NT platform with major version 10, whatever TZ holds.
        QCOMPARE(source->version().platformId, ZoneDatabaseSource::NtPlatformId);
        QCOMPARE(source->version().majorVersion, 10);
    }

    void zoneFileOverridesTheDatabase()
    {
        const ScopedTz scoped("Asia/Tokyo");
        const QByteArray fixtures = qgetenv("MARIVELLE_FIXTURES");
        // Each source is made while the variable names its file, and the variable is unset
        // afterwards so later slots read the system data.
        qputenv("MARIVELLE_ZONE_FILE", fixtures + "/zones/zones-v5.reg");
        const auto fromFile = createZoneDatabaseSource(m_year);
        qputenv("MARIVELLE_ZONE_FILE", fixtures + "/zones/does-not-exist.reg");
        const auto missing = createZoneDatabaseSource(m_year);
        qunsetenv("MARIVELLE_ZONE_FILE");

        const std::optional<quint32> key = fromFile->openKey(ZoneKey);
        QVERIFY(key);
        QVERIFY(fromFile->enumKey(*key, 0).has_value());
        // A missing file gives no ZoneKey at all rather than the system's entries.
        QVERIFY(!missing->openKey(ZoneKey));
        // The computer's own zone is still the system's.
        const auto field = fromFile->currentStandardNameField();
        // 19 is the length of "Tokyo Standard Time"; the current zone still comes from TZ, not
        // from the file.
        QCOMPARE(QString::fromUtf16(field.data(), 19), QStringLiteral("Tokyo Standard Time"));
    }
};

QTEST_GUILESS_MAIN(TestSystemZoneDatabase)
#include "tst_systemzonedatabase.moc"
