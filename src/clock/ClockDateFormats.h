// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The locale's forms in which a clock writes its dates and times, and the
// readers that take them back.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// The text forms in which a clock writes dates and times and reads them back,
// all taken from one locale. What is written here can always be read here.
class ClockDateFormats {
public:
    // Longer texts are refused by the readers without looking at them: no
    // date or time a clock writes comes near this length.
    static constexpr qsizetype MaxReadLength = 100;

    explicit ClockDateFormats(const QLocale &locale = QLocale::system());

    const QLocale &locale() const { return m_locale; }
    // The locale's short date format with a four-digit year: Qt reads a
    // two-digit year as 19xx, so a date written with one would not come back.
    const QString &shortDateFormat() const { return m_shortDateFormat; }
    // The locale's long time format without its time-zone part: the times a
    // clock shows are wall-clock times of a zone the clock names itself.
    const QString &longTimeFormat() const { return m_longTimeFormat; }

    QString shortDate(QDate date) const;
    // The locale's long date form, as the clock writes it along its dial.
    QString longDate(QDate date) const;
    // The weekday and the day of the month in the locale's own brief form
    // ("Sun 13", "So., 13.", "13日(日)"), and the day alone ("13", "13日"):
    // dates for a dial too small for the long one. Gregorian, as every other
    // date the clock writes.
    QString weekdayAndDay(QDate date) const;
    QString dayOfMonth(QDate date) const;
    QString longTime(QTime time) const;
    // The short date, a blank and the long time; at exactly midnight the
    // short date alone.
    QString generalDateTime(const QDateTime &dateTime) const;

    // Reads what the writers above produce, in every locale, and ISO 8601
    // ("2026-12-13", "2026-12-13 15:45:12", "2026-12-13T15:45:12.250"). A
    // date alone is read as midnight. The time after a date may also be
    // typed as readTime() takes it. The result is in local time; a
    // wall-clock time that the local zone skips (a daylight-saving gap, or
    // midnight on a day that starts at 01:00) comes as the same date and
    // time in UTC instead, so that what was written always reads back.
    std::optional<QDateTime> readDateTime(const QString &text) const;
    // The date of a text that readDateTime() reads.
    std::optional<QDate> readDate(const QString &text) const;
    // A time of day alone, or the time of a date followed by a time. Besides
    // the long and short time formats of the locale it takes what people
    // type: "7:05", "19:45:10.5", "3:45 PM", "3:45pm", "7 PM", "PM 7:30"
    // (hours 0 to 23, or 0 to 12 with a day half before or after them, in
    // English or the locale's words, in any case). Digits may be of any
    // script.
    std::optional<QTime> readTime(const QString &text) const;

private:
    struct Parts {
        QDate date;
        QTime time;
        bool hasTime = false;
    };

    std::optional<Parts> readParts(QStringView text) const;
    std::optional<QDate> readDateOnly(QStringView text) const;
    std::optional<QTime> readTimeOnly(QStringView text) const;
    std::optional<QTime> readTypedTime(QStringView text) const;
    // The date in the locale's best pattern for the ICU skeleton.
    QString skeletonDate(QDate date, const char16_t *skeleton) const;

    QLocale m_locale;
    QString m_shortDateFormat;
    QString m_longTimeFormat;
    QString m_shortTimeFormat;
};
