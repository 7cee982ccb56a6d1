// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What each zone of the catalogue stands for, searchable by the names people type.

#include "places/PlaceIndex.h"

#include "places/PlaceFold.h"
#include "places/PlaceNames.h"
#include "places/WindowsZonePlaces.h"
#include "zonedata/SystemZoneDatabase.h"

#include <QCollator>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// Short forms people type for a country, a city or an entry, and what they
// stand for.
struct ShortForm {
    const char16_t *form;
    const char16_t *meaning;
};
constexpr ShortForm ShortForms[] = {
    {u"usa", u"us"},         {u"uk", u"gb"},
    {u"uae", u"ae"},         {u"nyc", u"new york"},
    {u"la", u"los angeles"}, {u"sf", u"san francisco"},
    {u"dc", u"washington"},  {u"utc", u"coordinated universal time"},
    {u"gmt", u"london"},
};

// How the place keys' names are used: where one name is both, in use wins.
constexpr quint16 InUse = 0;
constexpr quint16 TzDataAlone = 1;

// How many times less a city counts when found by another of its names.
constexpr qint64 OtherNameWeight = 50;

void appendOnce(QStringList &list, const QString &text)
{
    if (!text.isEmpty() && !list.contains(text))
        list.append(text);
}

// The tz data's abbreviations in winter and in summer; numeric ones ("+05")
// are no names anyone types.
QStringList tzAbbreviations(const QTimeZone &zone, const QDateTime &now)
{
    QStringList names;
    if (!zone.isValid())
        return names;
    const int year = now.toUTC().date().year();
    for (const int month : {1, 7}) {
        const QString name =
            zone.abbreviation(QDateTime(QDate(year, month, 15), QTime(12, 0), Qt::UTC));
        if (!name.isEmpty() && name.at(0).isLetter())
            appendOnce(names, name);
    }
    return names;
}

// The row's text after its "(UTC±hh:mm)", which every row shares.
QString rowWords(const QString &text)
{
    return text.sliced(text.indexOf(u')') + 1);
}

} // namespace

struct PlaceIndex::Found {
    Match match = Match::Exact;
    int common = 0; // 2: a short form; 1: a name in use; 0: the tz data's abbreviation alone
    qint64 population = 0;
    qint64 within = 0;
    bool city = false;
    qint32 place = 0;
    quint16 name = 0;
    qint32 row = -1;

    bool operator<(const Found &other) const
    {
        if (match != other.match)
            return match < other.match;
        if (common != other.common)
            return common > other.common;
        if (population != other.population)
            return population > other.population;
        if (within != other.within)
            return within > other.within;
        if (row != other.row)
            return row < other.row;
        if (city != other.city)
            return city; // the city table's own name before the zone's
        return place < other.place;
    }
};

// The names in the person's language and in English, and the countries'
// names in every language the program speaks.
class PlaceIndex::Builder {
public:
    explicit Builder(const QLocale &locale)
        : english(QLocale(QLocale::English))
    {
        if (locale.language() != QLocale::English && locale.language() != QLocale::C)
            ownNames = std::make_unique<PlaceNames>(locale);
        for (const QString &language : countryNameLanguages()) {
            const QLocale other(language);
            if (other.language() != locale.language() && other.language() != QLocale::English)
                countryLanguages.push_back(std::make_unique<PlaceNames>(other));
        }
    }

    const PlaceNames &own() const { return ownNames ? *ownNames : english; }
    QList<const PlaceNames *> ownAndEnglish() const
    {
        if (ownNames)
            return {ownNames.get(), &english};
        return {&english};
    }
    QList<const PlaceNames *> everyLanguage() const
    {
        QList<const PlaceNames *> all = ownAndEnglish();
        for (const auto &names : countryLanguages)
            all.append(names.get());
        return all;
    }

    PlaceNames english;
    std::unique_ptr<PlaceNames> ownNames;
    std::vector<std::unique_ptr<PlaceNames>> countryLanguages;
};

const QStringList &PlaceIndex::countryNameLanguages()
{
    // The languages of the program's translations.
    static const QStringList languages{u"de"_qs, u"es"_qs, u"fr"_qs,    u"it"_qs, u"ja"_qs,
                                       u"nl"_qs, u"pl"_qs, u"pt_BR"_qs, u"ru"_qs, u"zh_CN"_qs};
    return languages;
}

QString PlaceIndex::fold(QStringView text)
{
    return foldPlaceName(text);
}

PlaceIndex::PlaceIndex(const QList<Row> &rows, const CityTable &cities, QByteArray cityKeys,
                       const QLocale &locale, const QDateTime &now)
    : m_cities(cities)
    , m_cityKeys(NameKeys::fromImage(std::move(cityKeys)))
    , m_rowCities(rows.size())
    , m_rowCountries(rows.size())
{
    const Builder names(locale);

    QHash<QString, qint32> biasOfKey;
    QHash<QString, qint32> rowOfKey;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        biasOfKey.insert(rows.at(i).key, rows.at(i).bias);
        if (!rowOfKey.contains(rows.at(i).key))
            rowOfKey.insert(rows.at(i).key, qint32(i));
    }

    // Each tz zone to the row that keeps its rules, by all its names. ICU
    // counts as equal names the zones the tz data made links of (Asia/Dubai
    // and Indian/Mahe); only names the mapping does not list of its own
    // are taken as another name of a zone.
    const QHash<QString, QList<WindowsZonePlaces::Zone>> mapping = WindowsZonePlaces::all();
    QStringList mappedKeys = mapping.keys();
    std::sort(mappedKeys.begin(), mappedKeys.end()); // the same index whatever the hash order
    // Qt keeps only so many zones' data: each zone is read from the tz data once.
    QHash<QString, QString> keyOfZone;
    QHash<QString, QTimeZone> tzZones;
    for (const QString &mappedKey : std::as_const(mappedKeys)) {
        for (const WindowsZonePlaces::Zone &zone : mapping.value(mappedKey)) {
            const QTimeZone tzZone = SystemZoneDatabase::resolveZone(zone.id);
            tzZones.insert(zone.id, tzZone);
            keyOfZone.insert(zone.id, WindowsZonePlaces::keyKeepingRules(zone.id, tzZone, mappedKey,
                                                                         biasOfKey, now));
        }
    }
    const auto rowOfZone = [&](const QString &zoneId) -> qint32 {
        auto known = keyOfZone.constFind(zoneId);
        if (known == keyOfZone.cend()) {
            // A zone newer than ICU's mapping (America/Ciudad_Juarez).
            known = keyOfZone.insert(zoneId, WindowsZonePlaces::keyKeepingRules(
                                                 zoneId, SystemZoneDatabase::resolveZone(zoneId),
                                                 QString(), biasOfKey, now));
        }
        return rowOfKey.value(*known, -1);
    };

    // The cities: their rows, and how many people each zone and country holds.
    struct ZonePeople {
        qint32 row = -1;
        qint64 people = 0;
        QHash<QString, qint64> byCountry;
    };
    QHash<QString, ZonePeople> zones;
    QHash<QString, qint64> countryPeople;
    QHash<QString, QString> capitalZone;
    std::vector<qint64> rowPeople(size_t(rows.size()), 0);
    m_cityRows.reserve(size_t(cities.size()));
    for (const CityTable::City &city : cities.cities()) {
        auto zone = zones.find(city.zoneId);
        if (zone == zones.end())
            zone = zones.insert(city.zoneId, {rowOfZone(city.zoneId), 0, {}});
        m_cityRows.push_back(zone->row);
        if (zone->row >= 0)
            rowPeople[size_t(zone->row)] += city.population;
        zone->people += city.population;
        zone->byCountry[city.country] += city.population;
        countryPeople[city.country] += city.population;
        if (city.capital && !capitalZone.contains(city.country))
            capitalZone.insert(city.country, city.zoneId);
    }
    // A country's names in every language, folded, asked of ICU once a country.
    QHash<QString, QStringList> countryNames;
    const auto namesOfCountry = [&](const QString &code) -> const QStringList & {
        auto found = countryNames.constFind(code);
        if (found == countryNames.cend()) {
            QStringList all{fold(code)};
            for (const PlaceNames *language : names.everyLanguage())
                appendOnce(all, fold(language->territoryName(code)));
            found = countryNames.insert(code, all);
        }
        return *found;
    };

    QSet<QString> countryCodes;
    const auto addPlace = [this](Place place) {
        m_places.push_back(std::move(place));
        return qint32(m_places.size() - 1);
    };
    const auto addKey = [this](const QString &name, qint32 place, quint16 use) {
        m_placeKeys.add(fold(name), place, use);
    };
    for (const QString &mappedKey : std::as_const(mappedKeys)) {
        for (const WindowsZonePlaces::Zone &zone : mapping.value(mappedKey)) {
            const QString key = keyOfZone.value(zone.id);
            const qint32 row = rowOfKey.value(key, -1);
            // Etc/GMT+5 is five hours behind: a name that says the opposite of its row.
            if (row < 0 || zone.territory.isEmpty())
                continue;
            QStringList aliases;
            for (const QString &alias : zone.aliases) {
                if (!keyOfZone.contains(alias) || keyOfZone.value(alias) == key)
                    aliases.append(alias);
            }
            for (const QString &alias : std::as_const(aliases)) {
                if (!keyOfZone.contains(alias))
                    keyOfZone.insert(alias, key);
            }
            const QString city = names.own().exemplarCity(zone.id);
            const ZonePeople counted = zones.value(zone.id);
            const qint64 people = counted.people;
            const qint32 zonePlace = addPlace({row, city, zone.territory, people, 0});
            addKey(zone.id, zonePlace, InUse);
            for (const QString &alias : std::as_const(aliases))
                addKey(alias, zonePlace, InUse);
            for (const PlaceNames *language : names.ownAndEnglish()) {
                addKey(language->exemplarCity(zone.id), zonePlace, InUse);
                // Where the language names the zone by letters, people do too.
                for (const QString &shortName : language->shortNames(zone.id, now))
                    addKey(shortName, zonePlace, InUse);
            }
            for (const QString &abbreviation : tzAbbreviations(tzZones.value(zone.id), now))
                addKey(abbreviation, zonePlace, TzDataAlone);

            // The zone as a part of its country: the capital's zone first.
            const qint64 within = capitalZone.value(zone.territory) == zone.id
                                      ? std::numeric_limits<qint64>::max()
                                      : counted.byCountry.value(zone.territory);
            const qint32 countryPlace =
                addPlace({row, city, zone.territory, countryPeople.value(zone.territory), within});
            for (const QString &folded : namesOfCountry(zone.territory))
                m_placeKeys.add(folded, countryPlace, InUse);
            countryCodes.insert(zone.territory);

            appendOnce(m_rowCities[row], city);
            appendOnce(m_rowCountries[row], names.own().territoryName(zone.territory));
        }
    }

    // The rows by their own words, for the entries no place names (UTC).
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const qint32 place =
            addPlace({qint32(row), QString(), QString(), rowPeople[size_t(row)], 0});
        addKey(rowWords(rows.at(row).text), place, InUse);
    }
    m_placeKeys.finish();

    for (const CityTable::City &city : cities.cities())
        countryCodes.insert(city.country);
    for (const QString &code : std::as_const(countryCodes)) {
        m_countryNames.insert(code, names.own().territoryName(code));
        QStringList folded{fold(code)};
        for (const PlaceNames *language : names.ownAndEnglish())
            appendOnce(folded, fold(language->territoryName(code)));
        m_countryKeys.insert(code, folded);
    }

    QCollator collator(locale);
    for (QStringList &countries : m_rowCountries)
        std::sort(countries.begin(), countries.end(), collator);
}

PlaceIndex::~PlaceIndex() = default;

void PlaceIndex::collectFrom(const NameKeys &keys, bool cities, QByteArrayView key, Match match,
                             std::vector<Found> &found) const
{
    const auto add = [&](const NameKeys::Entry &entry) {
        Found one;
        one.match = match;
        one.city = cities;
        one.place = entry.place;
        one.name = entry.name;
        if (cities) {
            one.row = m_cityRows.at(size_t(entry.place));
            one.common = 1;
            // A city by its own name before another by another language's
            // form of its name, unless that one is far larger or a capital,
            // known by all its names: Islamabad in Pakistan before
            // Chittagong's old name, Guangzhou's "Canton" before Canton in
            // Ohio, Panama City in Panama before the one in Florida.
            const CityTable::City &city = m_cities.city(entry.place);
            one.population = entry.name == 0 || city.capital ? city.population
                                                             : city.population / OtherNameWeight;
        } else {
            const Place &place = m_places.at(size_t(entry.place));
            one.row = place.row;
            one.common = entry.name == InUse ? 1 : 0;
            one.population = place.population;
            one.within = place.within;
        }
        if (one.row >= 0)
            found.push_back(one);
    };
    switch (match) {
    case Match::Exact:
        for (const NameKeys::Entry &entry : keys.equalTo(key))
            add(entry);
        break;
    case Match::Typo:
        if (key.size() >= NameKeys::MinimumTypoLength)
            keys.forEachOneEditFrom(key, add);
        break;
    case Match::Prefix:
        for (const NameKeys::Entry &entry : keys.startingWith(key)) {
            if (keys.key(entry).size() != key.size())
                add(entry);
        }
        break;
    case Match::Word:
        keys.forEachWordStartingWith(key, add);
        break;
    }
}

void PlaceIndex::collect(QByteArrayView key, Match match, std::vector<Found> &found) const
{
    collectFrom(m_cityKeys, true, key, match, found);
    collectFrom(m_placeKeys, false, key, match, found);
}

PlaceIndex::Candidate PlaceIndex::candidateOf(const Found &found) const
{
    Candidate candidate;
    candidate.row = found.row;
    candidate.match = found.match;
    if (found.city) {
        candidate.place = m_cities.name(found.place, found.name);
        candidate.country = m_countryNames.value(m_cities.city(found.place).country);
    } else {
        const Place &place = m_places.at(size_t(found.place));
        candidate.place = place.name;
        candidate.country = m_countryNames.value(place.country);
    }
    return candidate;
}

QList<PlaceIndex::Candidate> PlaceIndex::search(QStringView query, int limit) const
{
    QList<Candidate> candidates;
    QStringList parts;
    for (const QStringView part : query.split(u','))
        parts.append(fold(part));
    const QString whole = fold(query);
    if (whole.isEmpty() || limit <= 0)
        return candidates;

    // The query as it stands, its short form's meaning, and its first part
    // where later parts name the country.
    struct Reading {
        QByteArray key;
        int common = -1; // as found, unless set
        QStringList countryParts;
    };
    QList<Reading> readings{{whole.toUtf8(), -1, {}}};
    for (const ShortForm &shortForm : ShortForms) {
        if (whole == QStringView(shortForm.form))
            readings.append({QStringView(shortForm.meaning).toUtf8(), 2, {}});
    }
    parts.removeAll(QString());
    if (parts.size() > 1)
        readings.append({parts.first().toUtf8(), -1, parts.mid(1)});

    QSet<QString> seen;
    for (const Match match : {Match::Exact, Match::Typo, Match::Prefix, Match::Word}) {
        std::vector<Found> found;
        for (const Reading &reading : std::as_const(readings)) {
            const size_t first = found.size();
            collect(reading.key, match, found);
            for (size_t i = first; i < found.size(); ++i) {
                if (reading.common >= 0)
                    found[i].common = reading.common;
            }
            if (reading.countryParts.isEmpty())
                continue;
            // Only places whose country answers every later part.
            const auto countryMisses = [&](const Found &one) {
                const QString &code = one.city ? m_cities.city(one.place).country
                                               : m_places.at(size_t(one.place)).country;
                const QStringList names = m_countryKeys.value(code);
                for (const QString &part : reading.countryParts) {
                    const bool answers =
                        std::any_of(names.cbegin(), names.cend(),
                                    [&part](const QString &name) { return name.startsWith(part); });
                    if (!answers)
                        return true;
                }
                return false;
            };
            found.erase(
                std::remove_if(found.begin() + qsizetype(first), found.end(), countryMisses),
                found.end());
        }
        std::sort(found.begin(), found.end());
        for (const Found &one : found) {
            const Candidate candidate = candidateOf(one);
            // A place named twice (the city table's Tokyo and the zone's) shows once.
            const QString identity = QString::number(candidate.row) + u'\t' +
                                     fold(candidate.place) + u'\t' + candidate.country;
            if (seen.contains(identity))
                continue;
            seen.insert(identity);
            candidates.append(candidate);
            if (candidates.size() >= limit)
                return candidates;
        }
    }
    return candidates;
}

QStringList PlaceIndex::cities(qsizetype row) const
{
    return m_rowCities.value(row);
}

QStringList PlaceIndex::countries(qsizetype row) const
{
    return m_rowCountries.value(row);
}
