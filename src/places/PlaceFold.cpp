// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Place names as they are compared: case, accents and punctuation aside.

#include "places/PlaceFold.h"

namespace {

bool skipped(QChar c)
{
    return c.isMark() || c == u'\'' || c == u'\u2019' || c == u'\u02BB' || c == u'`';
}

// Letters that decompose into no base letter and a mark.
void appendLetter(QString &folded, QChar c)
{
    switch (c.unicode()) {
    case u'ø':
        folded += u'o';
        break;
    case u'ł':
        folded += u'l';
        break;
    case u'đ':
        folded += u'd';
        break;
    case u'ı':
        folded += u'i';
        break;
    case u'æ':
        folded += QStringLiteral("ae");
        break;
    case u'œ':
        folded += QStringLiteral("oe");
        break;
    case u'ß':
        folded += QStringLiteral("ss");
        break;
    default:
        folded += c;
        break;
    }
}

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QString foldPlaceName(QStringView text)
{
    // Most names are plain ASCII: those need neither case folding nor
    // decomposition, which cost a copy each.
    const QString decomposed =
        isAscii(text) ? text.toString().toLower()
                      : text.toString().toCaseFolded().normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    bool space = true; // no leading blank
    for (const QChar c : decomposed) {
        if (skipped(c))
            continue;
        if (c.isLetterOrNumber()) {
            appendLetter(folded, c);
            space = false;
        } else if (!space) {
            folded += u' ';
            space = true;
        }
    }
    if (folded.endsWith(u' '))
        folded.chop(1);
    return folded;
}
