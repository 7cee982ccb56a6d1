// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The file a save replaces: the path itself or where its links lead, if ordinary.

#include "platform/SaveTarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel follows in one path before it gives up (ELOOP).
constexpr int MaxLinks = 40;

std::optional<QString> refuse(QString *reason, const QString &why)
{
    if (reason)
        *reason = why;
    return std::nullopt;
}

} // namespace

std::optional<QString> SaveTarget::resolve(const QString &path, QString *reason)
{
    QString at = path;
    for (int links = 0; links <= MaxLinks; ++links) {
        const QByteArray name = QFile::encodeName(at);
        struct stat seen {};
        if (::lstat(name.constData(), &seen) != 0) {
            if (errno == ENOENT)
                return at; // the save creates it
            return refuse(reason, qt_error_string(errno));
        }
        if (S_ISREG(seen.st_mode))
            return at;
        if (!S_ISLNK(seen.st_mode)) {
            if (at == path)
                return refuse(reason, QCoreApplication::translate("SaveTarget",
                                                                  "it is not an ordinary file"));
            return refuse(reason, QCoreApplication::translate(
                                      "SaveTarget", "it links to %1, which is not an ordinary file")
                                      .arg(QDir::toNativeSeparators(at)));
        }
        char target[PATH_MAX];
        const ssize_t size = ::readlink(name.constData(), target, sizeof target);
        if (size < 0)
            return refuse(reason, qt_error_string(errno));
        if (size == sizeof target)
            return refuse(reason, qt_error_string(ENAMETOOLONG));
        const QString next = QFile::decodeName(QByteArray(target, size));
        at = QDir::isAbsolutePath(next) ? next : QFileInfo(at).path() + u'/' + next;
    }
    return refuse(reason, qt_error_string(ELOOP));
}
