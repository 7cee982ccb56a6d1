// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The lock beside a settings file, waited on for a bounded time only.
#pragma once

#include <QLockFile>
#include <QString>

#include <chrono>

// The lock QSettings takes for its writes ("<file>.lock"), so that a program
// writing the same file through QSettings at the same time loses nothing.
// QLockFile::lock() waits for ever: for a holder that is stopped, for a
// stale lock that cannot be removed, and on what stands at the lock's name
// without being a lock file (a folder, a FIFO, whose reading would block, a
// link). Here the wait is bounded, and what is not an ordinary file is
// refused at once. The lock is let go when the object goes.
class SettingsFileLock {
public:
    explicit SettingsFileLock(const QString &settingsPath);

    // How long acquire() waits for a lock that another program holds.
    static constexpr std::chrono::milliseconds DefaultWait{3000};

    enum class Outcome {
        Locked,
        // No lock could be made where one may be made (a full disk, a folder
        // without write permission): the write itself says why it fails too.
        Unlockable,
        // Another program holds it, or something in its place bars it; the
        // settings must not be written.
        Refused,
    };
    // Refused comes with the reason in *reason.
    Outcome acquire(std::chrono::milliseconds wait, QString *reason);

    QString path() const { return m_path; }

private:
    QString m_path;
    QLockFile m_lock;
};
