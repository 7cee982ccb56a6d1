#include "ClockDateFormats.h"

namespace {

bool isBlank(QChar c)
{
    return c.category() == QChar::Separator_Space;
}

QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

bool hasControlCharacter(QStringView text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// Walks a Qt date-time format pattern as runs of one pattern letter, keeping
// quoted literals whole, and lets `rewrite` write each run. The rewriter gets
// the text written so far, which it may change, and the index after the run;
// it returns the index to go on from.
template <typename Rewrite> QString rewritePattern(const QString &pattern, Rewrite rewrite)
{
    QString out;
    const qsizetype size = pattern.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            // A quoted literal runs to the next quote; '' inside it, or on its
            // own, stands for one quote character.
            qsizetype end = i + 1;
            while (end < size) {
                if (pattern.at(end) == u'\'') {
                    if (end + 1 < size && pattern.at(end + 1) == u'\'') {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            end = qMin(end + 1, size);
            out += QStringView(pattern).sliced(i, end - i);
            i = end;
            continue;
        }
        if (!c.isLetter()) {
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < size && pattern.at(end) == c)
            ++end;
        i = rewrite(out, QStringView(pattern).sliced(i, end - i), end);
    }
    return out;
}

QString widenTwoDigitYear(const QString &pattern)
{
    return rewritePattern(pattern, [](QString &out, QStringView run, qsizetype end) {
        out += run == u"yy" ? QStringView(u"yyyy") : run;
        return end;
    });
}

QString withoutTimeZone(const QString &pattern)
{
    const QString stripped =
        rewritePattern(pattern, [&pattern](QString &out, QStringView run, qsizetype end) {
            if (run.front() != u't') {
                out += run;
                return end;
            }
            // "(t)" goes as a whole, so that no empty brackets are left.
            if (out.endsWith(u'(') && end < pattern.size() && pattern.at(end) == u')') {
                out.chop(1);
                ++end;
            }
            // One side's blanks go with the zone, so that "h:mm AP t" and
            // "t HH:mm" both lose it cleanly.
            if (!out.isEmpty() && isBlank(out.back())) {
                while (!out.isEmpty() && isBlank(out.back()))
                    out.chop(1);
            } else {
                while (end < pattern.size() && isBlank(pattern.at(end)))
                    ++end;
            }
            return end;
        });
    return trimBlanks(stripped).toString();
}

// 1 or 2 ASCII digits at `pos`, advancing it; -1 when there is none.
int readSmallNumber(QStringView text, qsizetype &pos)
{
    int value = 0;
    qsizetype digits = 0;
    while (digits < 2 && pos < text.size() && text.at(pos) >= u'0' && text.at(pos) <= u'9') {
        value = value * 10 + (text.at(pos).unicode() - u'0');
        ++pos;
        ++digits;
    }
    return digits == 0 ? -1 : value;
}

bool isIsoDate(QStringView text)
{
    return QDate::fromString(text, u"yyyy-MM-dd").isValid();
}

} // namespace

ClockDateFormats::ClockDateFormats(const QLocale &locale)
    : m_locale(locale)
    , m_shortDateFormat(widenTwoDigitYear(locale.dateFormat(QLocale::ShortFormat)))
    , m_longTimeFormat(withoutTimeZone(locale.timeFormat(QLocale::LongFormat)))
    , m_shortTimeFormat(withoutTimeZone(locale.timeFormat(QLocale::ShortFormat)))
{}

QString ClockDateFormats::shortDate(QDate date) const
{
    return m_locale.toString(date, m_shortDateFormat);
}

QString ClockDateFormats::longDate(QDate date) const
{
    return m_locale.toString(date, QLocale::LongFormat);
}

QString ClockDateFormats::longTime(QTime time) const
{
    return m_locale.toString(time, m_longTimeFormat);
}

QString ClockDateFormats::generalDateTime(const QDateTime &dateTime) const
{
    const QString date = shortDate(dateTime.date());
    if (dateTime.time() == QTime(0, 0))
        return date;
    return date + u' ' + longTime(dateTime.time());
}

std::optional<QDateTime> ClockDateFormats::readDateTime(const QString &text) const
{
    const std::optional<Parts> parts = readParts(text);
    if (!parts)
        return std::nullopt;
    const QDateTime dateTime(parts->date, parts->time);
    if (!dateTime.isValid())
        return std::nullopt;
    return dateTime;
}

std::optional<QDate> ClockDateFormats::readDate(const QString &text) const
{
    const std::optional<Parts> parts = readParts(text);
    if (!parts)
        return std::nullopt;
    return parts->date;
}

std::optional<QTime> ClockDateFormats::readTime(const QString &text) const
{
    if (text.size() > maxReadLength || hasControlCharacter(text))
        return std::nullopt;
    if (const std::optional<QTime> time = readTimeOnly(trimBlanks(text)))
        return time;
    const std::optional<Parts> parts = readParts(text);
    if (!parts || !parts->hasTime)
        return std::nullopt;
    return parts->time;
}

std::optional<ClockDateFormats::Parts> ClockDateFormats::readParts(QStringView text) const
{
    if (text.size() > maxReadLength || hasControlCharacter(text))
        return std::nullopt;
    text = trimBlanks(text);
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<QDate> date = readDateOnly(text))
        return Parts{*date, QTime(0, 0), false};

    // Which blank ends the date is not known in advance: a date may hold
    // blanks itself ("13 Dec 2026"), so every one is tried, nearest first.
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        const QChar c = text.at(i);
        const QStringView datePart = trimBlanks(text.first(i));
        if (isBlank(c)) {
            if (isBlank(text.at(i - 1)))
                continue;
            const std::optional<QDate> date = readDateOnly(datePart);
            if (!date)
                continue;
            if (const std::optional<QTime> time = readTimeOnly(trimBlanks(text.sliced(i + 1))))
                return Parts{*date, *time, true};
        } else if (c == u'T' && isIsoDate(datePart)) {
            if (const std::optional<QTime> time = readTimeOnly(text.sliced(i + 1)))
                return Parts{QDate::fromString(datePart, u"yyyy-MM-dd"), *time, true};
        }
    }
    return std::nullopt;
}

std::optional<QDate> ClockDateFormats::readDateOnly(QStringView text) const
{
    if (text.isEmpty())
        return std::nullopt;
    const QDate local = m_locale.toDate(text.toString(), m_shortDateFormat);
    if (local.isValid())
        return local;
    const QDate iso = QDate::fromString(text, u"yyyy-MM-dd");
    if (iso.isValid())
        return iso;
    return std::nullopt;
}

std::optional<QTime> ClockDateFormats::readTimeOnly(QStringView text) const
{
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<QTime> typed = readTypedTime(text))
        return typed;
    for (const QString &format : {m_longTimeFormat, m_shortTimeFormat}) {
        const QTime time = m_locale.toTime(text.toString(), format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

std::optional<QTime> ClockDateFormats::readTypedTime(QStringView text) const
{
    qsizetype pos = 0;
    int hour = readSmallNumber(text, pos);
    if (hour < 0 || pos >= text.size() || text.at(pos) != u':')
        return std::nullopt;
    ++pos;
    const int minute = readSmallNumber(text, pos);
    if (minute < 0)
        return std::nullopt;
    int second = 0;
    int millisecond = 0;
    if (pos < text.size() && text.at(pos) == u':') {
        ++pos;
        second = readSmallNumber(text, pos);
        if (second < 0)
            return std::nullopt;
        if (pos < text.size() && (text.at(pos) == u'.' || text.at(pos) == u',')) {
            ++pos;
            const qsizetype fractionStart = pos;
            int scale = 100;
            while (pos < text.size() && text.at(pos) >= u'0' && text.at(pos) <= u'9') {
                millisecond += scale * (text.at(pos).unicode() - u'0');
                scale /= 10;
                ++pos;
            }
            if (pos == fractionStart)
                return std::nullopt;
        }
    }

    const QStringView marker = trimBlanks(text.sliced(pos));
    if (!marker.isEmpty()) {
        const auto is = [marker](QStringView word) {
            return !word.isEmpty() && marker.compare(word, Qt::CaseInsensitive) == 0;
        };
        const bool am = is(u"AM") || is(m_locale.amText());
        const bool pm = is(u"PM") || is(m_locale.pmText());
        if ((!am && !pm) || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (pm ? 12 : 0);
    }

    const QTime time(hour, minute, second, millisecond);
    if (!time.isValid())
        return std::nullopt;
    return time;
}
