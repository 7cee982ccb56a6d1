// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Replacing a file through a temporary file that takes its place once written.

#include "platform/SaveFileWriter.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace {

bool fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

} // namespace

bool SaveFileWriter::replaceFile(const QString &path, const QByteArray &content, QString *reason)
{
    // Every step is checked here: QSaveFile in Qt 6.4 commits even when
    // flushing its buffer failed (a full disk), putting an empty or cut file
    // in place of the old one, and a buffered write cut short loses the
    // system's reason. So nothing is buffered: each write reaches the file at
    // once, and one cut short is carried on until the system says why it
    // stops. Commit leaves out the disk's own write-back too, so the file is
    // synced by hand before it takes the old one's place.
    // QSaveFile turns a file it may not write into "is not writable",
    // whatever the system said; a read-only file system is worth naming.
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0 && errno != ENOENT)
        return fail(reason, qt_error_string(errno));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(reason, file.errorString());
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
