// The optional files beside the program.
#pragma once

#include <QString>

// The optional files beside the program that change its look, as paths
// below the program folder.
namespace ProgramFiles {

inline const QString CursorFileName = QStringLiteral("/HAND-M.CUR"); // hand pointer
inline const QString SkinFileName = QStringLiteral("/x/o.cjs");      // selection window skin

} // namespace ProgramFiles
