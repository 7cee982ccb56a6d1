#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# "24-Hour Time" follows the desktop's 12/24-hour setting, GNOME's
# clock-format read through the settings portal, until the user picks it
# from the menu. In the C locale, which alone keeps AM/PM: a portal saying
# "24h" checks the entry at start, its change to "12h" while the board is up
# unchecks it, and nothing is saved; once the user has picked, the portal's
# changes no longer move it. Without a portal on the bus, or with one that
# has no clock-format, the locale decides as ever and the program prints
# nothing.
#
# The portal is a stand-in (settings_portal.py) on the test's private
# session bus (atspi_bus.sh), on which no real portal can be started.
source "$(dirname "${BASH_SOURCE[0]}")/atspi_bus.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

require_atspi_probe
PORTAL=(/usr/bin/python3 "$E2E_LIB_DIR/settings_portal.py")
"${PORTAL[0]}" -c 'from gi.repository import Gio' 2>/dev/null ||
    fail "Gio for Python is missing (Debian package python3-gi)"
# start_portal CLOCK_FORMAT: the stand-in on the bus, answering CLOCK_FORMAT
# ("none": it has no such setting); returns once it owns the name.
start_portal() {
    PORTAL_LOG=$E2E_TMP/portal-$1.log
    start_stand_in "$PORTAL_LOG" "${PORTAL[@]}" "$1"
}

# change_portal CLOCK_FORMAT: the stand-in's setting changes, as if the user
# changed it on the desktop; returns once SettingChanged is sent.
change_portal() {
    dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop \
        /org/freedesktop/portal/desktop org.marivelle.test.SettingsPortal.Change \
        "string:$1" >/dev/null || fail "the portal stand-in did not change to $1"
}

# start_board: the program with one zone saved, its board up.
start_board() {
    write_zone_settings -- "Tokyo Standard Time"
    start_program
    wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board"
    BOARD=$WINDOW
}

# read_menu: opens the board's menu from the keyboard, sets ENTRIES to its
# entries as the bus tells them (atspi_probe.py menu), and closes it again.
read_menu() {
    local menu
    press_key "$BOARD" shift+F10
    _e2e_poll program_menu_window || fail "no menu on screen"
    menu=$WINDOW
    ENTRIES=$("${PROBE[@]}" menu --pid "$PROGRAM_PID") || fail "no menu on the bus"
    xdotool key --clearmodifiers Escape
    wait_until_hidden "$menu" || fail "the menu did not close"
}

# expect_entry STATE: "24-Hour Time" is STATE (checked, unchecked) the next
# time the menu is read.
expect_entry() {
    read_menu
    grep -qxF "24-Hour Time	$1	enabled" <<<"$ENTRIES" ||
        fail "\"24-Hour Time\" is not $1: $(tr '\n' ';' <<<"$ENTRIES")"
}

# wait_for_entry STATE: reads the menu until "24-Hour Time" is STATE.
wait_for_entry() {
    local deadline
    deadline=$(e2e_deadline)
    until read_menu && grep -qxF "24-Hour Time	$1	enabled" <<<"$ENTRIES"; do
        (($(_xvfb_now_ms) < deadline)) ||
            fail "\"24-Hour Time\" did not become $1: $(tr '\n' ';' <<<"$ENTRIES")"
    done
}

# stored_choice: the TwentyFourHourTime line of the settings file, if any.
stored_choice() {
    grep '^TwentyFourHourTime=' "$(settings_file)" || true
}

# picked: prints the stored choice once it is 24 hours.
picked() {
    [[ $(stored_choice) != TwentyFourHourTime=true ]] || stored_choice
}

# heard FORMAT TIMES: prints "yes" once the program has logged taking FORMAT
# from the desktop TIMES times (with marivelle.platform's debug messages on).
heard() {
    local count
    count=$(grep -cF "the desktop's clock format: $1" "$PROGRAM_LOG" || true)
    ((count < $2)) || echo yes
}

# The sanitizer build's leak checker lists the suppressions it used at the
# end: that is no word of the program's. A leak still shows.
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0

enable_accessibility
start_x
start_wm

# --- no portal, and a portal without the setting: the locale decides ----------
for portal in "" none; do
    [[ -z $portal ]] || start_portal "$portal"
    what=${portal:+a portal without clock-format}
    what=${what:-no portal on the bus}
    start_board
    expect_entry unchecked
    stop_program
    [[ -z $(stored_choice) ]] || fail "$what: the choice was saved: $(stored_choice)"
    [[ ! -s $PROGRAM_LOG ]] || fail "$what: the program printed: $(cat "$PROGRAM_LOG")"
    if [[ -n $portal ]]; then
        grep -qxF "read org.gnome.desktop.interface clock-format" "$PORTAL_LOG" ||
            fail "$what: the program did not ask the portal: $(cat "$PORTAL_LOG")"
        stop_stand_in
    fi
    pass "$what: \"24-Hour Time\" starts as the C locale writes time, and nothing is printed"
done

# --- the portal says 24h, then 12h --------------------------------------------------
start_portal 24h
export QT_LOGGING_RULES="marivelle.platform.debug=true"
start_board
_e2e_poll heard 24h 1 || fail "the program did not take the portal's answer"
expect_entry checked
pass "the portal's \"24h\" (a variant in a variant) checks \"24-Hour Time\" at start"

change_portal 12h
_e2e_poll heard 12h 1 || fail "the program did not hear the change"
wait_for_entry unchecked
[[ -z $(stored_choice) ]] || fail "the desktop's change was saved: $(stored_choice)"
pass "the portal's change to \"12h\" unchecks \"24-Hour Time\" on the running board, saving nothing"

# The user picks 24 hours; the desktop no longer moves it.
press_key "$BOARD" shift+F10
_e2e_poll program_menu_window || fail "no menu on screen"
"${PROBE[@]}" menu --pid "$PROGRAM_PID" >/dev/null || fail "no menu on the bus"
xdotool key --clearmodifiers Down Return # the probe left the first entry active
_e2e_poll picked || fail "the pick is not saved: $(cat "$(settings_file)")"
change_portal 24h
change_portal 12h
_e2e_poll heard 12h 2 || fail "the program did not hear the second change"
expect_entry checked
[[ $(stored_choice) == TwentyFourHourTime=true ]] || fail "the pick was overwritten: $(stored_choice)"
stop_program
pass "once the user picks \"24-Hour Time\", the portal's changes no longer move it"

assert_no_sanitizer_report
