# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# A private X server for headless runs, shared by scripts/run and the
# end-to-end tests. -displayfd lets Xvfb pick a free display number itself,
# so parallel runs and leftovers from earlier runs never collide.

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
