// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Fuzzes the catalogue's text rules: display names, NUL cuts and blanks.

#include "FuzzSupport.h"
#include "catalogue/ZoneText.h"
#include "platform/Failure.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzSupport::text(data, size);
    (void)trimBlanks(CutAtNul(text));
    try {
        (void)NormalizeDisplayName(text);
    } catch (const Failure &) {
        // A name without "(" before its first ")" is refused; that is all.
    }
    // What a label shows holds nothing that breaks its line or reorders it.
    const QString shown = displayableText(text);
    for (const char32_t ch : shown.toUcs4()) {
        const QChar::Direction direction = QChar::direction(ch);
        if (QChar::category(ch) == QChar::Other_Control || direction == QChar::DirRLO ||
            direction == QChar::DirLRO || direction == QChar::DirRLE ||
            direction == QChar::DirLRE || direction == QChar::DirPDF ||
            direction == QChar::DirRLI || direction == QChar::DirLRI ||
            direction == QChar::DirFSI || direction == QChar::DirPDI)
            std::abort();
    }
    if (displayableText(shown) != shown)
        std::abort();
    return 0;
}
