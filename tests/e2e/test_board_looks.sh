#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# What the board's choices and planning draw, at instants the clock stands
# still at: with "Show Date", "24-Hour Time" and "Day and Night" all off,
# never chosen or taken back from the menu, the board is the plain board
# pixel for pixel; "Day and Night" turns a zone's plate light at its 06:00;
# a moment planned across Berlin's change to summer time is read off the
# hands with the hour that change adds.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ZONES=("W. Europe Standard Time" "Tokyo Standard Time" "AUS Eastern Standard Time"
    "Hawaiian Standard Time" "India Standard Time" "Line Islands Standard Time")

# berlin_epoch "YYYY-MM-DD hh:mm:ss": that wall time in Berlin, in seconds since 1970.
berlin_epoch() {
    TZ=Europe/Berlin date -d "$1" +%s
}

# write_zones [KEY=VALUE...]: a fresh settings file with ZONES saved and the
# given settings.
write_zones() {
    write_zone_settings "$@" -- "${ZONES[@]}"
}

# board_at EPOCH NAME: the program in Berlin with its clock standing at
# EPOCH, its board on screen and painted, the pointer off it; sets BOARD and
# SHOT (the screenshot, NAME.png).
board_at() {
    TZ=Europe/Berlin start_program_frozen_at "$1"
    wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "$2: no board"
    BOARD=$WINDOW
    xdotool mousemove 0 0
    shoot "$2"
}

# shoot NAME: SHOT, a settled screenshot of the board.
shoot() {
    SHOT=$E2E_TMP/$1.png
    settled_screenshot "$BOARD" "$SHOT" || fail "$1: the board did not settle"
}

# digest: the board's picture as a checksum.
digest() {
    region_digest "$SHOT" "$(window_size "$BOARD")+0+0"
}

# open_menu_and_pick N: the board's menu from the keyboard, its Nth entry.
open_menu_and_pick() {
    local keys=() i
    for ((i = 0; i < $1; i++)); do
        keys+=(Down)
    done
    press_key "$BOARD" shift+F10
    # Keys typed before the menu is on screen go to the board.
    _e2e_poll program_menu_window || fail "no menu on screen"
    xdotool key --clearmodifiers "${keys[@]}" Return
}

start_x
start_wm

# --- all three off is the plain board ------------------------------------------------
noon=$(berlin_epoch "2026-12-13 11:33:00")
write_zones
board_at "$noon" plain
wait_for_clocks "$BOARD" 6 || fail "the plain board shows [$BOARD_STATE]"
plain=$(digest)
stop_program

write_zones ShowDate=false TwentyFourHourTime=false DayAndNight=false
board_at "$noon" all-false
[[ $(digest) == "$plain" ]] || fail "with all three stored as false the board differs from the plain one"
stop_program

write_zones ShowDate=true TwentyFourHourTime=true DayAndNight=true
board_at "$noon" all-on
[[ $(digest) != "$plain" ]] || fail "with all three on the board looks plain"
for entry in 1 2 3; do
    open_menu_and_pick "$entry"
done
deadline=$(e2e_deadline)
until grep -q '^DayAndNight=false' "$(settings_file)"; do
    (($(_xvfb_now_ms) < deadline)) || fail "the choices were not taken back: $(cat "$(settings_file)")"
    sleep 0.1
done
xdotool mousemove 0 0
shoot taken-back
[[ $(digest) == "$plain" ]] || fail "with all three taken back the board differs from the plain one"
stop_program
pass "with the three choices off, never chosen or taken back, the board is the plain one pixel for pixel"

# --- day and night at a zone's 06:00 ----------------------------------------------------
# The list runs west to east: Honolulu is slot 0, Berlin slot 1, and Kolkata
# (slot 2) is in its morning then.
for case in "05:59:58 #1B2631 night" "06:00:01 #F5F5F5 day"; do
    read -r when plate what <<<"$case"
    write_zones DayAndNight=true
    board_at "$(berlin_epoch "2026-12-13 $when")" "plate-$what"
    n=$(colour_count "$SHOT" "${BOARD_CLOCKS[1]}" "$plate")
    ((n >= PLATE_MIN_PIXELS)) || fail "at $when Berlin's plate has $n pixels of $plate ($what)"
    n=$(colour_count "$SHOT" "${BOARD_CLOCKS[2]}" "#F5F5F5")
    ((n >= PLATE_MIN_PIXELS)) || fail "at Berlin's $when Kolkata's plate has $n light pixels"
    stop_program
    pass "Day and Night: at $when Berlin's plate is the $what one"
done

# --- a plan across Berlin's change to summer time, off the hands --------------------------
# Saturday 27 March 2027, 12:00; 24 hours on, Berlin reads 13:00 (summer
# time began that night) and Kolkata 16:30 as it does now; Berlin is slot 1,
# Kolkata slot 2.
write_zones
board_at "$(berlin_epoch "2027-03-27 12:00:00")" plan-before
keys=()
for ((i = 0; i < 24; i++)); do
    keys+=(Prior)
done
press_key "$BOARD" "${keys[@]}"
wait_for_title "$BOARD" "Marivelle — planning: Sun 28 Mar 13:00, +24 h" ||
    fail "after 24 Page Up the title reads \"$TITLE_SEEN\""
xdotool mousemove 0 0
shoot plan-after
readings=$(read_board_clocks "$SHOT") || fail "the clocks cannot be read: $readings"
mapfile -t read <<<"$readings"
[[ ${read[1]} == 01:00 && ${read[2]} == 04:30 ]] ||
    fail "planned a day on, Berlin reads ${read[1]} and Kolkata ${read[2]} (want 01:00 and 04:30 on the dial)"
press_key "$BOARD" Escape
wait_for_title "$BOARD" "Marivelle" || fail "after Escape the title reads \"$TITLE_SEEN\""
xdotool mousemove 0 0
shoot plan-back
mapfile -t read <<<"$(read_board_clocks "$SHOT")"
[[ ${read[1]} == 00:00 && ${read[2]} == 04:30 ]] ||
    fail "back at now, Berlin reads ${read[1]} and Kolkata ${read[2]} (want 00:00 and 04:30)"
stop_program
pass "a plan across the change to summer time shows Berlin's hands an hour further"

assert_no_sanitizer_report
