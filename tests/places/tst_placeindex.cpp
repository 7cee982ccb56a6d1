// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// PlaceIndex on the system's zones: the largest cities and every capital find their zone's
// row, as do the names people type, in English or German; nonsense finds nothing.
#include "catalogue/TimeZoneCatalogue.h"
#include "places/CityTable.h"
#include "places/PlaceIndex.h"
#include "support/RecordingMessageBox.h"
#include "support/RecordingProgramExit.h"
#include "zonedata/SystemZoneDatabase.h"
#include "zonedata/TzZoneOffsets.h"

#include <QTest>

namespace {

// The system's catalogue, as the program builds it, and its place index.
struct SystemPlaces {
    explicit SystemPlaces(const QLocale &locale = QLocale(QLocale::English))
        : now(QDateTime::currentDateTimeUtc())
        , source(SystemZoneDatabase::create(
              now, std::make_shared<TzZoneOffsets>(QTimeZone("Europe/Berlin"))))
        , catalogue(*source, messageBox, programExit)
    {
        catalogue.LoadTimeZoneCatalogue();
        QList<PlaceIndex::Row> rows;
        for (qsizetype i = 0; i < catalogue.TimeZoneTable().size(); ++i)
            rows.append({catalogue.TimeZoneKeyNames().at(i), catalogue.TimeZoneTable().at(i).Bias});
        index = std::make_unique<PlaceIndex>(rows, CityTable::builtIn(), locale, now);
    }

    // The standard names of the rows a search lands on: those with the best score.
    QStringList best(const QString &query) const
    {
        QStringList names;
        int top = 0;
        for (qsizetype row = 0; row < catalogue.TimeZoneTable().size(); ++row) {
            const int score = index->score(row, query);
            if (score == 0 || score < top)
                continue;
            if (score > top)
                names.clear();
            top = score;
            names.append(catalogue.TimeZoneTable().at(row).StandardName);
        }
        return names;
    }

    // The standard names of every row that answers the query at all.
    QStringList all(const QString &query) const
    {
        QStringList names;
        for (qsizetype row = 0; row < catalogue.TimeZoneTable().size(); ++row) {
            if (index->score(row, query) > 0)
                names.append(catalogue.TimeZoneTable().at(row).StandardName);
        }
        return names;
    }

    QDateTime now;
    RecordingMessageBox messageBox;
    RecordingProgramExit programExit;
    std::unique_ptr<ZoneDatabaseSource> source;
    TimeZoneCatalogue catalogue;
    std::unique_ptr<PlaceIndex> index;
};

const SystemPlaces &englishPlaces()
{
    static const SystemPlaces places;
    return places;
}

struct Expected {
    const char16_t *query;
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

void addRows(const Expected *begin, const Expected *end)
{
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
        QVERIFY(CityTable::builtIn().size() > 2000);
        (void)englishPlaces();
    }

    // A search for a city lands on the row of its zone, and on that row alone.
    void cityFindsItsZone_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("standardName");
        addRows(std::begin(LargestCities), std::end(LargestCities));
    }
    void cityFindsItsZone()
    {
        QFETCH(QString, query);
        QFETCH(QString, standardName);
        QCOMPARE(englishPlaces().best(query), QStringList{standardName});
    }

    void capitalFindsItsZone_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("standardName");
        addRows(std::begin(Capitals), std::end(Capitals));
    }
    void capitalFindsItsZone()
    {
        QFETCH(QString, query);
        QFETCH(QString, standardName);
        QCOMPARE(englishPlaces().best(query), QStringList{standardName});
    }

    // Accents, case, old names, identifiers, countries and codes: each lands
    // on the row; an abbreviation that means several zones finds all of them.
    void namesPeopleType_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("mustFind");
        const auto row = [](const char *name, const char *query, QStringList names) {
            QTest::newRow(name) << QString::fromUtf8(query) << names;
        };
        row("without accents", "Sao Paulo", {u"E. South America Standard Time"_qs});
        row("upper case with accents", "SÃO PAULO", {u"E. South America Standard Time"_qs});
        row("accent typed where none is", "Zürich", {u"W. Europe Standard Time"_qs});
        row("ø", "Kobenhavn", {u"Romance Standard Time"_qs});
        row("old tz name", "Calcutta", {u"India Standard Time"_qs});
        row("old tz name for Kyiv", "Kiev", {u"FLE Standard Time"_qs});
        row("tz identifier", "America/Toronto", {u"Eastern Standard Time"_qs});
        row("tz identifier's city", "toronto", {u"Eastern Standard Time"_qs});
        row("start of a word", "Cope", {u"Romance Standard Time"_qs});
        row("country", "Spain", {u"Romance Standard Time"_qs});
        row("country code", "ES", {u"Romance Standard Time"_qs});
        row("Pacific Standard Time", "PST", {u"Pacific Standard Time"_qs});
        row("Central European Time", "CET",
            {u"W. Europe Standard Time"_qs, u"Romance Standard Time"_qs,
             u"Central Europe Standard Time"_qs, u"Central European Standard Time"_qs});
        row("India, Israel and Ireland", "IST",
            {u"India Standard Time"_qs, u"Israel Standard Time"_qs, u"GMT Standard Time"_qs});
        row("city and country", "Kingston, Jamaica", {u"SA Pacific Standard Time"_qs});
    }
    void namesPeopleType()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, mustFind);
        const QStringList found = englishPlaces().all(query);
        for (const QString &name : mustFind)
            QVERIFY2(found.contains(name), qPrintable(found.join(u", ")));
    }

    // What matches nothing finds nothing, and a part that matches nothing
    // spoils the whole query.
    void nonsenseFindsNothing()
    {
        QCOMPARE(englishPlaces().all(u"Xqzzyv"_qs), QStringList());
        QCOMPARE(englishPlaces().all(u"Madrid, Japan"_qs), QStringList());
        QCOMPARE(englishPlaces().all(u" , "_qs), QStringList());
    }

    // In German: German names of cities and countries count, English ones still do.
    void namesInThePersonsLanguage()
    {
        const SystemPlaces german(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(german.all(u"Spanien"_qs).contains(u"Romance Standard Time"_qs));
        QVERIFY(german.all(u"Spain"_qs).contains(u"Romance Standard Time"_qs));
        QCOMPARE(german.best(u"Madrid"_qs), QStringList{u"Romance Standard Time"_qs});
        QCOMPARE(german.best(u"Kiew"_qs), QStringList{u"FLE Standard Time"_qs});
        QVERIFY(german.index
                    ->countries(
                        german.catalogue.TimeZoneKeyNames().indexOf(u"Romance Standard Time"_qs))
                    .contains(u"Spanien"_qs));
    }

    // What a row stands for, as its tool tip tells.
    void rowListsItsCitiesAndCountries()
    {
        const SystemPlaces &places = englishPlaces();
        const qsizetype row =
            places.catalogue.TimeZoneKeyNames().indexOf(u"Romance Standard Time"_qs);
        QVERIFY(row >= 0);
        const QStringList cities = places.index->cities(row);
        for (const QString &city : {u"Paris"_qs, u"Madrid"_qs, u"Brussels"_qs, u"Copenhagen"_qs})
            QVERIFY2(cities.contains(city), qPrintable(cities.join(u", ")));
        QCOMPARE(places.index->countries(row),
                 (QStringList{u"Belgium"_qs, u"Denmark"_qs, u"France"_qs, u"Spain"_qs}));
    }

    void fold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("accents and case") << u"São Paulo"_qs << u"sao paulo"_qs;
        QTest::newRow("punctuation is a space") << u"Port-au-Prince"_qs << u"port au prince"_qs;
        QTest::newRow("apostrophes go") << u"N’Djamena"_qs << u"ndjamena"_qs;
        QTest::newRow("letters without a base")
            << u"Øresund Łódź Straße"_qs << u"oresund lodz strasse"_qs;
        QTest::newRow("blanks at the ends") << u"  St. George's "_qs << u"st georges"_qs;
        QTest::newRow("tz identifier")
            << u"America/Port_of_Spain"_qs << u"america port of spain"_qs;
    }
    void fold()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(PlaceIndex::fold(text), folded);
    }

    // The table's lines: zone, country, names; comments and broken lines are
    // passed over.
    void cityTableLines()
    {
        const QList<CityTable::City> cities = CityTable::parse(
            "# comment\nAsia/Kolkata\tIN\tMumbai\tBombay\n\nbroken line\nEurope/Kyiv\tUA\t\n"
            "America/Sao_Paulo\tBR\tS\xc3\xa3o Paulo\r\n");
        QCOMPARE(cities.size(), 2);
        QCOMPARE(cities.at(0).zoneId, u"Asia/Kolkata"_qs);
        QCOMPARE(cities.at(0).country, u"IN"_qs);
        QCOMPARE(cities.at(0).names, (QStringList{u"Mumbai"_qs, u"Bombay"_qs}));
        QCOMPARE(cities.at(1).names, QStringList{u"São Paulo"_qs});
    }
};

QTEST_GUILESS_MAIN(TestPlaceIndex)
#include "tst_placeindex.moc"
