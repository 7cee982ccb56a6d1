// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The city table and its sorted keys as the program carries them.

#include "places/CityTable.h"

extern "C" {
extern const char marivelle_city_table[];
extern const char marivelle_city_table_end[];
extern const char marivelle_city_keys[];
extern const char marivelle_city_keys_end[];
}

const CityTable &CityTable::builtIn()
{
    static const CityTable table(QByteArray::fromRawData(
        marivelle_city_table, marivelle_city_table_end - marivelle_city_table));
    return table;
}

QByteArray CityTable::builtInKeys()
{
    return QByteArray::fromRawData(marivelle_city_keys,
                                   marivelle_city_keys_end - marivelle_city_keys);
}
