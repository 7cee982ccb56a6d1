#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# One Marivelle per user, whatever stands in its way: a runtime folder it may
# not use, none at all, a stranger on the session bus holding its name, a
# start made while the running one shuts down, a pile of connections held
# open on its socket, a folder where its socket belongs, and two starts of
# which only one finds the session bus. Each ends with exactly one window, or
# says truthfully why not.
#
# It runs on a private session bus of its own (dbus-run-session); the starts
# that are to find no bus are started without its address.
if [[ -z ${MARIVELLE_E2E_PRIVATE_BUS:-} ]]; then
    command -v dbus-run-session >/dev/null || {
        echo "FAIL: $(basename "$0" .sh): dbus-run-session is missing (Debian package dbus)" >&2
        exit 1
    }
    MARIVELLE_E2E_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS
unset DBUS_SESSION_BUS_ADDRESS
OTHER_PIDS=()
trap '_e2e_cleanup_others' EXIT
_e2e_cleanup_others() {
    local status=$? pid
    for pid in "${OTHER_PIDS[@]}"; do
        _e2e_end "$pid"
    done
    _e2e_status "$status"
    _e2e_cleanup # exits with the status it finds
}
_e2e_status() { return "$1"; }

# first_start WHAT: a first start whose window is up.
first_start() {
    start_program
    wait_for_window Marivelle '!DIALOG' || fail "$1: no window from the first start"
}

# hands_over WHAT [ENV...]: a second start hands over: status 0, one window.
hands_over() {
    local what=$1
    shift
    second_start "$@"
    ((SECOND_STATUS == 0)) || fail "$what: the second start ended with $SECOND_STATUS: $SECOND_OUTPUT"
    program_running || fail "$what: the first start ended"
    (($(marivelle_windows | wc -l) == 1)) || fail "$what: $(marivelle_windows | wc -l) windows"
}

# instance_lock FOLDER: the lock file the running start holds in FOLDER.
instance_lock() {
    compgen -G "$1/marivelle-*.lock" | head -n 1
}

# setup_key WHAT: the key of the current settings, from the lock's name of a
# start made and ended for it; into KEY.
setup_key() {
    first_start "$1: finding the key"
    KEY=$(basename "$(instance_lock "$XDG_RUNTIME_DIR")" .lock)
    KEY=${KEY#marivelle-}
    stop_program
    [[ $KEY =~ ^[0-9a-f]{16}$ ]] || fail "$1: no setup key from the lock's name: '$KEY'"
}

use_ten_zones
start_x
start_wm

# --- 1. a runtime folder Marivelle may not use --------------------------------
fresh_settings
if (($(id -u) == 0)); then
    chown nobody "$XDG_RUNTIME_DIR" # the su / sudo -E case: another user's folder
else
    chmod 500 "$XDG_RUNTIME_DIR"
fi
first_start "runtime folder not ours"
[[ -n $(instance_lock "$XDG_CACHE_HOME/marivelle") ]] ||
    fail "runtime folder not ours: no lock in $XDG_CACHE_HOME/marivelle"
hands_over "runtime folder not ours"
stop_program
pass "a runtime folder it may not use: the lock goes to the cache folder, a second start hands over"

# --- 2. no runtime folder: a folder of its own, never /tmp ---------------------
fresh_settings
unset XDG_RUNTIME_DIR
first_start "no runtime folder"
folder=$XDG_CACHE_HOME/marivelle
[[ $(stat -c '%a %u' "$folder") == "700 $(id -u)" ]] ||
    fail "no runtime folder: $folder is $(stat -c '%a %u' "$folder")"
hands_over "no runtime folder"
shared=$(compgen -G "${TMPDIR:-/tmp}/marivelle-$(id -u)-*" || true)
[[ -z $shared ]] || fail "no runtime folder: made in the shared temporary folder: $shared"
stop_program
fresh_settings
pass "no runtime folder: the lock lives in $folder (0700), a second start hands over"

# --- 3. a stranger holding the name on the session bus ------------------------
fresh_settings
setup_key "squatter on the bus"
# Owns the name and answers every call with an error, as a squatter does.
DBUS_SESSION_BUS_ADDRESS=$BUS_ADDRESS /usr/bin/python3 -c '
import sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib
loop = GLib.MainLoop()
Gio.bus_own_name(Gio.BusType.SESSION, sys.argv[1], Gio.BusNameOwnerFlags.NONE,
                 None, lambda *a: print("owned", flush=True), lambda *a: loop.quit())
loop.run()' "org.marivelle.Marivelle.i$KEY" >"$E2E_TMP/squatter.log" 2>&1 &
OTHER_PIDS+=($!)
_e2e_poll grep owned "$E2E_TMP/squatter.log" || fail "the squatter did not take the name"
DBUS_SESSION_BUS_ADDRESS=$BUS_ADDRESS first_start "squatter on the bus"
grep -q "another program holds the name" "$PROGRAM_LOG" ||
    fail "squatter on the bus: the first start did not say so: $(cat "$PROGRAM_LOG")"
hands_over "squatter on the bus" DBUS_SESSION_BUS_ADDRESS="$BUS_ADDRESS"
stop_program
_e2e_end "${OTHER_PIDS[-1]}"
pass "a stranger holding the bus name: the first start says so, a second hands over all the same"

# --- 4. a start while the running one shuts down, 20 times --------------------
fresh_settings
first_start "shutdown race"
for round in $(seq 1 20); do
    dying=$PROGRAM_PID
    PROGRAM_PID=
    kill -TERM "$dying"
    start_program
    wait "$dying" 2>/dev/null || true
    # The new start must not have handed over to the dying one: it runs and
    # shows the one window.
    wait_for_window Marivelle '!DIALOG' || fail "round $round: no window after the start"
    program_running || fail "round $round: the start ended ($(cat "$PROGRAM_LOG"))"
    (($(marivelle_windows | wc -l) == 1)) || fail "round $round: $(marivelle_windows | wc -l) windows"
done
stop_program
pass "a start right after SIGTERM, 20 times: 20 windows of its own, none lost"

# --- 5. connections held open on its socket ------------------------------------
fresh_settings
first_start "held connections"
socket=$(instance_lock "$XDG_RUNTIME_DIR")
socket=${socket%.lock}
/usr/bin/python3 -c '
import resource, socket, sys, time
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, 4096), hard))
held = []
for _ in range(1100):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        s.connect(sys.argv[1])
    except OSError:
        s.close()
        continue
    held.append(s)
print("holding", len(held), flush=True)
time.sleep(600)' "$socket" >"$E2E_TMP/holder.log" 2>&1 &
OTHER_PIDS+=($!)
_e2e_poll grep holding "$E2E_TMP/holder.log" || fail "the holder did not connect"
ticks() { awk '{print $14 + $15}' "/proc/$PROGRAM_PID/stat"; }
# CPU time over two seconds is what tells an idle program from a spinning
# one (some 60 ticks of 100): it can only be read over a stretch of time.
before=$(ticks)
sleep 2
after=$(ticks)
((after - before < 30)) || fail "held connections: $((after - before)) CPU ticks in 2 s while held"
hands_over "held connections"
stop_program
_e2e_end "${OTHER_PIDS[-1]}"
pass "$(cat "$E2E_TMP/holder.log") connections held: no spinning ($((after - before)) ticks), a second start hands over"

# --- 6. a folder where the socket belongs ----------------------------------------
fresh_settings
setup_key "a folder at the socket's place"
# What a start leaves at its end (it ends at once) makes way for the folder.
rm -f "$XDG_RUNTIME_DIR/marivelle-$KEY"
mkdir "$XDG_RUNTIME_DIR/marivelle-$KEY"
first_start "a folder at the socket's place"
grep -q "later starts cannot reach this Marivelle" "$PROGRAM_LOG" ||
    fail "a folder at the socket's place: the first start did not say so: $(cat "$PROGRAM_LOG")"
second_start
((SECOND_STATUS == 4)) || fail "a folder at the socket's place: the second start ended with $SECOND_STATUS"
(($(marivelle_windows | wc -l) == 1)) || fail "a folder at the socket's place: a second window"
stop_program
pass "a folder where the socket belongs: the first says later starts cannot reach it, and they end with 4"

# --- 7. one start with the session bus, one without -------------------------------
fresh_settings
DBUS_SESSION_BUS_ADDRESS=$BUS_ADDRESS first_start "bus and no bus"
hands_over "bus and no bus"
stop_program
first_start "no bus and bus"
hands_over "no bus and bus" DBUS_SESSION_BUS_ADDRESS="$BUS_ADDRESS"
stop_program
assert_no_sanitizer_report
pass "one start with the session bus and one without: one Marivelle, either way round"
