// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What earlier versions kept in the cache folder, removed.

#include "platform/LeftoverCache.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void LeftoverCache::remove(const QString &cacheHome)
{
    if (cacheHome.isEmpty())
        return;
    const QByteArray folder = QFile::encodeName(cacheHome + QStringLiteral("/marivelle"));
    // Opened without following a link, and everything below is named from
    // this descriptor, so nothing swapped in meanwhile is reached either.
    const int at = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (at < 0)
        return;
    struct stat seen {};
    const bool removed = ::fstatat(at, "zone-names", &seen, AT_SYMLINK_NOFOLLOW) == 0 &&
                         S_ISREG(seen.st_mode) && ::unlinkat(at, "zone-names", 0) == 0;
    ::close(at);
    if (removed)
        ::rmdir(folder.constData()); // only if nothing else is in it
}
