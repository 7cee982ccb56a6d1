#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# Saved choices of the real program: more zones than the board has slots are
# all kept and restored; a saved choice that names no known zone is reported
# before the selection window opens.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Ten zones sorted by display name, UTC+01:00 (row 0) to UTC+10:00 (row 9);
# the computer's own zone is Tokyo (row 8). Row 7's key is "Pellary Key",
# its standard name "Pellary Standard Time".
use_ten_zones

display_button=(256 308)
add_more_button=(145 422)

start_x
start_wm

# expect_saved VALUE WHAT: the settings must hold exactly VALUE.
expect_saved() {
    local saved
    saved=$(saved_zones) || fail "$2: no TimeZones in [Marivelle]: $(cat "$(settings_file)" 2>&1)"
    [[ $saved == "$1" ]] || fail "$2: saved '$saved', expected '$1'"
}

# close_and_wait WID WHAT: the window's close box; the program must end with 0.
close_and_wait() {
    wmctrl -i -c "$1" || fail "wmctrl could not send the close request"
    wait_for_exit || fail "the program still runs after the close box ($2)"
    ((PROGRAM_STATUS == 0)) || fail "exit status $PROGRAM_STATUS after the close box ($2)"
    assert_no_sanitizer_report
}

eight="Aldermoor Standard Time;Brisk Standard Time;Corvel Standard Time;Dunmere Standard Time;"
eight+="Varnholm Standard Time;Marrow Standard Time;Pellary Standard Time;Tokyo Standard Time;"

# --- (e) eight zones: six clocks, all eight saved and restored ---------------
start_program
wait_for_sized_window Marivelle "$SELECTION_SIZE" || fail "no selection window"
selection=$WINDOW
# Rows 0-5 and 7; Tokyo (row 8) is checked already as the computer's zone.
press_key "$selection" Home space Down space Down space Down space Down space Down space Down Down space
click_at "$selection" "${display_button[@]}"
wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board after Display"
board=$WINDOW
wait_for_clocks "$board" 6 || fail "board with eight zones checked shows [$BOARD_STATE], expected six clocks"
pass "eight zones checked: Display fills all six slots"

close_and_wait "$board" "board with eight zones"
expect_saved "$eight" "board's close box with eight zones checked"
pass "the board's close box saves all eight checked zones, also those without a slot"

start_map_monitor
start_program
wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board with eight zones saved"
board=$WINDOW
wait_for_clocks "$board" 6 || fail "board at start shows [$BOARD_STATE], expected six clocks"
managed=$(managed_windows)
[[ $managed == "$board" ]] ||
    fail "at start with eight saved zones the program showed more than the board: $(tr '\n' ' ' <<<"$managed")"
stop_map_monitor
pass "eight zones saved: the next start shows the board with six clocks at once"

# The two zones without a slot are still checked behind the board: Add More,
# uncheck row 0 and close the selection window; its close box saves the rest.
click_at "$board" "${add_more_button[@]}"
wait_for_sized_window Marivelle "$SELECTION_SIZE" || fail "no selection window after Add More"
selection=$WINDOW
press_key "$selection" Home space
close_and_wait "$selection" "selection window after Add More"
expect_saved "${eight#Aldermoor Standard Time;}" "selection window's close box after Add More"
pass "restored checks past six are kept; the selection window's close box saves them"

# --- (f) a saved choice that matches no zone -------------------------------------
fresh_settings
printf '[Marivelle]\nTimeZones="Nowhere Standard Time;Elsewhere Time;"\n' >"$(settings_file)"
start_program
wait_for_program_window || fail "no window with an unknown saved choice"
# The message first, alone: neither the board nor the selection window yet.
[[ $(wc -l <<<"$WINDOWS") == 1 ]] ||
    fail "expected the message alone, the program shows $(wc -l <<<"$WINDOWS") windows"
dialog=$WINDOW
[[ $(window_type "$dialog") == DIALOG ]] ||
    fail "the first window is a $(window_type "$dialog") window ($(window_size "$dialog")), not the message"
[[ $(xdotool getwindowname "$dialog") == Marivelle ]] ||
    fail "the message is titled '$(xdotool getwindowname "$dialog")'"
settled_screenshot "$dialog" "$E2E_TMP/start-message.png" || fail "the message was not painted"
message_size=$(window_size "$dialog")
press_key "$dialog" Return
wait_for_sized_window Marivelle "$SELECTION_SIZE" ||
    fail "no selection window after dismissing the message"
selection=$WINDOW
wait_until_hidden "$dialog" || fail "the message is still shown next to the selection window"
[[ $(program_windows) == "$selection" ]] || fail "more than the selection window is shown"
pass "unknown saved zones: the message comes first, then the selection window"

# It is the message Display gives with nothing checked: nothing got checked,
# the computer's own zone neither, and both messages look the same.
click_at "$selection" "${display_button[@]}"
wait_for_window Marivelle DIALOG || fail "Display with nothing checked shows no message"
dialog=$WINDOW
settled_screenshot "$dialog" "$E2E_TMP/display-message.png" || fail "the message was not painted"
[[ $(window_size "$dialog") == "$message_size" ]] ||
    fail "the message at start is $message_size, the one Display gives $(window_size "$dialog")"
whole=$message_size+0+0
[[ $(region_digest "$E2E_TMP/start-message.png" "$whole") == \
    $(region_digest "$E2E_TMP/display-message.png" "$whole") ]] ||
    fail "the message at start differs from the one Display gives with nothing checked"
press_key "$dialog" Return
wait_until_hidden "$dialog" || fail "the message is still shown after Return"
window_viewable "$selection" || fail "the selection window went away with the message"
pass "it is the message for an empty choice; after it nothing is checked"

close_and_wait "$selection" "selection window after the message"
expect_saved "" "selection window's close box with nothing checked"
pass "with nothing matched nothing is checked; the close box saves an empty choice"
