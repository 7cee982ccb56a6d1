#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# Ending signals of the real program: SIGTERM, SIGHUP and SIGINT close the
# window on screen as its close box does, so the checked zones are saved, the
# program exits 0 and the next start shows them; a second signal while a
# message box holds the end up ends the program at once.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Ten zones sorted by display name, UTC+01:00 (Aldermoor, row 0) to
# UTC+10:00; the computer's own zone is Tokyo (row 8), checked at first start.
use_ten_zones

add_more_button=(145 422)

start_x
start_wm

# signal_and_wait SIGNAL WHAT: sends SIGNAL; the program must end by itself with 0.
signal_and_wait() {
    kill -s "$1" "$PROGRAM_PID" || fail "could not send SIG$1 ($2)"
    wait_for_exit || fail "the program still runs after SIG$1 ($2)"
    ((PROGRAM_STATUS == 0)) || fail "exit status $PROGRAM_STATUS after SIG$1 ($2)"
    assert_no_sanitizer_report
}

# expect_saved VALUE WHAT: the settings must hold exactly VALUE.
expect_saved() {
    local saved
    saved=$(saved_zones) || fail "$2: no TimeZones in [Marivelle]: $(cat "$(settings_file)" 2>&1)"
    [[ $saved == "$1" ]] || fail "$2: saved '$saved', expected '$1'"
}

# --- (a) first start: a zone checked by keyboard, SIGTERM saves ----------------
start_program
wait_for_sized_window Marivelle "$SELECTION_SIZE" || fail "no selection window"
selection=$WINDOW
press_key "$selection" Home space
[[ ! -e $(settings_file) ]] || fail "settings written before the signal"
signal_and_wait TERM "selection window at the first start"
expect_saved "Aldermoor Standard Time;Tokyo Standard Time;" "SIGTERM on the selection window"
pass "SIGTERM on the selection window saves the checked zones and exits 0"

# --- (b) the next start opens the board; SIGHUP saves from there too -----------
start_program
wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board after a start with the saved choice"
board=$WINDOW
wait_for_clocks "$board" 2 ||
    fail "board at start shows [$BOARD_STATE], expected clocks in slots 0-1 only"
pass "the next start opens the board with the two zones saved on SIGTERM"

# The value stays the same; that it was written shows in a new file.
before=$(stat -c '%i %y' "$(settings_file)")
signal_and_wait HUP "board"
[[ $(stat -c '%i %y' "$(settings_file)") != "$before" ]] || fail "SIGHUP on the board did not save"
expect_saved "Aldermoor Standard Time;Tokyo Standard Time;" "SIGHUP on the board"
pass "SIGHUP on the board saves and exits 0"

# --- (c) Add More, one zone unchecked, SIGINT saves from the selection window ----
start_program
wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board at the third start"
click_at "$WINDOW" "${add_more_button[@]}"
wait_for_sized_window Marivelle "$SELECTION_SIZE" || fail "no selection window after Add More"
press_key "$WINDOW" Home space
signal_and_wait INT "selection window after Add More"
expect_saved "Tokyo Standard Time;" "SIGINT on the selection window after Add More"
pass "SIGINT after Add More saves the changed choice and exits 0"

# --- (d) a second signal ends the program while a message box holds it up --------
# The settings cannot be written where a file stands in for a folder (root
# too is refused), so the save stops at a message box.
fresh_settings
: >"$E2E_TMP/not-a-folder"
export XDG_CONFIG_HOME=$E2E_TMP/not-a-folder/config
start_program
wait_for_sized_window Marivelle "$SELECTION_SIZE" || fail "no selection window"
kill -s TERM "$PROGRAM_PID" || fail "could not send SIGTERM"
wait_for_window Marivelle DIALOG || fail "no message that the choice cannot be saved"
program_running || fail "the program ended under its message box"
kill -s TERM "$PROGRAM_PID" || fail "could not send the second SIGTERM"
wait_for_exit || fail "the program still runs after the second SIGTERM"
((PROGRAM_STATUS == 128 + 15)) || fail "exit status $PROGRAM_STATUS after the second SIGTERM, expected 143"
pass "a second SIGTERM ends the program at once while the message box waits"
