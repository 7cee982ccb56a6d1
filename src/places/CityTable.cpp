// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The table of cities the find bar searches: names, country and tz zone of each.

#include "places/CityTable.h"

#include <QFile>

// Outside any namespace, as Q_INIT_RESOURCE needs.
static void initCityResource()
{
    Q_INIT_RESOURCE(cities);
}

QList<CityTable::City> CityTable::parse(QByteArrayView text)
{
    QList<City> cities;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = text.sliced(start, end - start);
        start = end + 1;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        QStringList fields = QString::fromUtf8(line).trimmed().split(u'\t');
        if (fields.size() < 3 || fields.at(0).isEmpty())
            continue;
        City city{fields.takeFirst(), fields.takeFirst(), {}};
        for (QString &name : fields) {
            if (!name.trimmed().isEmpty())
                city.names.append(std::move(name));
        }
        if (!city.names.isEmpty())
            cities.append(std::move(city));
    }
    return cities;
}

const QList<CityTable::City> &CityTable::builtIn()
{
    static const QList<City> table = [] {
        initCityResource();
        QFile file(QStringLiteral(":/marivelle/timezones/cities.tsv"));
        return file.open(QIODevice::ReadOnly) ? parse(file.readAll()) : QList<City>();
    }();
    return table;
}
