// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The cost of a clock's 75 ms tick and of a full repaint of its face, and
// the bytes of the images a ticking clock keeps.
#include "clock/Clock.h"
#include "clock/Clock_p.h"
#include "clock/FixedClockHost.h"
#include "platform/ManualTimeSource.h"
#include "platform/SilentBeep.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

struct BenchClock {
    explicit BenchClock(bool dressed)
    {
        clock.InitProperties();
        clock.resize(142, 142); // 2130 twips, as on the board
        clock.Resize();
        if (dressed) {
            clock.setLocked(true);
            clock.setDateStyle(Clock::DateAuto);
            clock.setNamePosition(Clock::BoxBottom);
            clock.setNameClock(QStringLiteral("Tokyo"));
            clock.setDigitsAmPm(true);
            clock.setClockPlateGradientStyle(Clock::GradientCentre);
            clock.setMarksStyle(Clock::MarksBars);
            clock.setClockMirrored(Clock::MirrorLeftRight);
            clock.setLocked(false);
        }
        clock.setActive(true);
        clock.setActive(false); // no timer: the benchmark ticks by hand
        clock.setActive(true);
    }

    // Moves the time on by one tick so every tick draws the hands anew.
    void advance() { time.advance(75); }

    ManualTimeSource time{QDateTime(QDate(2026, 12, 13), QTime(10, 30, 30))};
    SilentBeep beep;
    FixedClockHost host;
    Clock clock{time, beep, nullptr, &host};
};

void tick(benchmark::State &state, bool dressed)
{
    BenchClock bench(dressed);
    for (auto _ : state) {
        bench.advance();
        bench.clock.Tick();
    }
    // What the clock holds between ticks, once it has ticked a while.
    state.counters["image_bytes"] = double(ClockPrivate::get(bench.clock).keptImageBytes());
}

void redraw(benchmark::State &state, bool dressed)
{
    BenchClock bench(dressed);
    for (auto _ : state)
        bench.clock.Redraw();
}

} // namespace

BENCHMARK_CAPTURE(tick, default_clock, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tick, dressed_clock, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(redraw, default_clock, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(redraw, dressed_clock, true)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
