// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The text rules of the catalogue: NUL cuts, blanks, display names.
#pragma once

#include <QString>

// The characters before the first NUL; the whole text when there is none.
QString CutAtNul(const QString &text);

// The text without leading and trailing blanks (spaces only).
QString trimBlanks(QStringView text);

// Rewrites a zone's display name into the form "(PREFIX+hh:mm) name": the
// first pair of parentheses upper-cased, an offset after its first four
// characters written as hours and minutes, the text after it trimmed, and
// whatever stood before it dropped. Throws Failure when the name has no ")"
// or its first ")" stands before its first "(".
QString NormalizeDisplayName(const QString &text);
