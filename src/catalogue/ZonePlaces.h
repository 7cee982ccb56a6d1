// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The places each row of the zone list stands for, worked out at the first question.
#pragma once

#include "places/PlaceIndex.h"

#include <QCoreApplication>
#include <QLocale>

#include <memory>

class TimeSource;
class TimeZoneCatalogue;

// The place index of the catalogue's zones, built when first asked (the
// first search, the first tool tip), not at start: reading the city table
// and ICU's names is work a start that finds nothing need not do.
class ZonePlaces {
    Q_DECLARE_TR_FUNCTIONS(ZonePlaces)

public:
    // Names count in the language given and in English.
    ZonePlaces(const TimeZoneCatalogue &catalogue, const TimeSource &time, QLocale language);
    ~ZonePlaces();

    // How well the zone at the table's index answers the query (PlaceIndex::score).
    int score(qsizetype tableIndex, const QString &query) const;
    // What the zone stands for, in a few words: some of its cities and all
    // of its countries, for its tool tip and its description to a screen
    // reader; empty for a zone that stands for none.
    QString summary(qsizetype tableIndex) const;

    bool isBuilt() const { return m_index != nullptr; }
    const PlaceIndex &index() const;

    // The most cities a summary names.
    static constexpr int SummaryCities = 6;
    // The score of a query that matches the start of a word.
    static constexpr int WordStart = PlaceIndex::WordStart;
    // Text as places are compared: case-folded, without accents.
    static QString fold(QStringView text) { return PlaceIndex::fold(text); }

private:
    const TimeZoneCatalogue &m_catalogue;
    const TimeSource &m_time;
    QLocale m_language;
    mutable std::unique_ptr<PlaceIndex> m_index;
};
