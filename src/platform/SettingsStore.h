// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Per-user text settings, behind an interface for tests.
#pragma once

#include <QString>

// Per-user text values addressed by application, section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored text, or defaultValue when nothing is stored under the key.
    // A stored empty text is returned as it is.
    virtual QString ReadSetting(const QString &application, const QString &section,
                                const QString &key, const QString &defaultValue) const = 0;
    // Stores the text at once. False, with the reason in errorText, when it
    // could not be stored; what was stored before is kept then.
    virtual bool WriteSetting(const QString &application, const QString &section,
                              const QString &key, const QString &value,
                              QString *errorText = nullptr) = 0;
};
