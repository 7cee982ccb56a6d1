// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The table of cities the find bar searches: tz zone, country, size and names of each.

#include "places/CityTable.h"

#include <QHash>

#include <charconv>

// Each kept City points into m_text by offset for its names, so the text must stay as it is for
// the table's life; zone and country are copied out as strings.
CityTable::CityTable(QByteArray text)
    : m_text(std::move(text))
{
    // Many cities share a zone and a country: one string each.
    QHash<QByteArrayView, QString> shared;
    // The hash keys are views into m_text, which outlives this local hash, so equal zone or
    // country bytes map to one shared QString.
    const auto sharedString = [&shared](QByteArrayView bytes) {
        auto found = shared.constFind(bytes);
        if (found == shared.cend())
            found = shared.insert(bytes, QString::fromUtf8(bytes));
        return *found;
    };
    const QByteArrayView all(m_text);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        qsizetype lineEnd = end;
        if (lineEnd > start && all.at(lineEnd - 1) == '\r')
            --lineEnd;
        const QByteArrayView line = all.sliced(start, lineEnd - start);
        const qsizetype lineStart = start;
        // A last line without a newline sets end to the size, so start passes the size and the
        // loop stops.
        start = end + 1;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        qsizetype fieldStarts[5] = {};
        qsizetype at = 0;
        int field = 0;
        // A line needs four tabs to be kept. For "Asia/Kolkata\tIN\t12000000\tC\tMumbai", the
        // fields start at 0, 13, 16, 25 and 27, and the tab before each next start ends each
        // field.
        for (; field < 4; ++field) {
            const qsizetype tab = line.indexOf('\t', at);
            if (tab < 0)
                break;
            fieldStarts[field] = at;
            at = tab + 1;
        }
        if (field < 4)
            continue;
        fieldStarts[4] = at;
        const auto fieldText = [&](int i) {
            return line.sliced(fieldStarts[i], fieldStarts[i + 1] - 1 - fieldStarts[i]);
        };
        const QByteArrayView zone = fieldText(0);
        const QByteArrayView population = fieldText(2);
        // Everything after the fourth tab, further tabs included, is the names.
        const QByteArrayView names = line.sliced(fieldStarts[4]);
        City city;
        // The population must parse as a number across the whole field.
        const auto [end2, error] =
            std::from_chars(population.begin(), population.end(), city.population);
        if (zone.isEmpty() || error != std::errc() || end2 != population.end() ||
            names.trimmed().isEmpty())
            continue;
        city.zoneId = sharedString(zone);
        city.country = sharedString(fieldText(1));
        city.capital = fieldText(3) == "C";
        city.namesOffset = lineStart + fieldStarts[4];
        city.namesLength = names.size();
        m_cities.append(std::move(city));
    }
}

QStringList CityTable::names(qsizetype index) const
{
    const City &city = m_cities.at(index);
    const QByteArrayView text = QByteArrayView(m_text).sliced(city.namesOffset, city.namesLength);
    QStringList names;
    qsizetype start = 0;
    // The <= visits the empty piece after a trailing tab; blank pieces are dropped, so they take
    // no number.
    while (start <= text.size()) {
        qsizetype tab = text.indexOf('\t', start);
        if (tab < 0)
            tab = text.size();
        const QByteArrayView name = text.sliced(start, tab - start);
        if (!name.trimmed().isEmpty())
            names.append(QString::fromUtf8(name));
        start = tab + 1;
    }
    return names;
}

QString CityTable::name(qsizetype index, int which) const
{
    const QStringList all = names(index);
    // A number past the last name falls back to the first, and a city with no names gives an empty
    // string.
    return all.value(which, all.value(0));
}
