// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The clock's time base as plain functions, free of the widget so that each
// rule can be tested alone: typed times, alarm, digits format, offset.
#pragma once

#include <QString>
#include <QTime>

class ClockDateFormats;

// The clock's time base: the time a user sets, the alarm time, and the offset
// between the clock's time and the computer's local time.
namespace ClockTimeBase {

// Typed texts longer than this are no time and are refused unread.
constexpr qsizetype MaxTimeTextLength = 100;

// A typed time as "hh:mm:ss" (24-hour clock, two digits each), or the empty
// text when it is empty or no time. Whatever ClockDateFormats::readTime()
// reads is taken as it stands, the locale's own date-and-time and long time
// forms among it; "7 PM" means 19:00:00, "12 AM" 00:00:00. Failing that, "7"
// and "7:" mean 07:00:00, "7:30:" means 07:30:00. A date before the time is
// dropped, and so is a fraction of a second. A date alone is no time.
QString NormalizeTimeText(const QString &text, const ClockDateFormats &formats);

// A typed alarm time as "hh:mm", or the empty text when it is no time.
QString alarmTimeText(const QString &text, const ClockDateFormats &formats);

// The clock's offset from the local time in seconds: the set time (from
// NormalizeTimeText; empty or unreadable counts as no set time) less the
// local time in whole seconds since midnight, plus the zone's minutes.
qint64 ComputeTimeOffset(const QString &normalizedSetTime, const QTime &localNow,
                         qint32 timeZoneValue);

// The tool tip of a clock with an alarm: the alarm time takes the place of the
// first "#" in the tool tip text, or follows it after a blank when there is
// none. Empty when both are empty.
QString alarmToolTip(const QString &toolTipText, const QString &alarmTime);

// The name of the format the clock's digits are written in: "hh:mm:ss", or
// "hh:mm:ss AM/PM" for the 12-hour form; without seconds "hh:mm" and
// "hh:mm AM/PM". formatDigits reads these names.
QString DigitsFormat(bool amPm, bool seconds = true);

// The time written in the format that DigitsFormat() names: "15:45:12", or
// "03:45:12 PM" with English AM and PM whatever the locale; "15:45" and
// "03:45 PM" without seconds. Any other name counts as the 24-hour format
// with seconds. Empty for an invalid time.
QString formatDigits(const QTime &time, const QString &digitsFormat);

// Milliseconds from the local time of day to the clock's next whole minute
// (the clock's time being the local time plus offsetSeconds), or to its
// next whole second when everySecond: 1 to 60000, or 1 to 1000. A clock
// that shows no seconds, or that nobody sees, needs a tick only then.
qint64 msecsToNextTick(int localMsOfDay, qint64 offsetSeconds, bool everySecond);

} // namespace ClockTimeBase
