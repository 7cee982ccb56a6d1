// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Typed times read into one form, the alarm's text and tool tip, the digits
// format and the clock's offset from local time.

#include "clock/ClockTimeBase.h"

#include "clock/Blanks.h"
#include "clock/ClockDateFormats.h"

#include <optional>

QString ClockTimeBase::NormalizeTimeText(const QString &typed, const ClockDateFormats &formats)
{
    if (typed.size() > ClockTimeBase::MaxTimeTextLength)
        return {};
    qsizetype begin = 0;
    qsizetype end = typed.size();
    while (begin < end && isBlank(typed.at(begin)))
        ++begin;
    while (end > begin && isBlank(typed.at(end - 1)))
        --end;
    const QString text = typed.sliced(begin, end - begin);
    if (text.isEmpty())
        return {};
    // The locale's own forms come first: many hold no colon at all
    // ("15.45.12", "15時45分12秒"), and padding them would spoil them.
    std::optional<QTime> time = formats.readTime(text);
    if (!time) {
        // A bare hour, or a time cut short after a colon, means the full
        // hour or minute.
        if (text.endsWith(u':'))
            time = formats.readTime(text + u'0');
        else if (!text.contains(u':'))
            time = formats.readTime(text + QStringLiteral(":0"));
    }
    if (!time)
        return {};
    return time->toString(QStringLiteral("HH:mm:ss"));
}

QString ClockTimeBase::alarmTimeText(const QString &text, const ClockDateFormats &formats)
{
    return NormalizeTimeText(text, formats).left(5);
}

qint64 ClockTimeBase::ComputeTimeOffset(const QString &normalizedSetTime, const QTime &localNow,
                                        qint32 timeZoneValue)
{
    qint64 anchor = 0;
    const QTime setTime = QTime::fromString(normalizedSetTime, QStringLiteral("HH:mm:ss"));
    if (setTime.isValid()) {
        const qint64 setSeconds = setTime.msecsSinceStartOfDay() / 1000;
        // Whole seconds: the offset moves in steps of one second, as the
        // clock's display does.
        const qint64 localSeconds = localNow.isValid() ? localNow.msecsSinceStartOfDay() / 1000 : 0;
        anchor = setSeconds - localSeconds;
    }
    return anchor + 60 * qint64(timeZoneValue);
}

QString ClockTimeBase::alarmToolTip(const QString &toolTipText, const QString &alarmTime)
{
    if (toolTipText.isEmpty() && alarmTime.isEmpty())
        return {};
    const qsizetype hash = toolTipText.indexOf(u'#');
    if (hash < 0)
        return toolTipText + u' ' + alarmTime;
    return toolTipText.first(hash) + alarmTime + toolTipText.sliced(hash + 1);
}

QString ClockTimeBase::DigitsFormat(bool amPm, bool seconds)
{
    if (seconds)
        return amPm ? QStringLiteral("hh:mm:ss AM/PM") : QStringLiteral("hh:mm:ss");
    return amPm ? QStringLiteral("hh:mm AM/PM") : QStringLiteral("hh:mm");
}

QString ClockTimeBase::formatDigits(const QTime &time, const QString &digitsFormat)
{
    if (!time.isValid())
        return {};
    const bool seconds =
        digitsFormat != DigitsFormat(false, false) && digitsFormat != DigitsFormat(true, false);
    const bool amPm =
        digitsFormat == DigitsFormat(true) || digitsFormat == DigitsFormat(true, false);
    if (!amPm)
        return time.toString(seconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    QString text = QStringLiteral("%1:%2")
                       .arg(hour, 2, 10, QLatin1Char('0'))
                       .arg(time.minute(), 2, 10, QLatin1Char('0'));
    if (seconds)
        text += QStringLiteral(":%1").arg(time.second(), 2, 10, QLatin1Char('0'));
    return text + (time.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

qint64 ClockTimeBase::msecsToNextTick(int localMsOfDay, qint64 offsetSeconds, bool everySecond)
{
    const qint64 period = everySecond ? 1000 : 60000;
    // A day is whole minutes, so the clock's minutes and seconds start where
    // they would without bringing its time back into the day.
    qint64 into = (localMsOfDay + offsetSeconds * 1000) % period;
    if (into < 0)
        into += period;
    return period - into;
}
