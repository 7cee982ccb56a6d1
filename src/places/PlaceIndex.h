// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What each zone of the catalogue stands for, searchable by the names people type.
#pragma once

#include "places/CityTable.h"
#include "places/NameKeys.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

// Every place each catalogue row stands for, for finding a row by any of
// them: the cities of a city table (in their own scripts and other
// languages' forms), the tz zones that keep the row's rules (ICU's Windows
// mapping) with their cities, old names and identifiers, their countries
// (names in every language the program speaks, and ISO codes), the zones'
// abbreviations, common short forms ("USA", "NYC") and the row's own text.
// Names match without regard to case and accents.
class PlaceIndex {
public:
    struct Row {
        QString key;     // the zone's Windows ID
        qint32 bias = 0; // minutes, UTC = standard time + bias
        QString text;    // as the list shows it: "(UTC-08:00) Pacific Time (US & Canada)"
    };

    enum class Match { Exact, Typo, Prefix, Word };
    struct Candidate {
        qsizetype row = -1;
        QString place;   // a city: the one named, or the zone's for a country or abbreviation
        QString country; // in the person's language; empty for an entry of no country
        Match match = Match::Exact;
    };

    // Rows in the catalogue's order; the candidates' rows are theirs. The
    // city table's names come as NameKeys::toImage writes them.
    PlaceIndex(const QList<Row> &rows, const CityTable &cities, QByteArray cityKeys,
               const QLocale &locale, const QDateTime &now);
    ~PlaceIndex();

    // The places the query names, the best first: a whole name, code or
    // abbreviation before a one-letter typo (in names of five letters or
    // more) before the start of a name before the start of a later word;
    // among equals the most people first (a country's capital's zone
    // before its other zones; an abbreviation where the person's language
    // or English uses it before where only the tz data does). A query of
    // parts separated by commas ("Kingston, Jamaica") needs the place's
    // country to answer the parts after the first.
    QList<Candidate> search(QStringView query, int limit = DefaultLimit) const;
    static constexpr int DefaultLimit = 8;

    // The row's tz zones' cities and countries in the given language, for
    // telling a person what the row stands for.
    QStringList cities(qsizetype row) const;
    QStringList countries(qsizetype row) const;

    // Text as it is compared (foldPlaceName).
    static QString fold(QStringView text);

    // The languages whose country names count, besides the person's own.
    static const QStringList &countryNameLanguages();

private:
    struct Place {
        qint32 row = -1;
        QString name;
        QString country; // ISO code
        qint64 population = 0;
        qint64 within = 0; // orders a country's zones: its capital's first, then by size
    };
    struct Found;
    class Builder;

    void collect(QByteArrayView key, Match match, std::vector<Found> &found) const;
    void collectFrom(const NameKeys &keys, bool cities, QByteArrayView key, Match match,
                     std::vector<Found> &found) const;
    Candidate candidateOf(const Found &found) const;

    const CityTable &m_cities;
    NameKeys m_cityKeys;
    std::vector<qint32> m_cityRows; // each city's row, -1 for none
    NameKeys m_placeKeys;           // a name's number tells whether it is in use
    std::vector<Place> m_places;
    QHash<QString, QString> m_countryNames;    // ISO code to the person's name for it
    QHash<QString, QStringList> m_countryKeys; // and to its code and names, folded
    QList<QStringList> m_rowCities;
    QList<QStringList> m_rowCountries;
};
