# SPDX-License-Identifier: MIT
# The running board of the real program, measured on a private X server with
# a window manager (set up by scripts/bench): time from exec to the first
# frame, CPU of the program and the X server together (against six xclocks
# on the same server, and at scale 2), the program's wake-ups per thread,
# and the memory of the board and of the selection window. Prints a table
# of figures with their targets.
#
#   board_figures.py PROGRAM XSERVER_PID WORKDIR STARTS CPU_SECONDS
#
# The environment is the program's (DISPLAY, TZ, MARIVELLE_ZONE_FILE, ...);
# the settings folders are made here in WORKDIR.
import contextlib
import os
import statistics
import sys
import time
from dataclasses import dataclass

import board_program as board
from xlib_windows import Display

FIRST_FRAME_TIMEOUT = 10.0
# Start-up work (fonts, caches, the first frames) is not part of the idle
# figures.
SETTLE_SECONDS = 3.0
SELECTION_SETTLE_SECONDS = 2.0
FRAME_MS = 75.0

# The reference for the board's CPU: xclock drawing its hands through
# XRender 13.3 times a second, as often as our clocks, six of them in two
# rows of three where the window manager cannot make them overlap.
XCLOCK = ["xclock", "-render", "-update", "0.075"]
XCLOCK_PLACES = [(20 + 200 * column, 20 + 240 * row) for row in (0, 1) for column in (0, 1, 2)]

# Targets: CPU in % of one core, program and X server together.
TARGET_START_MS = 100.0
TARGET_CPU = 0.5
TARGET_CPU_VS_XCLOCKS = 0.1
TARGET_CPU_SCALE_2 = 1.0
TARGET_MAIN_WAKEUPS = 1000.0 / FRAME_MS
TARGET_BOARD_RSS_MB = 35.0  # MiB
TARGET_SELECTION_RSS_MB = 30.0  # MiB


@dataclass
class Thread:
    name: str
    run_ns: int  # time on a CPU (schedstat)
    woken: int  # voluntary context switches: it slept and was woken
    preempted: int  # nonvoluntary ones: it ran and another took the CPU


def threads(pid):
    """{tid: Thread} for each thread of the process pid now."""
    found = {}
    task = f"/proc/{pid}/task"
    for tid in os.listdir(task):
        try:
            with open(f"{task}/{tid}/schedstat") as f:
                run_ns = int(f.read().split()[0])
            with open(f"{task}/{tid}/comm") as f:
                name = f.read().strip()
            with open(f"{task}/{tid}/status") as f:
                counts = {}
                for line in f:
                    key, _, value = line.partition(":")
                    if key in ("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"):
                        counts[key] = int(value)
        except (FileNotFoundError, ProcessLookupError):
            continue  # the thread ended meanwhile
        found[int(tid)] = Thread(name, run_ns, counts["voluntary_ctxt_switches"],
                                 counts["nonvoluntary_ctxt_switches"])
    return found


@dataclass
class Usage:
    """What the processes did over a stretch of seconds: per process, each
    thread's run time and context switches in that stretch."""
    seconds: float
    per_pid: dict  # pid -> {tid: Thread with the differences}

    def cpu(self, *pids):
        """% of one core, the processes together."""
        ns = sum(t.run_ns for pid in pids for t in self.per_pid[pid].values())
        return ns / 1e9 / self.seconds * 100.0

    def wakeups(self, pid, tid=None):
        """Wake-ups a second, of one thread or of all."""
        chosen = [t for i, t in self.per_pid[pid].items() if tid is None or i == tid]
        return sum(t.woken for t in chosen) / self.seconds

    def preemptions(self, pid, tid=None):
        """Times a second the threads were taken off a CPU while running."""
        chosen = [t for i, t in self.per_pid[pid].items() if tid is None or i == tid]
        return sum(t.preempted for t in chosen) / self.seconds


def measure(pids, seconds):
    """Run time and context switches of each thread of pids over seconds.
    Read from /proc/PID/task/*/schedstat: the scheduler's own nanoseconds,
    where utime+stime are sampled at the timer tick and miss or overcount
    short wake-ups like a frame's."""
    before = {pid: threads(pid) for pid in pids}
    started = time.monotonic()
    time.sleep(seconds)
    after = {pid: threads(pid) for pid in pids}
    wall = time.monotonic() - started
    per_pid = {}
    for pid in pids:
        per_pid[pid] = {}
        for tid, now in after[pid].items():
            was = before[pid].get(tid, Thread(now.name, 0, 0, 0))
            per_pid[pid][tid] = Thread(now.name, now.run_ns - was.run_ns,
                                       now.woken - was.woken, now.preempted - was.preempted)
    return Usage(wall, per_pid)


def memory_mb(pid):
    """(RSS, PSS) in MiB (the kernel's kB over 1024, as `ps` and `top` show
    them) from /proc/PID/smaps_rollup."""
    figures = {}
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            name, _, rest = line.partition(":")
            if name in ("Rss", "Pss"):
                figures[name] = int(rest.split()[0]) / 1024
    return figures["Rss"], figures["Pss"]


def say(text):
    """Progress, on standard error: the table alone goes to standard output."""
    print(text, file=sys.stderr, flush=True)


def still_running(process, what):
    if process.poll() is not None:
        sys.exit(f"error: the program ended during {what} (status {process.returncode})")


class Run:
    """The program and the reference clocks on the private server; every
    process started here is ended when the run ends, however it ends."""

    def __init__(self, program, xserver_pid, workdir, stack):
        self.program = program
        self.xserver_pid = xserver_pid
        self.log_path = os.path.join(workdir, "program.log")
        self.log = stack.enter_context(open(self.log_path, "ab"))
        self.stack = stack
        self.display = Display()
        stack.callback(self.display.close)
        self.board_config = board.settings_folder(os.path.join(workdir, "config-board"),
                                                  board.SIX_ZONES)
        self.first_config = board.settings_folder(os.path.join(workdir, "config-first"))

    def start(self, command, env_changes=None):
        process = board.start(command, self.log, env_changes)
        self.stack.callback(board.end, process)
        return process

    def start_board(self, scale=1):
        """Starts the program on its board; returns it and the ms from exec
        to the first frame with six faces."""
        changes = {"XDG_CONFIG_HOME": self.board_config}
        if scale != 1:
            changes["QT_SCALE_FACTOR"] = str(scale)
        started = time.perf_counter()
        process = self.start([self.program], changes)
        drawn = board.wait_for_board(self.display, process, scale, FIRST_FRAME_TIMEOUT,
                                     self.log_path)
        return process, (drawn - started) * 1000.0

    def start_xclocks(self):
        clocks = [self.start(XCLOCK + ["-geometry", f"+{x}+{y}"]) for x, y in XCLOCK_PLACES]
        pids = {clock.pid for clock in clocks}
        deadline = time.monotonic() + FIRST_FRAME_TIMEOUT
        while len(self.display.shown_windows(pids)) < len(clocks):
            for clock in clocks:
                if clock.poll() is not None:
                    sys.exit(f"error: xclock ended with status {clock.returncode}")
            if time.monotonic() > deadline:
                sys.exit("error: the six xclocks were not shown within "
                         f"{FIRST_FRAME_TIMEOUT:.0f} s")
            time.sleep(0.05)
        return clocks

    def start_selection(self):
        process = self.start([self.program], {"XDG_CONFIG_HOME": self.first_config})
        board.wait_for_selection(self.display, process, FIRST_FRAME_TIMEOUT, self.log_path)
        return process


@dataclass
class Figures:
    start_ms: list
    board: Usage
    board_pid: int
    board_memory: tuple
    xclocks: Usage
    xclock_pids: list
    board_2x: Usage
    board_2x_pid: int
    selection_memory: tuple
    xserver_pid: int


def measure_all(program, xserver_pid, workdir, starts, cpu_seconds):
    with contextlib.ExitStack() as stack:
        run = Run(program, xserver_pid, workdir, stack)

        say(f"board: {starts} starts to the first frame")
        times = []
        for count in range(starts):
            process, ms = run.start_board()
            times.append(ms)
            if count < starts - 1:
                board.end(process)
        # The last start stays up for the idle figures.
        say(f"board: CPU and wake-ups over {cpu_seconds:.0f} s")
        time.sleep(SETTLE_SECONDS)
        board_usage = measure([process.pid, xserver_pid], cpu_seconds)
        still_running(process, "the measurement")
        board_memory = memory_mb(process.pid)
        board.end(process)

        # One after the other: the reference must not share the CPU with
        # the board.
        say(f"six xclocks: CPU over {cpu_seconds:.0f} s")
        clocks = run.start_xclocks()
        time.sleep(SETTLE_SECONDS)
        clock_pids = [clock.pid for clock in clocks]
        xclock_usage = measure(clock_pids + [xserver_pid], cpu_seconds)
        for clock in clocks:
            board.end(clock)

        say(f"board at scale 2: CPU over {cpu_seconds:.0f} s")
        process_2x, _ = run.start_board(scale=2)
        time.sleep(SETTLE_SECONDS)
        usage_2x = measure([process_2x.pid, xserver_pid], cpu_seconds)
        still_running(process_2x, "the measurement at scale 2")
        board.end(process_2x)

        say("selection window: memory")
        selection = run.start_selection()
        time.sleep(SELECTION_SETTLE_SECONDS)
        still_running(selection, "the memory reading")
        selection_memory = memory_mb(selection.pid)
        board.end(selection)

    return Figures(times, board_usage, process.pid, board_memory, xclock_usage, clock_pids,
                   usage_2x, process_2x.pid, selection_memory, xserver_pid)


def print_table(f):
    def verdict(ok):
        return "ok" if ok else "OVER"

    def row(figure, measured, target="", ok=None):
        print(f"{figure:<44} {measured:>11}   {target:<18} {'' if ok is None else verdict(ok)}")

    x = f.xserver_pid
    seconds = f.board.seconds
    board_cpu = f.board.cpu(f.board_pid, x)
    xclock_cpu = f.xclocks.cpu(*f.xclock_pids, x)
    ratio = board_cpu / xclock_cpu if xclock_cpu > 0 else float("inf")
    cpu_2x = f.board_2x.cpu(f.board_2x_pid, x)
    median_ms = statistics.median(f.start_ms)
    main = f.board.wakeups(f.board_pid, f.board_pid)
    others = sorted(((f.board.wakeups(f.board_pid, tid), tid, t.name)
                     for tid, t in f.board.per_pid[f.board_pid].items() if tid != f.board_pid),
                    reverse=True)

    print()
    print("board figures: Release build, private Xvfb 1280x1024 with openbox, six zones saved")
    row("figure", "measured", "target")
    print(f"{'-' * 44} {'-' * 11}   {'-' * 18} ----")
    row(f"exec to first board frame, median of {len(f.start_ms)}", f"{median_ms:.0f} ms",
        f"<= {TARGET_START_MS:.0f} ms", median_ms <= TARGET_START_MS)
    print(f"  each start, ms: {' '.join(f'{t:.0f}' for t in f.start_ms)}")
    row(f"board CPU, program + X server, {seconds:.0f} s", f"{board_cpu:.3f} %",
        f"<= {TARGET_CPU} % of a core", board_cpu <= TARGET_CPU)
    row("  program", f"{f.board.cpu(f.board_pid):.3f} %")
    row("  X server", f"{f.board.cpu(x):.3f} %")
    row(f"six xclocks, xclocks + X server, {f.xclocks.seconds:.0f} s", f"{xclock_cpu:.3f} %")
    row("  xclocks", f"{f.xclocks.cpu(*f.xclock_pids):.3f} %")
    row("  X server", f"{f.xclocks.cpu(x):.3f} %")
    row("board CPU / six xclocks' CPU", f"{ratio:.3f}", f"<= {TARGET_CPU_VS_XCLOCKS}",
        ratio <= TARGET_CPU_VS_XCLOCKS)
    row("board CPU at scale 2, program + X server", f"{cpu_2x:.3f} %",
        f"<= {TARGET_CPU_SCALE_2:g} % of a core", cpu_2x <= TARGET_CPU_SCALE_2)
    row("  program", f"{f.board_2x.cpu(f.board_2x_pid):.3f} %")
    row("  X server", f"{f.board_2x.cpu(x):.3f} %")
    row("program wake-ups, all threads", f"{f.board.wakeups(f.board_pid):.1f} /s")
    row(f"  main thread ({f.board.per_pid[f.board_pid][f.board_pid].name})", f"{main:.1f} /s",
        f"<= {TARGET_MAIN_WAKEUPS:.1f} /s", main <= TARGET_MAIN_WAKEUPS)
    for rate, tid, name in others:
        row(f"  thread {tid} ({name})", f"{rate:.1f} /s")
    row("  (preempted while running, all threads)", f"{f.board.preemptions(f.board_pid):.1f} /s")
    board_rss, board_pss = f.board_memory
    row("board RSS", f"{board_rss:.1f} MiB", f"<= {TARGET_BOARD_RSS_MB:.0f} MiB",
        board_rss <= TARGET_BOARD_RSS_MB)
    row("board PSS", f"{board_pss:.1f} MiB")
    selection_rss, selection_pss = f.selection_memory
    row("selection window RSS", f"{selection_rss:.1f} MiB",
        f"<= {TARGET_SELECTION_RSS_MB:.0f} MiB", selection_rss <= TARGET_SELECTION_RSS_MB)
    row("selection window PSS", f"{selection_pss:.1f} MiB")
    print("(CPU in % of one core from the scheduler's run time in /proc/PID/task/*/schedstat;")
    print(" wake-ups are voluntary context switches a second (preemptions, the nonvoluntary")
    print(" ones, depend on the machine's load and are shown apart), from")
    print(f" /proc/PID/task/*/status, while the board's CPU was measured; a frame is {FRAME_MS:.0f} ms;")
    print(" RSS and PSS from /proc/PID/smaps_rollup, 1 MiB = 1024 kB as ps shows it)")


def main():
    board.end_on_signals()
    program, xserver_pid, workdir = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    starts, cpu_seconds = int(sys.argv[4]), float(sys.argv[5])
    if starts < 1 or cpu_seconds <= 0:
        sys.exit("error: at least one start and a positive measuring time are needed")
    print_table(measure_all(program, xserver_pid, workdir, starts, cpu_seconds))


if __name__ == "__main__":
    main()
