# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The running board of the real program, measured on a private X server with
# a window manager (set up by scripts/bench): time from exec to the first
# frame; CPU of the program and the X server together, in interleaved rounds
# against three references on the same server (six xclocks, a plain Qt
# program that repaints six clocks, and that program's timer alone), at
# scale 1 and 2; the program's wake-ups per thread; the memory of the board
# and of the selection window, with the ten-zone test file and with the
# system's tz database, on X11 and, when weston and sway are there, on
# Wayland. Prints a table of figures with their targets.
#
#   board_figures.py PROGRAM PLAIN_PROGRAM XSERVER_PID WORKDIR STARTS CPU_SECONDS ROUNDS
#
# The environment is the program's (DISPLAY, TZ, MARIVELLE_ZONE_FILE, ...);
# the settings folders are made here in WORKDIR.
import contextlib
import glob
import os
import pwd
import shutil
import statistics
import subprocess
import sys
import tempfile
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

# Six zones of the system's catalogue, for the board on the real tz path.
SYSTEM_SIX_ZONES = ("Pacific Standard Time;Eastern Standard Time;GMT Standard Time;"
                    "W. Europe Standard Time;India Standard Time;Tokyo Standard Time;")
# Mapped into a program that draws with OpenGL: on Wayland the board should
# have none of them.
GL_LIBRARIES = ("libEGL_mesa", "libLLVM", "_dri.so", "libgallium")
WAYLAND_SETTLE_SECONDS = 5.0

# Targets: CPU in % of one core, program and X server together.
TARGET_START_MS = 100.0
TARGET_CPU = 0.5
TARGET_CPU_VS_XCLOCKS = 0.1
TARGET_CPU_VS_PLAIN = 0.15
TARGET_CPU_VS_FLOOR = 4.0
TARGET_CPU_SCALE_2 = 1.0
TARGET_MAIN_WAKEUPS = 1000.0 / FRAME_MS
TARGET_BOARD_RSS_MB = 37.0  # MiB
TARGET_SELECTION_RSS_MB = 32.0  # MiB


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
    """The program and the reference programs on the private server; every
    process started here is ended when the run ends, however it ends."""

    def __init__(self, program, plain_program, xserver_pid, workdir, stack):
        self.program = program
        self.plain_program = plain_program
        self.xserver_pid = xserver_pid
        self.workdir = workdir
        self.log_path = os.path.join(workdir, "program.log")
        self.log = stack.enter_context(open(self.log_path, "ab"))
        self.stack = stack
        self.display = Display()
        stack.callback(self.display.close)
        self.board_config = board.settings_folder(os.path.join(workdir, "config-board"),
                                                  board.SIX_ZONES)
        self.system_board_config = board.settings_folder(
            os.path.join(workdir, "config-board-system"), SYSTEM_SIX_ZONES)
        self.first_config = board.settings_folder(os.path.join(workdir, "config-first"))

    def start(self, command, env_changes=None):
        process = board.start(command, self.log, env_changes)
        self.stack.callback(board.end, process)
        return process

    def start_board(self, scale=1, system_zones=False):
        """Starts the program on its board; returns it and the ms from exec
        to the first frame with six faces. With system_zones, the zones come
        from the system's tz database, not the test file."""
        changes = {"XDG_CONFIG_HOME": self.system_board_config if system_zones
                   else self.board_config}
        if system_zones:
            changes["MARIVELLE_ZONE_FILE"] = None
        if scale != 1:
            changes["QT_SCALE_FACTOR"] = str(scale)
        started = time.perf_counter()
        process = self.start([self.program], changes)
        drawn = board.wait_for_board(self.display, process, scale, FIRST_FRAME_TIMEOUT,
                                     self.log_path)
        return process, (drawn - started) * 1000.0

    def wait_shown(self, processes, what):
        pids = {process.pid for process in processes}
        deadline = time.monotonic() + FIRST_FRAME_TIMEOUT
        while len(self.display.shown_windows(pids)) < len(processes):
            for process in processes:
                if process.poll() is not None:
                    sys.exit(f"error: {what} ended with status {process.returncode}")
            if time.monotonic() > deadline:
                sys.exit(f"error: {what} not shown within {FIRST_FRAME_TIMEOUT:.0f} s")
            time.sleep(0.05)

    def start_xclocks(self):
        clocks = [self.start(XCLOCK + ["-geometry", f"+{x}+{y}"]) for x, y in XCLOCK_PLACES]
        self.wait_shown(clocks, "the six xclocks")
        return clocks

    def start_plain(self, scale=1, timer_only=False):
        changes = {"QT_SCALE_FACTOR": str(scale) if scale != 1 else None}
        process = self.start([self.plain_program] + (["--timer-only"] if timer_only else []),
                             changes)
        self.wait_shown([process], "the plain Qt program")
        return process

    def start_selection(self, system_zones=False):
        # A first start each time: the last one saved its choice on ending.
        board.settings_folder(self.first_config)
        changes = {"XDG_CONFIG_HOME": self.first_config}
        if system_zones:
            changes["MARIVELLE_ZONE_FILE"] = None
        process = self.start([self.program], changes)
        board.wait_for_selection(self.display, process, FIRST_FRAME_TIMEOUT, self.log_path)
        return process


def settled_usage(processes, xserver_pid, cpu_seconds, what):
    """CPU and wake-ups of the processes and the X server, once settled."""
    time.sleep(SETTLE_SECONDS)
    usage = measure([p.pid for p in processes] + [xserver_pid], cpu_seconds)
    for process in processes:
        still_running(process, what)
    return usage


@dataclass
class Round:
    """One round: each program measured in turn, so that all meet the same
    load of the machine as nearly as can be."""
    board: Usage
    board_pid: int
    xclocks: Usage
    xclock_pids: list
    plain: Usage
    plain_pid: int
    floor: Usage
    floor_pid: int
    board_2x: Usage
    board_2x_pid: int
    plain_2x: Usage
    plain_2x_pid: int
    load: str


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def measure_round(run, cpu_seconds, number, rounds, memory_after=None):
    x = run.xserver_pid

    def one(start, what):
        say(f"round {number}/{rounds}: {what}, CPU over {cpu_seconds:.0f} s")
        processes = start()
        usage = settled_usage(processes, x, cpu_seconds, what)
        if memory_after is not None and what == "board":
            memory_after.append(memory_mb(processes[0].pid))
        for process in processes:
            board.end(process)
        return usage, [p.pid for p in processes]

    load = load_average()
    board_usage, (board_pid,) = one(lambda: [run.start_board()[0]], "board")
    xclocks, xclock_pids = one(run.start_xclocks, "six xclocks")
    plain, (plain_pid,) = one(lambda: [run.start_plain()], "plain Qt")
    floor, (floor_pid,) = one(lambda: [run.start_plain(timer_only=True)], "plain Qt timer only")
    board_2x, (board_2x_pid,) = one(lambda: [run.start_board(scale=2)[0]], "board at scale 2")
    plain_2x, (plain_2x_pid,) = one(lambda: [run.start_plain(scale=2)], "plain Qt at scale 2")
    return Round(board_usage, board_pid, xclocks, xclock_pids, plain, plain_pid, floor, floor_pid,
                 board_2x, board_2x_pid, plain_2x, plain_2x_pid, load)


def start_weston(workdir, stack):
    """A headless weston for the program; its socket's name, or None when
    weston or Qt's Wayland plugin is not installed."""
    if shutil.which("weston") is None or not glob.glob(
            "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so"):
        return None
    runtime = os.environ["XDG_RUNTIME_DIR"]
    socket = "marivelle-bench-wayland"
    log = stack.enter_context(open(os.path.join(workdir, "weston.log"), "ab"))
    weston = subprocess.Popen(["weston", "--backend=headless-backend.so", f"--socket={socket}",
                               "--idle-time=0"], stdin=subprocess.DEVNULL, stdout=log,
                              stderr=log)
    stack.callback(board.end, weston)
    deadline = time.monotonic() + FIRST_FRAME_TIMEOUT
    while not os.path.exists(os.path.join(runtime, socket)):
        if weston.poll() is not None or time.monotonic() > deadline:
            sys.exit(f"error: weston did not come up; see {workdir}/weston.log")
        time.sleep(0.05)
    return socket


def start_sway(stack):
    """A headless sway for the program, drawing the title bars itself; the
    path of its Wayland socket, or None when sway or Qt's Wayland plugin is
    not installed. sway refuses to run as root: then it runs as nobody, in a
    folder of its own."""
    if shutil.which("sway") is None or not glob.glob(
            "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so"):
        return None
    home = tempfile.mkdtemp(prefix="marivelle-bench-sway.")
    stack.callback(shutil.rmtree, home, ignore_errors=True)
    runtime = os.path.join(home, "runtime")
    os.mkdir(runtime, 0o700)
    config = os.path.join(home, "config")
    with open(config, "w") as out:
        out.write("default_border normal\nxwayland disable\n")
    command = []
    if os.geteuid() == 0:
        nobody = pwd.getpwnam("nobody")
        for path in (home, runtime, config):
            os.chown(path, nobody.pw_uid, nobody.pw_gid)
        os.chmod(home, 0o711)
        command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
    log = stack.enter_context(open(os.path.join(home, "sway.log"), "ab"))
    env = {"PATH": os.environ["PATH"], "HOME": home, "XDG_RUNTIME_DIR": runtime,
           "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
    sway = subprocess.Popen(command + ["sway", "-c", config], stdin=subprocess.DEVNULL,
                            stdout=log, stderr=log, env=env)
    stack.callback(board.end, sway)
    deadline = time.monotonic() + FIRST_FRAME_TIMEOUT
    while True:
        sockets = [path for path in glob.glob(os.path.join(runtime, "wayland-[0-9]*"))
                   if not path.endswith(".lock")]
        if sockets and glob.glob(os.path.join(runtime, "sway-ipc.*.sock")):
            return sockets[0]
        if sway.poll() is not None or time.monotonic() > deadline:
            with open(os.path.join(home, "sway.log"), errors="replace") as text:
                sys.exit("error: sway did not come up:\n" + text.read()[-2000:])
        time.sleep(0.05)


def wayland_board(run, socket):
    """(RSS, PSS, GL libraries mapped) of the board on Wayland, from the
    system's tz database. No pixels are read there: it is read once it has
    run for a while."""
    process = run.start([run.program], {
        "XDG_CONFIG_HOME": run.system_board_config, "MARIVELLE_ZONE_FILE": None,
        "DISPLAY": None, "QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": socket})
    time.sleep(WAYLAND_SETTLE_SECONDS)
    still_running(process, "the Wayland reading")
    rss, pss = memory_mb(process.pid)
    with open(f"/proc/{process.pid}/maps") as maps:
        gl = sorted({os.path.basename(line.split()[-1]) for line in maps
                     if any(name in line for name in GL_LIBRARIES)})
    board.end(process)
    return rss, pss, gl


@dataclass
class Figures:
    start_ms: list
    rounds: list
    board_memory: tuple
    system_board_memory: tuple
    selection_memory: tuple
    system_selection_memory: tuple
    wayland: dict  # compositor: (RSS, PSS, GL libraries), those measured
    xserver_pid: int


def measure_all(program, plain_program, xserver_pid, workdir, starts, cpu_seconds, rounds):
    with contextlib.ExitStack() as stack:
        run = Run(program, plain_program, xserver_pid, workdir, stack)

        say(f"board: {starts} starts to the first frame")
        times = []
        for _ in range(starts):
            process, ms = run.start_board()
            times.append(ms)
            board.end(process)

        board_memory = []
        measured = [measure_round(run, cpu_seconds, number + 1, rounds,
                                  board_memory if number == 0 else None)
                    for number in range(rounds)]

        say(f"board on the system's tz database: memory after {cpu_seconds:.0f} s")
        process, _ = run.start_board(system_zones=True)
        time.sleep(SETTLE_SECONDS + cpu_seconds)
        still_running(process, "the memory reading")
        system_board_memory = memory_mb(process.pid)
        board.end(process)

        selections = []
        for system_zones in (False, True):
            say("selection window: memory" + (" (system's tz database)" if system_zones else ""))
            selection = run.start_selection(system_zones)
            time.sleep(SELECTION_SETTLE_SECONDS)
            still_running(selection, "the memory reading")
            selections.append(memory_mb(selection.pid))
            board.end(selection)

        # weston leaves the title bars to the program, which draws them
        # with Qt's OpenGL; sway draws them itself.
        wayland = {}
        for compositor, start in (("weston", lambda: start_weston(workdir, stack)),
                                  ("sway", lambda: start_sway(stack))):
            socket = start()
            if socket is not None:
                say(f"board on Wayland ({compositor}): memory")
                wayland[compositor] = wayland_board(run, socket)

    return Figures(times, measured, board_memory[0], system_board_memory, selections[0],
                   selections[1], wayland, xserver_pid)


def spread(values, digits=3):
    """median (least-most) of the values."""
    return (f"{statistics.median(values):.{digits}f} "
            f"({min(values):.{digits}f}-{max(values):.{digits}f})")


def print_table(f):
    def verdict(ok):
        return "ok" if ok else "OVER"

    def row(figure, measured, target="", ok=None):
        print(f"{figure:<46} {measured:>23}   {target:<18} {'' if ok is None else verdict(ok)}")

    x = f.xserver_pid
    rounds = f.rounds
    n = len(rounds)
    board_cpu = [r.board.cpu(r.board_pid, x) for r in rounds]
    xclock_cpu = [r.xclocks.cpu(*r.xclock_pids, x) for r in rounds]
    plain_cpu = [r.plain.cpu(r.plain_pid, x) for r in rounds]
    floor_cpu = [r.floor.cpu(r.floor_pid, x) for r in rounds]
    board_2x_cpu = [r.board_2x.cpu(r.board_2x_pid, x) for r in rounds]
    plain_2x_cpu = [r.plain_2x.cpu(r.plain_2x_pid, x) for r in rounds]

    def ratios(over, under):
        return [a / b if b > 0 else float("inf") for a, b in zip(over, under)]

    vs_xclocks = ratios(board_cpu, xclock_cpu)
    vs_plain = ratios(board_cpu, plain_cpu)
    vs_floor = ratios(board_cpu, floor_cpu)
    vs_plain_2x = ratios(board_2x_cpu, plain_2x_cpu)
    median_ms = statistics.median(f.start_ms)
    main_1x = [r.board.wakeups(r.board_pid, r.board_pid) for r in rounds]
    main_2x = [r.board_2x.wakeups(r.board_2x_pid, r.board_2x_pid) for r in rounds]
    first = rounds[0]
    others = sorted(((first.board.wakeups(first.board_pid, tid), tid, t.name)
                     for tid, t in first.board.per_pid[first.board_pid].items()
                     if tid != first.board_pid), reverse=True)
    seconds = first.board.seconds

    print()
    print("board figures: Release build, private Xvfb 1280x1024 with openbox, six zones saved;")
    print(f"CPU figures are the median (least-most) of {n} interleaved rounds of {seconds:.0f} s"
          " each;")
    print(f"load average at each round's start: {'; '.join(r.load for r in rounds)}")
    row("figure", "measured", "target")
    print(f"{'-' * 46} {'-' * 23}   {'-' * 18} ----")
    row(f"exec to first board frame, median of {len(f.start_ms)}", f"{median_ms:.0f} ms",
        f"<= {TARGET_START_MS:.0f} ms", median_ms <= TARGET_START_MS)
    print(f"  each start, ms: {' '.join(f'{t:.0f}' for t in f.start_ms)}")
    row("board CPU, program + X server", spread(board_cpu) + " %",
        f"<= {TARGET_CPU} % of a core", statistics.median(board_cpu) <= TARGET_CPU)
    row("  program", spread([r.board.cpu(r.board_pid) for r in rounds]) + " %")
    row("  X server", spread([r.board.cpu(x) for r in rounds]) + " %")
    row("six xclocks, xclocks + X server", spread(xclock_cpu) + " %")
    row("plain Qt, six clocks repainted, + X server", spread(plain_cpu) + " %")
    row("plain Qt, its timer only (floor), + X server", spread(floor_cpu) + " %")
    row("board / six xclocks", spread(vs_xclocks), f"<= {TARGET_CPU_VS_XCLOCKS}",
        statistics.median(vs_xclocks) <= TARGET_CPU_VS_XCLOCKS)
    row("board / plain Qt", spread(vs_plain), f"<= {TARGET_CPU_VS_PLAIN}",
        statistics.median(vs_plain) <= TARGET_CPU_VS_PLAIN)
    row("board / floor", spread(vs_floor, 2), f"<= {TARGET_CPU_VS_FLOOR:g}",
        statistics.median(vs_floor) <= TARGET_CPU_VS_FLOOR)
    row("board CPU at scale 2, program + X server", spread(board_2x_cpu) + " %",
        f"<= {TARGET_CPU_SCALE_2:g} % of a core", statistics.median(board_2x_cpu) <= TARGET_CPU_SCALE_2)
    row("plain Qt at scale 2, + X server", spread(plain_2x_cpu) + " %")
    row("board / plain Qt, both at scale 2", spread(vs_plain_2x), f"<= {TARGET_CPU_VS_PLAIN}",
        statistics.median(vs_plain_2x) <= TARGET_CPU_VS_PLAIN)
    # A count over a window of seconds may take in one frame's wake-up more
    # than the frames that fit in it.
    most_wakeups = TARGET_MAIN_WAKEUPS + 1.0 / seconds
    row("main thread wake-ups, scale 1", spread(main_1x, 1) + " /s",
        f"<= {TARGET_MAIN_WAKEUPS:.1f} /s", statistics.median(main_1x) <= most_wakeups)
    row("main thread wake-ups, scale 2", spread(main_2x, 1) + " /s",
        f"<= {TARGET_MAIN_WAKEUPS:.1f} /s", statistics.median(main_2x) <= most_wakeups)
    row("program wake-ups, all threads, round 1", f"{first.board.wakeups(first.board_pid):.1f} /s")
    for rate, tid, name in others:
        row(f"  thread {tid} ({name})", f"{rate:.1f} /s")
    row("  (preempted while running, all threads)",
        f"{first.board.preemptions(first.board_pid):.1f} /s")

    def memory_rows(what, figures, target=None):
        rss, pss = figures
        if target is None:
            row(f"{what} RSS", f"{rss:.1f} MiB")
        else:
            row(f"{what} RSS", f"{rss:.1f} MiB", f"<= {target:.0f} MiB", rss <= target)
        row(f"{what} PSS", f"{pss:.1f} MiB")

    memory_rows("board, system tz database:", f.system_board_memory, TARGET_BOARD_RSS_MB)
    memory_rows("board, ten-zone test file:", f.board_memory)
    memory_rows("selection, system tz database:", f.system_selection_memory,
                TARGET_SELECTION_RSS_MB)
    memory_rows("selection, ten-zone test file:", f.selection_memory)
    for compositor in ("weston", "sway"):
        if compositor not in f.wayland:
            row(f"board on Wayland ({compositor})",
                f"not measured (no {compositor} or qt6-wayland)")
            continue
        rss, pss, gl = f.wayland[compositor]
        row(f"board on Wayland ({compositor}), system tz: RSS", f"{rss:.1f} MiB")
        row(f"board on Wayland ({compositor}): PSS", f"{pss:.1f} MiB")
        row(f"board on Wayland ({compositor}): GL libraries mapped", str(len(gl)))
        for name in gl:
            print(f"  {name}")
    print("(CPU in % of one core from the scheduler's run time in /proc/PID/task/*/schedstat;")
    print(" wake-ups are voluntary context switches a second (preemptions, the nonvoluntary")
    print(" ones, depend on the machine's load and are shown apart), from")
    print(f" /proc/PID/task/*/status, while the board's CPU was measured; a frame is {FRAME_MS:.0f} ms;")
    print(" RSS and PSS from /proc/PID/smaps_rollup, 1 MiB = 1024 kB as ps shows it)")


def main():
    board.end_on_signals()
    program, plain_program = sys.argv[1], sys.argv[2]
    xserver_pid, workdir = int(sys.argv[3]), sys.argv[4]
    starts, cpu_seconds, rounds = int(sys.argv[5]), float(sys.argv[6]), int(sys.argv[7])
    if starts < 1 or cpu_seconds <= 0 or rounds < 1:
        sys.exit("error: at least one start and round and a positive measuring time are needed")
    print_table(measure_all(program, plain_program, xserver_pid, workdir, starts, cpu_seconds,
                            rounds))


if __name__ == "__main__":
    main()
