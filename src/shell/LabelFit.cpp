// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Texts that fit their label: cut short with "…" where they do not.

#include "shell/LabelFit.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

// The drawing flags a plain-text label passes to the painter for its text.
int textFlags(const QLabel &label)
{
    return int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
}

} // namespace

bool LabelFit::fits(const QLabel &label, const QString &text)
{
    const QRect room = label.contentsRect().marginsRemoved(
        QMargins(label.margin(), label.margin(), label.margin(), label.margin()));
    const QRect needed = label.fontMetrics().boundingRect(room, textFlags(label), text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

QString LabelFit::fitted(const QLabel &label, const QString &text)
{
    if (fits(label, text))
        return text;
    const QString ellipsis(QChar(0x2026));
    // A closing part in parentheses, a zone's city, says most in the least
    // room: it is kept whole where the rest can make room for it.
    QString tail;
    if (const qsizetype open = text.lastIndexOf(QStringLiteral(" ("));
        open > 0 && text.endsWith(u')')) {
        tail = text.sliced(open);
        if (!fits(label, ellipsis + tail))
            tail.clear();
    }
    const QString head = text.left(text.size() - tail.size());
    const auto shortened = [&](qsizetype kept) -> QString {
        return head.left(kept).trimmed() + ellipsis + tail;
    };
    // The longest start that fits: what fits grows with the length kept.
    qsizetype fitting = 0;
    qsizetype tooLong = head.size();
    while (tooLong - fitting > 1) {
        const qsizetype middle = (fitting + tooLong) / 2;
        if (fits(label, shortened(middle)))
            fitting = middle;
        else
            tooLong = middle;
    }
    return shortened(fitting);
}

void LabelFit::setText(QLabel &label, const QString &text)
{
    const QString shown = fitted(label, text);
    label.setText(shown);
    const bool cut = shown != text;
    label.setToolTip(cut ? text : QString());
    label.setAccessibleName(cut ? text : QString());
}
