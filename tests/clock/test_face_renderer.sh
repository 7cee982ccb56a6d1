#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The face renderer draws every style, refuses what it cannot read, and writes
# a PNG of the requested size; a round control is transparent in its corners.
set -euo pipefail
bin=${MARIVELLE_FACE:?MARIVELLE_FACE is not set}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen QT_FONT_DPI=96

fail() { echo "FAIL: $*" >&2; exit 1; }

"$bin" -o "$out/default.png"
[[ $(identify -format '%wx%h' "$out/default.png") == 142x142 ]] || fail "default size"

n=0
for marks in MarksNone MarksDots MarksSquares MarksBars; do
    for hands in HandsShaped HandsThick HandsMedium HandsThin; do
        for date in DateNone DateTop DateBottom DateAuto; do
            n=$((n + 1))
            "$bin" --size 200px --time 23:59:58.5 --set MarksStyle=$marks \
                --set HandsHourMinuteStyle=$hands --set DateStyle=$date \
                --set ClockMirrored=$((n % 4)) --set ClockPlateGradientStyle=$((n % 3)) \
                --set ClockPlateGradientPosition=$((n % 9)) --set NamePosition=$((n % 3)) \
                --set NameClock="Zone $n" --set DigitsPosition=$(((n + 1) % 3)) \
                --set ClockBold=$((n % 2)) --set AlarmTime=7:30 -o "$out/$n.png" ||
                fail "style $marks $hands $date"
        done
    done
done
[[ $(identify -format '%wx%h' "$out/64.png") == 200x200 ]] || fail "size in pixels"

"$bin" --size 1000tw --stopped -o "$out/small.png"
[[ $(identify -format '%wx%h' "$out/small.png") == 121x121 ]] || fail "minimum width"

"$bin" --set BackStyle=BackTransparent -o "$out/round.png"
alpha=$(convert "$out/round.png" -format '%[fx:p{0,0}.a]' info:)
[[ $alpha == 0 ]] || fail "corner of a round control is not transparent ($alpha)"

for bad in "--set NoSuchProperty=1" "--set MarksStyle=Nonsense" "--time 25:99" "--size -5px"; do
    # shellcheck disable=SC2086
    if "$bin" $bad -o "$out/bad.png" 2>/dev/null; then fail "accepted: $bad"; fi
done
echo "face renderer: $n styles rendered"
