// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Writing to standard output, and knowing whether it got there.

#include "platform/StandardOutput.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <stdio_ext.h>

namespace {

const char *programAtExit = nullptr;

// Runs after main() has returned, or from exit(): plain C only, the
// application and Qt's text conversions may be gone.
void failIfUnwritten()
{
    if (const int error = StandardOutput::flush(stdout)) {
        std::fprintf(stderr, "%s: cannot write to standard output: %s\n", programAtExit,
                     std::strerror(error));
        std::_Exit(StandardOutput::WriteFailedExitCode);
    }
}

} // namespace

std::optional<QString> StandardOutput::write(std::FILE *stream, const QString &text)
{
    errno = 0;
    int error = std::fputs(text.toLocal8Bit().constData(), stream) == EOF ? errno : 0;
    if (const int flushError = flush(stream); !error)
        error = flushError;
    if (!error)
        return std::nullopt;
    // The failure is the caller's to report: what did not go out is dropped,
    // so that the flush at exit neither fails on it again nor reports it twice.
    __fpurge(stream);
    std::clearerr(stream);
    return QString::fromLocal8Bit(std::strerror(error));
}

int StandardOutput::flush(std::FILE *stream)
{
    errno = 0;
    if (std::fflush(stream) != 0)
        return errno ? errno : EIO;
    return std::ferror(stream) ? EIO : 0;
}

void StandardOutput::checkAtExit(const char *program)
{
    if (!programAtExit)
        std::atexit(failIfUnwritten);
    programAtExit = program;
}
