// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Writing dates and times in the locale's forms, and reading back both those
// forms and what people type.

#include "clock/ClockDateFormats.h"

#include "clock/Blanks.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace {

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

// The index after the quoted literal that starts at `begin` in a Qt date-time
// format pattern. It runs to the next quote; '' inside it, or on its own,
// stands for one quote character.
qsizetype quotedLiteralEnd(QStringView pattern, qsizetype begin)
{
    const qsizetype size = pattern.size();
    qsizetype end = begin + 1;
    while (end < size) {
        if (pattern.at(end) == u'\'') {
            if (end + 1 < size && pattern.at(end + 1) == u'\'')
                end += 2;
            else
                break;
            continue;
        }
        ++end;
    }
    return qMin(end + 1, size);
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
            const qsizetype end = quotedLiteralEnd(pattern, i);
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

// The decimal digit of any script at `pos`, advancing past it; -1 when there
// is none. Chakma and Adlam digits lie outside the Basic Multilingual Plane,
// two code units each.
int readDigit(QStringView text, qsizetype &pos)
{
    if (pos >= text.size())
        return -1;
    char32_t c = text.at(pos).unicode();
    qsizetype width = 1;
    if (QChar::isHighSurrogate(c) && pos + 1 < text.size() && text.at(pos + 1).isLowSurrogate()) {
        c = QChar::surrogateToUcs4(text.at(pos), text.at(pos + 1));
        width = 2;
    }
    if (QChar::category(c) != QChar::Number_DecimalDigit)
        return -1;
    pos += width;
    return QChar::digitValue(c);
}

// A number of `minDigits` to `maxDigits` digits at `pos`, advancing past it;
// -1, with `pos` unmoved, when there is none.
int readNumber(QStringView text, qsizetype &pos, int minDigits, int maxDigits)
{
    qsizetype at = pos;
    int value = 0;
    int digits = 0;
    for (; digits < maxDigits; ++digits) {
        const int digit = readDigit(text, at);
        if (digit < 0)
            break;
        value = value * 10 + digit;
    }
    if (digits < minDigits)
        return -1;
    pos = at;
    return value;
}

// The index of the longest of `words` that `text` holds at `pos`, in any
// case, advancing past it; -1 when it holds none.
qsizetype readWord(QStringView text, qsizetype &pos, const QStringList &words)
{
    const QStringView rest = text.sliced(pos);
    qsizetype found = -1;
    qsizetype longest = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        if (word.size() > longest && rest.startsWith(word, Qt::CaseInsensitive)) {
            found = i;
            longest = word.size();
        }
    }
    pos += longest;
    return found;
}

// The day half named at `pos`, in the locale's words or in English, advancing
// past it: true for the afternoon.
std::optional<bool> readDayHalf(QStringView text, qsizetype &pos, const QLocale &locale)
{
    const qsizetype found = readWord(
        text, pos, {locale.amText(), locale.pmText(), QStringLiteral("AM"), QStringLiteral("PM")});
    if (found < 0)
        return std::nullopt;
    return found % 2 == 1;
}

// The month named at `pos` in the locale's words, 1 to 12, advancing past it;
// -1 when there is none.
int readMonthName(QStringView text, qsizetype &pos, const QLocale &locale, QLocale::FormatType type)
{
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names << locale.monthName(month, type) << locale.standaloneMonthName(month, type);
    const qsizetype found = readWord(text, pos, names);
    return found < 0 ? -1 : int(found / 2) + 1;
}

// What readPattern() found; -1 for a field the pattern does not have.
struct PatternFields {
    int year = -1;
    int month = -1;
    int day = -1;
    int hour = -1;
    int minute = -1;
    int second = -1;
    bool twelveHour = false; // the hour was written with "h", 1 to 12 beside a day half
    std::optional<bool> afternoon;
};

// Reads `text`, all of it, as `locale` writes a date or time with `pattern`.
// Qt 6.4: Qt's own reader cannot read back all that Qt writes: it fails on digits
// outside the Basic Multilingual Plane (Chakma, Adlam) and on some day-half
// words (Albanian "E PASDITES", Assamese, Bodo, Ewe). This one takes digits of
// any script, day halves in any case, and any blank for a blank. Remove
// when QLocale::toDateTime reads these back.
std::optional<PatternFields> readPattern(QStringView text, QStringView pattern,
                                         const QLocale &locale)
{
    PatternFields fields;
    qsizetype pos = 0;
    const auto readLiteral = [text, &pos](QStringView literal) {
        for (const QChar c : literal) {
            if (pos >= text.size())
                return false;
            const QChar t = text.at(pos);
            if (t != c && !(isBlank(t) && isBlank(c)))
                return false;
            ++pos;
        }
        return true;
    };
    const auto readField = [text, &pos](int &field, int minDigits, int maxDigits) {
        field = readNumber(text, pos, minDigits, maxDigits);
        return field >= 0;
    };

    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            const qsizetype end = quotedLiteralEnd(pattern, i);
            QStringView quoted = pattern.sliced(i + 1, end - i - 1);
            if (quoted.endsWith(u'\''))
                quoted.chop(1);
            // '' on its own is a quote.
            const QString literal =
                quoted.isEmpty()
                    ? QStringLiteral("'")
                    : quoted.toString().replace(QStringLiteral("''"), QStringLiteral("'"));
            if (!readLiteral(literal))
                return std::nullopt;
            i = end;
            continue;
        }
        if (c == u'a' || c == u'A') {
            // "a", "A", "ap" and "AP" all write the day half.
            ++i;
            if (i < pattern.size() && (pattern.at(i) == u'p' || pattern.at(i) == u'P'))
                ++i;
            fields.afternoon = readDayHalf(text, pos, locale);
            if (!fields.afternoon)
                return std::nullopt;
            continue;
        }
        // Qt writes every other character that is not one of its pattern
        // letters as it stands ("B" among them).
        if (!QStringView(u"yMdhHmszt").contains(c)) {
            if (!readLiteral(QStringView(&c, 1)))
                return std::nullopt;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < pattern.size() && pattern.at(end) == c)
            ++end;
        const qsizetype count = end - i;
        i = end;
        bool read = false;
        switch (c.unicode()) {
        case u'y':
            read = count == 4 && readField(fields.year, 4, 4);
            break;
        case u'M':
            if (count <= 2) {
                read = readField(fields.month, 1, 2);
            } else if (count <= 4) {
                fields.month = readMonthName(
                    text, pos, locale, count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
                read = fields.month > 0;
            }
            break;
        case u'd':
            read = count <= 2 && readField(fields.day, 1, 2);
            break;
        case u'h':
            fields.twelveHour = true;
            read = count <= 2 && readField(fields.hour, 1, 2);
            break;
        case u'H':
            read = count <= 2 && readField(fields.hour, 1, 2);
            break;
        case u'm':
            read = count <= 2 && readField(fields.minute, 1, 2);
            break;
        case u's':
            read = count <= 2 && readField(fields.second, 1, 2);
            break;
        default: // milliseconds and zones: the clock writes neither
            break;
        }
        if (!read)
            return std::nullopt;
    }
    if (pos != text.size())
        return std::nullopt;
    return fields;
}

// The hour of the day, 0 to 23, from a 12-hour clock's hour and day half; -1
// for an hour that is no such hour.
int dayHour(int hour, bool afternoon)
{
    if (hour < 0 || hour > 12)
        return -1;
    return hour % 12 + (afternoon ? 12 : 0);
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

QString ClockDateFormats::weekdayAndDay(QDate date) const
{
    return skeletonDate(date, u"Ed");
}

QString ClockDateFormats::dayOfMonth(QDate date) const
{
    return skeletonDate(date, u"d");
}

// Qt has no brief forms beyond its short and long ones; CLDR's, through ICU,
// give each locale its own order, words and punctuation.
QString ClockDateFormats::skeletonDate(QDate date, const char16_t *skeleton) const
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale =
        icu::Locale::forLanguageTag(m_locale.bcp47Name().toLatin1().constData(), status);
    locale.setKeywordValue("calendar", "gregorian", status);
    const std::unique_ptr<icu::DateTimePatternGenerator> patterns(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return QString::number(date.day());
    const icu::UnicodeString pattern =
        patterns->getBestPattern(icu::UnicodeString(skeleton), status);
    icu::SimpleDateFormat format(pattern, locale, status);
    if (U_FAILURE(status))
        return QString::number(date.day());
    // Noon UTC of the date, written in UTC: the same day whatever the zone.
    format.adoptTimeZone(icu::TimeZone::getGMT()->clone());
    const UDate noon = UDate(QDateTime(date, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
    icu::UnicodeString text;
    format.format(noon, text);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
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
    const QDateTime local(parts->date, parts->time);
    if (local.isValid())
        return local;
    // The local zone skips this wall-clock time: a daylight-saving gap, or a
    // day that starts at 01:00. The clock wrote it and must read it back, so
    // it comes as the same date and time in UTC, which skips none.
    return QDateTime(parts->date, parts->time, Qt::UTC);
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
    if (text.size() > MaxReadLength || hasControlCharacter(text))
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
    if (text.size() > MaxReadLength || hasControlCharacter(text))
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
    if (const std::optional<PatternFields> fields =
            readPattern(text, m_shortDateFormat, m_locale)) {
        if (fields->year >= 0 && fields->month >= 0 && fields->day >= 0) {
            const QDate date(fields->year, fields->month, fields->day);
            if (date.isValid())
                return date;
        }
    }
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
        const std::optional<PatternFields> fields = readPattern(text, format, m_locale);
        if (!fields || fields->minute < 0)
            continue;
        const int hour = fields->twelveHour && fields->afternoon
                             ? dayHour(fields->hour, *fields->afternoon)
                             : fields->hour;
        const QTime time(hour, fields->minute, qMax(fields->second, 0));
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

std::optional<QTime> ClockDateFormats::readTypedTime(QStringView text) const
{
    qsizetype pos = 0;
    // The day half may come first, as Korean and Chinese write it, or last.
    std::optional<bool> afternoon = readDayHalf(text, pos, m_locale);
    while (pos < text.size() && isBlank(text.at(pos)))
        ++pos;
    int hour = readNumber(text, pos, 1, 2);
    if (hour < 0)
        return std::nullopt;
    // "7 PM" is a time; "7" alone is not, here: it is the caller's to say.
    const bool hourAlone = pos >= text.size() || text.at(pos) != u':';
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    if (!hourAlone) {
        ++pos;
        minute = readNumber(text, pos, 1, 2);
        if (minute < 0)
            return std::nullopt;
        if (pos < text.size() && text.at(pos) == u':') {
            ++pos;
            second = readNumber(text, pos, 1, 2);
            if (second < 0)
                return std::nullopt;
            if (pos < text.size() && (text.at(pos) == u'.' || text.at(pos) == u',')) {
                ++pos;
                const qsizetype fractionStart = pos;
                int scale = 100;
                for (int digit = readDigit(text, pos); digit >= 0; digit = readDigit(text, pos)) {
                    millisecond += scale * digit;
                    scale /= 10;
                }
                if (pos == fractionStart)
                    return std::nullopt;
            }
        }
    }

    const QStringView rest = trimBlanks(text.sliced(pos));
    if (!rest.isEmpty()) {
        if (afternoon) // one day half only
            return std::nullopt;
        qsizetype end = 0;
        afternoon = readDayHalf(rest, end, m_locale);
        if (!afternoon || end != rest.size())
            return std::nullopt;
    }
    if (hourAlone && !afternoon)
        return std::nullopt;
    if (afternoon)
        hour = dayHour(hour, *afternoon);

    const QTime time(hour, minute, second, millisecond);
    if (!time.isValid())
        return std::nullopt;
    return time;
}
