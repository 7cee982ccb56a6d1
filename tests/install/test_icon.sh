#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The icon theme's files: a PNG for each size, square, transparent in the
# corners, and the scalable SVG drawn as the PNGs are (where both are flat
# colour, away from the edges antialiasing draws each its own way).
set -euo pipefail
icons=${MARIVELLE_ICON_DIR:?MARIVELLE_ICON_DIR is not set}
svg=${MARIVELLE_ICON_SVG:?MARIVELLE_ICON_SVG is not set}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/marivelle-icon.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL: test_icon: $*" >&2
    exit 1
}

for size in 16 22 24 32 48 64 128 256; do
    png=$icons/${size}x${size}/apps/org.marivelle.Marivelle.png
    [[ -f $png ]] || fail "no $png"
    [[ $(identify -format '%wx%h' "$png") == "${size}x$size" ]] || fail "$png is not ${size}x$size"
    corner=$(convert "$png" -format '%[fx:p{0,0}.a]' info:)
    [[ $corner == 0 ]] || fail "the corner of $png is not transparent ($corner)"

    # Below 48 px edges are most of the picture; the larger sizes tell.
    ((size >= 48)) || continue
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$tmp/svg.png" || fail "rsvg-convert failed on $svg"
    convert "$png" -depth 8 rgba:"$tmp/painted.rgba"
    convert "$tmp/svg.png" -depth 8 rgba:"$tmp/svg.rgba"
    python3 - "$size" "$tmp/painted.rgba" "$tmp/svg.rgba" <<'PY' || fail "the SVG differs from the ${size}px PNG"
import sys

size = int(sys.argv[1])
painted, drawn = (open(path, "rb").read() for path in sys.argv[2:4])
px = lambda data, x, y: data[4 * (y * size + x):4 * (y * size + x) + 4]
far = lambda a, b, limit: max(abs(p - q) for p, q in zip(a, b)) > limit
flat = mismatched = 0
for y in range(1, size - 1):
    for x in range(1, size - 1):
        here = px(painted, x, y)
        # Only pixels inside a flat area of both pictures tell the drawing.
        if any(far(here, px(painted, x + dx, y + dy), 8) or
               far(px(drawn, x, y), px(drawn, x + dx, y + dy), 8)
               for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
            continue
        flat += 1
        if far(here, px(drawn, x, y), 8):
            mismatched += 1
            if mismatched <= 5:
                print(f"{size}px: at {x},{y} the PNG has {tuple(here)}, "
                      f"the SVG {tuple(px(drawn, x, y))}", file=sys.stderr)
if mismatched or flat < size * size // 4:
    sys.exit(f"{size}px: {mismatched} of {flat} flat pixels differ")
PY
done
echo "PASS: test_icon: 8 PNG sizes; the SVG matches those from 48 px up"
