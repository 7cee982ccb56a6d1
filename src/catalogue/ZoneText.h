// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The text rules of the catalogue: NUL cuts, blanks, display names.
#pragma once

#include <QString>

// The characters before the first NUL; the whole text when there is none.
QString CutAtNul(const QString &text);

// The text without leading and trailing blanks (spaces only).
QString trimBlanks(QStringView text);

// A name as a label or message may show it: control characters that would
// break its line (tabs, line and paragraph ends) become blanks, other control
// characters are removed, and so are the bidirectional embeddings, overrides
// and isolates, which would reorder what is drawn after them, such as the
// parentheses a cut label keeps ("(To(oyk" for "(Tokyo)").
QString displayableText(QStringView text);

// Rewrites a zone's display name into the form "(PREFIX+hh:mm) name": the
// first pair of parentheses upper-cased, an offset after its first four
// characters written as hours and minutes, the text after it trimmed, and
// whatever stood before it dropped. Throws Failure when the name has no ")"
// or its first ")" stands before its first "(".
QString NormalizeDisplayName(const QString &text);
