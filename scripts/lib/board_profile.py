# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The running board under callgrind (set up by scripts/bench on a private X
# server with a window manager): once it has settled, the counters are
# zeroed, SECONDS are collected and dumped. Prints the instructions a second
# and a frame, and the program's own functions that cost the most,
# inclusive. Instruction counts hardly change with the machine's load, so
# they are the figure to compare two builds by.
#
#   board_profile.py PROGRAM WORKDIR SECONDS KEPT_DUMP [SCALE]
#
# The collected dump is copied to KEPT_DUMP, for callgrind_annotate or
# KCachegrind. SCALE (1 unless given) is the board's QT_SCALE_FACTOR. With
# PROFILE_AT ("YYYY-MM-DD hh:mm:ss", local time) in the environment the
# program's wall clock starts at that instant (libfaketime).
import contextlib
import glob
import os
import re
import shutil
import subprocess
import sys
import time

import board_program as board
from xlib_windows import Display

# Under callgrind the program runs some 50 times slower.
FIRST_FRAME_TIMEOUT = 180.0
SETTLE_SECONDS = 5.0
TICK_FUNCTION = "Clock::Tick()"
CLOCKS = 6
TOP_FUNCTIONS = 15
FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


def say(text):
    """Progress, on standard error: the figures alone go to standard output."""
    print(text, file=sys.stderr, flush=True)


def callgrind_control(option, pid):
    done = subprocess.run(["callgrind_control", option, str(pid)], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"error: callgrind_control {option} failed:\n{done.stdout}{done.stderr}")


def total_instructions(dump):
    with open(dump) as lines:
        for line in lines:
            if line.startswith(("summary:", "totals:")):
                return int(line.split()[1])
    sys.exit(f"error: no instruction total in {dump}")


def calls_of(dump, function):
    """How often function was called in the dump, over all its callers and
    at every depth of recursion (callgrind names the deeper ones name'2)."""
    names = {}  # the format names a function once, then by its number
    callee = None
    calls = 0
    with open(dump) as lines:
        for line in lines:
            if line.startswith(("fn=", "cfn=", "cfi=", "cob=", "fl=", "fi=", "fe=", "ob=")):
                key, _, value = line.rstrip("\n").partition("=")
                match = re.match(r"\((\d+)\)(?: (.*))?$", value)
                name = value
                if match:
                    number, given = match.groups()
                    if given is not None:
                        names[(key.lstrip("c"), number)] = given
                    name = names.get((key.lstrip("c"), number), "")
                if key == "cfn":
                    callee = name
            elif line.startswith("calls=") and re.sub(r"'\d+$", "", callee or "") == function:
                calls += int(line[6:].split()[0])
    return calls


def own_functions(dump, program):
    """The program's own functions (those in its executable), costliest
    first, inclusive, as (instructions, name). A function that a call in
    itself enters again is listed once, its outermost call including the
    inner ones (callgrind names those name'2 and counts them again)."""
    annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", dump],
                               check=True, capture_output=True, text=True).stdout
    found = []
    # "  1,234,567 (12.34%)  file:function [object]"
    pattern = re.compile(r"^\s*([\d,]+)\s+\(\s*[\d.]+%\)\s+(?:[^:]*:)?(.*) \[(.*)\]$")
    for line in annotated.splitlines():
        match = pattern.match(line)
        if not match or os.path.realpath(match.group(3)) != os.path.realpath(program):
            continue
        name = match.group(2)
        if re.search(r"'\d+$", name) or name == "(below main)":
            continue
        found.append((int(match.group(1).replace(",", "")), name))
    return sorted(found, reverse=True)


def profile(program, workdir, seconds, scale):
    out = os.path.join(workdir, "callgrind.out")
    log_path = os.path.join(workdir, "program.log")
    config = board.settings_folder(os.path.join(workdir, "config-board"), board.SIX_ZONES)
    with contextlib.ExitStack() as stack:
        log = stack.enter_context(open(log_path, "ab"))
        display = Display()
        stack.callback(display.close)
        say("board under callgrind: waiting for the first frame")
        changes = {"XDG_CONFIG_HOME": config}
        if scale != 1:
            changes["QT_SCALE_FACTOR"] = f"{scale:g}"
        if os.environ.get("PROFILE_AT"):
            # The board's wall clock starts at that instant (libfaketime, the
            # program alone), so that two builds are measured with their
            # hands in the same places: what a frame costs depends on them.
            changes["LD_PRELOAD"] = FAKETIME_LIBRARY
            changes["FAKETIME"] = "@" + os.environ["PROFILE_AT"]
            changes["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
        process = board.start(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                               program], log, changes)
        stack.callback(board.end, process)
        board.wait_for_board(display, process, scale, FIRST_FRAME_TIMEOUT, log_path)
        time.sleep(SETTLE_SECONDS)
        say(f"board under callgrind: collecting {seconds:.0f} s")
        callgrind_control("-z", process.pid)
        started = time.monotonic()
        time.sleep(seconds)
        callgrind_control("-d", process.pid)
        wall = time.monotonic() - started
        if process.poll() is not None:
            sys.exit(f"error: the program ended under callgrind; see {log_path}")
    dumps = sorted(glob.glob(out + ".*"))
    if not dumps:
        sys.exit(f"error: callgrind wrote no dump; see {log_path}")
    return dumps[0], wall


def main():
    board.end_on_signals()
    program, workdir, seconds, kept = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4]
    scale = float(sys.argv[5]) if len(sys.argv) > 5 else 1
    dump, wall = profile(program, workdir, seconds, scale)
    dump = shutil.copyfile(dump, kept)
    instructions = total_instructions(dump)
    per_second = instructions / wall
    # Under callgrind's slow-down on a busy machine the program may draw
    # fewer frames than 13.3 a second; the cost of a frame is then still
    # right where the cost of a second is not.
    frames = calls_of(dump, TICK_FUNCTION) / CLOCKS
    if frames == 0:
        sys.exit(f"error: no call of {TICK_FUNCTION} in the dump")

    print()
    print(f"board under callgrind: Release build, private Xvfb with openbox, six zones saved,"
          f" scale {scale:g}, {wall:.1f} s collected"
          + (f", started at {os.environ['PROFILE_AT']}" if os.environ.get("PROFILE_AT") else ""))
    print(f"instructions a second            {per_second:>16,.0f}")
    print(f"instructions a 75 ms frame       {instructions / frames:>16,.0f}"
          f"   (all instructions / frames drawn)")
    print(f"frames drawn a second            {frames / wall:>16.1f}"
          f"   ({TICK_FUNCTION} calls / {CLOCKS}; 13.3 when callgrind keeps up)")
    print()
    print(f"the program's own functions, inclusive (top {TOP_FUNCTIONS}):")
    for count, name in own_functions(dump, program)[:TOP_FUNCTIONS]:
        print(f"{count:>16,}  {count / instructions * 100:5.1f} %  {name}")
    print("(all threads; instructions counted by callgrind over the collected seconds;")
    print(f" the dump is kept in {dump})")


if __name__ == "__main__":
    main()
