// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The text rules of the catalogue: NUL cuts, blanks, display names.

#include "catalogue/ZoneText.h"

#include "platform/Failure.h"

#include <QCoreApplication>
#include <QList>

QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin).toString();
}

namespace {

// A field of a time of day: one or two ASCII digits; -1 when it is none.
int timeField(QStringView field)
{
    if (field.isEmpty() || field.size() > 2)
        return -1;
    int value = 0;
    for (const QChar c : field) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// An offset such as "5:30" or "05:30:00" as "05:30". Text that does not read
// as a time of day is kept as it stands. Read by hand: a regular expression
// would load and compile a pattern engine at every start for this one form.
QString offsetAsHoursMinutes(const QString &text)
{
    const QList<QStringView> fields = QStringView(text).trimmed().split(u':');
    if (fields.size() < 2 || fields.size() > 3)
        return text;
    const int hours = timeField(fields[0]);
    const int minutes = timeField(fields[1]);
    const int seconds = fields.size() == 3 ? timeField(fields[2]) : 0;
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
        return text;
    return QStringLiteral("%1:%2")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'));
}

QString shortened(const QString &text)
{
    constexpr qsizetype Longest = 80;
    const QString shown = displayableText(text);
    return shown.size() <= Longest ? shown : shown.left(Longest) + QStringLiteral("...");
}

bool breaksTheLine(char32_t ch)
{
    return ch == u'\t' || ch == u'\n' || ch == u'\v' || ch == u'\f' || ch == u'\r' || ch == 0x85 ||
           QChar::category(ch) == QChar::Separator_Line ||
           QChar::category(ch) == QChar::Separator_Paragraph;
}

bool reorders(char32_t ch)
{
    switch (QChar::direction(ch)) {
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

} // namespace

QString displayableText(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (const char32_t ch : text.toUcs4()) {
        if (breaksTheLine(ch))
            shown += u' ';
        else if (QChar::category(ch) != QChar::Other_Control && !reorders(ch))
            shown += QStringView(QChar::fromUcs4(ch));
    }
    return shown;
}

QString CutAtNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString NormalizeDisplayName(const QString &text)
{
    // Positions count from 1, with 0 for "not found".
    const qsizetype open = text.indexOf(u'(') + 1;
    const qsizetype close = text.indexOf(u')') + 1;
    const qsizetype innerLength = close - open - 1;
    if (close == 0) {
        throw Failure(
            QCoreApplication::translate("ZoneText", "Invalid zone name \"%1\": it has no \")\".")
                .arg(shortened(text)));
    }
    if (innerLength < 0) {
        throw Failure(
            QCoreApplication::translate(
                "ZoneText", "Invalid zone name \"%1\": it needs a \"(\" before its first \")\".")
                .arg(shortened(text)));
    }

    const QString inner = text.mid(open, innerLength).toUpper();
    QString prefix;
    QString offset;
    if (inner == u"GMT") {
        prefix = inner;
    } else {
        prefix = inner.left(4);
        if (inner.size() > 4)
            offset = offsetAsHoursMinutes(inner.mid(4));
    }
    return u'(' + prefix + offset + QStringLiteral(") ") + trimBlanks(QStringView(text).mid(close));
}
