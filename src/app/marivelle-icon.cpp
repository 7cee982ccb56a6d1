// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Writes the program's icon as the icon theme's PNG files, at build time:
//   marivelle-icon FOLDER  ->  FOLDER/16x16/apps/org.marivelle.Marivelle.png, ... 256x256
// The sizes are ApplicationIconSizes; FOLDER is laid out as hicolor/ is.

#include "shell/ApplicationIcon.h"

#include <QDir>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: marivelle-icon OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    for (const int size : ApplicationIconSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path =
            output.filePath(folder + QStringLiteral("/org.marivelle.Marivelle.png"));
        if (!output.mkpath(folder) || !applicationIconImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "marivelle-icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
