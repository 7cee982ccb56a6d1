#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# A moment typed in, from the keyboard alone: Ctrl+T on the board opens
# "Plan a Time", End picks the last board zone (Lord Howe Island), and
# 01:45 on the night its clocks go back half an hour, typed in the ISO form,
# is a time that happens twice: the dialog asks which, and Return keeps the
# earlier. Every clock then shows that moment, as the bus tells: Lord Howe's
# summer offset, Berlin's 15:45 the day before; Escape goes back to now.
source "$(dirname "${BASH_SOURCE[0]}")/atspi_bus.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

require_atspi_probe
write_zone_settings -- "W. Europe Standard Time" "Lord Howe Standard Time"
EPOCH=$(TZ=Europe/Berlin date -d "2026-12-13 11:33:00" +%s)

enable_accessibility
start_x
start_wm

TZ=Europe/Berlin start_program_frozen_at "$EPOCH"
wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board"
BOARD=$WINDOW

# clock_facts PATTERN: the line of the clock whose name holds PATTERN, once
# its description holds what is wanted (WANT).
clock_facts() {
    "${PROBE[@]}" clocks --pid "$PROGRAM_PID" | grep -F "$1" | grep -F "$WANT"
}

press_key "$BOARD" ctrl+t
_e2e_poll xdotool search --onlyvisible --name '^Plan a Time$' >/dev/null ||
    fail "no dialog 'Plan a Time' after Ctrl+T"
DIALOG=$WINDOW
press_key "$DIALOG" End Tab
xdotool type --delay 20 "2027-04-04 01:45"
press_key "$DIALOG" Return # asks which of the two
press_key "$DIALOG" Return # the earlier one, chosen already
WANT="Sunday, 4 April 2027, 01:45"
_e2e_poll clock_facts "Lord Howe" >/dev/null ||
    fail "Lord Howe's clock does not show the typed moment: $("${PROBE[@]}" clocks --pid "$PROGRAM_PID")"
clock_facts "Lord Howe" | grep -qF "UTC+11:00, summer time" ||
    fail "not the earlier 01:45: $(clock_facts "Lord Howe")"
WANT="Saturday, 3 April 2027, 16:45"
_e2e_poll clock_facts "Berlin" >/dev/null ||
    fail "Berlin's clock is not at the same moment: $("${PROBE[@]}" clocks --pid "$PROGRAM_PID")"
pass "a time Lord Howe shows twice, typed in, asks which; the earlier moves every clock"

press_key "$BOARD" Escape
wait_for_title "$BOARD" "Marivelle" || fail "after Escape the title reads \"$TITLE_SEEN\""
stop_program
assert_no_sanitizer_report
