// SPDX-License-Identifier: MIT
// The per-user settings in an INI file, each write replacing the file whole.
#pragma once

#include "platform/SettingsStore.h"

// Keeps each application's values in "<folder>/<application>.conf", an INI
// file with one group per section. Every write is flushed at once and
// replaces the file as a whole, so a crash never leaves half a file.
class IniSettingsStore : public SettingsStore {
public:
    // The folder defaults to $XDG_CONFIG_HOME, else ~/.config.
    explicit IniSettingsStore(QString folder = defaultFolder());

    QString ReadSetting(const QString &application, const QString &section, const QString &key,
                        const QString &defaultValue) const override;
    bool WriteSetting(const QString &application, const QString &section, const QString &key,
                      const QString &value, QString *errorText = nullptr) override;

    QString filePath(const QString &application) const;
    static QString defaultFolder();

private:
    QString writeFailureReason(const QString &path) const;

    QString m_folder;
};
