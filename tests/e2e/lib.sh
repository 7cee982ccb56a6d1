# shellcheck shell=bash
# End-to-end test harness: runs the real marivelle binary on a private X
# server with a throw-away home and settings folder. Sourced by the
# tests/e2e/test_*.sh scripts, which ctest runs as `bash <script>`.
#
# Environment in:
#   MARIVELLE_BIN        the program to test (required)
#   MARIVELLE_FIXTURES   tests/fixtures of the source tree
#   E2E_KEEP_TMP=1       keep the temporary folder (logs, settings) for a look
# A test sets MARIVELLE_ZONE_FILE and TZ for the program, either exported or
# as assignments in front of start_program.
#
# Everything started through these functions is ended on exit, however the
# script exits, and the temporary folder is removed.

set -euo pipefail

E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/xvfb.sh
source "$E2E_LIB_DIR/../../scripts/lib/xvfb.sh"

E2E_NAME=$(basename "$0" .sh)
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/marivelle-e2e.XXXXXX")
XVFB_PID=
WM_PID=
PROGRAM_PID=
PROGRAM_LOG=
PROGRAM_STATUS=
WINDOW=
WINDOWS=
_e2e_program_count=0

# --- reporting -------------------------------------------------------------

pass() {
    echo "PASS: $E2E_NAME: $*"
}

# fail MESSAGE: ends the test, showing the program's output for the diagnosis.
fail() {
    echo "FAIL: $E2E_NAME: $*" >&2
    if [[ -n $PROGRAM_LOG && -s $PROGRAM_LOG ]]; then
        echo "--- program output ($PROGRAM_LOG) ---" >&2
        tail -n 60 "$PROGRAM_LOG" >&2
        echo "--- end of program output ---" >&2
    fi
    exit 1
}

# --- clean-up --------------------------------------------------------------

# _e2e_running PID: true while PID is alive; a zombie counts as ended.
_e2e_running() {
    local stat
    kill -0 "$1" 2>/dev/null || return 1
    stat=$(<"/proc/$1/stat") 2>/dev/null || return 1
    # The state is the field after the parenthesised command name.
    stat=${stat##*) }
    [[ ${stat%% *} != Z ]]
}

# _e2e_end PID: SIGTERM, then SIGKILL if it is still there after 3 s, and reap.
_e2e_end() {
    local pid=$1 i
    [[ -n $pid ]] || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < 30; i++)); do
        _e2e_running "$pid" || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

_e2e_cleanup() {
    local status=$?
    set +e
    _e2e_end "$PROGRAM_PID"
    _e2e_end "$WM_PID"
    stop_xvfb
    if [[ ${E2E_KEEP_TMP:-0} == 1 ]]; then
        echo "kept $E2E_TMP" >&2
    else
        rm -rf "$E2E_TMP"
    fi
    exit "$status"
}
trap _e2e_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# --- set-up ----------------------------------------------------------------

[[ -n ${MARIVELLE_BIN:-} ]] || fail "MARIVELLE_BIN is not set"
[[ -x $MARIVELLE_BIN ]] || fail "MARIVELLE_BIN is not an executable: $MARIVELLE_BIN"

# fresh_settings: a new, empty home and XDG folders, so no settings written by
# an earlier case or by the developer's own desktop leak into the next start.
fresh_settings() {
    local root
    root=$(mktemp -d "$E2E_TMP/home.XXXXXX")
    mkdir -p "$root/config" "$root/data" "$root/cache" "$root/runtime"
    chmod 700 "$root/runtime"
    export HOME=$root
    export XDG_CONFIG_HOME=$root/config
    export XDG_DATA_HOME=$root/data
    export XDG_CACHE_HOME=$root/cache
    export XDG_RUNTIME_DIR=$root/runtime
}
fresh_settings

# A fixed locale keeps formatted output the same on every machine; the xcb
# platform is forced because the unit tests export "offscreen".
export LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

# start_x: a private Xvfb; fails the test if it is not up within 10 s.
start_x() {
    start_xvfb "$E2E_TMP" 10 || fail "the private X server did not start"
    export DISPLAY=$XVFB_DISPLAY
}

# start_wm: openbox on the private server, for tests that need window
# decorations, activation or closing through the window manager.
start_wm() {
    [[ -n ${DISPLAY:-} ]] || fail "start_wm needs start_x first"
    openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
    WM_PID=$!
    local deadline=$(($(_xvfb_now_ms) + 10000))
    until wmctrl -m >/dev/null 2>&1; do
        if ! _e2e_running "$WM_PID" || (($(_xvfb_now_ms) >= deadline)); then
            cat "$E2E_TMP/openbox.log" >&2
            fail "openbox did not come up within 10 s"
        fi
        sleep 0.1
    done
}

# --- the program -----------------------------------------------------------

# start_program [ARG...]: runs $MARIVELLE_BIN in the background with the
# current environment; sets PROGRAM_PID and PROGRAM_LOG (its stdout+stderr).
start_program() {
    [[ -n ${DISPLAY:-} ]] || fail "start_program needs start_x first"
    [[ -z $PROGRAM_PID ]] || fail "start_program: the previous program is still tracked"
    _e2e_program_count=$((_e2e_program_count + 1))
    PROGRAM_LOG=$E2E_TMP/program-$_e2e_program_count.log
    PROGRAM_STATUS=
    "$MARIVELLE_BIN" "$@" </dev/null >"$PROGRAM_LOG" 2>&1 &
    PROGRAM_PID=$!
}

# program_running: true while the last started program is alive.
program_running() {
    [[ -n $PROGRAM_PID ]] && _e2e_running "$PROGRAM_PID"
}

# stop_program: ends the program (SIGTERM, then SIGKILL) and forgets it.
stop_program() {
    _e2e_end "$PROGRAM_PID"
    PROGRAM_PID=
}

# wait_for_exit TIMEOUT: waits up to TIMEOUT seconds for the program to end
# by itself; sets PROGRAM_STATUS to its exit status (128+N for signal N).
# Returns 1 if it is still running. Must not run in a subshell: only this
# shell can collect the status.
wait_for_exit() {
    local deadline=$(($(_xvfb_now_ms) + $(_e2e_ms "$1")))
    while program_running; do
        (($(_xvfb_now_ms) < deadline)) || return 1
        sleep 0.1
    done
    PROGRAM_STATUS=0
    wait "$PROGRAM_PID" || PROGRAM_STATUS=$?
    PROGRAM_PID=
}

# _e2e_ms SECONDS: "10" or "2.5" -> milliseconds.
_e2e_ms() {
    local whole=${1%%.*} frac=
    [[ $1 == *.* ]] && frac=${1#*.}
    frac=${frac}000
    echo $((10#${whole:-0} * 1000 + 10#${frac:0:3}))
}

# --- windows ---------------------------------------------------------------

# window_type WID: the window's _NET_WM_WINDOW_TYPE without the prefix, e.g.
# NORMAL or DIALOG; empty if it has none.
window_type() {
    xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null |
        sed -n 's/.*= _NET_WM_WINDOW_TYPE_\([A-Z_]*\).*/\1/p'
}

# _e2e_poll TIMEOUT CMD...: runs CMD every 0.1 s until it prints something
# and puts that into WINDOWS, its first line into WINDOW. Stops early,
# returning 2, when the program has ended. Runs in this shell, not in $(...),
# so a signal to the test is handled at once rather than after the wait.
_e2e_poll() {
    local deadline=$(($(_xvfb_now_ms) + $(_e2e_ms "$1"))) out
    shift
    WINDOW=
    WINDOWS=
    while :; do
        out=$("$@" 2>/dev/null || true)
        if [[ -n $out ]]; then
            WINDOWS=$out
            WINDOW=${out%%$'\n'*}
            return 0
        fi
        if [[ -n $PROGRAM_PID ]] && ! program_running; then
            echo "the program ended while waiting for its window" >&2
            return 2
        fi
        (($(_xvfb_now_ms) < deadline)) || return 1
        sleep 0.1
    done
}

# _e2e_type_matches WID TYPE: TYPE empty (any), NAME, or !NAME (anything else).
_e2e_type_matches() {
    local want=$2 have
    [[ -n $want ]] || return 0
    have=$(window_type "$1")
    if [[ $want == !* ]]; then
        [[ $have != "${want#!}" ]]
    else
        [[ $have == "$want" ]]
    fi
}

_e2e_named_windows() {
    local name=$1 type=${2:-} wid
    for wid in $(xdotool search --onlyvisible --name "^${name}\$"); do
        if _e2e_type_matches "$wid" "$type"; then
            echo "$wid"
            return 0
        fi
    done
}

# wait_for_window NAME TIMEOUT [TYPE]: waits up to TIMEOUT seconds for a
# visible window titled exactly NAME (a regular expression; anchored) and,
# if TYPE is given, of that _NET_WM_WINDOW_TYPE (DIALOG, NORMAL, ...; !DIALOG
# for any but a dialog); sets WINDOW to its id. Returns non-zero on
# time-out, or at once when the program under test has ended.
wait_for_window() {
    _e2e_poll "$2" _e2e_named_windows "$1" "${3:-}"
}

# program_windows: ids of the program's visible windows, one a line.
program_windows() {
    [[ -n $PROGRAM_PID ]] || return 0
    xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null || true
}

# wait_for_program_window TIMEOUT: waits for any visible window of the
# program, whatever its title (dialogs may have none); sets WINDOWS to the
# ids of all its visible windows, one a line, and WINDOW to the first.
wait_for_program_window() {
    _e2e_poll "$1" program_windows
}

# press_key WID KEY...: gives WID the keyboard focus and types KEY(s) as real
# key events (XTEST), which Qt handles like a person's key presses.
press_key() {
    local wid=$1
    shift
    if [[ -n $WM_PID ]]; then
        xdotool windowactivate --sync "$wid"
    else
        xdotool windowfocus --sync "$wid"
    fi
    xdotool key --clearmodifiers "$@"
}

# assert_no_sanitizer_report: fails if the program's output has an
# AddressSanitizer, LeakSanitizer or UBSan report; those builds otherwise
# only show up as a changed exit status.
assert_no_sanitizer_report() {
    [[ -n $PROGRAM_LOG && -f $PROGRAM_LOG ]] || return 0
    if grep -Eq 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$PROGRAM_LOG"; then
        fail "sanitizer report in the program's output"
    fi
}
