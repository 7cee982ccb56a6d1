// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Where the optional files that change the program's look are found.

#include "shell/ProgramFiles.h"

#include "platform/UserFolders.h"

#include <QFileInfo>

QString ProgramFiles::find(const QString &programFolder, const QString &name)
{
    const QString beside = programFolder + name;
    if (QFileInfo::exists(beside))
        return beside;
    // An installed program shares its folder (/usr/bin) with every other
    // program, so its files are kept with the data, the user's own first.
    const QStringList dataFolders = UserFolders().dataFolders();
    for (const QString &folder : dataFolders) {
        const QString path = folder + DataFolderName + name;
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}
