// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Light plates by day and dark ones by night, each at its own zone's 06:00 and 18:00.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class Clock;
class TimeSource;

// While on, each clock's plate is light from 06:00 to 18:00 of the time it
// shows and dark outside, with every element recoloured to stay readable on
// it. One timer waits for the next clock to pass 06:00 or 18:00; nothing is
// looked at per tick. Off, each clock has the colours it had when added.
class DayNightPlates : public QObject {
    Q_OBJECT

public:
    // The colours recoloured, 0x00BBGGRR. The plate shows its colour only
    // through a gradient (without one it is the face's light grey): both of
    // the gradient's colours are the plate's.
    struct Palette {
        quint32 plate;
        quint32 gradient;
        qint32 gradientStyle;
        quint32 plateBorder;
        quint32 hours;
        quint32 marksHour;
        quint32 marksMinute;
        quint32 hands;
        quint32 handsBorder;
        quint32 handSecond;
        quint32 digitsFore;
        quint32 digitsBack;
        quint32 date;

        friend bool operator==(const Palette &, const Palette &) = default;
    };
    static const Palette Light;
    static const Palette Dark;

    static constexpr int DayStartsSeconds = 6 * 3600;
    static constexpr int NightStartsSeconds = 18 * 3600;

    explicit DayNightPlates(const TimeSource &time, QObject *parent = nullptr);

    void add(Clock &clock);
    void setOn(bool on);
    bool isOn() const { return m_on; }
    // Works out each clock's plate again: the clocks were set anew.
    void update();
    // The same, once control is back in the event loop: a board sets its
    // clocks one by one.
    void updateSoon() { m_timer.start(0); }

    static Palette paletteOf(const Clock &clock);
    static void apply(Clock &clock, const Palette &palette);
    // Whether the clock's time of day, in milliseconds, is in the day.
    static bool isDay(qint64 msecsOfDay);
    // Milliseconds from that time of day to the next 06:00 or 18:00.
    static qint64 untilSwitch(qint64 msecsOfDay);
    // The time of day the clock shows at the local time now, in milliseconds.
    static qint64 shownMSecsOfDay(const Clock &clock, const QDateTime &now);

    // The instant the timer waits for, as milliseconds from when it was set.
    int nextSwitchMSecs() const { return m_timer.isActive() ? m_timer.interval() : -1; }

private:
    struct Plate {
        QPointer<Clock> clock;
        Palette own;
        enum { Own, Day, Night } shown = Own;
    };

    const TimeSource &m_time;
    QList<Plate> m_plates;
    QTimer m_timer;
    bool m_on = false;
};
