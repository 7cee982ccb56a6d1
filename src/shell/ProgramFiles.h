// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The optional files that change the program's look, and where they are found.
#pragma once

#include <QString>

// The optional files that change the program's look, as paths below the
// program folder, and the one place that says where they are looked for.
namespace ProgramFiles {

inline const QString CursorFileName = QStringLiteral("/HAND-M.CUR"); // hand pointer
inline const QString SkinFileName = QStringLiteral("/x/o.cjs");      // selection window skin
// Below each data folder ($XDG_DATA_HOME, then $XDG_DATA_DIRS).
inline const QString DataFolderName = QStringLiteral("/marivelle");

// The first existing path of the file (one of the names above): beside the
// program, then in marivelle/ of $XDG_DATA_HOME and of each of
// $XDG_DATA_DIRS in order. Empty when there is none.
QString find(const QString &programFolder, const QString &name);

} // namespace ProgramFiles
