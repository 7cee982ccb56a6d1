// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The places each row of the zone list stands for, worked out at the first question.

#include "catalogue/ZonePlaces.h"

#include "catalogue/TimeDifference.h"
#include "catalogue/TimeZoneCatalogue.h"
#include "places/CityTable.h"
#include "platform/TimeSource.h"

// Keeps references to the catalogue and the time source, so both must outlive this object.
ZonePlaces::ZonePlaces(const TimeZoneCatalogue &catalogue, const TimeSource &time, QLocale language,
                       ZoneTimeline localZone)
    : m_catalogue(catalogue)
    , m_time(time)
    , m_language(std::move(language))
    , m_localZone(std::move(localZone))
{}

ZonePlaces::~ZonePlaces() = default;

const PlaceIndex &ZonePlaces::index() const
{
    // The index is built once, at the first call from any method, and then reused; catalogue
    // changes and the passing of time after that are not seen by it.
    if (!m_index) {
        QList<PlaceIndex::Row> rows;
        const QList<TimeZoneRecord> &table = m_catalogue.TimeZoneTable();
        const QStringList &keys = m_catalogue.TimeZoneKeyNames();
        rows.reserve(table.size());
        // Row i pairs key name i with table entry i, so candidate rows are table indexes; a
        // missing key becomes an empty name.
        for (qsizetype i = 0; i < table.size(); ++i)
            rows.append({keys.value(i), table.at(i).Bias, table.at(i).DisplayName});
        // The index is given the instant of building, in UTC.
        m_index = std::make_unique<PlaceIndex>(rows, CityTable::builtIn(), CityTable::builtInKeys(),
                                               m_language, m_time.now().toUTC());
    }
    return *m_index;
}

QList<PlaceIndex::Candidate> ZonePlaces::search(const QString &query, int limit) const
{
    return index().search(query, limit);
}

QString ZonePlaces::describe(const PlaceIndex::Candidate &candidate) const
{
    QString place = candidate.place;
    // Place "London" and country "United Kingdom" give "London, United Kingdom"; with no place,
    // the country alone.
    if (!candidate.country.isEmpty())
        place = place.isEmpty() ? candidate.country
                                : tr("%1, %2", "place, country").arg(place, candidate.country);
    QStringList parts;
    if (!place.isEmpty())
        parts.append(place);
    // A row outside the table adds no zone name.
    if (candidate.row >= 0 && candidate.row < m_catalogue.zoneCount())
        parts.append(m_catalogue.zoneAt(candidate.row).DisplayName);
    const ZoneTimeline zone = m_catalogue.timelineOf(candidate.row);
    // The difference is added only when both zones know their offsets; otherwise the line ends at
    // the zone name.
    if (zone.isKnown() && m_localZone.isKnown()) {
        const qint64 now = m_time.now().toMSecsSinceEpoch();
        // Taken at the present instant, so any daylight time in force now counts.
        parts.append(TimeDifference::text(zone.minutesAheadOf(m_localZone, now)));
    }
    return parts.join(QStringLiteral(" — "));
}

QString ZonePlaces::summary(qsizetype tableIndex) const
{
    const QStringList cities = index().cities(tableIndex);
    const QStringList countries = index().countries(tableIndex);
    const QLocale &locale = m_language;
    QStringList lines;
    if (!cities.isEmpty()) {
        const QString named = locale.createSeparatedList(cities.mid(0, SummaryCities));
        // With 9 cities, the first 6 are named and the rest counted: "and 3 more".
        lines.append(cities.size() > SummaryCities
                         ? tr("Cities: %1 and %n more", nullptr, int(cities.size() - SummaryCities))
                               .arg(cities.mid(0, SummaryCities).join(tr(", ")))
                         : tr("Cities: %1").arg(named));
    }
    if (!countries.isEmpty())
        lines.append(
            tr("Countries and territories: %1").arg(locale.createSeparatedList(countries)));
    // Empty when the zone has neither cities nor countries.
    return lines.join(u'\n');
}
