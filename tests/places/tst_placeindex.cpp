// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// PlaceIndex on the system's zones: the largest cities and every capital find their zone's
// row, as do the names people type, in English or German; nonsense finds nothing.
#include "catalogue/TimeZoneCatalogue.h"
#include "places/CityTable.h"
#include "places/NameKeys.h"
#include "places/PlaceIndex.h"
#include "support/RecordingMessageBox.h"
#include "support/RecordingProgramExit.h"
#include "zonedata/SystemZoneDatabase.h"
#include "zonedata/TzZoneOffsets.h"

#include <QDir>
#include <QTest>

#include <cstring>

#include <map>

namespace {

// The system's catalogue, as the program builds it, and its place index.
struct SystemPlaces {
    // Members are built in the order they are declared, not the order of this list, so messageBox
    // and programExit already exist when catalogue takes them. The same `now` feeds the zone
    // database and the index, so both see one instant. The database gets a TzZoneOffsets for
    // Europe/Berlin.
    explicit SystemPlaces(const QLocale &locale = QLocale(QLocale::English))
        : now(QDateTime::currentDateTimeUtc())
        , source(SystemZoneDatabase::create(
              now, std::make_shared<TzZoneOffsets>(QTimeZone("Europe/Berlin"))))
        , catalogue(*source, messageBox, programExit)
    {
        // The catalogue must be loaded before its tables are read. Until then TimeZoneTable() and
        // TimeZoneKeyNames() are not yet the system's zones.
        catalogue.LoadTimeZoneCatalogue();
        // One index row per table entry, appended in table order. A candidate's row is therefore
        // an index into TimeZoneTable(), and the helpers below rely on that.
        QList<PlaceIndex::Row> rows;
        // TimeZoneKeyNames() is read with the same index as TimeZoneTable(), which pairs each
        // record with its key name by position.
        for (qsizetype i = 0; i < catalogue.TimeZoneTable().size(); ++i) {
            // A reference into the table, so nothing is copied; the table lives in catalogue as
            // long as this object does.
            const TimeZoneRecord &record = catalogue.TimeZoneTable().at(i);
            // Each row carries the key name, the record's Bias and its DisplayName, in the field
            // order of PlaceIndex::Row.
            rows.append({catalogue.TimeZoneKeyNames().at(i), record.Bias, record.DisplayName});
        }
        // The index is built last, once the rows exist. It gets the built-in city table and its
        // prebuilt key image, the locale that decides which language's names count, and the shared
        // `now`.
        index = std::make_unique<PlaceIndex>(rows, CityTable::builtIn(), CityTable::builtInKeys(),
                                             locale, now);
    }

    // The standard name of the row the first candidate stands in.
    QStringList best(const QString &query) const
    {
        // A limit of 1 asks only for the best candidate.
        const QList<PlaceIndex::Candidate> found = index->search(query, 1);
        // An empty list rather than an empty name, so a test comparing with a one-name list fails
        // on "found nothing" as plainly as on a wrong row.
        if (found.isEmpty())
            return {};
        // The candidate's row maps back to the catalogue's table by position, and the test reads
        // that record's StandardName.
        return {catalogue.TimeZoneTable().at(found.first().row).StandardName};
    }

    // The standard names of the rows of every candidate.
    QStringList all(const QString &query) const
    {
        // Same as best but with a limit of 1000, which for these tests stands for every candidate.
        // The names come in the index's rank order.
        QStringList names;
        // Duplicate standard names are kept. Two candidates in one zone, such as two cities, give
        // that zone's name twice.
        for (const PlaceIndex::Candidate &candidate : index->search(query, 1000))
            names.append(catalogue.TimeZoneTable().at(candidate.row).StandardName);
        // Empty when the search found nothing, which nonsenseFindsNothing compares against.
        return names;
    }

    // The instant every offset check and the index's build use. Taken once, so all checks in one
    // object agree on it.
    QDateTime now;
    RecordingMessageBox messageBox;
    RecordingProgramExit programExit;
    // Owns the zone database the catalogue reads. Declared before catalogue so that it exists when
    // `*source` is passed in.
    std::unique_ptr<ZoneDatabaseSource> source;
    // Holds the table whose positions the index rows and candidate rows refer to.
    TimeZoneCatalogue catalogue;
    // Held by pointer because it can only be built after the catalogue has loaded, in the
    // constructor body.
    std::unique_ptr<PlaceIndex> index;
};

// The English index, built on the first call and shared by every test after it. Building loads the
// whole system catalogue, so sharing keeps the run short.
const SystemPlaces &englishPlaces()
{
    // A function-local static is built once, on first use. initTestCase calls this so that the
    // build happens there and not inside the first data row.
    static const SystemPlaces places;
    return places;
}

// One index a language, built once.
const SystemPlaces &placesIn(const QString &language)
{
    // One SystemPlaces for each language string, kept until the program ends. `placesIn("en")`
    // builds its own index, separate from englishPlaces.
    static std::map<QString, std::unique_ptr<SystemPlaces>> built;
    // operator[] inserts an empty pointer the first time a language is asked for. The check below
    // then builds its object.
    auto &places = built[language];
    // Built only on the first request for a language. Later rows in the same language reuse the
    // same index.
    if (!places)
        places = std::make_unique<SystemPlaces>(QLocale(language));
    return *places;
}

// A query and the StandardName of the row its first candidate must stand in. Pointers to UTF-16
// literals let the tables below be constexpr.
struct Expected {
    // Typed as the person would type it, accents included.
    const char16_t *query;
    // Compared with TimeZoneRecord::StandardName, not with the key name or display name.
    const char16_t *standardName;
};

// The hundred most populous cities (urban areas), written by hand from
// public lists and the zones' published offsets and rules, not from the
// data under test. Places whose rules a recent tz release changed are left
// out, so that the answers hold under every tzdata release.
constexpr Expected LargestCities[] = {
    {u"Tokyo", u"Tokyo Standard Time"},
    {u"Delhi", u"India Standard Time"},
    {u"Shanghai", u"China Standard Time"},
    {u"São Paulo", u"E. South America Standard Time"},
    {u"Mexico City", u"Central Standard Time (Mexico)"},
    {u"Cairo", u"Egypt Standard Time"},
    {u"Mumbai", u"India Standard Time"},
    {u"Beijing", u"China Standard Time"},
    {u"Dhaka", u"Bangladesh Standard Time"},
    {u"Osaka", u"Tokyo Standard Time"},
    {u"New York", u"Eastern Standard Time"},
    {u"Karachi", u"Pakistan Standard Time"},
    {u"Buenos Aires", u"Argentina Standard Time"},
    {u"Chongqing", u"China Standard Time"},
    {u"Istanbul", u"Turkey Standard Time"},
    {u"Kolkata", u"India Standard Time"},
    {u"Manila", u"Singapore Standard Time"},
    {u"Lagos", u"W. Central Africa Standard Time"},
    {u"Rio de Janeiro", u"E. South America Standard Time"},
    {u"Tianjin", u"China Standard Time"},
    {u"Kinshasa", u"W. Central Africa Standard Time"},
    {u"Guangzhou", u"China Standard Time"},
    {u"Los Angeles", u"Pacific Standard Time"},
    {u"Moscow", u"Russian Standard Time"},
    {u"Shenzhen", u"China Standard Time"},
    {u"Lahore", u"Pakistan Standard Time"},
    {u"Bangalore", u"India Standard Time"},
    {u"Paris", u"Romance Standard Time"},
    {u"Bogotá", u"SA Pacific Standard Time"},
    {u"Jakarta", u"SE Asia Standard Time"},
    {u"Chennai", u"India Standard Time"},
    {u"Lima", u"SA Pacific Standard Time"},
    {u"Bangkok", u"SE Asia Standard Time"},
    {u"Seoul", u"Korea Standard Time"},
    {u"Nagoya", u"Tokyo Standard Time"},
    {u"Hyderabad", u"India Standard Time"},
    {u"London", u"GMT Standard Time"},
    {u"Tehran", u"Iran Standard Time"},
    {u"Chicago", u"Central Standard Time"},
    {u"Chengdu", u"China Standard Time"},
    {u"Nanjing", u"China Standard Time"},
    {u"Wuhan", u"China Standard Time"},
    {u"Ho Chi Minh City", u"SE Asia Standard Time"},
    {u"Luanda", u"W. Central Africa Standard Time"},
    {u"Ahmedabad", u"India Standard Time"},
    {u"Kuala Lumpur", u"Singapore Standard Time"},
    {u"Xi'an", u"China Standard Time"},
    {u"Hong Kong", u"China Standard Time"},
    {u"Dongguan", u"China Standard Time"},
    {u"Hangzhou", u"China Standard Time"},
    {u"Foshan", u"China Standard Time"},
    {u"Shenyang", u"China Standard Time"},
    {u"Riyadh", u"Arab Standard Time"},
    {u"Baghdad", u"Arabic Standard Time"},
    {u"Santiago", u"Pacific SA Standard Time"},
    {u"Surat", u"India Standard Time"},
    {u"Madrid", u"Romance Standard Time"},
    {u"Suzhou", u"China Standard Time"},
    {u"Pune", u"India Standard Time"},
    {u"Harbin", u"China Standard Time"},
    {u"Houston", u"Central Standard Time"},
    {u"Dallas", u"Central Standard Time"},
    {u"Toronto", u"Eastern Standard Time"},
    {u"Dar es Salaam", u"E. Africa Standard Time"},
    {u"Miami", u"Eastern Standard Time"},
    {u"Belo Horizonte", u"E. South America Standard Time"},
    {u"Singapore", u"Singapore Standard Time"},
    {u"Philadelphia", u"Eastern Standard Time"},
    {u"Atlanta", u"Eastern Standard Time"},
    {u"Fukuoka", u"Tokyo Standard Time"},
    {u"Khartoum", u"Sudan Standard Time"},
    {u"Barcelona", u"Romance Standard Time"},
    {u"Johannesburg", u"South Africa Standard Time"},
    {u"Saint Petersburg", u"Russian Standard Time"},
    {u"Qingdao", u"China Standard Time"},
    {u"Dalian", u"China Standard Time"},
    {u"Washington", u"Eastern Standard Time"},
    {u"Yangon", u"Myanmar Standard Time"},
    {u"Alexandria", u"Egypt Standard Time"},
    {u"Jinan", u"China Standard Time"},
    {u"Guadalajara", u"Central Standard Time (Mexico)"},
    {u"Abidjan", u"Greenwich Standard Time"},
    {u"Ankara", u"Turkey Standard Time"},
    {u"Chittagong", u"Bangladesh Standard Time"},
    {u"Melbourne", u"AUS Eastern Standard Time"},
    {u"Sydney", u"AUS Eastern Standard Time"},
    {u"Monterrey", u"Central Standard Time (Mexico)"},
    {u"Nairobi", u"E. Africa Standard Time"},
    {u"Hanoi", u"SE Asia Standard Time"},
    {u"Brasília", u"E. South America Standard Time"},
    {u"Cape Town", u"South Africa Standard Time"},
    {u"Jeddah", u"Arab Standard Time"},
    {u"Kabul", u"Afghanistan Standard Time"},
    {u"Rome", u"W. Europe Standard Time"},
    {u"Casablanca", u"Morocco Standard Time"},
    {u"Kano", u"W. Central Africa Standard Time"},
    {u"Porto Alegre", u"E. South America Standard Time"},
    {u"Salvador", u"Bahia Standard Time"},
    {u"Addis Ababa", u"E. Africa Standard Time"},
    {u"Tel Aviv", u"Israel Standard Time"},
    {u"Montreal", u"Eastern Standard Time"},
    {u"Medellín", u"SA Pacific Standard Time"},
    {u"Taipei", u"Taipei Standard Time"},
    {u"Berlin", u"W. Europe Standard Time"},
    {u"Amsterdam", u"W. Europe Standard Time"},
};

// The capital of every member of the United Nations. A name that a larger
// city elsewhere bears too is given with its country, as a person would.
constexpr Expected Capitals[] = {
    {u"Kabul", u"Afghanistan Standard Time"},
    {u"Tirana", u"Central Europe Standard Time"},
    {u"Algiers", u"W. Central Africa Standard Time"},
    {u"Andorra la Vella", u"W. Europe Standard Time"},
    {u"Luanda", u"W. Central Africa Standard Time"},
    {u"Saint John's", u"SA Western Standard Time"},
    {u"Buenos Aires", u"Argentina Standard Time"},
    {u"Yerevan", u"Caucasus Standard Time"},
    {u"Canberra", u"AUS Eastern Standard Time"},
    {u"Vienna", u"W. Europe Standard Time"},
    {u"Baku", u"Azerbaijan Standard Time"},
    {u"Nassau", u"Eastern Standard Time"},
    {u"Manama", u"Arab Standard Time"},
    {u"Dhaka", u"Bangladesh Standard Time"},
    {u"Bridgetown", u"SA Western Standard Time"},
    {u"Minsk", u"Belarus Standard Time"},
    {u"Brussels", u"Romance Standard Time"},
    {u"Belmopan", u"Central America Standard Time"},
    {u"Porto-Novo", u"W. Central Africa Standard Time"},
    {u"Thimphu", u"Bangladesh Standard Time"},
    {u"Sucre", u"SA Western Standard Time"},
    {u"Sarajevo", u"Central European Standard Time"},
    {u"Gaborone", u"South Africa Standard Time"},
    {u"Brasília", u"E. South America Standard Time"},
    {u"Bandar Seri Begawan", u"Singapore Standard Time"},
    {u"Sofia", u"FLE Standard Time"},
    {u"Ouagadougou", u"Greenwich Standard Time"},
    {u"Gitega", u"South Africa Standard Time"},
    {u"Praia", u"Cape Verde Standard Time"},
    {u"Phnom Penh", u"SE Asia Standard Time"},
    {u"Yaoundé", u"W. Central Africa Standard Time"},
    {u"Ottawa", u"Eastern Standard Time"},
    {u"Bangui", u"W. Central Africa Standard Time"},
    {u"N'Djamena", u"W. Central Africa Standard Time"},
    {u"Santiago", u"Pacific SA Standard Time"},
    {u"Beijing", u"China Standard Time"},
    {u"Bogotá", u"SA Pacific Standard Time"},
    {u"Moroni", u"E. Africa Standard Time"},
    {u"Brazzaville", u"W. Central Africa Standard Time"},
    {u"Kinshasa", u"W. Central Africa Standard Time"},
    {u"San José, Costa Rica", u"Central America Standard Time"},
    {u"Yamoussoukro", u"Greenwich Standard Time"},
    {u"Zagreb", u"Central European Standard Time"},
    {u"Havana", u"Cuba Standard Time"},
    {u"Nicosia", u"GTB Standard Time"},
    {u"Prague", u"Central Europe Standard Time"},
    {u"Copenhagen", u"Romance Standard Time"},
    {u"Djibouti", u"E. Africa Standard Time"},
    {u"Roseau", u"SA Western Standard Time"},
    {u"Santo Domingo", u"SA Western Standard Time"},
    {u"Quito", u"SA Pacific Standard Time"},
    {u"Cairo", u"Egypt Standard Time"},
    {u"San Salvador", u"Central America Standard Time"},
    {u"Malabo", u"W. Central Africa Standard Time"},
    {u"Asmara", u"E. Africa Standard Time"},
    {u"Tallinn", u"FLE Standard Time"},
    {u"Mbabane", u"South Africa Standard Time"},
    {u"Addis Ababa", u"E. Africa Standard Time"},
    {u"Suva", u"Fiji Standard Time"},
    {u"Helsinki", u"FLE Standard Time"},
    {u"Paris", u"Romance Standard Time"},
    {u"Libreville", u"W. Central Africa Standard Time"},
    {u"Banjul", u"Greenwich Standard Time"},
    {u"Tbilisi", u"Georgian Standard Time"},
    {u"Berlin", u"W. Europe Standard Time"},
    {u"Accra", u"Greenwich Standard Time"},
    {u"Athens", u"GTB Standard Time"},
    {u"St. George's", u"SA Western Standard Time"},
    {u"Guatemala City", u"Central America Standard Time"},
    {u"Conakry", u"Greenwich Standard Time"},
    {u"Bissau", u"Greenwich Standard Time"},
    {u"Georgetown, Guyana", u"SA Western Standard Time"},
    {u"Port-au-Prince", u"Haiti Standard Time"},
    {u"Tegucigalpa", u"Central America Standard Time"},
    {u"Budapest", u"Central Europe Standard Time"},
    {u"Reykjavík", u"Greenwich Standard Time"},
    {u"New Delhi", u"India Standard Time"},
    {u"Jakarta", u"SE Asia Standard Time"},
    {u"Tehran", u"Iran Standard Time"},
    {u"Baghdad", u"Arabic Standard Time"},
    {u"Dublin", u"GMT Standard Time"},
    {u"Jerusalem", u"Israel Standard Time"},
    {u"Rome", u"W. Europe Standard Time"},
    {u"Kingston", u"SA Pacific Standard Time"},
    {u"Tokyo", u"Tokyo Standard Time"},
    {u"Amman", u"Jordan Standard Time"},
    {u"Astana", u"Qyzylorda Standard Time"},
    {u"Nairobi", u"E. Africa Standard Time"},
    {u"Tarawa", u"UTC+12"},
    {u"Pyongyang", u"North Korea Standard Time"},
    {u"Seoul", u"Korea Standard Time"},
    {u"Kuwait City", u"Arab Standard Time"},
    {u"Bishkek", u"Central Asia Standard Time"},
    {u"Vientiane", u"SE Asia Standard Time"},
    {u"Riga", u"FLE Standard Time"},
    {u"Beirut", u"Middle East Standard Time"},
    {u"Maseru", u"South Africa Standard Time"},
    {u"Monrovia", u"Greenwich Standard Time"},
    {u"Tripoli, Libya", u"Libya Standard Time"},
    {u"Vaduz", u"W. Europe Standard Time"},
    {u"Vilnius", u"FLE Standard Time"},
    {u"Luxembourg", u"W. Europe Standard Time"},
    {u"Antananarivo", u"E. Africa Standard Time"},
    {u"Lilongwe", u"South Africa Standard Time"},
    {u"Kuala Lumpur", u"Singapore Standard Time"},
    {u"Malé", u"West Asia Standard Time"},
    {u"Bamako", u"Greenwich Standard Time"},
    {u"Valletta", u"W. Europe Standard Time"},
    {u"Majuro", u"UTC+12"},
    {u"Nouakchott", u"Greenwich Standard Time"},
    {u"Port Louis", u"Mauritius Standard Time"},
    {u"Mexico City", u"Central Standard Time (Mexico)"},
    {u"Palikir", u"Central Pacific Standard Time"},
    {u"Chișinău", u"E. Europe Standard Time"},
    {u"Monaco", u"W. Europe Standard Time"},
    {u"Ulaanbaatar", u"Ulaanbaatar Standard Time"},
    {u"Podgorica", u"Central Europe Standard Time"},
    {u"Rabat", u"Morocco Standard Time"},
    {u"Maputo", u"South Africa Standard Time"},
    {u"Naypyidaw", u"Myanmar Standard Time"},
    {u"Windhoek", u"Namibia Standard Time"},
    {u"Yaren", u"UTC+12"},
    {u"Kathmandu", u"Nepal Standard Time"},
    {u"Amsterdam", u"W. Europe Standard Time"},
    {u"Wellington", u"New Zealand Standard Time"},
    {u"Managua", u"Central America Standard Time"},
    {u"Niamey", u"W. Central Africa Standard Time"},
    {u"Abuja", u"W. Central Africa Standard Time"},
    {u"Skopje", u"Central European Standard Time"},
    {u"Oslo", u"W. Europe Standard Time"},
    {u"Muscat", u"Arabian Standard Time"},
    {u"Islamabad", u"Pakistan Standard Time"},
    {u"Ngerulmud", u"Tokyo Standard Time"},
    {u"Panama City", u"SA Pacific Standard Time"},
    {u"Port Moresby", u"West Pacific Standard Time"},
    {u"Lima", u"SA Pacific Standard Time"},
    {u"Manila", u"Singapore Standard Time"},
    {u"Warsaw", u"Central European Standard Time"},
    {u"Lisbon", u"GMT Standard Time"},
    {u"Doha", u"Arab Standard Time"},
    {u"Bucharest", u"GTB Standard Time"},
    {u"Moscow", u"Russian Standard Time"},
    {u"Kigali", u"South Africa Standard Time"},
    {u"Basseterre", u"SA Western Standard Time"},
    {u"Castries", u"SA Western Standard Time"},
    {u"Kingstown", u"SA Western Standard Time"},
    {u"Apia", u"Samoa Standard Time"},
    {u"San Marino", u"W. Europe Standard Time"},
    {u"São Tomé", u"Sao Tome Standard Time"},
    {u"Riyadh", u"Arab Standard Time"},
    {u"Dakar", u"Greenwich Standard Time"},
    {u"Belgrade", u"Central Europe Standard Time"},
    {u"Victoria, Seychelles", u"Mauritius Standard Time"},
    {u"Freetown", u"Greenwich Standard Time"},
    {u"Singapore", u"Singapore Standard Time"},
    {u"Bratislava", u"Central Europe Standard Time"},
    {u"Ljubljana", u"Central Europe Standard Time"},
    {u"Honiara", u"Central Pacific Standard Time"},
    {u"Mogadishu", u"E. Africa Standard Time"},
    {u"Pretoria", u"South Africa Standard Time"},
    {u"Juba", u"South Sudan Standard Time"},
    {u"Madrid", u"Romance Standard Time"},
    {u"Sri Jayawardenepura Kotte", u"Sri Lanka Standard Time"},
    {u"Khartoum", u"Sudan Standard Time"},
    {u"Paramaribo", u"SA Eastern Standard Time"},
    {u"Stockholm", u"W. Europe Standard Time"},
    {u"Bern", u"W. Europe Standard Time"},
    {u"Damascus", u"Syria Standard Time"},
    {u"Dushanbe", u"West Asia Standard Time"},
    {u"Dodoma", u"E. Africa Standard Time"},
    {u"Bangkok", u"SE Asia Standard Time"},
    {u"Dili", u"Tokyo Standard Time"},
    {u"Lomé", u"Greenwich Standard Time"},
    {u"Nuku'alofa", u"Tonga Standard Time"},
    {u"Port of Spain", u"SA Western Standard Time"},
    {u"Tunis", u"W. Central Africa Standard Time"},
    {u"Ankara", u"Turkey Standard Time"},
    {u"Ashgabat", u"West Asia Standard Time"},
    {u"Funafuti", u"UTC+12"},
    {u"Kampala", u"E. Africa Standard Time"},
    {u"Kyiv", u"FLE Standard Time"},
    {u"Abu Dhabi", u"Arabian Standard Time"},
    {u"London", u"GMT Standard Time"},
    {u"Washington, D.C.", u"Eastern Standard Time"},
    {u"Montevideo", u"Montevideo Standard Time"},
    {u"Tashkent", u"West Asia Standard Time"},
    {u"Port Vila", u"Central Pacific Standard Time"},
    {u"Caracas", u"Venezuela Standard Time"},
    {u"Hanoi", u"SE Asia Standard Time"},
    {u"Sana'a", u"Arab Standard Time"},
    {u"Lusaka", u"South Africa Standard Time"},
    {u"Harare", u"South Africa Standard Time"},
};

// Whether the row keeps the tz zone's hours over the coming year.
bool keepsHoursOf(const SystemPlaces &places, qsizetype row, const QString &zoneId, QString *why)
{
    // A zone is built from the tz identifier. Because the check compares offsets and not names,
    // any row that keeps the same hours passes.
    const QTimeZone zone(zoneId.toUtf8());
    // The row's offsets come from the catalogue's timeline for that row, the same data the program
    // shows.
    const ZoneTimeline timeline = places.catalogue.timelineOf(row);
    // Four samples, at now and 3, 6 and 9 months on, fall in both halves of the year. A
    // daylight-saving difference shows in at least one of them. For example, a row for
    // Europe/London must give 0 in winter and 3600 in summer, as the zone does.
    for (int quarter = 0; quarter < 4; ++quarter) {
        // addMonths keeps the time of day, so each sample is the same clock time a quarter apart.
        const QDateTime at = places.now.addMonths(3 * quarter);
        // The two offsets are compared as they come. The failure message labels both in seconds.
        if (timeline.offsetAt(at.toMSecsSinceEpoch()) != zone.offsetFromUtc(at)) {
            *why = u"%1 at %2: %3 s, the row %4 s"_qs.arg(zoneId, at.toString(Qt::ISODate))
                       .arg(zone.offsetFromUtc(at))
                       .arg(timeline.offsetAt(at.toMSecsSinceEpoch()));
            // Stops at the first sample that differs. `why` must point to a string, since it is
            // written without a null check.
            return false;
        }
    }
    // All four samples agreed.
    return true;
}

// Adds one data row per entry in the range. The row is named after the query, so a failure names
// the city that was typed.
void addRows(const Expected *begin, const Expected *end)
{
    // A plain pointer range, so std::begin and std::end of the constexpr arrays fit directly.
    for (const Expected *e = begin; e != end; ++e)
        QTest::newRow(QString::fromUtf16(e->query).toUtf8().constData())
            << QString::fromUtf16(e->query) << QString::fromUtf16(e->standardName);
}

} // namespace

class TestPlaceIndex : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A floor on the size of the built-in city table. A truncated or empty table fails here,
        // before any search test gives a misleading result.
        QVERIFY(CityTable::builtIn().size() > 2000);
        (void)englishPlaces();
    }

    // A search for a city lands on the row of its zone, and on that row alone.
    void cityFindsItsZone_data()
    {
        // The columns match Expected: the typed query and the StandardName that is expected.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("standardName");
        // One row for each of the hundred largest cities.
        addRows(std::begin(LargestCities), std::end(LargestCities));
    }
    void cityFindsItsZone()
    {
        // QFETCH names must match the addColumn names in the _data function exactly.
        QFETCH(QString, query);
        QFETCH(QString, standardName);
        // best gives a one-name list or an empty one. Comparing with a one-name list requires both
        // a candidate and the right row for it.
        QCOMPARE(englishPlaces().best(query), QStringList{standardName});
    }

    // The same columns as cityFindsItsZone, filled from the capitals table.
    void capitalFindsItsZone_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("standardName");
        // Capitals whose names a larger city also bears are typed with their country, such as
        // "Georgetown, Guyana", so the test also exercises comma-separated parts.
        addRows(std::begin(Capitals), std::end(Capitals));
    }
    // The same check as for cities, against the shared English index.
    void capitalFindsItsZone()
    {
        QFETCH(QString, query);
        QFETCH(QString, standardName);
        // The best candidate alone decides the row.
        QCOMPARE(englishPlaces().best(query), QStringList{standardName});
    }

    // Accents, case, old names, identifiers, countries and codes: each lands
    // on the row; an abbreviation that means several zones finds all of them.
    void namesPeopleType_data()
    {
        // `mustFind` lists names that must all appear among the candidates. Others may appear too.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("mustFind");
        // The lambda takes a row name separate from the query, so rows such as "ø" can describe
        // what they test.
        const auto row = [](const char *name, const char *query, QStringList names) {
            QTest::newRow(name) << QString::fromUtf8(query) << names;
        };
        // An unaccented query must still reach the accented name.
        row("without accents", "Sao Paulo", {u"E. South America Standard Time"_qs});
        // Upper case with an accent. Folding must lower the case and drop the accent alike.
        row("upper case with accents", "SÃO PAULO", {u"E. South America Standard Time"_qs});
        // The accented query must still match, whatever the table holds.
        row("accent typed where none is", "Zürich", {u"W. Europe Standard Time"_qs});
        // ø has no base letter under decomposition. Folding must map it to o, as the fold test
        // below also requires.
        row("ø", "Kobenhavn", {u"Romance Standard Time"_qs});
        // Old names must be kept as searchable names of their city.
        row("old tz name", "Calcutta", {u"India Standard Time"_qs});
        row("old tz name for Kyiv", "Kiev", {u"FLE Standard Time"_qs});
        // A full tz identifier folds to "america toronto" and must still land on the row.
        row("tz identifier", "America/Toronto", {u"Eastern Standard Time"_qs});
        // The city part of an identifier in lower case.
        row("tz identifier's city", "toronto", {u"Eastern Standard Time"_qs});
        // "Cope" is only the start of a name, so prefix matching must reach Copenhagen.
        row("start of a word", "Cope", {u"Romance Standard Time"_qs});
        row("country", "Spain", {u"Romance Standard Time"_qs});
        // A two-letter country code is matched like a name.
        row("country code", "ES", {u"Romance Standard Time"_qs});
        row("Pacific Standard Time", "PST", {u"Pacific Standard Time"_qs});
        // CET is used in several rows, and every one of them must be found. This is why `all` is
        // used here rather than `best`.
        row("Central European Time", "CET",
            {u"W. Europe Standard Time"_qs, u"Romance Standard Time"_qs,
             u"Central Europe Standard Time"_qs, u"Central European Standard Time"_qs});
        // IST stands for three different zones. All three must be among the candidates.
        row("India, Israel and Ireland", "IST",
            {u"India Standard Time"_qs, u"Israel Standard Time"_qs, u"GMT Standard Time"_qs});
        // A city followed by its country after a comma narrows the search to that country's
        // Kingston.
        row("city and country", "Kingston, Jamaica", {u"SA Pacific Standard Time"_qs});
    }
    void namesPeopleType()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, mustFind);
        const QStringList found = englishPlaces().all(query);
        // Only containment is checked. Order and extra candidates are not, and the failure message
        // lists all that were found.
        for (const QString &name : mustFind)
            QVERIFY2(found.contains(name), qPrintable(found.join(u", ")));
    }

    // What people type, in four languages, and the zone whose hours the
    // first candidate must keep: countries land on their capital's zone,
    // abbreviations where most people use them, short forms on what they
    // stand for, and names a letter off on the place they miss.
    void firstCandidateKeepsTheHours_data()
    {
        // Each row carries the language that picks the index through placesIn.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("query");
        // A tz identifier whose hours the first candidate's row must keep, not a row name.
        QTest::addColumn<QString>("zone");
        // Rows are named "language query" through addRow's format. The query is read as UTF-8, so
        // the Chinese and Japanese literals come through intact.
        const auto row = [](const char *language, const char *query, const char *zone) {
            QTest::addRow("%s %s", language, query)
                << QString::fromLatin1(language) << QString::fromUtf8(query)
                << QString::fromLatin1(zone);
        };
        // Countries, by name and by code.
        for (const auto &[query, zone] :
             std::initializer_list<std::pair<const char *, const char *>>{
                 {"China", "Asia/Shanghai"},     {"Brazil", "America/Sao_Paulo"},
                 {"Spain", "Europe/Madrid"},     {"ES", "Europe/Madrid"},
                 {"US", "America/New_York"},     {"United States", "America/New_York"},
                 {"Canada", "America/Toronto"},  {"Mexico", "America/Mexico_City"},
                 {"Russia", "Europe/Moscow"},    {"Australia", "Australia/Sydney"},
                 {"India", "Asia/Kolkata"},      {"Indonesia", "Asia/Jakarta"},
                 {"Pakistan", "Asia/Karachi"},   {"Nigeria", "Africa/Lagos"},
                 {"Bangladesh", "Asia/Dhaka"},   {"Ethiopia", "Africa/Addis_Ababa"},
                 {"Japan", "Asia/Tokyo"},        {"Egypt", "Africa/Cairo"},
                 {"Philippines", "Asia/Manila"}, {"Vietnam", "Asia/Bangkok"},
                 {"Iran", "Asia/Tehran"},        {"Germany", "Europe/Berlin"},
                 {"Thailand", "Asia/Bangkok"}})
            row("en", query, zone);
        // The capitals of the twenty most populous countries.
        for (const auto &[query, zone] :
             std::initializer_list<std::pair<const char *, const char *>>{
                 {"New Delhi", "Asia/Kolkata"},
                 {"Beijing", "Asia/Shanghai"},
                 {"Washington", "America/New_York"},
                 {"Jakarta", "Asia/Jakarta"},
                 {"Islamabad", "Asia/Karachi"},
                 {"Abuja", "Africa/Lagos"},
                 {"Brasilia", "America/Sao_Paulo"},
                 {"Dhaka", "Asia/Dhaka"},
                 {"Moscow", "Europe/Moscow"},
                 {"Addis Ababa", "Africa/Addis_Ababa"},
                 {"Mexico City", "America/Mexico_City"},
                 {"Tokyo", "Asia/Tokyo"},
                 {"Cairo", "Africa/Cairo"},
                 {"Manila", "Asia/Manila"},
                 {"Kinshasa", "Africa/Kinshasa"},
                 {"Hanoi", "Asia/Bangkok"},
                 {"Tehran", "Asia/Tehran"},
                 {"Ankara", "Europe/Istanbul"},
                 {"Berlin", "Europe/Berlin"},
                 {"Bangkok", "Asia/Bangkok"}})
            row("en", query, zone);
        // Abbreviations, where most people use them.
        for (const auto &[query, zone] :
             std::initializer_list<std::pair<const char *, const char *>>{
                 {"PST", "America/Los_Angeles"},
                 {"EST", "America/New_York"},
                 {"GMT", "Europe/London"},
                 {"IST", "Asia/Kolkata"},
                 {"KST", "Asia/Seoul"},
                 {"HST", "Pacific/Honolulu"},
                 {"CET", "Europe/Berlin"}})
            row("en", query, zone);
        // Short forms, prefixes that once went astray, and typos.
        for (const auto &[query, zone] :
             std::initializer_list<std::pair<const char *, const char *>>{
                 {"USA", "America/New_York"},    {"UK", "Europe/London"},
                 {"UAE", "Asia/Dubai"},          {"NYC", "America/New_York"},
                 {"LA", "America/Los_Angeles"},  {"SF", "America/Los_Angeles"},
                 {"DC", "America/New_York"},     {"UTC", "UTC"},
                 {"Lond", "Europe/London"},      {"PST", "America/Los_Angeles"},
                 {"Rio", "America/Sao_Paulo"},   {"tokio", "Asia/Tokyo"},
                 {"Canton", "Asia/Shanghai"},    {"Saint John's", "America/Antigua"},
                 {"Sidney", "Australia/Sydney"}, {"Neu-Delhi", "Asia/Kolkata"},
                 {"Sydnex", "Australia/Sydney"}, {"Mumbaj", "Asia/Kolkata"},
                 {"Lodnon", "Europe/London"},    {"Kingston, Jamaica", "America/Jamaica"},
                 {"Pékin", "Asia/Shanghai"},     {"Bombay", "Asia/Kolkata"}})
            row("en", query, zone);
        // German.
        row("de", "Spanien", "Europe/Madrid");
        // Under the German locale an English country name must still count.
        row("de", "Spain", "Europe/Madrid");
        // A multi-word German country name.
        row("de", "Vereinigte Staaten", "America/New_York");
        row("de", "Russland", "Europe/Moscow");
        // The same text as an English row above, here under German, where it is the usual name.
        row("de", "Neu-Delhi", "Asia/Kolkata");
        // The German name must land where "Beijing" does.
        row("de", "Peking", "Asia/Shanghai");
        // A city not checked elsewhere here, matched by its German name.
        row("de", "München", "Europe/Berlin");
        // Checked against Europe/Kyiv's hours.
        row("de", "Kiew", "Europe/Kyiv");
        // A German spelling that the English rows also list, as a typo.
        row("de", "Sidney", "Australia/Sydney");
        // Chinese.
        row("zh_CN", "北京", "Asia/Shanghai");
        // Another Chinese city, expected on China's hours.
        row("zh_CN", "广州", "Asia/Shanghai");
        // Like the row above.
        row("zh_CN", "深圳", "Asia/Shanghai");
        // A country name in Chinese lands on its capital's zone.
        row("zh_CN", "中国", "Asia/Shanghai");
        // The Chinese name of the United States, expected on New York's hours like the English
        // rows.
        row("zh_CN", "美国", "America/New_York");
        // A foreign city named in Chinese.
        row("zh_CN", "东京", "Asia/Tokyo");
        // Like the row above, for London.
        row("zh_CN", "伦敦", "Europe/London");
        // Japanese.
        row("ja", "大阪", "Asia/Tokyo");
        // A foreign city in katakana.
        row("ja", "ムンバイ", "Asia/Kolkata");
        // Japanese kanji for a city also named in the Chinese rows.
        row("ja", "東京", "Asia/Tokyo");
        // Japanese kanji that differ in form from the Chinese row above, expected on the same
        // zone.
        row("ja", "広州", "Asia/Shanghai");
        // A long katakana country name, expected on New York's hours.
        row("ja", "アメリカ合衆国", "America/New_York");
        // Like the row above, for London.
        row("ja", "ロンドン", "Europe/London");
    }
    void firstCandidateKeepsTheHours()
    {
        // The language picks the cached index, so each language is built only once across all
        // rows.
        QFETCH(QString, language);
        QFETCH(QString, query);
        QFETCH(QString, zone);
        const SystemPlaces &places = placesIn(language);
        // search is called without a limit, using the index's default. Only the first candidate is
        // checked.
        const QList<PlaceIndex::Candidate> found = places.index->search(query);
        // An empty result fails here, before first() is read on an empty list.
        QVERIFY2(!found.isEmpty(), "no candidate");
        // Filled by keepsHoursOf only when a sample differs.
        QString why;
        // The message gives the mismatch, then the candidate's place and country, then the row's
        // display name, so a failure shows where the search went.
        QVERIFY2(keepsHoursOf(places, found.first().row, zone, &why),
                 qPrintable(u"%1 (%2, %3); %4"_qs.arg(
                     why, found.first().place, found.first().country,
                     places.catalogue.TimeZoneTable().at(found.first().row).DisplayName)));
    }

    // A country's candidates are all its zones, its capital's first; the
    // first search's answer does not hang on what was typed before.
    void aCountryListsEveryZone()
    {
        // Up to 40 candidates, enough for every Brazilian zone to appear.
        const SystemPlaces &places = englishPlaces();
        // A country query must list only that country's candidates.
        const QList<PlaceIndex::Candidate> found = places.index->search(u"Brazil"_qs, 40);
        QStringList rows;
        for (const PlaceIndex::Candidate &candidate : found) {
            // Every candidate must carry the country name, not just the first.
            QCOMPARE(candidate.country, u"Brazil"_qs);
            // Mapped to standard names so the checks below can use zone rows.
            rows.append(places.catalogue.TimeZoneTable().at(candidate.row).StandardName);
        }
        // value(0) gives an empty string on an empty list instead of asserting, so an empty result
        // fails cleanly here. The capital's zone must come first.
        QCOMPARE(rows.value(0), u"E. South America Standard Time"_qs);
        // Other Brazilian zones must also be listed, beyond the capital's.
        for (const QString &name :
             {u"SA Western Standard Time"_qs, u"SA Pacific Standard Time"_qs, u"UTC-02"_qs})
            QVERIFY2(rows.contains(name), qPrintable(rows.join(u", ")));
    }

    // Whole names before typos before starts of names before later words;
    // the places shown as they are named, in the person's language.
    void candidatesInOrder()
    {
        // The shared English index.
        const SystemPlaces &places = englishPlaces();
        // London in the United Kingdom first, then another London in Canada second. Ties between
        // equal names are broken in a fixed way.
        const QList<PlaceIndex::Candidate> london = places.index->search(u"London"_qs);
        QVERIFY(london.size() >= 2);
        QCOMPARE(london.at(0).place, u"London"_qs);
        QCOMPARE(london.at(0).country, u"United Kingdom"_qs);
        // An exact whole-name match is reported as Exact.
        QCOMPARE(london.at(0).match, PlaceIndex::Match::Exact);
        QCOMPARE(london.at(1).country, u"Canada"_qs);

        // "Lodnon" is one swap from "london". It must find London as a Typo match.
        const QList<PlaceIndex::Candidate> typo = places.index->search(u"Lodnon"_qs);
        QVERIFY(!typo.isEmpty());
        QCOMPARE(typo.first().match, PlaceIndex::Match::Typo);
        QCOMPARE(typo.first().place, u"London"_qs);

        // Up to 100 candidates, so both whole names such as York and later words such as the
        // "york" in New York appear.
        const QList<PlaceIndex::Candidate> york = places.index->search(u"york"_qs, 100);
        // Before the first Word match the lower bound is Exact; after it, Word. The enum's order
        // is the rank order, and no better match may follow a Word one.
        bool sawWord = false;
        for (const PlaceIndex::Candidate &candidate : york) {
            // The lower bound becomes Word once one has been seen, which allows Word or worse from
            // then on.
            QVERIFY(candidate.match >=
                    (sawWord ? PlaceIndex::Match::Word : PlaceIndex::Match::Exact));
            // Stays true once set.
            sawWord = sawWord || candidate.match == PlaceIndex::Match::Word;
        }
        // At least one later-word match, such as New York, must be present.
        QVERIFY(sawWord);

        // Short names keep no typos: "Rome" is not "Home" or "Roma" (a name).
        for (const PlaceIndex::Candidate &candidate : places.index->search(u"Lyom"_qs, 100))
            QVERIFY(candidate.match != PlaceIndex::Match::Typo);

        // The Chinese index shows place and country in Chinese, not in English.
        const QList<PlaceIndex::Candidate> chinese =
            placesIn(u"zh_CN"_qs).index->search(u"北京"_qs);
        QCOMPARE(chinese.first().place, u"北京"_qs);
        QCOMPARE(chinese.first().country, u"中国"_qs);
        // A limit of 3 with more than three Londons known gives exactly three, so the limit cuts
        // the list without shortening it further.
        QVERIFY(englishPlaces().index->search(u"London"_qs, 3).size() == 3);
    }

    // Whatever is typed, the search answers within its limit and does not
    // fall over: blanks and commas alone, a lone surrogate, marks alone,
    // control characters, a text far longer than any name.
    void anyTextIsSafe_data()
    {
        // One column, the text that is typed.
        QTest::addColumn<QString>("query");
        // A null QString, as an empty field would give.
        QTest::newRow("empty") << QString();
        // Only blanks and commas, so splitting at commas leaves no usable part.
        QTest::newRow("commas") << u" , ,, "_qs;
        // A lone high surrogate with no low one after it, followed by ordinary letters.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + u"ondon"_qs;
        // Combining marks with no base letter, which folding strips to nothing.
        QTest::newRow("marks alone") << u"\u0301\u0308\u0301\u0308\u0301"_qs;
        // An embedded NUL, an escape sequence and a right-to-left override around a name.
        QTest::newRow("controls") << u"Lon\u0000\u001b[31mdon\u202e"_qs;
        // An emoji, a surrogate pair outside the BMP, before a real name.
        QTest::newRow("emoji") << u"\U0001F30D London"_qs;
        // 2000 repeats, about 14000 characters, far past any place name.
        QTest::newRow("long") << u"London "_qs.repeated(2000);
        // 70000 characters with no blank, more than 65535, so a length kept in 16 bits would
        // overflow.
        QTest::newRow("long without blanks") << u"x"_qs.repeated(70000);
    }
    void anyTextIsSafe()
    {
        QFETCH(QString, query);
        // A limit of 0 must give nothing, and 1 and 8 at most that many.
        for (const int limit : {0, 1, 8}) {
            // Each limit is searched separately, against the shared English index.
            const QList<PlaceIndex::Candidate> found = englishPlaces().index->search(query, limit);
            QVERIFY(found.size() <= limit);
            for (const PlaceIndex::Candidate &candidate : found)
                QVERIFY(candidate.row >= 0 &&
                        candidate.row < englishPlaces().catalogue.TimeZoneTable().size());
        }
    }

    // What matches nothing finds nothing, and a part that matches nothing
    // spoils the whole query.
    void nonsenseFindsNothing()
    {
        // A word that matches no name, prefix or typo.
        QCOMPARE(englishPlaces().all(u"Xqzzyv"_qs), QStringList());
        // Both parts match alone, but Madrid is not in Japan. The combination must give nothing
        // rather than one part's matches.
        QCOMPARE(englishPlaces().all(u"Madrid, Japan"_qs), QStringList());
        // Only a blank and a comma give no candidates, through `all`.
        QCOMPARE(englishPlaces().all(u" , "_qs), QStringList());
    }

    // In German: German names of cities and countries count, English ones still do.
    void namesInThePersonsLanguage()
    {
        // A separate German index built just for this test and dropped at its end, not the cached
        // "de" one.
        const SystemPlaces german(QLocale(QLocale::German, QLocale::Germany));
        // The German country name.
        QVERIFY(german.all(u"Spanien"_qs).contains(u"Romance Standard Time"_qs));
        // The English name still counts under German.
        QVERIFY(german.all(u"Spain"_qs).contains(u"Romance Standard Time"_qs));
        // A city spelled alike in both languages lands on the one row.
        QCOMPARE(german.best(u"Madrid"_qs), QStringList{u"Romance Standard Time"_qs});
        // The German spelling of Kyiv.
        QCOMPARE(german.best(u"Kiew"_qs), QStringList{u"FLE Standard Time"_qs});
        // countries returns names in the index's language, so Spain reads as Spanien. The row
        // comes from the key name's position.
        QVERIFY(german.index
                    ->countries(
                        german.catalogue.TimeZoneKeyNames().indexOf(u"Romance Standard Time"_qs))
                    .contains(u"Spanien"_qs));
    }

    // What a row stands for, as its tool tip tells.
    void rowListsItsCitiesAndCountries()
    {
        // The shared English index.
        const SystemPlaces &places = englishPlaces();
        // The position of a key name in TimeZoneKeyNames() is the row, as the constructor built
        // them.
        const qsizetype row =
            places.catalogue.TimeZoneKeyNames().indexOf(u"Romance Standard Time"_qs);
        // -1 would mean the system has no such zone. The checks below would be meaningless then,
        // so it must be found.
        QVERIFY(row >= 0);
        // Only containment is checked for cities, since many more can belong to the row.
        const QStringList cities = places.index->cities(row);
        for (const QString &city : {u"Paris"_qs, u"Madrid"_qs, u"Brussels"_qs, u"Copenhagen"_qs})
            QVERIFY2(cities.contains(city), qPrintable(cities.join(u", ")));
        // Countries must be exactly these four and in this order, which is alphabetical.
        QCOMPARE(places.index->countries(row),
                 (QStringList{u"Belgium"_qs, u"Denmark"_qs, u"France"_qs, u"Spain"_qs}));
    }

    void fold_data()
    {
        // The text to fold and what PlaceIndex::fold must return for it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        // Accents are dropped and case lowered, leaving "sao paulo".
        QTest::newRow("accents and case") << u"São Paulo"_qs << u"sao paulo"_qs;
        // A hyphen becomes a space, so word matching sees three words.
        QTest::newRow("punctuation is a space") << u"Port-au-Prince"_qs << u"port au prince"_qs;
        // A typographic apostrophe is removed without a space, joining "n" and "djamena".
        QTest::newRow("apostrophes go") << u"N’Djamena"_qs << u"ndjamena"_qs;
        // Letters with no decomposition are mapped by hand: ø to o, ł to l, ß to ss.
        QTest::newRow("letters without a base")
            << u"Øresund Łódź Straße"_qs << u"oresund lodz strasse"_qs;
        // The period and apostrophe go, and the leading and trailing blanks are trimmed.
        QTest::newRow("blanks at the ends") << u"  St. George's "_qs << u"st georges"_qs;
        // A slash and underscores become spaces, so tz identifiers fold like names.
        QTest::newRow("tz identifier")
            << u"America/Port_of_Spain"_qs << u"america port of spain"_qs;
    }
    void fold()
    {
        // A plain comparison of folded text, with no index involved.
        QFETCH(QString, text);
        QFETCH(QString, folded);
        // fold is static, so no catalogue is needed here.
        QCOMPARE(PlaceIndex::fold(text), folded);
    }

    // The table's lines: zone, country, population, capital, names;
    // comments and broken lines are passed over.
    void cityTableLines()
    {
        // Tab-separated lines of zone, country, population, capital flag, then names. The comment
        // line, the empty line and "broken line" are passed over. Both Kyiv lines are dropped too,
        // one for an empty name and one for "many" as a population, leaving 3 cities.
        const CityTable table(
            "# comment\nAsia/Kolkata\tIN\t12691836\t-\tMumbai\tBombay\n\nbroken line\n"
            "Europe/Kyiv\tUA\t2797553\tC\t\nEurope/Kyiv\tUA\tmany\tC\tKyiv\n"
            "America/Sao_Paulo\tBR\t10021295\t-\tS\xc3\xa3o Paulo\r\n"
            "Europe/Berlin\tDE\t3426354\tC\tBerlin\t\t Berlin-Mitte");
        // Kolkata, São Paulo and Berlin, in the text's order.
        QCOMPARE(table.size(), 3);
        QCOMPARE(table.city(0).zoneId, u"Asia/Kolkata"_qs);
        QCOMPARE(table.city(0).country, u"IN"_qs);
        // The population is read as an integer.
        QCOMPARE(table.city(0).population, 12691836);
        // "-" in the capital field means not a capital, "C" means a capital.
        QVERIFY(!table.city(0).capital);
        // Every name after the fourth field is a name of the city, in order.
        QCOMPARE(table.names(0), (QStringList{u"Mumbai"_qs, u"Bombay"_qs}));
        // The CRLF line's carriage return is not part of the name, and the UTF-8 bytes decode to
        // "São Paulo".
        QCOMPARE(table.names(1), QStringList{u"São Paulo"_qs});
        QVERIFY(table.city(2).capital);
        // The empty field between Berlin's names is skipped, while the leading space of "
        // Berlin-Mitte" is kept.
        QCOMPARE(table.names(2), (QStringList{u"Berlin"_qs, u" Berlin-Mitte"_qs}));
        // A name index picks that name of the city.
        QCOMPARE(table.name(2, 1), u" Berlin-Mitte"_qs);
        // An index past the last name gives the first name, not an empty one.
        QCOMPARE(table.name(2, 7), u"Berlin"_qs);
    }

    // The sorted keys: written and read back alike, found whole, by their
    // start and by a later word; a broken image reads as none.
    void nameKeys()
    {
        // add takes a folded key, a place and that place's name index; finish sorts the keys.
        NameKeys keys;
        keys.add(u"new york"_qs, 2, 0);
        keys.add(u"york"_qs, 1, 0);
        keys.add(u"yorkton"_qs, 3, 1);
        keys.add(u"newark"_qs, 4, 0);
        // The same key and place under another name index does not add an entry, so four keys
        // remain.
        keys.add(u"york"_qs, 1, 2); // the same place again: its first name counts
        // finish must run before size, lookups or toImage.
        keys.finish();
        QCOMPARE(keys.size(), 4);
        // Writing the image and reading it back must give identical bytes.
        const NameKeys read = NameKeys::fromImage(keys.toImage());
        QCOMPARE(read.toImage(), keys.toImage());
        // Takes only the place of each entry, so the comparisons ignore name indices.
        const auto places = [](auto entries) {
            QList<int> found;
            for (const NameKeys::Entry &entry : entries)
                found.append(entry.place);
            return found;
        };
        // An exact lookup finds only "york", not "yorkton".
        QCOMPARE(places(read.equalTo("york")), QList<int>{1});
        // A prefix lookup finds "york" (1) and "yorkton" (3), in key order.
        QCOMPARE(places(read.startingWith("york")), (QList<int>{1, 3}));
        // "new york" sorts before "newark" because a space is below "a", so 2 comes before 4.
        QCOMPARE(places(read.startingWith("new")), (QList<int>{2, 4}));
        // A prefix no key has gives an empty list.
        QCOMPARE(places(read.startingWith("zzz")), QList<int>());
        QList<int> words;
        // Only a later word counts here. "new york" matches through its second word, while "york"
        // and "yorkton", which start with "yor", do not. That leaves place 2 alone.
        read.forEachWordStartingWith("yor",
                                     [&words](const NameKeys::Entry &e) { words.append(e.place); });
        QCOMPARE(words, QList<int>{2});

        // A broken image is no list at all: cut short, a foreign header, an
        // entry past the keys, keys out of order.
        const QByteArray image = keys.toImage();
        // One byte short must give an empty list, not part of one.
        QCOMPARE(NameKeys::fromImage(image.chopped(1)).size(), 0);
        QByteArray foreign = image;
        // A changed first byte must make the image be rejected.
        foreign[0] = 'X';
        QCOMPARE(NameKeys::fromImage(foreign).size(), 0);
        QByteArray pastTheKeys = image;
        NameKeys::Entry last;
        // Counting entries from byte 24, as the swap below also does, index 3 is the fourth and
        // last of the four kept entries.
        const qsizetype lastAt = 24 + 3 * qsizetype(sizeof last);
        // memcpy reads the entry without assuming the bytes are aligned for an Entry.
        std::memcpy(&last, pastTheKeys.constData() + lastAt, sizeof last);
        // A length of 200 reaches past the end of the key data, so the whole image must be
        // rejected.
        last.length = 200;
        std::memcpy(pastTheKeys.data() + lastAt, &last, sizeof last);
        QCOMPARE(NameKeys::fromImage(pastTheKeys).size(), 0);
        QByteArray swapped = image;
        // Swapping the first two entries puts the keys out of order, which must also give an empty
        // list.
        std::swap_ranges(swapped.data() + 24, swapped.data() + 24 + sizeof last,
                         swapped.data() + 24 + sizeof last);
        QCOMPARE(NameKeys::fromImage(swapped).size(), 0);
    }

    void oneEdit_data()
    {
        // Two texts and whether exactly one edit separates them.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("oneEdit");
        // One letter changed.
        QTest::newRow("changed") << u"sidney"_qs << u"sydney"_qs << true;
        // One letter added.
        QTest::newRow("added") << u"londoon"_qs << u"london"_qs << true;
        QTest::newRow("dropped") << u"londn"_qs << u"london"_qs << true;
        // Two neighbouring letters swapped count as one edit.
        QTest::newRow("swapped") << u"lodnon"_qs << u"london"_qs << true;
        // An edit at the first position, which is an edge for the comparison.
        QTest::newRow("first letter") << u"kondon"_qs << u"london"_qs << true;
        // An edit at the last position.
        QTest::newRow("last letter") << u"londom"_qs << u"london"_qs << true;
        // Equal texts are zero edits apart, which is not one edit.
        QTest::newRow("equal") << u"london"_qs << u"london"_qs << false;
        // Two letters changed.
        QTest::newRow("two changed") << u"lindan"_qs << u"london"_qs << false;
        // Two letters added.
        QTest::newRow("two added") << u"londonxx"_qs << u"london"_qs << false;
        // A swap of letters that are not neighbours is two changes.
        QTest::newRow("swapped apart") << u"nodlon"_qs << u"london"_qs << false;
    }
    void oneEdit()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, oneEdit);
        // Compared on UTF-8 bytes, as the keys are stored.
        QCOMPARE(NameKeys::oneEditApart(a.toUtf8(), b.toUtf8()), oneEdit);
        // Swapping the arguments must give the same answer, so added and dropped are checked both
        // ways.
        QCOMPARE(NameKeys::oneEditApart(b.toUtf8(), a.toUtf8()), oneEdit);
    }

    // The built-in keys are the table's names as the program folds them.
    void builtInKeysAreTheTablesNames()
    {
        // The table and key image the program uses.
        const CityTable &table = CityTable::builtIn();
        const NameKeys keys = NameKeys::fromImage(CityTable::builtInKeys());
        // More keys than cities, since cities have several names.
        QVERIFY(keys.size() > table.size());
        // Every entry for "beijing" must point at a table name that folds to it, and at a Chinese
        // city. A key image out of step with the table fails here.
        for (const NameKeys::Entry &entry : keys.equalTo("beijing")) {
            // The place and name fields of the entry index the table directly.
            QCOMPARE(PlaceIndex::fold(table.name(entry.place, entry.name)), u"beijing"_qs);
            QCOMPARE(table.city(entry.place).country, u"CN"_qs);
        }
    }

    // Country names count in every language the program speaks.
    void countryLanguagesAreTheTranslations()
    {
        // The language codes taken from the shipped translation file names.
        QStringList shipped;
        // Lists the .ts files in the directory the build names.
        for (const QString &file :
             QDir(QStringLiteral(MARIVELLE_TRANSLATIONS_DIR)).entryList({u"marivelle_*.ts"_qs}))
            shipped.append(file.sliced(10).chopped(3));
        // Both the same codes and the same order are required.
        QCOMPARE(PlaceIndex::countryNameLanguages(), shipped);
    }
};

// Runs the tests without a GUI application object, since the tests use no widgets.
QTEST_GUILESS_MAIN(TestPlaceIndex)
#include "tst_placeindex.moc"
