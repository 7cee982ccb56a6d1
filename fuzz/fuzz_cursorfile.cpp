// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Fuzzes the cursor file reader with the bytes of a .cur file.

#include "FuzzSupport.h"
#include "platform/Failure.h"
#include "shell/CursorFile.h"

#include <QCursor>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::startApplication();
    static FuzzSupport::ScratchFile file(QStringLiteral("HAND-M.CUR"));
    const QString path = file.write(FuzzSupport::bytes(data, size));
    try {
        const QCursor cursor = CursorFile::load(path);
        (void)cursor.pixmap().toImage();
    } catch (const Failure &) {
        // A damaged file is refused with its reason; that is all.
    }
    return 0;
}
