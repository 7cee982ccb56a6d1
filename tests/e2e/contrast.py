#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
"""Reads how readable the text in regions of a screenshot is.

For each region (WxH+X+Y, inside any border) prints the contrast ratio between
its most common colour, taken as the background, and the pixel that stands out
most from it, taken as the text, as accessibility guidelines compute it.
"""
import subprocess
import sys
from collections import Counter


def load(path):
    ppm = subprocess.run(["convert", path, "ppm:-"], check=True, capture_output=True).stdout
    parts = ppm.split(maxsplit=4)
    width, height = int(parts[1]), int(parts[2])
    return width, height, parts[4]


def luminance(rgb):
    def linear(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def main():
    width, _, data = load(sys.argv[1])
    for region in sys.argv[2:]:
        size, x, y = region.split("+")
        w, h = map(int, size.split("x"))
        x, y = int(x), int(y)
        pixels = []
        for row in range(y, y + h):
            for col in range(x, x + w):
                i = 3 * (row * width + col)
                pixels.append(tuple(data[i:i + 3]))
        background = Counter(pixels).most_common(1)[0][0]
        best = max(contrast(background, p) for p in set(pixels))
        print(f"{best:.2f} background #{bytes(background).hex()}")


if __name__ == "__main__":
    main()
