// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A stdio stream of a test's own that fills up as a full disk does.
#pragma once

#include <QByteArray>

#include <cerrno>
#include <cstddef>
#include <cstdio>

#include <sys/types.h>

// Takes what is written to it while it has room, then fails each write with
// error (ENOSPC, as /dev/full does) and takes nothing more: for code that has
// to notice that its output did not go out, without a device of the machine.
// Fully buffered, as standard output into a file or pipe is.
class FailingStream {
public:
    explicit FailingStream(std::size_t room, int error = ENOSPC)
        : m_room(room)
        , m_error(error)
    {
        m_stream = fopencookie(this, "w", {nullptr, &FailingStream::write, nullptr, nullptr});
    }
    ~FailingStream()
    {
        if (m_stream)
            std::fclose(m_stream);
    }
    FailingStream(const FailingStream &) = delete;
    FailingStream &operator=(const FailingStream &) = delete;

    std::FILE *stream() const { return m_stream; }
    // What reached the stream's far end.
    const QByteArray &written() const { return m_written; }

private:
    static ssize_t write(void *cookie, const char *data, std::size_t size)
    {
        auto *self = static_cast<FailingStream *>(cookie);
        if (size > self->m_room) {
            errno = self->m_error;
            return -1;
        }
        self->m_room -= size;
        self->m_written.append(data, static_cast<qsizetype>(size));
        return static_cast<ssize_t>(size);
    }

    std::size_t m_room;
    int m_error;
    QByteArray m_written;
    std::FILE *m_stream = nullptr;
};
