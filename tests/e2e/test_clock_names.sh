#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# A clock named by the user, as a person and a screen reader meet it: a
# click gives the clock the keyboard, F2 opens the field over its label,
# the name typed and Return name the clock over the AT-SPI
# bus; it is saved under ClockNames at once, and after the close box and a
# new start the same clock is still so named.
source "$(dirname "${BASH_SOURCE[0]}")/atspi_bus.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

require_atspi_probe
use_ten_zones
write_zone_settings -- "Aldermoor Standard Time" "Corvel Standard Time"

enable_accessibility
start_x
start_wm

# named_clocks: each clock's name as the bus tells it, one a line.
named_clocks() {
    "${PROBE[@]}" clocks --pid "$PROGRAM_PID" | cut -f1
}

# clock_named NAME: prints NAME once a clock is so named.
clock_named() {
    named_clocks | grep -xF "$1"
}

NAME="Mum & Dad"

start_board() {
    start_program
    wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board"
    BOARD=$WINDOW
}

start_board
read -r x y <<<"$(board_point 1)"
xdotool mousemove --window "$BOARD" --sync "$x" "$y" click 1
press_key "$BOARD" F2
xdotool type --delay 20 "$NAME"
press_key "$BOARD" Return
_e2e_poll clock_named "$NAME" || fail "the renamed clock's name over the bus: $(named_clocks)"
grep -qE '^ClockNames="?Corvel%20Standard%20Time=Mum%20%26%20Dad"?$' "$(settings_file)" ||
    fail "the name is not saved: $(cat "$(settings_file)")"
pass "F2 on a clicked clock names it; the bus and the settings file have the name"

wmctrl -i -c "$BOARD" || fail "wmctrl could not send the close request"
wait_for_exit || fail "the program still runs after the close box"
PROGRAM_PID=
start_board
_e2e_poll clock_named "$NAME" || fail "after a new start the clock is not named: $(named_clocks)"
[[ $(named_clocks | head -n1) != "$NAME" ]] || fail "the name went to the wrong clock"
stop_program
pass "after the close box and a new start the same clock keeps its name"

assert_no_sanitizer_report
