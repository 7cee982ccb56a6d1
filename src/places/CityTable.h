// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The table of cities the find bar searches: names, country and tz zone of each.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// Cities that are not tz zone names (Mumbai, Rio de Janeiro, Osaka), read
// from a table of one city a line: its tz zone, its country's ISO code and
// its names, separated by tabs; "#" starts a comment line.
class CityTable {
public:
    struct City {
        QString zoneId;
        QString country;
        QStringList names;
    };

    // Lines without a zone and a name are passed over.
    static QList<City> parse(QByteArrayView text);
    // The table that comes with the program, read from its resources when
    // first asked for, not at start.
    static const QList<City> &builtIn();
};
