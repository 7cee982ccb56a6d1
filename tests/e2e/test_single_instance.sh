#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# One Marivelle per user and setup: a second start, one after the first or at
# the same moment, hands over to the running one, which shows and raises its
# window (restored if minimized), and ends with status 0; exactly one window
# results. A killed first start leaves nothing that holds up the next; one
# that does not answer makes the second say so and end without a window. The
# choice in the one window is what is saved.
#
# Without MARIVELLE_E2E_SESSION_BUS the program finds no session bus and
# meets over its local socket; with it the test runs on a private session
# bus (dbus-run-session) and the program meets there.
if [[ -n ${MARIVELLE_E2E_SESSION_BUS:-} && -z ${DBUS_SESSION_BUS_ADDRESS:-} ]]; then
    command -v dbus-run-session >/dev/null || {
        echo "FAIL: $(basename "$0" .sh): dbus-run-session is missing (Debian package dbus)" >&2
        exit 1
    }
    exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if [[ -n ${MARIVELLE_E2E_SESSION_BUS:-} ]]; then
    mode="session bus"
else
    unset DBUS_SESSION_BUS_ADDRESS
    mode="local socket"
fi

OTHER_PIDS=()
trap '_e2e_cleanup_others' EXIT
_e2e_cleanup_others() {
    local status=$? pid
    for pid in "${OTHER_PIDS[@]}"; do
        kill -CONT "$pid" 2>/dev/null || true
        _e2e_end "$pid"
    done
    _e2e_status "$status"
    _e2e_cleanup # exits with the status it finds
}
_e2e_status() { return "$1"; }

# wait_until_active WID: the window manager's active window becomes WID.
wait_until_active() {
    local deadline
    deadline=$(e2e_deadline)
    while (($(_xvfb_now_ms) < deadline)); do
        [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]] && return 0
        sleep 0.1
    done
    return 1
}

# the_meeting_point: what the first start holds, by mode.
assert_meeting_point() {
    if [[ $mode == "session bus" ]]; then
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.ListNames | grep -q '"org\.marivelle\.Marivelle\.i[0-9a-f]*"' ||
            fail "the running program holds no name on the session bus"
    else
        compgen -G "$XDG_RUNTIME_DIR/marivelle-*" >/dev/null ||
            fail "the running program has no socket in XDG_RUNTIME_DIR"
    fi
}

use_ten_zones
start_x
start_wm

# --- one after the other: the second raises the first, minimized or behind --
start_program
wait_for_window Marivelle '!DIALOG' || fail "no selection window"
first=$WINDOW
assert_meeting_point
xlogo -geometry 600x600+0+0 &
OTHER_PIDS+=($!)
# xlogo sets no _NET_WM_PID; its class finds it.
_e2e_poll xdotool search --onlyvisible --class xlogo || fail "xlogo did not come up"
xlogo_window=$WINDOW
xdotool windowactivate --sync "$xlogo_window"
xdotool windowminimize --sync "$first"
second_start
((SECOND_STATUS == 0)) || fail "the second start ended with status $SECOND_STATUS: $SECOND_OUTPUT"
[[ -z $SECOND_OUTPUT ]] || fail "the second start said: $SECOND_OUTPUT"
wait_until_active "$first" || fail "the first window is not active after the second start"
window_viewable "$first" || fail "the first window is still minimized"
(($(marivelle_windows | wc -l) == 1)) || fail "more than one Marivelle window"
program_running || fail "the first start ended"
pass "$mode: a second start after the first raises its minimized window, exits 0 in ${SECOND_MS} ms"

# Again with the board up: the board is the window raised.
press_key "$first" Return
wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board after Return"
board=$WINDOW
xdotool windowactivate --sync "$xlogo_window"
second_start
((SECOND_STATUS == 0)) || fail "the second start ended with status $SECOND_STATUS: $SECOND_OUTPUT"
wait_until_active "$board" || fail "the board is not active after the second start"
(($(marivelle_windows | wc -l) == 1)) || fail "more than one Marivelle window with the board up"
pass "$mode: a second start raises the board when the board is up"

# --- a killed first start holds up nothing ----------------------------------
kill -KILL "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
PROGRAM_PID=
start_program
wait_for_window Marivelle '!DIALOG' || fail "no window from the start after a killed one"
sleep 0.5 # room for it to end, which it must not
program_running || fail "the start after a killed one ended: it handed over to nobody"
second_start
((SECOND_STATUS == 0)) || fail "a start after the new first ended with status $SECOND_STATUS"
(($(marivelle_windows | wc -l) == 1)) || fail "more than one Marivelle window after the kill"
pass "$mode: after SIGKILL of the first, the next start opens its window and takes later starts"

# --- the choice made in the one window is what is saved ---------------------
# The board of the saved choice, then back to the list: uncheck the zone
# found by the find bar, close the window; a second start in between had
# handed over, so nothing else can save over the choice.
window=$(marivelle_windows | head -n 1)
press_key "$window" t o k y o Return space
close_window() {
    if command -v wmctrl >/dev/null; then wmctrl -i -c "$1"; else xdotool key --window "$1" alt+F4; fi
}
close_window "$window"
wait_for_exit || fail "the program still runs after its window was closed"
saved=$(saved_zones) || fail "nothing saved"
[[ -z $saved ]] || fail "saved '$saved' where the one window had Tokyo unchecked"
pass "$mode: the choice of the one window is saved (Tokyo unchecked, nothing else)"

# --- two starts at the same moment: exactly one window ----------------------
for round in 1 2 3; do
    fresh_settings
    env --default-signal=INT,HUP "$MARIVELLE_BIN" </dev/null >"$E2E_TMP/a-$round.log" 2>&1 &
    a=$!
    env --default-signal=INT,HUP "$MARIVELLE_BIN" </dev/null >"$E2E_TMP/b-$round.log" 2>&1 &
    b=$!
    OTHER_PIDS+=("$a" "$b")
    ended=
    deadline=$(e2e_deadline)
    while (($(_xvfb_now_ms) < deadline)); do
        if ! _e2e_running "$a"; then ended=$a; break; fi
        if ! _e2e_running "$b"; then ended=$b; break; fi
        sleep 0.1
    done
    [[ -n $ended ]] || fail "round $round: both starts at once still run"
    status=0
    wait "$ended" || status=$?
    ((status == 0)) || fail "round $round: the start that handed over ended with status $status"
    running=$a
    [[ $ended == "$a" ]] && running=$b
    _e2e_running "$running" || fail "round $round: both starts ended"
    deadline=$(e2e_deadline)
    until [[ -n $(marivelle_windows) ]] || (($(_xvfb_now_ms) >= deadline)); do
        sleep 0.1
    done
    sleep 0.5 # room for a second window, which must not come
    (($(marivelle_windows | wc -l) == 1)) ||
        fail "round $round: $(marivelle_windows | wc -l) Marivelle windows after two starts at once"
    wait_until_active "$(marivelle_windows)" || fail "round $round: the one window is not active"
    _e2e_end "$running"
done
pass "$mode: two starts at the same moment, three times: one window, the other start exits 0"

# --- a first start that does not answer ---------------------------------------
fresh_settings
start_program
wait_for_window Marivelle '!DIALOG' || fail "no window for the stopped-start case"
kill -STOP "$PROGRAM_PID"
OTHER_PIDS+=("$PROGRAM_PID")
second_start
kill -CONT "$PROGRAM_PID"
((SECOND_STATUS == 4)) || fail "a start beside a stopped one ended with status $SECOND_STATUS"
[[ $SECOND_OUTPUT == *"did not answer within 2 seconds"* ]] ||
    fail "a start beside a stopped one said: $SECOND_OUTPUT"
((SECOND_MS < $(e2e_scaled 6000))) || fail "a start beside a stopped one took $SECOND_MS ms"
(($(marivelle_windows | wc -l) == 1)) || fail "a start beside a stopped one opened a window"
pass "$mode: beside a stopped first start, the second says so and exits 4 after ${SECOND_MS} ms"

stop_program
assert_no_sanitizer_report
