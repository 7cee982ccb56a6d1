#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The clock board of the real program, one user's way through it: check
# zones and Display; the close box saves and the next start opens the board
# at once; Add More and a changed choice build a fresh board; Close ends
# without saving. What the program did is read from outside: windows and
# their sizes, screenshots of the clock slots, the settings file.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The fixture's ten zones sorted by display name, one per whole hour from
# UTC+01:00 (Aldermoor, row 0) to UTC+10:00; TZ=Asia/Tokyo makes the
# computer's own zone "Tokyo Standard Time", row 8.
use_ten_zones

# Button centres in client coordinates.
display_button=(256 308)
add_more_button=(145 422)
close_button=(428 422)

start_x
start_wm

# only_window WID WHAT: WID must be the program's one visible window.
only_window() {
    local windows
    windows=$(program_windows)
    [[ $windows == "$1" ]] ||
        fail "$2: expected only window $1 on screen, the program shows: $(tr '\n' ' ' <<<"$windows")"
}

# --- (a) first start: check zones, Display -> one clock per zone ------------
start_program
wait_for_window Marivelle '!DIALOG' || fail "no selection window"
selection=$WINDOW
[[ $(window_size "$selection") == "$SELECTION_SIZE" ]] ||
    fail "first window is $(window_size "$selection"), expected the selection window ($SELECTION_SIZE)"
[[ ! -e $(settings_file) ]] || fail "settings written before anything was closed"

# The list has the focus; the computer's own zone (Tokyo) is checked already.
press_key "$selection" Home space Down space
click_at "$selection" "${display_button[@]}"
wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board after Display"
board=$WINDOW
[[ $(xdotool getwindowname "$board") == Marivelle ]] || fail "board title is not Marivelle"
wait_for_clocks "$board" 3 ||
    fail "board after Display shows [$BOARD_STATE], expected clocks in slots 0-2 only"
# The board replaces the selection window rather than opening beside it.
wait_until_hidden "$selection" || fail "the selection window is still shown next to the board"
only_window "$board" "after Display"

shot=$BOARD_SHOT
first_face=$(region_digest "$shot" "${BOARD_CLOCKS[0]}")
[[ $first_face != "$(region_digest "$shot" "${BOARD_CLOCKS[1]}")" ]] ||
    fail "the clocks for UTC+01:00 and UTC+02:00 show the same face"
# Empty slots are labelled alike ("Free Slot"), filled ones each differently.
free_label=$(region_digest "$shot" "${BOARD_LABELS[3]}")
for slot in 4 5; do
    [[ $(region_digest "$shot" "${BOARD_LABELS[slot]}") == "$free_label" ]] ||
        fail "the labels of the empty slots 3 and $slot differ"
done
for slot in 0 1 2; do
    [[ $(region_digest "$shot" "${BOARD_LABELS[slot]}") != "$free_label" ]] ||
        fail "slot $slot has a clock but the label of an empty slot"
done
pass "Display with three checked zones: board $BOARD_SIZE with clocks in slots 0-2, the rest empty"

# The clocks run: the first face changes within a few seconds.
deadline=$(e2e_deadline)
while :; do
    screenshot "$board" "$E2E_TMP/tick.png" &&
        [[ $(region_digest "$E2E_TMP/tick.png" "${BOARD_CLOCKS[0]}") != "$first_face" ]] && break
    (($(_xvfb_now_ms) < deadline)) || fail "the clock in slot 0 did not change"
    sleep 0.1
done
pass "the clocks on the board run"

# --- (b) the close box saves; the next start opens the board directly --------
wmctrl -i -c "$board" || fail "wmctrl could not send the close request"
wait_for_exit || fail "the program still runs after the board's close box"
((PROGRAM_STATUS == 0)) || fail "exit status $PROGRAM_STATUS after the board's close box"
assert_no_sanitizer_report
three="Aldermoor Standard Time;Brisk Standard Time;Tokyo Standard Time;"
saved=$(saved_zones) || fail "no TimeZones in [Marivelle]: $(cat "$(settings_file)" 2>&1)"
[[ $saved == "$three" ]] || fail "saved '$saved', expected '$three'"
grep -qxF "TimeZones=\"$three\"" "$(settings_file)" ||
    fail "the saved value is not quoted: $(cat "$(settings_file)")"
pass "the board's close box saves the checked zones in list order and exits 0"

start_map_monitor
start_program
wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board with a saved choice"
board=$WINDOW
wait_for_clocks "$board" 3 ||
    fail "board at start shows [$BOARD_STATE], expected clocks in slots 0-2 only"
only_window "$board" "at a start with a saved choice"
# Anything mapped at all, however briefly, was taken over by the window
# manager; that must have been the board alone.
managed=$(managed_windows)
grep -qxF "$board" <<<"$managed" || fail "the window monitor missed the board"
[[ $managed == "$board" ]] ||
    fail "besides the board ($board) these windows were shown: $(grep -vxF "$board" <<<"$managed" | tr '\n' ' ')"
stop_map_monitor
pass "with a saved choice the board opens at once; no selection window is ever shown"

# --- (c) Add More, uncheck one, Display: a fresh board with two clocks ------
old_board=$board
click_at "$board" "${add_more_button[@]}"
wait_for_sized_window Marivelle "$SELECTION_SIZE" || fail "no selection window after Add More"
selection=$WINDOW
wait_until_hidden "$old_board" || fail "the board is still shown after Add More"
only_window "$selection" "after Add More"
# Uncheck Brisk Isles (row 1); the other checks are kept from the start.
press_key "$selection" Home Down space
click_at "$selection" "${display_button[@]}"
wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board after the second Display"
board=$WINDOW
[[ $board != "$old_board" ]] || fail "the second Display showed the old board again"
wait_for_clocks "$board" 2 ||
    fail "board after unchecking one shows [$BOARD_STATE], expected clocks in slots 0-1 only"
only_window "$board" "after the second Display"
shot=$BOARD_SHOT
free_label=$(region_digest "$shot" "${BOARD_LABELS[5]}")
[[ $(region_digest "$shot" "${BOARD_LABELS[2]}") == "$free_label" ]] ||
    fail "slot 2 is empty but its label is not that of an empty slot"
# The old board goes away altogether, not just out of sight.
deadline=$(e2e_deadline)
while window_exists "$old_board"; do
    (($(_xvfb_now_ms) < deadline)) || fail "the old board's window still exists after Display"
    sleep 0.1
done
pass "Add More, one zone unchecked, Display: a new board with two clocks, slot 2 empty, the old one gone"

# --- (d) the Close button ends without saving ---------------------------------
before=$(md5sum <"$(settings_file)")
before_time=$(stat -c %y "$(settings_file)")
click_at "$board" "${close_button[@]}"
wait_for_exit || fail "the program still runs after Close"
((PROGRAM_STATUS == 0)) || fail "exit status $PROGRAM_STATUS after Close"
assert_no_sanitizer_report
[[ $(md5sum <"$(settings_file)") == "$before" ]] ||
    fail "Close changed the settings: $(cat "$(settings_file)")"
[[ $(stat -c %y "$(settings_file)") == "$before_time" ]] || fail "Close rewrote the settings file"
[[ $(saved_zones) == "$three" ]] || fail "settings after Close hold '$(saved_zones)'"
pass "Close exits 0 and leaves the settings as they were"
