# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The board of the real program left running for a long time (set up by
# scripts/soak on a private X server with a window manager): its memory and
# CPU are sampled at a fixed interval and printed as a table, then a summary
# of the growth. Fails when the program ends on its own or its RSS grows.
#
#   board_soak.py PROGRAM WORKDIR MINUTES SAMPLE_SECONDS
#
# The environment is the program's (DISPLAY, TZ, MARIVELLE_ZONE_FILE, ...);
# the settings folder with six zones saved is made here in WORKDIR.
import contextlib
import os
import statistics
import sys
import time

import board_program as board
from board_figures import memory_mb, threads
from xlib_windows import Display

FIRST_FRAME_TIMEOUT = 10.0
# Start-up work (fonts, caches, the first frames) is over before the first
# sample, so that it does not count as growth.
SETTLE_SECONDS = 5.0
# More RSS than this from the first sample to the last fails the run.
MAX_RSS_GROWTH_MB = 1.0


def say(text):
    """Progress, on standard error: the table alone goes to standard output."""
    print(text, file=sys.stderr, flush=True)


def run_ns(pid):
    """The scheduler's run time of all the process's threads so far."""
    return sum(t.run_ns for t in threads(pid).values())


def trend_mb_per_hour(samples):
    """The least-squares slope of RSS over time, in MB an hour."""
    if len(samples) < 2:
        return 0.0
    hours = [s["seconds"] / 3600.0 for s in samples]
    rss = [s["rss"] for s in samples]
    mean_h, mean_r = statistics.fmean(hours), statistics.fmean(rss)
    spread = sum((h - mean_h) ** 2 for h in hours)
    return sum((h - mean_h) * (r - mean_r) for h, r in zip(hours, rss)) / spread


def row(*cells):
    print(f"{cells[0]:>6} {cells[1]:>8} {cells[2]:>9} {cells[3]:>9} {cells[4]:>10} {cells[5]:>7}",
          flush=True)


def soak(program, workdir, minutes, interval):
    """Samples until minutes are over; returns the samples and the program's
    exit status when it ended on its own (None while it ran to the end)."""
    config = board.settings_folder(os.path.join(workdir, "config-board"), board.SIX_ZONES)
    log_path = os.path.join(workdir, "program.log")
    samples = []
    with contextlib.ExitStack() as stack:
        log = stack.enter_context(open(log_path, "ab"))
        display = Display()
        stack.callback(display.close)
        process = board.start([program], log, {"XDG_CONFIG_HOME": config})
        stack.callback(board.end, process)
        board.wait_for_board(display, process, 1, FIRST_FRAME_TIMEOUT, log_path)
        time.sleep(SETTLE_SECONDS)

        say(f"soak: {minutes:g} min, a sample every {interval:g} s; program log {log_path}")
        print(f"board soak: Release build, private Xvfb with openbox, six zones saved,"
              f" a sample every {interval:g} s")
        row("sample", "elapsed", "RSS MB", "PSS MB", "CPU %", "threads")
        row("-" * 6, "-" * 8, "-" * 9, "-" * 9, "-" * 10, "-" * 7)
        started = time.monotonic()
        count = int(minutes * 60 // interval)
        previous_ns, previous_at = None, None
        for index in range(count + 1):
            # A fixed schedule, so the time spent sampling does not add up.
            delay = started + index * interval - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            if process.poll() is not None:
                return samples, process.returncode
            try:
                now = time.monotonic()
                ns = run_ns(process.pid)
                rss, pss = memory_mb(process.pid)
                thread_count = len(os.listdir(f"/proc/{process.pid}/task"))
            except (FileNotFoundError, ProcessLookupError):
                process.wait()
                return samples, process.returncode
            cpu = None
            if previous_ns is not None:
                cpu = (ns - previous_ns) / 1e9 / (now - previous_at) * 100.0
            previous_ns, previous_at = ns, now
            sample = {"seconds": now - started, "rss": rss, "pss": pss, "cpu": cpu}
            samples.append(sample)
            elapsed = time.strftime("%H:%M:%S", time.gmtime(sample["seconds"]))
            row(index, elapsed, f"{rss:.2f}", f"{pss:.2f}", "-" if cpu is None else f"{cpu:.3f}",
                thread_count)
    return samples, None


def summary(samples, status):
    print()
    failed = False
    if status is not None:
        print(f"program ended on its own with status {status}: FAILED")
        failed = True
    if len(samples) < 2:
        print("fewer than two samples: no growth to tell")
        return not failed
    first, last = samples[0], samples[-1]
    growth = last["rss"] - first["rss"]
    verdict = "ok" if growth <= MAX_RSS_GROWTH_MB else "FAILED"
    failed = failed or growth > MAX_RSS_GROWTH_MB
    print(f"RSS growth, first to last sample  {growth:+.2f} MB"
          f"   (at most +{MAX_RSS_GROWTH_MB:g} MB) {verdict}")
    print(f"RSS linear trend                   {trend_mb_per_hour(samples):+.2f} MB/hour")
    print(f"PSS growth, first to last sample  {last['pss'] - first['pss']:+.2f} MB")
    cpus = [s["cpu"] for s in samples if s["cpu"] is not None]
    print(f"CPU per interval, % of one core    min {min(cpus):.3f}  median"
          f" {statistics.median(cpus):.3f}  max {max(cpus):.3f}")
    print("(RSS and PSS from /proc/PID/smaps_rollup, 1 MB = 10^6 bytes; CPU from the")
    print(" scheduler's run time of all threads, /proc/PID/task/*/schedstat)")
    return not failed


def main():
    board.end_on_signals()
    program, workdir = sys.argv[1], sys.argv[2]
    minutes, interval = float(sys.argv[3]), float(sys.argv[4])
    if minutes <= 0 or interval <= 0:
        sys.exit("error: a positive soak time and sampling interval are needed")
    samples, status = soak(program, workdir, minutes, interval)
    sys.exit(0 if summary(samples, status) else 1)


if __name__ == "__main__":
    main()
