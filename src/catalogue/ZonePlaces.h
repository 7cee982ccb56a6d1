// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The places each row of the zone list stands for, worked out at the first question.
#pragma once

#include "catalogue/ZoneTimeline.h"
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
    // Names count in the language given and in English; differences are
    // told from the computer's own zone.
    ZonePlaces(const TimeZoneCatalogue &catalogue, const TimeSource &time, QLocale language,
               ZoneTimeline localZone);
    ~ZonePlaces();

    // The places the query names, the best first (PlaceIndex::search); the
    // rows are the table's indexes.
    QList<PlaceIndex::Candidate> search(const QString &query,
                                        int limit = PlaceIndex::DefaultLimit) const;
    // A candidate in a line: "London, United Kingdom — (UTC+00:00) Dublin,
    // Edinburgh, Lisbon, London — 1 hour behind".
    QString describe(const PlaceIndex::Candidate &candidate) const;
    // What the zone stands for, in a few words: some of its cities and all
    // of its countries, for its tool tip and its description to a screen
    // reader; empty for a zone that stands for none.
    QString summary(qsizetype tableIndex) const;

    bool isBuilt() const { return m_index != nullptr; }
    const PlaceIndex &index() const;

    // The most cities a summary names.
    static constexpr int SummaryCities = 6;
    // Text as places are compared: case-folded, without accents.
    static QString fold(QStringView text) { return PlaceIndex::fold(text); }

private:
    const TimeZoneCatalogue &m_catalogue;
    const TimeSource &m_time;
    QLocale m_language;
    ZoneTimeline m_localZone;
    mutable std::unique_ptr<PlaceIndex> m_index;
};
