// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Texts that fit their label: cut short with "…" where they do not.

#include "shell/LabelFit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <unicode/uchar.h>

namespace {

constexpr QChar WordJoiner(0x2060);
constexpr QChar NoBreakSpace(0x00A0);

// The drawing flags a plain-text label passes to the painter for its text.
int textFlags(const QLabel &label)
{
    return int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
}

QRect textRoom(const QLabel &label)
{
    return label.contentsRect().marginsRemoved(
        QMargins(label.margin(), label.margin(), label.margin(), label.margin()));
}

// Ideographs and kana: Chinese and Japanese write words without spaces, and
// the line breaking rules Qt follows let a line end between any two of them.
// No rule at hand knows their words (ICU's Japanese phrases split
// "オーストラリア|東部|時間", its dictionary words "悉|尼"), so a run of them is
// taken as one word.
bool writtenWithoutSpaces(char32_t c)
{
    switch (u_getIntPropertyValue(UChar32(c), UCHAR_LINE_BREAK)) {
    case U_LB_IDEOGRAPHIC:
    case U_LB_CONDITIONAL_JAPANESE_STARTER:
    case U_LB_NONSTARTER:
    case U_LB_H2:
    case U_LB_H3:
    case U_LB_JL:
    case U_LB_JV:
    case U_LB_JT:
        return true;
    default:
        return false;
    }
}

char32_t codePointAt(const QString &text, qsizetype at)
{
    if (at + 1 < text.size() && text.at(at).isHighSurrogate() && text.at(at + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
    return text.at(at).unicode();
}

char32_t codePointBefore(const QString &text, qsizetype at)
{
    if (at >= 2 && text.at(at - 1).isLowSurrogate() && text.at(at - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(at - 2), text.at(at - 1));
    return text.at(at - 1).unicode();
}

bool opens(QChar c)
{
    return c == u'(' || c == QChar(0xFF08); // and the full-width one
}

bool closes(QChar c)
{
    return c == u')' || c == QChar(0xFF09);
}

// The places at which Qt's layout may end a line of the text but a reader
// would see a word or a name torn: within a run of ideographs and kana, and
// within parentheses (the offset from UTC, a zone's city).
QList<qsizetype> tearingBreaks(const QString &text)
{
    QList<qsizetype> tearing;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype scanned = 0;
    int depth = 0;
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < text.size();
         at = breaks.toNextBoundary()) {
        for (; scanned < at; ++scanned) {
            if (opens(text.at(scanned)))
                ++depth;
            else if (closes(text.at(scanned)) && depth > 0)
                --depth;
        }
        if (depth > 0 || (writtenWithoutSpaces(codePointBefore(text, at)) &&
                          writtenWithoutSpaces(codePointAt(text, at))))
            tearing.append(at);
    }
    return tearing;
}

// The text as the label is to show it: where the label's own layout would
// end a line at a tearing place, every such place is closed, the blanks
// before it made no-break spaces and anything else given a word joiner
// (Qt's layout ends a line after a blank whatever follows it). Elsewhere the
// text stays as it is.
QString joined(const QLabel &label, const QString &text)
{
    if (!label.wordWrap())
        return text;
    const QList<qsizetype> tearing = tearingBreaks(text);
    if (tearing.isEmpty())
        return text;
    QTextLayout layout(text, label.font());
    QTextOption option(label.alignment());
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const int width = textRoom(label).width();
    bool tears = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && !tears;
         line = layout.createLine()) {
        line.setLineWidth(width);
        tears = tearing.contains(line.textStart() + line.textLength());
    }
    layout.endLayout();
    if (!tears)
        return text;
    QString closed = text;
    for (auto at = tearing.crbegin(); at != tearing.crend(); ++at) {
        if (closed.at(*at - 1) != u' ') {
            closed.insert(*at, WordJoiner);
            continue;
        }
        for (qsizetype blank = *at - 1; blank >= 0 && closed.at(blank) == u' '; --blank)
            closed[blank] = NoBreakSpace;
    }
    return closed;
}

bool fitsAsShown(const QLabel &label, const QString &shown)
{
    const QRect room = textRoom(label);
    const QRect needed = label.fontMetrics().boundingRect(room, textFlags(label), shown);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

} // namespace

bool LabelFit::fits(const QLabel &label, const QString &text)
{
    return fitsAsShown(label, joined(label, text));
}

QString LabelFit::fitted(const QLabel &label, const QString &text)
{
    if (const QString whole = joined(label, text); fitsAsShown(label, whole))
        return whole;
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
        return joined(label, head.left(kept).trimmed() + ellipsis + tail);
    };
    // The longest start that fits: what fits grows with the length kept.
    qsizetype fitting = 0;
    qsizetype tooLong = head.size();
    while (tooLong - fitting > 1) {
        const qsizetype middle = (fitting + tooLong) / 2;
        if (fitsAsShown(label, shortened(middle)))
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
    const bool cut = QString(shown).remove(WordJoiner).replace(NoBreakSpace, u' ') !=
                     QString(text).replace(NoBreakSpace, u' ');
    label.setToolTip(cut ? text : QString());
    label.setAccessibleName(shown != text ? text : QString());
}
