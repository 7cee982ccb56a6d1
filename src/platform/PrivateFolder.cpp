// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A folder only this user can reach, for files another user must not plant.

#include "platform/PrivateFolder.h"

#include "platform/SaveFileWriter.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stores the reason only when the caller asked for one, and returns false so that each failed
// check can end isPrivate or ensure in a single statement.
bool refuse(QString *reason, const QString &why)
{
    if (reason)
        *reason = why;
    return false;
}

} // namespace

bool PrivateFolder::isPrivate(const QString &path, QString *reason)
{
    // A relative path would be judged against the working folder, so it is refused before any
    // system call is made.
    if (path.isEmpty() || !path.startsWith(u'/'))
        return refuse(reason,
                      QCoreApplication::translate("PrivateFolder", "it is not an absolute path"));
    const QByteArray name = QFile::encodeName(path);
    struct stat seen {};
    // lstat rather than stat: a link to a folder is seen as the link itself, so it fails the
    // folder test below instead of being followed.
    if (::lstat(name.constData(), &seen) != 0)
        return refuse(reason, qt_error_string(errno));
    if (!S_ISDIR(seen.st_mode))
        return refuse(reason, QCoreApplication::translate("PrivateFolder", "it is not a folder"));
    if (seen.st_uid != ::geteuid())
        return refuse(reason, QCoreApplication::translate("PrivateFolder", "another user owns it"));
    // 077 keeps only the group and other bits: 0700 passes, while 0750 leaves 050 and is refused.
    if ((seen.st_mode & 077) != 0)
        return refuse(reason,
                      QCoreApplication::translate("PrivateFolder", "other users may use it"));
    // The mode test alone does not prove the owner can use the folder: 0500 passes the mask but is
    // refused here.
    if (::access(name.constData(), W_OK | X_OK) != 0)
        return refuse(reason, qt_error_string(errno));
    return true;
}

bool PrivateFolder::ensure(const QString &path, QString *reason)
{
    if (!path.startsWith(u'/'))
        return refuse(reason,
                      QCoreApplication::translate("PrivateFolder", "it is not an absolute path"));
    // Missing folders are made 0700; one already there is only checked.
    if (!SaveFileWriter::makeFolders(path, reason))
        return false;
    // makeFolders leaves a folder that already stood there as it was, so this check is what
    // refuses one with another owner or wider permissions.
    return isPrivate(path, reason);
}
