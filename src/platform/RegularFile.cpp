// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// An ordinary file held open; anything else by its name is refused, not waited on.

#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString notOrdinary()
{
    return QCoreApplication::translate("RegularFile", "it is not an ordinary file");
}

std::unique_ptr<RegularFile> refuse(QString *reason, const QString &why)
{
    if (reason)
        *reason = why;
    return nullptr;
}

} // namespace

RegularFile::RegularFile(int descriptor)
    : m_descriptor(descriptor)
{}

RegularFile::~RegularFile()
{
    ::close(m_descriptor);
}

std::unique_ptr<RegularFile> RegularFile::open(const QString &path, QString *reason)
{
    const QByteArray name = QFile::encodeName(path);
    // A look that opens nothing first: opening a device may act on it.
    struct stat seen {};
    if (::stat(name.constData(), &seen) != 0)
        return refuse(reason, qt_error_string(errno));
    if (!S_ISREG(seen.st_mode))
        return refuse(reason, notOrdinary());

    // O_NONBLOCK: should a FIFO have taken the name since, opening it does not
    // wait for a writer; O_NOCTTY: nor may a terminal become ours.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return refuse(reason, qt_error_string(errno));
    std::unique_ptr<RegularFile> file(new RegularFile(descriptor));
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0)
        return refuse(reason, qt_error_string(errno));
    if (!S_ISREG(opened.st_mode))
        return refuse(reason, notOrdinary());
    return file;
}

std::optional<QByteArray> RegularFile::read(qint64 limit, QString *reason) const
{
    QFile file;
    if (file.open(m_descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) &&
        file.seek(0)) {
        // Room for what the file holds and a byte more, grown should the file
        // grow meanwhile. Asked for the limit at once, Qt allocates all of it;
        // and a large block, once freed, raises the size from which the C
        // library maps blocks apart, which leaves later images in the heap.
        QByteArray data;
        data.reserve(qsizetype(std::clamp<qint64>(file.size() + 1, 1, std::max<qint64>(limit, 1))));
        qint64 got = 0;
        while (data.size() < limit) {
            const qsizetype before = data.size();
            const qint64 room = std::min<qint64>(
                limit - before, std::max<qint64>(data.capacity() - before, 64 * 1024));
            data.resize(before + qsizetype(room));
            got = file.read(data.data() + before, room);
            data.resize(before + qsizetype(std::max<qint64>(got, 0)));
            if (got <= 0)
                break;
        }
        if (got >= 0 && file.error() == QFileDevice::NoError)
            return data;
    }
    if (reason)
        *reason = file.errorString();
    return std::nullopt;
}

QString RegularFile::heldPath() const
{
    return QStringLiteral("/proc/self/fd/%1").arg(m_descriptor);
}
