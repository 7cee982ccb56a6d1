#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# read_clocks.py, which the end-to-end tests use to tell the time on the
# board, reads back what marivelle-face drew: hands on top of each other, the
# second hand over the minute hand, the hour hand on twelve a few seconds
# early, a minute hand moved on by its ten-second steps. The faces are put
# side by side in one picture, with a slot without a face, as on a board.
set -euo pipefail
face=${MARIVELLE_FACE:?MARIVELLE_FACE is not set}
reader=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/read_clocks.py
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen QT_FONT_DPI=96

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Time drawn, then the reading: 12-hour dial, the minute the hand is in.
cases=(
    "12:00:00.0 00:00"
    "6:30:00.0 06:30"
    "3:15:00.0 03:15"
    "9:45:00.0 09:45"
    "11:59:00.0 11:59"
    "11:59:59.9 11:59"  # the hour hand has reached twelve already
    "0:00:00.5 00:00"   # all three hands on twelve
    "1:05:27.3 01:05"   # hour and minute hands on top of each other
    "5:27:16.4 05:27"
    "8:43:38.2 08:43"
    "10:54:32.7 10:54"
    "7:40:40.5 07:40"   # the second hand over the minute hand
    "0:15:15.0 00:15"
    "2:09:59.6 02:09"   # the minute hand six steps on, on the next minute's mark
    "4:50:05.0 04:50"
    "13:37:00.0 01:37"
    "23:20:10.0 11:20"
)

tiles=()
rects=()
drawn=()
want=()
x=0
for entry in "${cases[@]}"; do
    read -r time reading <<<"$entry"
    tile=$out/${#tiles[@]}.png
    "$face" --size 142px --time "$time" -o "$tile" || fail "marivelle-face could not draw $time"
    tiles+=("$tile")
    rects+=("142x142+$x+0")
    drawn+=("$time")
    want+=("$reading")
    x=$((x + 142))
done
# A slot without a clock, in the board's colour; its rectangle given the
# other way round, as X,Y,W,H.
convert -size 142x142 xc:'#F0F0F0' "$out/empty.png"
tiles+=("$out/empty.png")
rects+=("$x,0,142,142")
drawn+=("no clock")
want+=(none)
convert "${tiles[@]}" +append "$out/all.png"

mapfile -t got < <(python3 "$reader" "$out/all.png" "${rects[@]}") ||
    fail "read_clocks.py failed"
((${#got[@]} == ${#want[@]})) || fail "read ${#got[@]} clocks, expected ${#want[@]}: ${got[*]}"
bad=0
for i in "${!want[@]}"; do
    if [[ ${got[i]} != "${want[i]}" ]]; then
        echo "FAIL: slot $i (${drawn[i]}) read as ${got[i]}, expected ${want[i]}" >&2
        bad=1
    fi
done
((bad == 0)) || exit 1

# A PPM is read as it is.
convert "${tiles[0]}" -depth 8 "$out/one.ppm"
[[ $(python3 "$reader" "$out/one.ppm") == "${want[0]}" ]] || fail "a PPM is not read like its PNG"

# A face whose hands are not where and how the reader looks for them is
# not guessed at: "?", and a failure.
"$face" --size 142px --time 4:10:00.0 --set HandsHourMinuteColor=0x00C000 \
    --set HandsHourMinuteBorderColor=0x00C000 -o "$out/green.png"
status=0
reading=$(python3 "$reader" "$out/green.png") || status=$?
[[ $reading == "?" && $status == 1 ]] ||
    fail "a face with green hands read as '$reading' with status $status, expected '?' and 1"
echo "read_clocks.py: ${#want[@]} slots read as drawn"
