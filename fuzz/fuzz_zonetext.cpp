// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Fuzzes the catalogue's text rules: display names, NUL cuts and blanks.

#include "FuzzSupport.h"
#include "catalogue/ZoneText.h"
#include "platform/Failure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzSupport::text(data, size);
    (void)trimBlanks(CutAtNul(text));
    try {
        (void)NormalizeDisplayName(text);
    } catch (const Failure &) {
        // A name without "(" before its first ")" is refused; that is all.
    }
    return 0;
}
