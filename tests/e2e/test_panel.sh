#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# "Show in Panel" as a panel sees it. A StatusNotifierWatcher with a host
# (sni_watcher.py, on the test's private session bus) stands in for the
# desktop's panel: with "ShowInPanel=true" saved, the program's item
# registers with the application's icon, its tool tip names each zone with
# its time, its menu holds the board's entries and Quit. Activating the item
# hides the board and shows it again; the close box saves and hides the
# board into the panel, a second start shows it, the panel going away brings
# it back; Quit from the item's menu ends the program with status 0. Without
# a panel, the board's "Show in Panel" entry is disabled.
#
# Qt chooses the panel's protocol once, at the program's first question, so
# the watcher runs before each start.
source "$(dirname "${BASH_SOURCE[0]}")/atspi_bus.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

require_atspi_probe
WATCHER=(/usr/bin/python3 "$E2E_LIB_DIR/sni_watcher.py")
"${WATCHER[0]}" -c 'from gi.repository import Gio' 2>/dev/null ||
    fail "Gio for Python is missing (Debian package python3-gi)"
start_watcher() {
    start_stand_in "$E2E_TMP/watcher.log" "${WATCHER[@]}" serve
}

# start_board [KEY=VALUE...]: the program with Tokyo saved and the keys
# given, its board up; BOARD is its window.
start_board() {
    write_zone_settings "$@" -- "Tokyo Standard Time"
    start_program
    wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board"
    BOARD=$WINDOW
}

# For _e2e_poll, which waits for a line of output.
board_shown() { if window_viewable "$BOARD"; then echo shown; fi; }
board_hidden() { if ! window_viewable "$BOARD"; then echo hidden; fi; }

enable_accessibility
start_x
start_wm

# --- the item ---------------------------------------------------------------------
start_watcher
start_board ShowInPanel=true
"${WATCHER[@]}" wait-item >/dev/null || fail "no item registered with the panel"
tip=$("${WATCHER[@]}" tooltip) || fail "the item's tool tip could not be read"
[[ $tip == *Tokyo*[0-9]:[0-9][0-9]* ]] || fail "the tool tip does not name Tokyo with its time: $tip"
icon=$("${WATCHER[@]}" icon) || fail "the item's icon could not be read"
grep -qE '^[0-9]+x[0-9]+ [1-9][0-9]*$' <<<"$icon" || fail "the item shows no icon: $icon"
menu=$("${WATCHER[@]}" menu) || fail "the item's menu could not be read"
for entry in "Show Date	unchecked	enabled" "Second Hand	checked	enabled" \
    "Show in Panel	checked	enabled" "Copy Times	unchecked	enabled" "Quit	unchecked	enabled"; do
    grep -qxF "$entry" <<<"$menu" || fail "the item's menu has no \"$entry\": $menu"
done
[[ $(tail -n 1 <<<"$menu") == Quit* ]] || fail "Quit is not the menu's last entry: $menu"
pass "the item registers with the icon, the zones' times as its tool tip and the board's menu with Quit"

"${WATCHER[@]}" activate || fail "the item could not be activated"
_e2e_poll board_hidden || fail "activating the item did not hide the board"
program_running || fail "the program ended as the board was hidden"
"${WATCHER[@]}" activate || fail "the item could not be activated"
_e2e_poll board_shown || fail "activating the item again did not show the board"
pass "activating the item hides the board and shows it again"

# --- the close box, a second start, the panel going ---------------------------
# Another zone saved meanwhile: the close box must write Tokyo back.
printf '[Marivelle]\nShowInPanel=true\nTimeZones="Eastern Standard Time;"\n' >"$(settings_file)"
wmctrl -i -c "$BOARD" || fail "wmctrl could not send the close request"
_e2e_poll board_hidden || fail "the close box did not hide the board"
program_running || fail "the close box ended the program"
[[ $(saved_zones) == "Tokyo Standard Time;" ]] || fail "the close box did not save: $(cat "$(settings_file)")"
second_start
((SECOND_STATUS == 0)) || fail "the second start ended with status $SECOND_STATUS: $SECOND_OUTPUT"
_e2e_poll board_shown || fail "a second start did not show the board from the panel"
pass "the close box saves and hides the board into the panel; a second start shows it"

wmctrl -i -c "$BOARD" || fail "wmctrl could not send the close request"
_e2e_poll board_hidden || fail "the close box did not hide the board"
stop_stand_in
_e2e_poll board_shown || fail "the board stayed hidden when the panel went away"
program_running || fail "the program ended when the panel went away"
pass "the panel going away brings the board back"

start_watcher
"${WATCHER[@]}" wait-item >/dev/null || fail "the item did not register with the panel back"
"${WATCHER[@]}" click Quit || fail "Quit could not be chosen from the item's menu"
wait_for_exit || fail "Quit did not end the program"
((PROGRAM_STATUS == 0)) || fail "exit status $PROGRAM_STATUS after Quit"
assert_no_sanitizer_report
stop_stand_in
pass "Quit from the item's menu ends the program with status 0"

# --- no panel ---------------------------------------------------------------------
start_board
press_key "$BOARD" shift+F10
_e2e_poll program_menu_window || fail "no menu on screen"
entries=$("${PROBE[@]}" menu --pid "$PROGRAM_PID") || fail "no menu on the bus"
grep -qxF "Show in Panel	unchecked	disabled" <<<"$entries" ||
    fail "without a panel \"Show in Panel\" is not disabled: $entries"
xdotool key --clearmodifiers Escape
wmctrl -i -c "$BOARD" || fail "wmctrl could not send the close request"
wait_for_exit || fail "without a panel the close box did not end the program"
pass "without a panel the entry is disabled and the close box ends the program"
