#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program as a screen reader sees it over the AT-SPI bus: both
# windows are frames named by their title; the zone list's rows are check
# boxes with their real checked state; a row's toggle action and Space change
# the check and announce it. atspi_probe.py reads it all over the bus.
#
# The test runs again on a private session bus of its own (dbus-run-session),
# on which the accessibility bus is started, with a home and runtime folder
# of its own: without XDG_RUNTIME_DIR the bus launcher puts its socket at one
# fixed place in the home folder, which parallel runs would share. DISPLAY is
# taken away: the launcher would publish its address on the root window of
# the desktop the test was started from.
if [[ -z ${MARIVELLE_E2E_OWN_BUS:-} ]]; then
    command -v dbus-run-session >/dev/null || {
        echo "FAIL: $(basename "$0" .sh): dbus-run-session is missing (Debian package dbus)" >&2
        exit 1
    }
    bus_home=$(mktemp -d "${TMPDIR:-/tmp}/marivelle-e2e-bus.XXXXXX")
    trap 'rm -rf "$bus_home"' EXIT
    status=0
    env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u XDG_CONFIG_HOME -u XDG_CACHE_HOME \
        -u XDG_DATA_HOME HOME="$bus_home" XDG_RUNTIME_DIR="$bus_home" MARIVELLE_E2E_OWN_BUS=1 \
        dbus-run-session -- bash "$0" "$@" || status=$?
    exit "$status"
fi
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Debian's python3-pyatspi is installed for Debian's own interpreter.
PROBE=(/usr/bin/python3 "$E2E_LIB_DIR/atspi_probe.py")
"${PROBE[0]}" -c 'import pyatspi' 2>/dev/null ||
    fail "pyatspi is missing (Debian packages python3-pyatspi, at-spi2-core)"

# enable_accessibility: switches assistive technology on, as a screen reader
# does, before the program starts: Qt 6.4 reads the switch only then. The
# call starts the accessibility bus launcher through the session bus.
enable_accessibility() {
    local a11y=(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus)
    "${a11y[@]}" org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
        string:IsEnabled variant:boolean:true >/dev/null ||
        fail "could not switch accessibility on (is at-spi2-core installed?)"
    "${a11y[@]}" org.a11y.Bus.GetAddress >/dev/null || fail "the accessibility bus has no address"
}

zone_file=${MARIVELLE_FIXTURES:?MARIVELLE_FIXTURES is not set}/zones/zones-ten.reg
[[ -f $zone_file ]] || fail "fixture missing: $zone_file"
# As in test_board.sh: ten zones, the computer's own (Tokyo) checked at first start.
export MARIVELLE_ZONE_FILE=$zone_file TZ=Asia/Tokyo
tokyo="(UTC+09:00) Osaka, Sapporo, Tokyo"

enable_accessibility
start_x
start_wm
start_program
wait_for_window Marivelle 10 '!DIALOG' || fail "no selection window within 10 s"
selection=$WINDOW

checked=$("${PROBE[@]}" selection --pid "$PROGRAM_PID" --window "$selection" --checked "$tokyo") ||
    fail "the selection window as a screen reader sees it"
pass "selection window: a frame named Marivelle, its rows check boxes that the toggle" \
    "action and Space check, announced over the bus"

# Display from the keyboard (the probe types Return); the board shows the
# zones now checked.
mapfile -t zones <<<"$checked"
((${#zones[@]} == 2)) || fail "checked after the probe: ${zones[*]}"
"${PROBE[@]}" board --pid "$PROGRAM_PID" --window "$selection" --checked "${zones[@]}" ||
    fail "the board as a screen reader sees it"
wait_for_sized_window Marivelle "$BOARD_SIZE" 5 || fail "no board on screen after Return"
pass "board: a frame named Marivelle, announced on activation, with the zones checked over the bus"

stop_program
assert_no_sanitizer_report
