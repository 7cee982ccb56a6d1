// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The one way Marivelle writes a file: whole, private, and never over what is
// not an ordinary file.

#include "platform/SaveFileWriter.h"

#include "platform/SaveTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

constexpr mode_t FolderMode = 0700;
constexpr mode_t FileMode = 0600;

} // namespace

bool SaveFileWriter::makeFolders(const QString &folder, QString *reason)
{
    QStringList missing;
    QString at = QDir::cleanPath(QDir(folder).absolutePath());
    struct stat seen {};
    while (::stat(QFile::encodeName(at).constData(), &seen) != 0) {
        if (errno != ENOENT)
            return fail(reason, qt_error_string(errno));
        missing.prepend(at);
        const QString up = QFileInfo(at).path();
        if (up == at)
            break;
        at = up;
    }
    if (missing.isEmpty() && !S_ISDIR(seen.st_mode))
        return fail(reason, qt_error_string(ENOTDIR));
    for (const QString &path : std::as_const(missing)) {
        if (::mkdir(QFile::encodeName(path).constData(), FolderMode) != 0 && errno != EEXIST)
            return fail(reason, qt_error_string(errno));
    }
    return true;
}

bool SaveFileWriter::replaceFile(const QString &path, const QByteArray &content, QString *reason)
{
    const std::optional<QString> resolved = SaveTarget::resolve(path, reason);
    if (!resolved)
        return false;
    const QString &target = *resolved;
    if (!makeFolders(QFileInfo(target).absolutePath(), reason))
        return false;
    struct stat existing {};
    const bool exists = ::lstat(QFile::encodeName(target).constData(), &existing) == 0;

    // Qt 6.4: every step is checked here, as QSaveFile commits even when
    // flushing its buffer failed (a full disk, QTBUG-75077), putting an
    // empty or cut file in place of the old one, and a buffered write cut
    // short loses the system's reason. Remove when commit reports it. So nothing is buffered: each
    // write reaches the file at once, and one cut short is carried on until the system says why it
    // stops. Commit leaves out the disk's own write-back too, so the file is
    // synced by hand before it takes the old one's place.
    // QSaveFile turns a file it may not write into "is not writable",
    // whatever the system said; a read-only file system is worth naming.
    if (exists && ::access(QFile::encodeName(target).constData(), W_OK) != 0)
        return fail(reason, qt_error_string(errno));
    // The target is an ordinary file or nothing (resolved above), so the
    // rename that ends the save replaces a file and never a link's end.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(reason, file.errorString());
    // QSaveFile gives a new file the umask's permissions (often 0644).
    if (!exists && ::fchmod(file.handle(), FileMode) != 0) {
        const int error = errno;
        file.cancelWriting();
        return fail(reason, qt_error_string(error));
    }
    qint64 written = 0;
    while (written < content.size()) {
        const qint64 chunk = file.write(content.constData() + written, content.size() - written);
        if (chunk <= 0) {
            const QString error = file.errorString();
            file.cancelWriting();
            return fail(reason, error);
        }
        written += chunk;
    }
    if (::fsync(file.handle()) != 0) {
        const int error = errno;
        // A file system that cannot sync at all is no reason to keep the old file.
        if (error != EINVAL && error != EOPNOTSUPP) {
            file.cancelWriting();
            return fail(reason, qt_error_string(error));
        }
    }
    if (!file.commit())
        return fail(reason, file.errorString());
    return true;
}

std::unique_ptr<QTemporaryFile> SaveFileWriter::temporaryCopy(const QByteArray &content)
{
    auto copy =
        std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("marivelle-XXXXXX")));
    if (!copy->open() || copy->write(content) != content.size() || !copy->flush())
        return nullptr;
    return copy;
}
