# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# A private X server for headless runs, and a window manager on it, shared
# by scripts/run, scripts/bench and the end-to-end tests. -displayfd lets
# Xvfb pick a free display number itself, so parallel runs and leftovers from
# earlier runs never collide.

# Milliseconds on the wall clock; SECONDS only counts whole seconds.
_xvfb_now_ms() {
    local us=${EPOCHREALTIME//[!0-9]/}
    echo $((us / 1000))
}

# start_xvfb WORKDIR [TIMEOUT_SECONDS]
# Starts Xvfb (1280x1024x24, no TCP) and waits until it accepts clients.
# -noreset: otherwise the server resets when its last client leaves (the
# readiness probe, a closed program) and refuses connections meanwhile.
# Sets XVFB_PID and XVFB_DISPLAY (":N"). On failure prints why, stops the
# server and returns 1. The server's output goes to WORKDIR/xvfb.log.
start_xvfb() {
    local workdir=$1 timeout=${2:-10}
    local numfile="$workdir/xvfb-display" log="$workdir/xvfb.log"
    : >"$numfile"
    XVFB_DISPLAY=
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numfile" >"$log" 2>&1 &
    XVFB_PID=$!

    local deadline=$(($(_xvfb_now_ms) + timeout * 1000)) num
    while (($(_xvfb_now_ms) < deadline)); do
        if ! kill -0 "$XVFB_PID" 2>/dev/null; then
            echo "error: Xvfb exited during start-up; its output:" >&2
            cat "$log" >&2
            XVFB_PID=
            return 1
        fi
        num=$(<"$numfile")
        # The number arrives once the server listens; xdpyinfo confirms it
        # really answers before anyone relies on it.
        if [[ $num =~ ^[0-9]+$ ]] && xdpyinfo -display ":$num" >/dev/null 2>&1; then
            XVFB_DISPLAY=":$num"
            return 0
        fi
        sleep 0.1
    done
    echo "error: Xvfb did not come up within ${timeout} s; its output:" >&2
    cat "$log" >&2
    stop_xvfb
    return 1
}

# stop_xvfb: ends the server started by start_xvfb, if any.
stop_xvfb() {
    if [[ -n ${XVFB_PID:-} ]]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    fi
}

# _xvfb_running PID: true while PID is alive; a zombie counts as ended.
_xvfb_running() {
    local stat
    kill -0 "$1" 2>/dev/null || return 1
    # The shell may reap it between the two looks: then it has ended.
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    # The state is the field after the parenthesised command name.
    stat=${stat##*) }
    [[ ${stat%% *} != Z ]]
}

# start_openbox WORKDIR [TIMEOUT_SECONDS]
# Starts openbox on the server of start_xvfb and waits until it manages
# windows. Sets WM_PID. On failure prints why, stops openbox and returns 1.
# Its output goes to WORKDIR/openbox.log. Needs wmctrl and xlogo (x11-apps).
start_openbox() {
    local workdir=$1 timeout=${2:-10}
    local log="$workdir/openbox.log"
    local -x DISPLAY=$XVFB_DISPLAY
    openbox --sm-disable >"$log" 2>&1 &
    WM_PID=$!
    local deadline=$(($(_xvfb_now_ms) + timeout * 1000))
    until wmctrl -m >/dev/null 2>&1; do
        if ! _xvfb_running "$WM_PID" || (($(_xvfb_now_ms) >= deadline)); then
            echo "error: openbox did not come up within ${timeout} s; its output:" >&2
            cat "$log" >&2
            stop_openbox
            return 1
        fi
        sleep 0.1
    done
    # openbox names itself before it takes on windows, and a window mapped in
    # between can stay unmanaged and unmapped for good. A probe window that
    # it manages shows it is ready; a probe it drops is started again.
    local probe listed
    while :; do
        xlogo -name marivelle-wm-probe >/dev/null 2>&1 &
        probe=$!
        listed=
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            if wmctrl -l 2>/dev/null | grep -q 'marivelle-wm-probe'; then
                listed=1
                break
            fi
            sleep 0.1
        done
        kill "$probe" 2>/dev/null || true
        wait "$probe" 2>/dev/null || true
        [[ -z $listed ]] || return 0
        if (($(_xvfb_now_ms) >= deadline)); then
            echo "error: openbox took on no window within ${timeout} s" >&2
            stop_openbox
            return 1
        fi
    done
}

# stop_openbox: ends the window manager started by start_openbox, if any.
stop_openbox() {
    if [[ -n ${WM_PID:-} ]]; then
        kill "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true
        WM_PID=
    fi
}
