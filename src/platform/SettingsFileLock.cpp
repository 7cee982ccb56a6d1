// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The lock beside a settings file, waited on for a bounded time only.

#include "platform/SettingsFileLock.h"

#include "platform/LogCategories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

#include <sys/stat.h>

namespace {

bool isRunning(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace

SettingsFileLock::SettingsFileLock(const QString &settingsPath)
    : m_path(settingsPath + QStringLiteral(".lock"))
    , m_lock(m_path)
{}

SettingsFileLock::Outcome SettingsFileLock::acquire(std::chrono::milliseconds wait, QString *reason)
{
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return Outcome::Refused;
    };
    const QString shown = QDir::toNativeSeparators(m_path);
    // QLockFile reads what stands at its name to learn the holder: a FIFO
    // there would block it, a folder or link it can neither read nor remove.
    struct stat seen {};
    if (::lstat(QFile::encodeName(m_path).constData(), &seen) == 0 && !S_ISREG(seen.st_mode))
        return refuse(QCoreApplication::translate("SettingsFileLock",
                                                  "its lock file %1 is not an ordinary file")
                          .arg(shown));

    if (m_lock.tryLock(0))
        return Outcome::Locked;
    // Said so that a wait can be told apart from a hang.
    qCDebug(lcSettings) << "waiting up to" << wait.count() << "ms for the lock" << m_path;
    if (m_lock.tryLock(int(wait.count())))
        return Outcome::Locked;
    if (m_lock.error() != QLockFile::LockFailedError)
        return Outcome::Unlockable;

    qint64 pid = 0;
    QString host;
    QString application;
    if (m_lock.getLockInfo(&pid, &host, &application)) {
        if (!host.isEmpty() && host != QSysInfo::machineHostName())
            return refuse(QCoreApplication::translate("SettingsFileLock",
                                                      "the settings are locked by process %1 on %2")
                              .arg(pid)
                              .arg(host));
        if (isRunning(pid))
            return refuse(QCoreApplication::translate("SettingsFileLock",
                                                      "the settings are locked by process %1")
                              .arg(pid));
    }
    // Left by a program that has ended, yet QLockFile could not remove it:
    // the folder does not let it, and the write will say so itself.
    return Outcome::Unlockable;
}
