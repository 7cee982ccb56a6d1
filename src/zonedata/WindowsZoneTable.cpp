// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// ICU's table of Windows zones and the tz zones each stands for, row by row.

#include "zonedata/WindowsZoneTable.h"

void WindowsZoneTable::forEachRow(const std::function<void(UResourceBundle *row)> &visit)
{
    // Read as ICU's resource, once for the whole table: far cheaper than
    // asking ICU about every tz zone in turn.
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle *bundle = ures_openDirect(nullptr, "windowsZones", &status);
    UResourceBundle *map = ures_getByKey(bundle, "mapTimezones", nullptr, &status);
    const int32_t count = U_SUCCESS(status) ? ures_getSize(map) : 0;
    for (int32_t i = 0; i < count; ++i) {
        UErrorCode rowStatus = U_ZERO_ERROR;
        UResourceBundle *row = ures_getByIndex(map, i, nullptr, &rowStatus);
        if (U_SUCCESS(rowStatus))
            visit(row);
        ures_close(row);
    }
    ures_close(map);
    ures_close(bundle);
}
