// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Texts that fit their label: cut short with "…" where they do not.
#pragma once

#include <QString>

class QLabel;

// A label's text as it can be read whole: names in some languages run
// longer than the label they are given, and a clipped line shows half a word.
namespace LabelFit {

// Whether the text, wrapped as the label wraps it, fits inside the label's
// contents with the label's own font.
bool fits(const QLabel &label, const QString &text);

// The longest start of the text that fits the label with "…" after it; the
// text itself when it fits.
QString fitted(const QLabel &label, const QString &text);

// Shows the text in the label, cut short with "…" when it does not fit; then
// the whole text is the label's tool tip and accessible name, so that a
// pointer or a screen reader still gets all of it.
void setText(QLabel &label, const QString &text);

} // namespace LabelFit
