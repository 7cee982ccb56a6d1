// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// ICU's table of Windows zones and the tz zones each stands for, row by row.
#pragma once

#include <unicode/ures.h>

#include <functional>

// The rows of ICU's "windowsZones" resource, "mapTimezones": each row is
// keyed by a Windows zone ID and holds, by territory ("001" the default,
// "ZZ" none), the tz zones it stands for, separated by spaces.
class WindowsZoneTable {
public:
    // Calls visit with each row that ICU could open, in the table's order;
    // the row is closed after the call. No call when ICU lacks the table.
    static void forEachRow(const std::function<void(UResourceBundle *row)> &visit);
};
