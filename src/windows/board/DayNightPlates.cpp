// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Light plates by day and dark ones by night, each at its own zone's 06:00 and 18:00.
#include "windows/board/DayNightPlates.h"

#include "clock/Clock.h"
#include "platform/TimeSource.h"

namespace {

constexpr qint64 DayMSecs = 24 * 3600 * 1000;

} // namespace

// Each element has at least 4.5:1 contrast on the plate (the digits on their
// box); the board's tests hold them to it.
const DayNightPlates::Palette DayNightPlates::Light = {
    0xF5F5F5, // plate, near white
    0xF5F5F5, // its gradient, as even
    Clock::GradientCentre,
    0x7A3D0D, // plate border, dark blue
    0x5C1A0D, // numerals, navy
    0x1C1CB0, // hour marks, dark red
    0x4F4737, // minute marks, slate
    0x5C1A0D, // hour and minute hands, navy
    0x7A3D0D, // their border
    0x2828C6, // second hand, red
    0xFFFFFF, // digits, white
    0x404D00, // on dark teal
    0x5C1A0D, // date, navy
};
const DayNightPlates::Palette DayNightPlates::Dark = {
    0x31261B, // plate, night blue
    0x31261B, // its gradient, as even
    Clock::GradientCentre,
    0xAEA490, // plate border, grey blue
    0xF6EAE8, // numerals, near white
    0x4DB7FF, // hour marks, amber
    0xC5BEB0, // minute marks, light grey blue
    0xF1EFEC, // hour and minute hands, near white
    0xAEA490, // their border
    0x808AFF, // second hand, light red
    0xEADE80, // digits, light cyan
    0x000000, // on black
    0xF6EAE8, // date, near white
};

DayNightPlates::DayNightPlates(const TimeSource &time, QObject *parent)
    : QObject(parent)
    , m_time(time)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DayNightPlates::update);
}

void DayNightPlates::add(Clock &clock)
{
    m_plates.removeIf([&clock](const Plate &plate) { return plate.clock == &clock; });
    m_plates.append({&clock, paletteOf(clock)});
    update();
}

void DayNightPlates::setOn(bool on)
{
    m_on = on;
    update();
}

bool DayNightPlates::isDay(qint64 msecsOfDay)
{
    return msecsOfDay >= DayStartsSeconds * 1000LL && msecsOfDay < NightStartsSeconds * 1000LL;
}

qint64 DayNightPlates::untilSwitch(qint64 msecsOfDay)
{
    const qint64 day = DayStartsSeconds * 1000LL;
    const qint64 night = NightStartsSeconds * 1000LL;
    if (msecsOfDay < day)
        return day - msecsOfDay;
    if (msecsOfDay < night)
        return night - msecsOfDay;
    return DayMSecs - msecsOfDay + day;
}

qint64 DayNightPlates::shownMSecsOfDay(const Clock &clock, const QDateTime &now)
{
    const qint64 t = now.time().msecsSinceStartOfDay() + clock.TimeOffsetSeconds() * 1000;
    return ((t % DayMSecs) + DayMSecs) % DayMSecs;
}

void DayNightPlates::update()
{
    const QDateTime now = m_time.now();
    std::optional<qint64> next;
    for (Plate &plate : m_plates) {
        if (!plate.clock)
            continue;
        auto wanted = Plate::Own;
        if (m_on && !plate.clock->isHidden()) {
            const qint64 shown = shownMSecsOfDay(*plate.clock, now);
            wanted = isDay(shown) ? Plate::Day : Plate::Night;
            const qint64 until = untilSwitch(shown);
            if (!next || until < *next)
                next = until;
        }
        if (wanted == plate.shown)
            continue;
        plate.shown = wanted;
        apply(*plate.clock, wanted == Plate::Own ? plate.own : wanted == Plate::Day ? Light : Dark);
    }
    if (next)
        m_timer.start(int(*next));
    else
        m_timer.stop();
}

DayNightPlates::Palette DayNightPlates::paletteOf(const Clock &clock)
{
    return {clock.ClockPlateColor(),
            clock.ClockPlateGradientColor(),
            clock.ClockPlateGradientStyle(),
            clock.ClockPlateBorderColor(),
            clock.ClockHoursColor(),
            clock.MarksHourColor(),
            clock.MarksMinuteColor(),
            clock.HandsHourMinuteColor(),
            clock.HandsHourMinuteBorderColor(),
            clock.HandSecondColor(),
            clock.DigitsForeColor(),
            clock.DigitsBackColor(),
            clock.DateColor()};
}

void DayNightPlates::apply(Clock &clock, const Palette &palette)
{
    // Locked, the face is drawn once for all the colours.
    const bool locked = clock.Locked();
    clock.setLocked(true);
    clock.setClockPlateColor(palette.plate);
    clock.setClockPlateGradientColor(palette.gradient);
    clock.setClockPlateGradientStyle(Clock::GradientStyles(palette.gradientStyle));
    clock.setClockPlateBorderColor(palette.plateBorder);
    clock.setClockHoursColor(palette.hours);
    clock.setMarksHourColor(palette.marksHour);
    clock.setMarksMinuteColor(palette.marksMinute);
    clock.setHandsHourMinuteColor(palette.hands);
    clock.setHandsHourMinuteBorderColor(palette.handsBorder);
    clock.setHandSecondColor(palette.handSecond);
    clock.setDigitsForeColor(palette.digitsFore);
    clock.setDigitsBackColor(palette.digitsBack);
    clock.setDateColor(palette.date);
    clock.setLocked(locked);
}
