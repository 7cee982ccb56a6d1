// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A device node of a test's own, in its temporary folder.
#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace OwnDevice {

// Why a test without one is skipped.
inline constexpr char Unavailable[] = "making a device node of the test's own needs root";

// Makes a character device at path with the numbers of the system's null
// (1, 3) or zero (1, 5) device. A test that pointed at /dev/null or
// /dev/zero themselves would, if the code under test wrote through its
// link, replace them on the machine that runs it. False where this user may
// not make device nodes.
[[nodiscard]] inline bool make(const QString &path, unsigned minor = 3)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

} // namespace OwnDevice
