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

# What cannot be read is a usage error (status 2), and says where the help is;
# what cannot be written is a failure (status 1). A write to standard output
# that fails (/dev/full) is one too, whoever prints: --help-all is Qt's.
[[ -c /dev/full ]] || fail "/dev/full is no device here"
: >"$out/file"
cases=(
    "2|--set NoSuchProperty=1|no such property: NoSuchProperty"
    "2|--set MarksStyle=Nonsense|cannot set MarksStyle to Nonsense"
    "2|--time 25:99|the time or date cannot be read"
    "2|--size -5px|the size cannot be read: -5px"
    "2|--bogus|Unknown option 'bogus'."
    "2|--size|Missing value after '--size'."
    "2|face.png|Unexpected argument 'face.png'."
    "1|-o $out/file/bad.png|cannot write $out/file/bad.png: "
    "1|--help >/dev/full|cannot write to standard output: No space left on device"
    "1|--version >/dev/full|cannot write to standard output: No space left on device"
    "1|--help-all >/dev/full|cannot write to standard output: No space left on device"
)
for case in "${cases[@]}"; do
    IFS='|' read -r want words message <<<"$case"
    status=0
    # shellcheck disable=SC2086 # the words are split on purpose
    if [[ $words == *">/dev/full" ]]; then
        "$bin" ${words% >/dev/full} >/dev/full 2>"$out/err" || status=$?
    else
        "$bin" -o "$out/bad.png" $words 2>"$out/err" || status=$?
    fi
    ((status == want)) || fail "$words: exit status $status, expected $want: $(cat "$out/err")"
    expected="marivelle-face: $message"
    if ((want == 2)); then
        expected+=$'\n'"Try 'marivelle-face --help' for more information."
    fi
    [[ $(grep -v '^QStandardPaths:' "$out/err") == "$expected"* ]] ||
        fail "$words: standard error says: $(cat "$out/err")"
    [[ ! -e $out/bad.png ]] || fail "$words: a picture was written"
done

"$bin" --version >"$out/version"
[[ $(sed -n 1p "$out/version") =~ ^marivelle-face\ [0-9.]+$ &&
    $(sed -n 2p "$out/version") == "Copyright "*" The Marivelle developers" &&
    $(sed -n 3p "$out/version") == *MIT* ]] || fail "--version: $(cat "$out/version")"
[[ $("$bin" --help | head -n 1) == "Usage: marivelle-face [options]" ]] || fail "--help's usage line"
echo "face renderer: $n styles rendered"
