#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
"""Reads the time off Marivelle's analog clocks in a picture.

    read_clocks.py [--seconds] [--verbose] PICTURE [RECT...]

PICTURE is a PNG (converted with ImageMagick's `convert`) or a binary PPM.
Each RECT is one clock's control, as WxH+X+Y or X,Y,W,H in picture pixels;
without any, the whole picture is one clock (what marivelle-face writes).
Prints one line per RECT: "HH:MM" on a 12-hour dial (hour 0-11), "none" when
the rectangle holds no clock face, or "?" when there is a face whose hands
cannot be found (then the exit status is 1). --seconds adds ":SS" as read
from the second hand; --verbose explains each reading on stderr.

It knows how the clock draws itself with its default properties (only the
font may differ; numerals are anti-aliased, the hands are not):
  - the face of radius R = round((W - 5) / 2) is centred at pixel
    (X + 2 + R, Y + 2 + R); the plate is #E0E0E0;
  - the hour and minute hands are kites from the centre, filled #000080 and
    outlined #0046D9, of length round(0.52 R) and round(0.70 R), at most
    3 px across from the centre; the hour hand turns in half-degree steps
    with the minutes, the minute hand one degree per ten seconds;
  - the second hand is a 1 px #FF0000 line of length round(0.76 R), drawn
    over the others; the hour marks out at 0.84 R are the same red.
So the minute hand is read on a ring beyond the hour hand's tip, the hour
hand closer in with the minute hand's pixels left out, and the hour is then
settled with the minute: the hour hand's angle minus half a degree a minute
is a whole number of hours.
"""

import math
import re
import subprocess
import sys

PLATE = (0xE0, 0xE0, 0xE0)
HAND_FILL = (0x00, 0x00, 0x80)
HAND_OUTLINE = (0x00, 0x46, 0xD9)
SECOND_HAND = (0xFF, 0x00, 0x00)
HAND_COLOURS = {HAND_FILL, HAND_OUTLINE}
KITE_HALF_WIDTH = 3.0  # at the centre; the kite narrows to its tip


def round_half_even(value):
    return int(round(value))  # Python rounds halves to even, as the clock does


class Picture:
    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        o = 3 * (y * self.width + x)
        return (self.data[o], self.data[o + 1], self.data[o + 2])


def parse_ppm(data):
    """A binary (P6) PPM with 8-bit samples."""
    fields = []
    i = 0
    while len(fields) < 4:
        while i < len(data) and data[i : i + 1].isspace():
            i += 1
        if data[i : i + 1] == b"#":
            while i < len(data) and data[i : i + 1] != b"\n":
                i += 1
            continue
        j = i
        while j < len(data) and not data[j : j + 1].isspace():
            j += 1
        fields.append(data[i:j])
        i = j
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise ValueError("not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    body = data[i + 1 : i + 1 + 3 * width * height]
    if len(body) != 3 * width * height:
        raise ValueError("the PPM is cut short")
    return Picture(width, height, body)


def load(path):
    with open(path, "rb") as f:
        head = f.read(2)
    if head == b"P6":
        with open(path, "rb") as f:
            return parse_ppm(f.read())
    # Flattened on white: a round control's transparent corners are no face.
    ppm = subprocess.run(
        ["convert", path, "-background", "white", "-alpha", "remove", "-depth", "8", "ppm:-"],
        check=True,
        capture_output=True,
    ).stdout
    return parse_ppm(ppm)


def parse_rect(text):
    m = re.fullmatch(r"(\d+)x(\d+)\+(\d+)\+(\d+)", text)
    if m:
        w, h, x, y = map(int, m.groups())
        return x, y, w, h
    m = re.fullmatch(r"(\d+),(\d+),(\d+),(\d+)", text)
    if m:
        return tuple(map(int, m.groups()))
    raise ValueError(f"not a rectangle (WxH+X+Y or X,Y,W,H): {text}")


def clock_angle(dx, dy):
    """Degrees clockwise from twelve, 0 <= a < 360; y grows downwards."""
    return math.degrees(math.atan2(dx, -dy)) % 360


def mean_angle(points):
    """The circular mean of the points' directions, or None without points."""
    if not points:
        return None
    sx = sum(dx / math.hypot(dx, dy) for dx, dy in points)
    sy = sum(dy / math.hypot(dx, dy) for dx, dy in points)
    if math.hypot(sx, sy) < 1e-9:
        return None
    return clock_angle(sx, sy)


def distance_from_ray(dx, dy, angle):
    """(along, across): the point's distance along the hand at ANGLE from
    the centre and its distance off the hand's line."""
    ux, uy = math.sin(math.radians(angle)), -math.cos(math.radians(angle))
    return dx * ux + dy * uy, abs(dx * uy - dy * ux)


class Reading:
    def __init__(self, text, ok=True, why="", second=None):
        self.text = text  # "HH:MM", "none" or "?"
        self.ok = ok
        self.why = why
        self.second = second


def read_clock(picture, rect):
    x0, y0, w, h = rect
    r = max(0, round_half_even((w - 5) / 2))
    if r < 20:
        return Reading("none", why=f"too small for a face (R={r})")
    cx, cy = x0 + 2 + r, y0 + 2 + r
    hour_len = round_half_even(0.52 * r)
    minute_len = round_half_even(0.70 * r)
    second_len = round_half_even(0.76 * r)

    plate = 0
    inside = 0
    hands = []  # (dx, dy, distance) of hour and minute hand pixels
    seconds = []
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            dx, dy = x - cx, y - cy
            d = math.hypot(dx, dy)
            if d > r - 4:
                continue
            c = picture.pixel(x, y)
            if c is None:
                continue
            inside += 1
            if c == PLATE:
                plate += 1
            elif c in HAND_COLOURS and d >= 1:
                hands.append((dx, dy, d))
            elif c == SECOND_HAND and 10 <= d <= second_len + 1:
                seconds.append((dx, dy))
    # A face shows its plate around the hands and marks: over half the disc.
    if inside == 0 or plate < 0.5 * inside:
        return Reading("none", why=f"{plate} of {inside} pixels are plate")

    # The second hand, from 10 px out: past its tail and the cap.
    second_angle = mean_angle(seconds)

    # The minute hand alone crosses the ring between the hour hand's tip and
    # its own; the numerals start further out. The 1 px second hand never
    # hides all of it: the kite is two outlines wide there.
    ring = [(dx, dy) for dx, dy, d in hands if hour_len + 2 <= d <= minute_len - 3]
    if len(ring) < 3:
        return Reading("?", ok=False, why=f"no minute hand ({len(ring)} px on its ring)")
    minute_angle = mean_angle(ring)

    # The hour hand: hand pixels from the tail's end out to near its tip,
    # less those the minute hand's kite may cover.
    def on_minute_hand(dx, dy):
        along, across = distance_from_ray(dx, dy, minute_angle)
        if along < 0:
            return False
        half = KITE_HALF_WIDTH * max(0.0, 1 - along / minute_len)
        return across <= half + 1.5

    near = [(dx, dy) for dx, dy, d in hands if 10 <= d <= hour_len - 2]
    own = [(dx, dy) for dx, dy in near if not on_minute_hand(dx, dy)]
    if len(own) >= 8:
        hour_angle = mean_angle(own)
        hour_source = "beside the minute hand"
    else:
        # Hardly anything of it beside the minute hand: the hands overlap.
        hour_angle = minute_angle
        hour_source = "under the minute hand"

    # The minute hand stands at 6 degrees a minute plus one degree for each
    # whole ten seconds; with the seconds known that step is taken off,
    # without them half of it.
    second = None if second_angle is None else second_angle / 6
    step = 2.5 if second is None else math.floor(round_half_even(second) / 10)
    minute = round_half_even((minute_angle - step) / 6) % 60
    hour = round_half_even((hour_angle - minute / 2) / 30) % 12
    why = (
        f"centre ({cx},{cy}) R={r}: minute hand {minute_angle:.1f} deg ({len(ring)} px), "
        f"hour hand {hour_angle:.1f} deg ({hour_source}, {len(own)} of {len(near)} px)"
    )
    if second is not None:
        why += f", second hand {second_angle:.1f} deg"
    return Reading(
        f"{hour:02d}:{minute:02d}",
        why=why,
        second=None if second is None else int(second) % 60,
    )


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    flags = {a for a in argv[1:] if a.startswith("--")}
    unknown = flags - {"--seconds", "--verbose"}
    if not args or unknown:
        print("usage: read_clocks.py [--seconds] [--verbose] PICTURE [RECT...]", file=sys.stderr)
        return 2
    try:
        picture = load(args[0])
        rects = [parse_rect(a) for a in args[1:]] or [(0, 0, picture.width, picture.height)]
    except (OSError, ValueError, subprocess.CalledProcessError) as e:
        print(f"read_clocks.py: {e}", file=sys.stderr)
        return 2
    status = 0
    for rect in rects:
        reading = read_clock(picture, rect)
        text = reading.text
        if "--seconds" in flags and reading.ok and text != "none":
            text += ":??" if reading.second is None else f":{reading.second:02d}"
        print(text)
        if "--verbose" in flags:
            x, y, w, h = rect
            print(f"{w}x{h}+{x}+{y}: {text}: {reading.why}", file=sys.stderr)
        if not reading.ok:
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
