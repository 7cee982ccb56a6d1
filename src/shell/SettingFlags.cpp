// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Yes-or-no values of the settings file, read and written one way everywhere.
#include "shell/SettingFlags.h"

#include "platform/SettingsStore.h"
#include "shell/ShellServices.h"

bool SettingFlags::read(const SettingsStore &settings, const QString &key, bool defaultValue)
{
    // Any text that stored cannot read as a flag falls back to defaultValue, just as a missing one
    // does: "maybe" with defaultValue true gives true.
    return stored(settings, key).value_or(defaultValue);
}

std::optional<bool> SettingFlags::stored(const SettingsStore &settings, const QString &key)
{
    // Trimmed and lower-cased first, so " On " and "YES" match the words below.
    const QString text = settings.ReadSetting(SettingsApplication, SettingsSection, key, QString())
                             .trimmed()
                             .toLower();
    if (text == u"false" || text == u"0" || text == u"no" || text == u"off")
        return false;
    if (text == u"true" || text == u"1" || text == u"yes" || text == u"on")
        return true;
    // Anything else, such as "2" or "enabled", gives nothing rather than false.
    return std::nullopt;
}

QString SettingFlags::text(bool value)
{
    // Both texts are among those stored reads back, so a written flag reads back unchanged.
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
