// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What --version prints.
#pragma once

#include <QString>

namespace ProgramVersion {

// The program's name and version on the first line ("Marivelle 0.1"), then
// the copyright, as LICENSE gives it, and the licence, as GNU's tools put
// them; each line ends in a line feed.
QString text(const QString &program, const QString &version);

} // namespace ProgramVersion
