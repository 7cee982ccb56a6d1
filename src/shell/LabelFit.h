// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Texts that fit their label: cut short with "…" where they do not.
#pragma once

#include <QString>

class QLabel;

// A label's text as it can be read whole: names in some languages run
// longer than the label they are given, and a clipped line shows half a word.
namespace LabelFit {

// A wrapping label never ends a line inside a word or a name: not between
// two ideographs or kana (Chinese and Japanese words have no spaces to end
// a line at), nor inside parentheses (a zone's offset, its city). Where its
// layout would, the text is shown with word joiners (U+2060) and no-break
// spaces there.

// Whether the text, wrapped as the label wraps it, fits inside the label's
// contents with the label's own font.
bool fits(const QLabel &label, const QString &text);

// The text as the label shows it: the longest start of it that fits with
// "…" after it, or the text itself when it fits, with any word joiners.
QString fitted(const QLabel &label, const QString &text);

// Shows the text in the label, cut short with "…" when it does not fit; then
// the whole text is the label's tool tip. The accessible name is the text
// as given whenever what is shown differs, so that a pointer or a screen
// reader still gets all of it, as it was written.
void setText(QLabel &label, const QString &text);

} // namespace LabelFit
