#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The selection window of the real program: its size, and that closing it by
# the window's close box (a real close request through the window manager)
# saves the checked zones and ends the program.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

zone_file=${MARIVELLE_FIXTURES:?MARIVELLE_FIXTURES is not set}/zones/zones-v5.reg
settings_file() { echo "$XDG_CONFIG_HOME/Karnwick.conf"; }

start_x
start_wm

# --- first start: the local zone is checked; the close box saves it -------
MARIVELLE_ZONE_FILE=$zone_file TZ=America/New_York start_program
wait_for_window Marivelle '!DIALOG' || fail "no selection window"
selection=$WINDOW

geometry=$(xwininfo -id "$selection" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[[ $geometry == 512x330 ]] || fail "client area is $geometry, expected 512x330"

[[ ! -e $(settings_file) ]] || fail "settings written before anything was closed"
wmctrl -i -c "$selection" || fail "wmctrl could not send the close request"
wait_for_exit || fail "the program still runs after the close request"
((PROGRAM_STATUS == 0)) || fail "exit status $PROGRAM_STATUS after closing"
assert_no_sanitizer_report
grep -qxE 'TimeZones="?Eastern Standard Time;"?' "$(settings_file)" ||
    fail "settings do not hold the local zone: $(cat "$(settings_file)" 2>&1)"
pass "close box saves the checked local zone"

# --- an unwritable settings folder: the user is told, nothing is lost silently
fresh_settings
rm -rf "$XDG_CONFIG_HOME"
echo "a file where the folder should be" >"$XDG_CONFIG_HOME"
MARIVELLE_ZONE_FILE=$zone_file TZ=America/New_York start_program
wait_for_window Marivelle '!DIALOG' || fail "no selection window"
wmctrl -i -c "$WINDOW" || fail "wmctrl could not send the close request"
wait_for_window '.*' DIALOG || fail "no message about the failed save"
press_key "$WINDOW" Return
wait_for_exit || fail "the program still runs after the message was confirmed"
assert_no_sanitizer_report
pass "a failed save is reported before the program ends"
