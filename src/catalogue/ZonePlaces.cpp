// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The places each row of the zone list stands for, worked out at the first question.

#include "catalogue/ZonePlaces.h"

#include "catalogue/TimeZoneCatalogue.h"
#include "places/CityTable.h"
#include "platform/TimeSource.h"

ZonePlaces::ZonePlaces(const TimeZoneCatalogue &catalogue, const TimeSource &time, QLocale language)
    : m_catalogue(catalogue)
    , m_time(time)
    , m_language(std::move(language))
{}

ZonePlaces::~ZonePlaces() = default;

const PlaceIndex &ZonePlaces::index() const
{
    if (!m_index) {
        QList<PlaceIndex::Row> rows;
        const QList<TimeZoneRecord> &table = m_catalogue.TimeZoneTable();
        const QStringList &keys = m_catalogue.TimeZoneKeyNames();
        rows.reserve(table.size());
        for (qsizetype i = 0; i < table.size(); ++i)
            rows.append({keys.value(i), table.at(i).Bias});
        m_index = std::make_unique<PlaceIndex>(rows, CityTable::builtIn(), m_language,
                                               m_time.now().toUTC());
    }
    return *m_index;
}

int ZonePlaces::score(qsizetype tableIndex, const QString &query) const
{
    return index().score(tableIndex, query);
}

QString ZonePlaces::summary(qsizetype tableIndex) const
{
    const QStringList cities = index().cities(tableIndex);
    const QStringList countries = index().countries(tableIndex);
    const QLocale &locale = m_language;
    QStringList lines;
    if (!cities.isEmpty()) {
        const QString named = locale.createSeparatedList(cities.mid(0, SummaryCities));
        lines.append(cities.size() > SummaryCities
                         ? tr("Cities: %1 and %n more", nullptr, int(cities.size() - SummaryCities))
                               .arg(cities.mid(0, SummaryCities).join(tr(", ")))
                         : tr("Cities: %1").arg(named));
    }
    if (!countries.isEmpty())
        lines.append(
            tr("Countries and territories: %1").arg(locale.createSeparatedList(countries)));
    return lines.join(u'\n');
}
