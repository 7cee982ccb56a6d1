// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Writes the city table's names, folded and sorted, at build time:
//   marivelle-city-keys cities.tsv city-keys.bin
// Sorting two hundred thousand names costs a person's first search too much.

#include "places/CityTable.h"
#include "places/NameKeys.h"
#include "places/PlaceFold.h"
#include "platform/SaveFileWriter.h"

#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: marivelle-city-keys CITY_TABLE OUTPUT\n", stderr);
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "marivelle-city-keys: cannot read %s\n", argv[1]);
        return 1;
    }
    const CityTable table(input.readAll());
    NameKeys keys;
    for (qsizetype city = 0; city < table.size(); ++city) {
        const QStringList names = table.names(city);
        for (qsizetype name = 0; name < names.size(); ++name)
            keys.add(foldPlaceName(names.at(name)), qint32(city), quint16(name));
    }
    keys.finish();
    QString reason;
    if (!SaveFileWriter().replaceFile(QString::fromLocal8Bit(argv[2]), keys.toImage(), &reason)) {
        std::fprintf(stderr, "marivelle-city-keys: cannot write %s: %s\n", argv[2],
                     qPrintable(reason));
        return 1;
    }
    return 0;
}
