// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The per-user settings in an INI file, each write replacing the file whole.
#pragma once

#include "platform/SaveFileWriter.h"
#include "platform/SettingsFileLock.h"
#include "platform/SettingsStore.h"
#include "platform/UserFolders.h"

#include <chrono>

// Keeps each application's values in "<folder>/<application>.conf", an INI
// file with one group per section, read through QSettings. Every write
// replaces the file as a whole once the new content is on the disk, so a
// crash or a full disk never leaves half a file: the old one stays. Only an
// ordinary file is read or replaced, also at the end of links; a file that
// cannot be read is never replaced, so what else it holds is not lost.
class IniSettingsStore : public SettingsStore {
public:
    // Larger settings files are not read (nor replaced): a link to an endless
    // device must not fill the memory.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    // In the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
    // When it cannot be used (its name is not UTF-8, no home folder is
    // known), nothing is read and every write fails, saying why: no other
    // folder stands in for it.
    explicit IniSettingsStore(const UserFolders &folders = UserFolders());
    explicit IniSettingsStore(QString folder);
    // Writes through writer, which must outlive the store.
    IniSettingsStore(QString folder, FileWriter &writer);

    QString ReadSetting(const QString &application, const QString &section, const QString &key,
                        const QString &defaultValue) const override;
    bool WriteSetting(const QString &application, const QString &section, const QString &key,
                      const QString &value, QString *errorText = nullptr) override;

    // Empty when the folder cannot be used.
    QString filePath(const QString &application) const;

    // How long a write waits for the lock of a program writing the same file.
    void setLockWait(std::chrono::milliseconds wait) { m_lockWait = wait; }

private:
    QString m_folder;
    QString m_refusal; // why the folder cannot be used; empty when it can
    SaveFileWriter m_saveFileWriter;
    FileWriter &m_writer;
    std::chrono::milliseconds m_lockWait = SettingsFileLock::DefaultWait;
};
