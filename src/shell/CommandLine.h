// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The program's command line: its options, --help and --version.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

// Reads the program's command line. Apart from Qt's own options (-platform,
// -display, ...), which QApplication takes out, there are only --help and
// --version; the help names the environment variables too.
namespace CommandLine {

// The exit status for a command line that cannot be read.
inline constexpr int UsageError = 2;

// What the command line asks for: to start the program (no exit status), or
// to print a text and end with the exit status.
struct Reply {
    std::optional<int> exitCode;
    QString output;  // for standard output
    QString errors;  // for standard error
    QString program; // the name messages begin with
};

// Reads the arguments, the program's path first. Before QApplication exists
// (qtOptionsTaken false), Qt's options and their values are passed over, so
// that a wrong option is refused before a display is looked for; once it has
// taken out what it takes, the arguments are read again, and a Qt option it
// left in (-display on Wayland) is refused then.
Reply read(const QStringList &arguments, bool qtOptionsTaken);

// Prints the reply's texts; its exit status, if the program is to end. When
// the output cannot be written, that is said on errors and the status is
// StandardOutput::WriteFailedExitCode.
std::optional<int> answer(const Reply &reply, std::FILE *output = stdout,
                          std::FILE *errors = stderr);

// The arguments as main() got them.
QStringList arguments(int argc, char **argv);

// The value of Qt's -display option among the arguments as main() got
// them, or nothing.
QString displayOption(const QStringList &arguments);

} // namespace CommandLine
