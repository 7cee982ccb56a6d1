// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What each zone of the catalogue stands for, searchable by the names people type.
#pragma once

#include "places/CityTable.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimeZone>

// Every place each catalogue zone stands for, for finding a zone by any of
// them: the tz zones that keep its rules (ICU's Windows mapping) with their
// cities, old names and identifiers, their countries and territories (names
// and ISO codes), the zones' abbreviations, and the cities of a city table
// that lie in those zones. Names count in the given language and in English,
// and match without regard to case and accents.
class PlaceIndex {
public:
    struct Row {
        QString key;     // the zone's Windows ID
        qint32 bias = 0; // minutes, UTC = standard time + bias
    };

    // Rows in the catalogue's order; the indexes below are theirs. Cities
    // in the order of their size, the most populous first.
    PlaceIndex(const QList<Row> &rows, const QList<CityTable::City> &cities, const QLocale &locale,
               const QDateTime &now);

    // How well a row answers a query: 0 not at all, 1 when the query begins
    // a word of one of its names ("vanc", "york"), more when it is one of its
    // names: most for a zone's city, a country, a code or an abbreviation,
    // then for a city of the table, the more populous the higher (London
    // in England before London in Ontario). A query of parts separated by
    // commas ("Kingston, Jamaica") needs every part to match; the worst part
    // counts.
    int score(qsizetype row, QStringView query) const;
    static constexpr int WordStart = 1;

    // The row's tz zones' cities and countries in the given language, for
    // telling a person what the row stands for.
    QStringList cities(qsizetype row) const;
    QStringList countries(qsizetype row) const;

    // Text as it is compared: case-folded, without accents, apostrophes and
    // punctuation ("Port-au-Prince" as "port au prince").
    static QString fold(QStringView text);

private:
    struct Places {
        QStringList words;              // folded names; a query matches the start of any word
        QSet<QString> wordSet;          // the same, for adding each once while building
        QHash<QString, int> wholeNames; // every name and code with its score
        QStringList cities;
        QStringList countries;
    };

    static int scorePart(const Places &places, const QString &foldedPart);
    void addZone(Places &places, const QString &zoneId, const QTimeZone &zone,
                 const QString &territory, const QStringList &aliases, const QDateTime &now);

    QList<Places> m_rows;
    class Names;
    const Names *m_names = nullptr; // while building
};
