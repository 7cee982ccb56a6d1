// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What each zone of the catalogue stands for, searchable by the names people type.

#include "places/PlaceIndex.h"

#include "places/PlaceNames.h"
#include "places/WindowsZonePlaces.h"
#include "zonedata/SystemZoneDatabase.h"

#include <QCollator>
#include <QTimeZone>

#include <limits>
#include <memory>

// The names in the person's language and in English: one set when they are the same.
class PlaceIndex::Names {
public:
    explicit Names(const QLocale &locale)
        : m_english(QLocale(QLocale::English))
    {
        if (locale.language() != QLocale::English && locale.language() != QLocale::C)
            m_own = std::make_unique<PlaceNames>(locale);
    }

    const PlaceNames &own() const { return m_own ? *m_own : m_english; }
    QList<const PlaceNames *> all() const
    {
        if (m_own)
            return {m_own.get(), &m_english};
        return {&m_english};
    }

private:
    PlaceNames m_english;
    std::unique_ptr<PlaceNames> m_own;
};

namespace {

// Scores of whole names: a zone's own names above every city of the table.
constexpr int ZoneNameScore = std::numeric_limits<int>::max();
constexpr int LargestCityScore = 1'000'000;

void appendOnce(QStringList &list, const QString &text)
{
    if (!text.isEmpty() && !list.contains(text))
        list.append(text);
}

void scoreName(QHash<QString, int> &names, const QString &folded, int score)
{
    if (folded.isEmpty())
        return;
    int &best = names[folded];
    best = std::max(best, score);
}

void addWord(QStringList &words, QSet<QString> &seen, const QString &folded)
{
    if (!folded.isEmpty() && !seen.contains(folded)) {
        seen.insert(folded);
        words.append(folded);
    }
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

} // namespace

QString PlaceIndex::fold(QStringView text)
{
    const QString decomposed =
        text.toString().toCaseFolded().normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    bool space = true; // no leading blank
    for (const QChar c : decomposed) {
        if (c.isMark() || c == u'\'' || c == u'\u2019' || c == u'\u02BB' || c == u'`')
            continue;
        if (c.isLetterOrNumber()) {
            // Letters that decompose into no base letter and a mark.
            switch (c.unicode()) {
            case u'ø':
                folded += u'o';
                break;
            case u'ł':
                folded += u'l';
                break;
            case u'đ':
                folded += u'd';
                break;
            case u'ı':
                folded += u'i';
                break;
            case u'æ':
                folded += QStringLiteral("ae");
                break;
            case u'œ':
                folded += QStringLiteral("oe");
                break;
            case u'ß':
                folded += QStringLiteral("ss");
                break;
            default:
                folded += c;
                break;
            }
            space = false;
        } else if (!space) {
            folded += u' ';
            space = true;
        }
    }
    if (folded.endsWith(u' '))
        folded.chop(1);
    return folded;
}

void PlaceIndex::addZone(Places &places, const QString &zoneId, const QTimeZone &zone,
                         const QString &territory, const QStringList &aliases, const QDateTime &now)
{
    // Etc/GMT+5 is five hours behind: a name that says the opposite of its row.
    if (territory.isEmpty())
        return;
    const auto name = [&places](const QString &text) {
        const QString folded = fold(text);
        addWord(places.words, places.wordSet, folded);
        scoreName(places.wholeNames, folded, ZoneNameScore);
    };
    const auto code = [&places](const QString &text) {
        scoreName(places.wholeNames, fold(text), ZoneNameScore);
    };
    name(zoneId);
    for (const QString &alias : aliases)
        name(alias);
    for (const PlaceNames *names : m_names->all()) {
        name(names->exemplarCity(zoneId));
        name(names->territoryName(territory));
        for (const QString &shortName : names->shortNames(zoneId, now))
            code(shortName);
    }
    for (const QString &abbreviation : tzAbbreviations(zone, now))
        code(abbreviation);
    code(territory);
    appendOnce(places.cities, m_names->own().exemplarCity(zoneId));
    appendOnce(places.countries, m_names->own().territoryName(territory));
}

PlaceIndex::PlaceIndex(const QList<Row> &rows, const QList<CityTable::City> &cities,
                       const QLocale &locale, const QDateTime &now)
    : m_rows(rows.size())
{
    const Names names(locale);
    m_names = &names;

    QHash<QString, qint32> biasOfKey;
    QHash<QString, QList<qsizetype>> rowsOfKey;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        biasOfKey.insert(rows.at(i).key, rows.at(i).bias);
        rowsOfKey[rows.at(i).key].append(i);
    }

    // Each tz zone to the rows that keep its rules, by all its names. ICU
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
    for (const QString &mappedKey : std::as_const(mappedKeys)) {
        for (const WindowsZonePlaces::Zone &zone : mapping.value(mappedKey)) {
            const QString key = keyOfZone.value(zone.id);
            QStringList aliases;
            for (const QString &alias : zone.aliases) {
                if (!keyOfZone.contains(alias) || keyOfZone.value(alias) == key)
                    aliases.append(alias);
            }
            for (const QString &alias : std::as_const(aliases)) {
                if (!keyOfZone.contains(alias))
                    keyOfZone.insert(alias, key);
            }
            for (const qsizetype row : rowsOfKey.value(key))
                addZone(m_rows[row], zone.id, tzZones.value(zone.id), zone.territory, aliases, now);
        }
    }

    for (qsizetype rank = 0; rank < cities.size(); ++rank) {
        const CityTable::City &city = cities.at(rank);
        auto known = keyOfZone.constFind(city.zoneId);
        if (known == keyOfZone.cend()) {
            // A zone newer than ICU's mapping (America/Ciudad_Juarez).
            known = keyOfZone.insert(city.zoneId,
                                     WindowsZonePlaces::keyKeepingRules(
                                         city.zoneId, SystemZoneDatabase::resolveZone(city.zoneId),
                                         QString(), biasOfKey, now));
        }
        const int score = int(std::max<qsizetype>(LargestCityScore - rank, WordStart + 1));
        for (const qsizetype row : rowsOfKey.value(*known)) {
            for (const QString &name : city.names) {
                const QString folded = fold(name);
                addWord(m_rows[row].words, m_rows[row].wordSet, folded);
                scoreName(m_rows[row].wholeNames, folded, score);
            }
        }
    }

    QCollator collator(locale);
    for (Places &places : m_rows) {
        std::sort(places.countries.begin(), places.countries.end(), collator);
        places.wordSet.clear(); // only for building
    }
    m_names = nullptr;
}

int PlaceIndex::scorePart(const Places &places, const QString &foldedPart)
{
    if (const auto whole = places.wholeNames.constFind(foldedPart);
        whole != places.wholeNames.cend())
        return *whole;
    const QString wordStart = u' ' + foldedPart;
    for (const QString &word : places.words) {
        if (word.startsWith(foldedPart) || word.contains(wordStart))
            return WordStart;
    }
    return 0;
}

int PlaceIndex::score(qsizetype row, QStringView query) const
{
    if (row < 0 || row >= m_rows.size())
        return 0;
    int worst = std::numeric_limits<int>::max();
    bool any = false;
    for (const QStringView part : query.split(u',')) {
        const QString folded = fold(part);
        if (folded.isEmpty())
            continue;
        any = true;
        worst = std::min(worst, scorePart(m_rows.at(row), folded));
        if (worst == 0)
            break;
    }
    return any ? worst : 0;
}

QStringList PlaceIndex::cities(qsizetype row) const
{
    return m_rows.value(row).cities;
}

QStringList PlaceIndex::countries(qsizetype row) const
{
    return m_rows.value(row).countries;
}
