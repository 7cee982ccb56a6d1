#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The real program as a screen reader sees it over the AT-SPI bus: both
# windows are frames named by their title; the zone list's rows are check
# boxes with their real checked state; a row's toggle action and Space change
# the check and announce it. atspi_probe.py reads it all over the bus.
#
# It runs on a private session bus of its own (atspi_bus.sh).
source "$(dirname "${BASH_SOURCE[0]}")/atspi_bus.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

require_atspi_probe

# As in test_board.sh: ten zones, the computer's own (Tokyo) checked at first start.
use_ten_zones
tokyo="(UTC+09:00) Osaka, Sapporo, Tokyo"

enable_accessibility
start_x
start_wm
start_program
wait_for_window Marivelle '!DIALOG' || fail "no selection window"
selection=$WINDOW

checked=$("${PROBE[@]}" selection --pid "$PROGRAM_PID" --window "$selection" --checked "$tokyo") ||
    fail "the selection window as a screen reader sees it"
pass "selection window: a frame named Marivelle, its rows check boxes that the toggle" \
    "action and Space check, announced over the bus"

# Display from the keyboard (the probe types Return); the board shows the
# zones now checked.
mapfile -t zones <<<"$checked"
((${#zones[@]} == 2)) || fail "checked after the probe: ${zones[*]}"
"${PROBE[@]}" board --pid "$PROGRAM_PID" --window "$selection" --checked "${zones[@]}" ||
    fail "the board as a screen reader sees it"
wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board on screen after Return"
pass "board: a frame named Marivelle, announced on activation, with the zones checked over the bus"

stop_program
assert_no_sanitizer_report
