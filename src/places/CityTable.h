// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The table of cities the find bar searches: tz zone, country, size and names of each.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// Cities that are not tz zone names (Mumbai, Rio de Janeiro, Osaka), read
// from a table of one city a line, the most populous first: its tz zone,
// its country's ISO code, its population, "C" for its country's capital
// ("-" else) and its names, separated by tabs; "#" starts a comment line.
// The names stay in the table's text until asked for: there are many.
class CityTable {
public:
    struct City {
        QString zoneId;
        QString country;
        qint64 population = 0;
        bool capital = false;
        qsizetype namesOffset = 0; // in the text: the names, tab separated,
        qsizetype namesLength = 0; // up to the line's end
    };

    // Lines without a zone, a population or a name are passed over.
    explicit CityTable(QByteArray text);

    qsizetype size() const { return m_cities.size(); }
    const City &city(qsizetype index) const { return m_cities.at(index); }
    const QList<City> &cities() const { return m_cities; }
    QStringList names(qsizetype index) const;
    // The city's first name, or the numbered one (as the sorted keys number them).
    QString name(qsizetype index, int which = 0) const;

    // The table that comes with the program, read from its resources when
    // first asked for, not at start.
    static const CityTable &builtIn();
    // The sorted keys of the built-in table's names, made at build time from it.
    static QByteArray builtInKeys();

private:
    QByteArray m_text;
    QList<City> m_cities;
};
