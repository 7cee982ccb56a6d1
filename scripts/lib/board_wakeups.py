# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# How often the real program's threads wake while nobody can see its board,
# measured on a private X server with a window manager (set up by
# scripts/bench): voluntary context switches a second, all threads
# together, at scale 1 and 2, with the board shown, minimized (iconified by
# the window manager), on another desktop (unmapped by the window manager)
# and shown with SecondHand=false. Prints a table of figures with their
# targets.
#
#   board_wakeups.py PROGRAM WORKDIR SECONDS
#
# The environment is the program's (DISPLAY, TZ, MARIVELLE_ZONE_FILE, ...);
# the settings folders are made here in WORKDIR.
import contextlib
import os
import subprocess
import sys
import time

import board_program as board
from board_figures import measure, say, still_running
from xlib_windows import ICONIC_STATE, Display

FIRST_FRAME_TIMEOUT = 10.0
STATE_TIMEOUT = 5.0
# After each change of state, what the change itself costs (the window
# manager's and Qt's events, a last frame) is not part of the figure.
SETTLE_SECONDS = 3.0

# Targets, wake-ups a second of all threads together. Hidden, one every
# 10 s; without a second hand, one a second at most.
TARGET_HIDDEN = 0.1
TARGET_NO_SECOND_HAND = 1.0

STATES = ("shown", "minimized", "on another desktop", "shown, second hand off")
TARGETS = {"minimized": TARGET_HIDDEN, "on another desktop": TARGET_HIDDEN,
           "shown, second hand off": TARGET_NO_SECOND_HAND}


def wait_for(condition, what, process):
    deadline = time.monotonic() + STATE_TIMEOUT
    while not condition():
        still_running(process, what)
        if time.monotonic() > deadline:
            sys.exit(f"error: {what}: not so within {STATE_TIMEOUT:.0f} s")
        time.sleep(0.05)


def wmctrl(*arguments):
    subprocess.run(["wmctrl", *arguments], check=True)


class Run:
    def __init__(self, program, workdir, seconds, stack):
        self.program = program
        self.workdir = workdir
        self.seconds = seconds
        self.log_path = os.path.join(workdir, "program.log")
        self.log = stack.enter_context(open(self.log_path, "ab"))
        self.stack = stack
        self.display = Display()
        stack.callback(self.display.close)
        # A desktop to send the board to.
        if self.display.desktop_count() < 2:
            wmctrl("-n", "2")
        self.configs = {
            True: board.settings_folder(os.path.join(workdir, "config-wakeups"), board.SIX_ZONES),
            False: board.settings_folder(os.path.join(workdir, "config-no-second-hand"),
                                         board.SIX_ZONES, {"SecondHand": "false"}),
        }

    def start_board(self, scale, second_hand):
        changes = {"XDG_CONFIG_HOME": self.configs[second_hand],
                   "QT_SCALE_FACTOR": str(scale) if scale != 1 else None}
        process = board.start([self.program], self.log, changes)
        self.stack.callback(board.end, process)
        board.wait_for_board(self.display, process, scale, FIRST_FRAME_TIMEOUT, self.log_path)
        window = self.display.find_window({process.pid}, board.board_size(scale), board.TITLE)
        return process, window

    def wakeups(self, process, what):
        """{thread name (tid): wake-ups a second} after the settle time."""
        time.sleep(SETTLE_SECONDS)
        still_running(process, what)
        usage = measure([process.pid], self.seconds)
        still_running(process, what)
        threads = usage.per_pid[process.pid]
        return {f"{t.name} ({tid})": t.woken / usage.seconds for tid, t in threads.items()}

    def scale(self, scale):
        """Wake-ups a second of each thread in each of STATES."""
        display = self.display
        found = {}
        say(f"scale {scale}: the board shown")
        process, window = self.start_board(scale, True)
        found["shown"] = self.wakeups(process, "the shown board")

        say(f"scale {scale}: minimized")
        display.iconify(window)
        wait_for(lambda: display.wm_state(window) == ICONIC_STATE and
                 not display.viewable(window), "the board iconic and unmapped", process)
        found["minimized"] = self.wakeups(process, "the minimized board")
        wmctrl("-i", "-a", hex(window))
        wait_for(lambda: display.viewable(window), "the board shown again", process)

        say(f"scale {scale}: on another desktop")
        home = display.current_desktop()
        away = 1 if home == 0 else 0
        wmctrl("-s", str(away))
        wait_for(lambda: display.current_desktop() == away and not display.viewable(window),
                 "the board unmapped on the other desktop", process)
        found["on another desktop"] = self.wakeups(process, "the board on another desktop")
        wmctrl("-s", str(home))
        wait_for(lambda: display.viewable(window), "the board shown again", process)
        board.end(process)

        say(f"scale {scale}: the board shown, SecondHand=false")
        process, _ = self.start_board(scale, False)
        found["shown, second hand off"] = self.wakeups(process, "the board without second hand")
        board.end(process)
        return found


def print_table(figures, seconds):
    def row(figure, measured, target="", ok=None):
        verdict = "" if ok is None else ("ok" if ok else "OVER")
        print(f"{figure:<46} {measured:>12}   {target:<12} {verdict}")

    # A count over a window of seconds may take in one wake-up more than
    # the rate allows.
    slack = 1.0 / seconds
    print()
    print("board wake-ups: Release build, private Xvfb 1280x1024 with openbox, six zones saved;")
    print(f"voluntary context switches a second of all the program's threads over {seconds:.0f} s,"
          f" after {SETTLE_SECONDS:.0f} s to settle")
    row("figure", "measured", "target")
    print(f"{'-' * 46} {'-' * 12}   {'-' * 12} ----")
    for scale, states in figures.items():
        for state in STATES:
            threads = states[state]
            total = sum(threads.values())
            target = TARGETS.get(state)
            if target is None:
                row(f"scale {scale}, {state}", f"{total:.2f} /s")
            else:
                row(f"scale {scale}, {state}", f"{total:.2f} /s", f"<= {target:g} /s",
                    total <= target + slack)
            for name, rate in sorted(threads.items(), key=lambda t: -t[1]):
                if rate > 0:
                    row(f"  thread {name}", f"{rate:.2f} /s")
    print("(minimized: iconified through openbox (WM_CHANGE_STATE); on another desktop: openbox")
    print(" switched to another one; for both openbox unmaps the window, checked before counting,")
    print(" and sets WM_STATE Iconic; second hand off: SecondHand=false in the settings)")


def main():
    board.end_on_signals()
    program, workdir, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    if seconds <= 0:
        sys.exit("error: a positive measuring time is needed")
    with contextlib.ExitStack() as stack:
        run = Run(program, workdir, seconds, stack)
        figures = {scale: run.scale(scale) for scale in (1, 2)}
    print_table(figures, seconds)


if __name__ == "__main__":
    main()
