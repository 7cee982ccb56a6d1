#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The board as a person and a screen reader meet it, its computer in Berlin
# on Sunday 13 December 2026 at 11:33 (the clock stands still there): each
# filled slot tells its day, difference, offset and next change, read over
# the AT-SPI bus and from the tool tip window; the board's menu opens by a
# right click and from the keyboard, its entries are checked and saved and
# hold after a restart; "24-Hour Time" starts as the locale writes time;
# the wheel and the keys plan a moment, told in the title, and Escape
# returns to now.
source "$(dirname "${BASH_SOURCE[0]}")/atspi_bus.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

require_atspi_probe

ZONES=("Line Islands Standard Time" "Hawaiian Standard Time" "AUS Eastern Standard Time"
    "Tokyo Standard Time" "India Standard Time" "W. Europe Standard Time")
EPOCH=$(TZ=Europe/Berlin date -d "2026-12-13 11:33:00" +%s)

# write_zones: a fresh settings file with ZONES saved.
write_zones() {
    write_zone_settings -- "${ZONES[@]}"
}

# start_board [LOCALE]: the program in Berlin at the instant, its board up
# and painted.
start_board() {
    LC_ALL=${1:-C.UTF-8} TZ=Europe/Berlin start_program_frozen_at "$EPOCH"
    wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board"
    BOARD=$WINDOW
    # Day and Night colours the plates: the clocks are found by their
    # picture settling, not by the plain plate.
    settled_screenshot "$BOARD" "$E2E_TMP/board.png" || fail "the board did not settle"
}

# menu_entries: the board's menu as the bus tells it, once it is open; its
# first entry is then active. The probe types Down into the menu, so the
# menu must be on screen first: on a busy machine it opens a while after
# the click or key that asks for it.
menu_entries() {
    _e2e_poll program_menu_window || fail "no menu on screen"
    "${PROBE[@]}" menu --pid "$PROGRAM_PID" || fail "no menu on the bus: $(cat "$PROGRAM_LOG")"
}

# expect_entry ENTRIES NAME STATE: the entry NAME is STATE (checked, unchecked).
expect_entry() {
    grep -qxF "$2	$3	enabled" <<<"$1" || fail "menu entry \"$2\" is not $3: $(tr '\n' ';' <<<"$1")"
}

# stored KEY: the value in the settings file, as written.
stored() {
    sed -n "s/^$1=//p" "$(settings_file)"
}

# expect_facts TEXT WHAT PATTERN...: TEXT holds every PATTERN (fixed strings).
expect_facts() {
    local text=$1 what=$2 pattern
    shift 2
    for pattern in "$@"; do
        grep -qF -- "$pattern" <<<"$text" || fail "$what: no \"$pattern\" in: $text"
    done
}

enable_accessibility
start_x
start_wm

# --- what each slot tells --------------------------------------------------------
write_zones
start_board
clocks=$("${PROBE[@]}" clocks --pid "$PROGRAM_PID") || fail "the clocks over the bus"
echo "$clocks"
kiritimati=$(grep Kiritimati <<<"$clocks") || fail "no clock named after Kiritimati"
honolulu=$(grep Hawaii <<<"$clocks") || fail "no clock named after Hawaii"
sydney=$(grep Sydney <<<"$clocks") || fail "no clock named after Sydney"
expect_facts "$kiritimati" Kiritimati "Monday, 14 December 2026, 00:33" \
    "tomorrow, 13 hours ahead" "UTC+14:00"
expect_facts "$honolulu" Honolulu "Sunday, 13 December 2026, 00:33" "today, 11 hours behind" \
    "UTC-10:00"
expect_facts "$sydney" Sydney "UTC+11:00, summer time" "changes to UTC+10:00 on Sunday, 4 April 2027"
pass "over the bus each clock tells its day, difference, offset and summer time"

# The tool tip of each clock, read from its window: the same facts.
xdotool windowactivate --sync "$BOARD"
previous=
tips=0
for slot in 0 1 2 3 4 5; do
    read -r x y <<<"$(board_point "$slot")"
    xdotool mousemove --window "$BOARD" --sync "$x" "$y"
    deadline=$(e2e_deadline)
    while :; do
        tip=$("${PROBE[@]}" tooltip --pid "$PROGRAM_PID" 2>/dev/null) || tip=
        [[ -n $tip && $tip != "$previous" ]] && break
        (($(_xvfb_now_ms) < deadline)) || fail "no new tool tip over slot $slot (last: $previous)"
        xdotool mousemove_relative --sync 1 0
    done
    previous=$tip
    grep -qF -- "	$tip" <<<"$clocks" || fail "slot $slot's tool tip \"$tip\" is no clock's description"
    tips=$((tips + 1))
done
((tips == 6)) || fail "$tips tool tips"
pass "the tool tip over each clock tells the same as its description"

# --- the menu: a right click, then the keyboard ------------------------------------
read -r x y <<<"$(board_point 0)"
xdotool mousemove --window "$BOARD" --sync "$x" "$y" click 3
entries=$(menu_entries)
expect_entry "$entries" "Show Date" unchecked
expect_entry "$entries" "24-Hour Time" unchecked # C keeps AM/PM
expect_entry "$entries" "Day and Night" unchecked
expect_entry "$entries" "Second Hand" checked
grep -qxF "Back to Now	unchecked	disabled" <<<"$entries" || fail "Back to Now: $entries"
xdotool key --clearmodifiers Return
# Shift+F10 and the Menu key open it from the keyboard.
press_key "$BOARD" shift+F10
menu_entries >/dev/null
xdotool key --clearmodifiers Down Return
press_key "$BOARD" Menu
menu_entries >/dev/null
xdotool key --clearmodifiers Down Down Return
for key in ShowDate TwentyFourHourTime DayAndNight; do
    deadline=$(e2e_deadline)
    until [[ $(stored "$key") == true ]]; do
        (($(_xvfb_now_ms) < deadline)) || fail "$key is not saved as true: $(cat "$(settings_file)")"
        sleep 0.1
    done
done
grep -qF "TimeZones=\"Line Islands Standard Time;" "$(settings_file)" ||
    fail "the zones were touched: $(cat "$(settings_file)")"
pass "each menu entry is checked by a right click and from the keyboard, and saved at once"

stop_program
start_board
press_key "$BOARD" shift+F10
entries=$(menu_entries)
for entry in "Show Date" "24-Hour Time" "Day and Night"; do
    expect_entry "$entries" "$entry" checked
done
xdotool key --clearmodifiers Escape
stop_program
pass "after a restart every entry is still checked"

# --- planning ------------------------------------------------------------------------
write_zones
start_board
read -r x y <<<"$(board_point 1)"
xdotool windowactivate --sync "$BOARD"
xdotool mousemove --window "$BOARD" --sync "$x" "$y" click 4
wait_for_title "$BOARD" "Marivelle — planning: Sun 13 Dec 11:45, +12 min" ||
    fail "after a notch of the wheel the title reads \"$TITLE_SEEN\""
xdotool click 4 click 4
wait_for_title "$BOARD" "Marivelle — planning: Sun 13 Dec 12:15, +42 min" ||
    fail "after three notches the title reads \"$TITLE_SEEN\""
after=$("${PROBE[@]}" clocks --pid "$PROGRAM_PID") || fail "the clocks over the bus"
expect_facts "$(grep Kiritimati <<<"$after")" "Kiritimati, planned" \
    "Monday, 14 December 2026, 01:15" "tomorrow, 13 hours ahead"
press_key "$BOARD" minus Prior
wait_for_title "$BOARD" "Marivelle — planning: Sun 13 Dec 13:00, +1 h 27 min" ||
    fail "after - and Page Up the title reads \"$TITLE_SEEN\""
press_key "$BOARD" plus Next Next
wait_for_title "$BOARD" "Marivelle — planning: Sun 13 Dec 11:15, -18 min" ||
    fail "after + and Page Down twice the title reads \"$TITLE_SEEN\""
press_key "$BOARD" shift+F10
grep -qxF "Back to Now	unchecked	enabled" <<<"$(menu_entries)" || fail "Back to Now is not enabled while planning"
xdotool key --clearmodifiers Escape
press_key "$BOARD" Escape
wait_for_title "$BOARD" "Marivelle" || fail "after Escape the title reads \"$TITLE_SEEN\""
expect_facts "$("${PROBE[@]}" clocks --pid "$PROGRAM_PID" | grep Kiritimati)" \
    "Kiritimati, back to now" "Monday, 14 December 2026, 00:33"
[[ -z $(stored ShowDate) ]] || fail "planning saved something: $(cat "$(settings_file)")"

# --- Ctrl+C: the times on the real clipboard and the primary selection ------------
press_key "$BOARD" ctrl+c
copied() {
    xclip -selection "$1" -o 2>/dev/null
}
_e2e_poll copied clipboard >/dev/null || fail "nothing on the clipboard after Ctrl+C"
clipboard=$(copied clipboard)
(($(wc -l <<<"$clipboard") == 6)) || fail "not six lines on the clipboard: $clipboard"
grep -qxF "(UTC+01:00) Central European Time (Berlin) — Sun 13 Dec, 11:33 AM (UTC+01:00)" \
    <<<"$clipboard" || fail "no line for Berlin on the clipboard: $clipboard"
grep -qF "— Mon 14 Dec, 12:33 AM (UTC+14:00)" <<<"$clipboard" ||
    fail "Kiritimati's line is not the next day's: $clipboard"
[[ $(copied primary) == "$clipboard" ]] || fail "the primary selection is not the clipboard's text"
stop_program
pass "the wheel and the keys plan a moment, the title tells it, Escape returns to now; Ctrl+C copies the times"

# --- 24-hour time by the locale ------------------------------------------------------
# The entry speaks the locale's language.
for case in "de_DE.UTF-8 checked 24-Stunden-Format" "en_US.UTF-8 unchecked 24-Hour Time" \
    "C.UTF-8 unchecked 24-Hour Time"; do
    read -r locale want entry <<<"$case"
    grep -qix "${locale/UTF-8/utf8}" <<<"$(locale -a)" || [[ $locale == C.UTF-8 ]] ||
        fail "locale $locale is not generated (scripts/test makes it: ensure_test_locales)"
    write_zones
    start_board "$locale"
    press_key "$BOARD" shift+F10
    expect_entry "$(menu_entries)" "$entry" "$want"
    xdotool key --clearmodifiers Escape
    stop_program
    pass "under $locale \"$entry\" starts $want"
done

assert_no_sanitizer_report
