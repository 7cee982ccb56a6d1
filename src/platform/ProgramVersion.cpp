// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What --version prints.

#include "platform/ProgramVersion.h"

QString ProgramVersion::text(const QString &program, const QString &version)
{
    // MARIVELLE_COPYRIGHT is LICENSE's copyright line, read by the build.
    // The legal lines stay in English, as the licence itself is.
    return program + u' ' + version + u'\n' + QStringLiteral(MARIVELLE_COPYRIGHT "\n") +
           QStringLiteral("Licence: MIT <https://spdx.org/licenses/MIT.html>\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n");
}
