# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The real program as the benchmark scripts run it: its settings folder,
# starting and ending it, and telling from the X server when its board or
# its selection window has been drawn.
import os
import signal
import subprocess
import sys
import time

from xlib_windows import count_colour

TITLE = "Marivelle"
SELECTION_SIZE = (512, 330)
# The board and its six clocks (left, top of each 142 px square) at scale 1;
# a scale factor multiplies them all.
BOARD_SIZE = (576, 466)
CLOCKS = [(30, 15), (216, 15), (408, 15), (30, 216), (216, 216), (408, 216)]
CLOCK_SIDE = 142
# A drawn face shows some 10000 pixels of its plate at scale 1; an empty or
# half-drawn slot far fewer.
PLATE = (0xE0, 0xE0, 0xE0)
PLATE_MIN_PIXELS = 5000
POLL_SECONDS = 0.002

SIX_ZONES = ("Aldermoor Standard Time;Brisk Standard Time;Corvel Standard Time;"
             "Dunmere Standard Time;Varnholm Standard Time;Marrow Standard Time;")


def settings_folder(path, zones=None, keys=None):
    """Makes path an XDG config folder with the given zones saved, and the
    keys ({"ShowDate": "true", ...}) beside them, or with no settings at
    all (the first start) when zones is None."""
    os.makedirs(path, exist_ok=True)
    settings = os.path.join(path, "Karnwick.conf")
    if zones is None:
        if os.path.exists(settings):
            os.remove(settings)
        return path
    with open(settings, "w", encoding="utf-8") as out:
        out.write("[Marivelle]\n")
        for key, value in (keys or {}).items():
            out.write(f"{key}={value}\n")
        out.write(f'TimeZones="{zones}"\n')
    return path


def end_on_signals():
    """SIGTERM and SIGHUP end this process through the usual clean-up
    (finally blocks), as Ctrl+C does, so no started program stays behind."""
    def leave(number, _frame):
        sys.exit(128 + number)
    signal.signal(signal.SIGTERM, leave)
    signal.signal(signal.SIGHUP, leave)


def start(command, log, env_changes=None):
    env = dict(os.environ)
    for name, value in (env_changes or {}).items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log, stderr=log, env=env)


def end(process):
    """SIGTERM (the program saves and exits), then SIGKILL after 5 s."""
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def _scaled(scale, value):
    return int(round(value * scale))


def board_size(scale):
    return tuple(_scaled(scale, v) for v in BOARD_SIZE)


def six_faces(display, window, scale):
    """True once every slot of the board shows a drawn face."""
    side = _scaled(scale, CLOCK_SIDE)
    least = PLATE_MIN_PIXELS * scale * scale
    for left, top in CLOCKS:
        pixels = display.pixels(window, _scaled(scale, left), _scaled(scale, top), side, side)
        if pixels is None or count_colour(pixels, PLATE) < least:
            return False
    return True


def wait_for_board(display, process, scale, timeout, log_path):
    """Waits until the program's board shows six drawn faces; returns the
    time of that look (time.perf_counter()). Ends this script on time-out
    or when the program ends."""
    size = board_size(scale)
    deadline = time.perf_counter() + timeout
    while time.perf_counter() < deadline:
        if process.poll() is not None:
            sys.exit(f"error: the program ended with status {process.returncode}; see {log_path}")
        window = display.find_window({process.pid}, size, TITLE)
        if window is not None and six_faces(display, window, scale):
            return time.perf_counter()
        time.sleep(POLL_SECONDS)
    sys.exit(f"error: no board of {size[0]}x{size[1]} with six clocks within {timeout:.0f} s;"
             f" see {log_path}")


def _painted(pixels):
    # More than one colour in any channel: a window not painted yet is one
    # plain background.
    return any(len(set(pixels[channel::4])) > 1 for channel in (0, 1, 2))


def wait_for_selection(display, process, timeout, log_path):
    """Waits until the program's selection window is shown and painted:
    more than one colour, and the same in two looks in a row."""
    deadline = time.perf_counter() + timeout
    previous = None
    while time.perf_counter() < deadline:
        if process.poll() is not None:
            sys.exit(f"error: the program ended with status {process.returncode}; see {log_path}")
        window = display.find_window({process.pid}, SELECTION_SIZE, TITLE)
        pixels = window and display.pixels(window, 0, 0, *SELECTION_SIZE)
        if pixels and _painted(pixels) and pixels == previous:
            return
        previous = pixels
        time.sleep(0.05)
    sys.exit(f"error: no painted selection window within {timeout:.0f} s; see {log_path}")
