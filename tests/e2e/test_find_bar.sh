#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The zone list's find bar as a screen reader meets it over the AT-SPI bus:
# typing opens a focused field named "Find a place" that holds what was
# typed, and a list "Places found" under it whose first candidate the field
# tells; a row's description names its places; when nothing matches the
# field says so, announced and shown; Escape gives the list the keyboard
# back, Return takes the candidate's row, focused and in sight. On a first
# start, the computer's own zone is checked and in sight, far down the
# system's list as it is. atspi_probe.py reads it all over the bus.
#
# It runs on a private session bus of its own (atspi_bus.sh).
source "$(dirname "${BASH_SOURCE[0]}")/atspi_bus.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

require_atspi_probe
enable_accessibility
start_x
start_wm

# Tokyo lies far down the system's list, west to east.
TZ=Asia/Tokyo start_program
wait_for_window Marivelle '!DIALOG' || fail "no selection window"
shown=$("${PROBE[@]}" in-sight --pid "$PROGRAM_PID") ||
    fail "the computer's own zone in sight on a first start"
[[ $shown == *Tokyo* ]] || fail "the row in sight is '$shown', not Tokyo's"
stop_program
pass "first start: the computer's own zone checked, focused and in sight"

use_ten_zones
fresh_settings
tokyo="(UTC+09:00) Osaka, Sapporo, Tokyo"
start_program
wait_for_window Marivelle '!DIALOG' || fail "no selection window"

"${PROBE[@]}" find --pid "$PROGRAM_PID" --window "$WINDOW" --typed "Japan" --row "$tokyo" \
    --place "Japan" --candidate "Tokyo, Japan — $tokyo — " --no-match "No match" ||
    fail "the find bar as a screen reader meets it"
pass "find bar: a focused field and its candidates, 'No match', Return to the row, over the bus"

stop_program
assert_no_sanitizer_report
