// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The one grid of 75 ms frames on the monotonic clock that every running
// clock's timer keeps to.
#pragma once

#include <QtGlobal>

// Clocks whose timers fire at the same instants wake the program once per
// frame for all of them, and their repaints reach the window system as one.
// Qt's coarse timers of 75 ms fire on 25 ms boundaries of the monotonic
// clock and keep a timer there, so a timer started at a grid point stays on
// the grid; one started elsewhere is moved to it once.
namespace FrameGrid {

constexpr qint64 FrameMilliseconds = 75;
// A timer firing this late after a grid point is still taken to keep to it:
// a busy machine wakes programs late.
constexpr qint64 LatenessAllowed = 20;

// How far past the last grid point an instant of the monotonic clock is.
constexpr qint64 phaseOf(qint64 monotonicMs)
{
    const qint64 phase = monotonicMs % FrameMilliseconds;
    return phase < 0 ? phase + FrameMilliseconds : phase;
}

constexpr bool isOnGrid(qint64 monotonicMs)
{
    return phaseOf(monotonicMs) <= LatenessAllowed;
}

// Milliseconds from the instant to the next grid point (1 to 75).
constexpr qint64 msecsToNext(qint64 monotonicMs)
{
    return FrameMilliseconds - phaseOf(monotonicMs);
}

// The instant itself when it is a grid point, else the next one: clocks
// that ask to be woken at one instant of their own, each worked out from
// the wall clock a moment apart, are woken together.
constexpr qint64 atOrAfter(qint64 monotonicMs)
{
    const qint64 phase = phaseOf(monotonicMs);
    return phase == 0 ? monotonicMs : monotonicMs + FrameMilliseconds - phase;
}

} // namespace FrameGrid
