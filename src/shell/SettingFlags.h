// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Yes-or-no values of the settings file, read and written one way everywhere.
#pragma once

#include <QString>

#include <optional>

class SettingsStore;

// A yes-or-no value of the [Marivelle] group. "false", "0", "no" and "off"
// (any case, blanks around ignored) read as false, "true", "1", "yes" and
// "on" as true; anything else, and nothing stored, keeps the default.
namespace SettingFlags {

bool read(const SettingsStore &settings, const QString &key, bool defaultValue);
// The value stored, if one is: nothing when nothing readable as a flag is.
std::optional<bool> stored(const SettingsStore &settings, const QString &key);
// The text a flag is stored as.
QString text(bool value);

} // namespace SettingFlags
