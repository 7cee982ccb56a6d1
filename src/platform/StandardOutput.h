// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Writing to standard output, and knowing whether it got there.
#pragma once

#include <QString>

#include <cstdio>
#include <optional>

// What a program prints as its answer (--help, --version) has to reach its
// reader: a write that fails (a full disk, /dev/full, a closed pipe) is the
// program's failure, as it is for GNU's tools, and is said on standard
// error. A buffered stream only finds out when it is flushed, so each of
// these flushes.
namespace StandardOutput {

// The exit status of a program whose output could not be written.
inline constexpr int WriteFailedExitCode = 1;

// Writes text, in the locale's encoding, to stream and flushes it. Nothing
// when all of it went out, else the system's reason; what did not go out is
// then dropped and the stream's error cleared, the failure being reported.
std::optional<QString> write(std::FILE *stream, const QString &text);

// Flushes stream: 0 when everything written to it so far went out, else the
// error number (EIO when an earlier write failed and the flush did not).
int flush(std::FILE *stream);

// Has the program end with WriteFailedExitCode and "program: cannot write
// to standard output: reason" when standard output cannot be flushed as it
// exits: for output that a library writes before it calls exit() itself, as
// QCommandLineParser::process() does. program must outlive the program.
void checkAtExit(const char *program);

} // namespace StandardOutput
