# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# End-to-end test harness: runs the real marivelle binary on a private X
# server with a throw-away home and settings folder. Sourced by the
# tests/e2e/test_*.sh scripts, which ctest runs as `bash <script>`.
#
# Environment in:
#   MARIVELLE_BIN        the program to test (required)
#   MARIVELLE_FIXTURES   tests/fixtures of the source tree
#   E2E_KEEP_TMP=1       keep the temporary folder (logs, settings) for a look
#   MARIVELLE_TEST_TIMEOUT_SCALE  stretches every wait (default 1; see below)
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
PROGRAM_STARTED_MS=
WINDOW=
WINDOWS=
E2E_MOUNTS=()
_e2e_program_count=0

# --- reporting -------------------------------------------------------------

pass() {
    echo "PASS: $E2E_NAME: $*"
}

# skip MESSAGE: ends the test as skipped (exit status 77, which ctest is told
# about), for what this machine cannot do.
skip() {
    echo "SKIP: $E2E_NAME: $*"
    exit 77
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

# --- waiting ---------------------------------------------------------------

# Everything these tests wait for comes within a second or two on a quiet
# machine; the limit only says when a stuck program has failed. So there is
# one limit, E2E_WAIT_SECONDS, for every wait, stretched by
# MARIVELLE_TEST_TIMEOUT_SCALE (a whole number, default 1) for a slower build
# or machine: scripts/test sets 2 for the sanitizer build.
E2E_TIMEOUT_SCALE=${MARIVELLE_TEST_TIMEOUT_SCALE:-1}
[[ $E2E_TIMEOUT_SCALE =~ ^[1-9][0-9]*$ ]] ||
    fail "MARIVELLE_TEST_TIMEOUT_SCALE must be a whole number from 1, not '$E2E_TIMEOUT_SCALE'"
E2E_WAIT_SECONDS=$((15 * E2E_TIMEOUT_SCALE))
export MARIVELLE_TEST_TIMEOUT_SCALE=$E2E_TIMEOUT_SCALE # for the Python helpers

# e2e_deadline: the time (_xvfb_now_ms) at which a wait starting now gives up.
e2e_deadline() {
    echo $(($(_xvfb_now_ms) + E2E_WAIT_SECONDS * 1000))
}

# e2e_scaled MS: a time the program itself is allowed (not a wait for it),
# stretched as the waits are.
e2e_scaled() {
    echo $(($1 * E2E_TIMEOUT_SCALE))
}

# --- clean-up --------------------------------------------------------------

# _e2e_running PID: true while PID is alive; a zombie counts as ended.
_e2e_running() {
    _xvfb_running "$1"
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
    _e2e_end "$STAND_IN_PID"
    _e2e_end "$PROGRAM_PID"
    _e2e_end "$WM_PID"
    stop_xvfb
    local mount
    for mount in "${E2E_MOUNTS[@]}"; do
        umount "$mount" 2>/dev/null || umount -l "$mount"
    done
    if [[ ${E2E_KEEP_TMP:-0} == 1 ]]; then
        echo "kept $E2E_TMP" >&2
    else
        rm -rf "$E2E_TMP"
    fi
    exit "$status"
}
trap _e2e_cleanup EXIT
# A command that fails outside a check ends the script (set -e) without a
# word: say which, so that a failure is never silent.
set -o errtrace
trap 'echo "FAIL: $E2E_NAME: line $LINENO: \"$BASH_COMMAND\" failed (status $?)" >&2' ERR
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

# start_x: a private Xvfb; fails the test if it does not come up.
start_x() {
    start_xvfb "$E2E_TMP" "$E2E_WAIT_SECONDS" || fail "the private X server did not start"
    export DISPLAY=$XVFB_DISPLAY
}

# start_wm: openbox on the private server, for tests that need window
# decorations, activation or closing through the window manager. Returns
# once openbox has taken on a probe window.
start_wm() {
    [[ -n ${DISPLAY:-} ]] || fail "start_wm needs start_x first"
    start_openbox "$E2E_TMP" "$E2E_WAIT_SECONDS" || fail "openbox did not come up"
}

# --- stand-ins for the desktop's services ---------------------------------------

STAND_IN_PID=

# start_stand_in LOG COMMAND...: a stand-in for a desktop service on the
# test's private session bus (a Python program that prints "ready" once it
# owns its name), in the background; returns once it is ready and sets
# STAND_IN_PID. One at a time; it is ended with the test if not before.
start_stand_in() {
    local log=$1
    shift
    [[ -z $STAND_IN_PID ]] || fail "start_stand_in: the previous stand-in is still running"
    "$@" >"$log" 2>&1 &
    STAND_IN_PID=$!
    _e2e_poll grep -x ready "$log" || fail "the stand-in $* did not come up: $(cat "$log")"
}

# stop_stand_in: ends the stand-in, as a desktop service going away.
stop_stand_in() {
    _e2e_end "$STAND_IN_PID"
    STAND_IN_PID=
}

# --- the program -----------------------------------------------------------

# start_program [ARG...]: runs $MARIVELLE_BIN in the background with the
# current environment; sets PROGRAM_PID and PROGRAM_LOG (its stdout+stderr).
start_program() {
    [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]] || fail "start_program needs start_x first"
    [[ -z $PROGRAM_PID ]] || fail "start_program: the previous program is still tracked"
    _e2e_program_count=$((_e2e_program_count + 1))
    PROGRAM_LOG=$E2E_TMP/program-$_e2e_program_count.log
    PROGRAM_STATUS=
    # With the default actions of SIGINT and SIGHUP, as a desktop or a
    # terminal starts it: this script's background jobs get SIGINT ignored
    # (and SIGHUP too under nohup), and the program leaves ignored signals be.
    # env execs the program, so PROGRAM_PID is the program's own.
    env --default-signal=INT,HUP "$MARIVELLE_BIN" "$@" </dev/null >"$PROGRAM_LOG" 2>&1 &
    PROGRAM_PID=$!
}

# start_program_at EPOCH [ARG...]: start_program with the computer's clock
# reading EPOCH (seconds since 1970, UTC) at the start and running on at the
# real rate from there. Sets PROGRAM_STARTED_MS to the real time just before.
#
# libfaketime (Debian package faketime) is preloaded into the program itself:
# the faketime wrapper forks, and PROGRAM_PID must stay the program's own.
# FAKETIME="@..." starts a clock that runs, where a plain date would freeze
# it; FAKETIME_FMT=%s takes the instant in UTC, untouched by TZ. The
# monotonic clock stays real (FAKETIME_DONT_FAKE_MONOTONIC): Qt's timers and
# event loop run on it, and the X server and this script are not faked at all.
# ASan wants its runtime first among preloaded libraries; the sanitizer build
# is told to let libfaketime in.
start_program_at() {
    _start_program_faked "@$1" "${@:2}"
}

# start_program_frozen_at EPOCH [ARG...]: start_program with the computer's
# clock standing at EPOCH (seconds since 1970, UTC) for as long as it runs:
# the clocks' hands, the tool tips and the title stay the same from one
# look to the next. Timers run on the real monotonic clock, as above.
start_program_frozen_at() {
    _start_program_faked "$@"
}

# _start_program_faked FAKETIME [ARG...]: start_program under libfaketime
# with that FAKETIME (an epoch, "@" before it for a running clock).
_start_program_faked() {
    local faketime=$1 lib
    shift
    lib=$(libfaketime_path) || fail "libfaketime is not installed (Debian package faketime)"
    # shellcheck disable=SC2034 # read by the tests
    PROGRAM_STARTED_MS=$(_xvfb_now_ms)
    LD_PRELOAD=${LD_PRELOAD:+$LD_PRELOAD:}$lib FAKETIME="$faketime" FAKETIME_FMT=%s \
        FAKETIME_DONT_FAKE_MONOTONIC=1 \
        ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
        start_program "$@"
}

# libfaketime_path: the preloadable libfaketime; fails if it is not installed.
libfaketime_path() {
    local lib
    for lib in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
        if [[ -f $lib ]]; then
            echo "$lib"
            return 0
        fi
    done
    return 1
}

# second_start [NAME=VALUE...]: another start, with these variables added to
# the environment, run to its end (E2E_WAIT_SECONDS at most); sets
# SECOND_STATUS, SECOND_OUTPUT and SECOND_MS, the time it took.
# shellcheck disable=SC2034,SC2120 # the SECOND_ variables are the tests'; the variables are optional
second_start() {
    local started
    started=$(_xvfb_now_ms)
    SECOND_STATUS=0
    SECOND_OUTPUT=$(timeout "$E2E_WAIT_SECONDS" env --default-signal=INT,HUP "$@" \
        "$MARIVELLE_BIN" </dev/null 2>&1) || SECOND_STATUS=$?
    SECOND_MS=$(($(_xvfb_now_ms) - started))
}

# marivelle_windows: the visible windows titled Marivelle, one a line.
marivelle_windows() {
    xdotool search --onlyvisible --name '^Marivelle$' 2>/dev/null || true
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

# wait_for_exit: waits for the program to end by itself; sets PROGRAM_STATUS to its exit status (128+N for signal N).
# Returns 1 if it is still running. Must not run in a subshell: only this
# shell can collect the status.
wait_for_exit() {
    local deadline
    deadline=$(e2e_deadline)
    while program_running; do
        (($(_xvfb_now_ms) < deadline)) || return 1
        sleep 0.1
    done
    PROGRAM_STATUS=0
    # shellcheck disable=SC2034 # read by the tests
    wait "$PROGRAM_PID" || PROGRAM_STATUS=$?
    PROGRAM_PID=
}

# --- windows ---------------------------------------------------------------

# window_type WID: the window's _NET_WM_WINDOW_TYPE without the prefix, e.g.
# NORMAL or DIALOG; empty if it has none.
window_type() {
    xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null |
        sed -n 's/.*= _NET_WM_WINDOW_TYPE_\([A-Z_]*\).*/\1/p'
}

# _e2e_poll CMD...: runs CMD every 0.1 s until it prints something
# and puts that into WINDOWS, its first line into WINDOW. Stops early,
# returning 2, when the program has ended. Runs in this shell, not in $(...),
# so a signal to the test is handled at once rather than after the wait.
_e2e_poll() {
    local deadline out
    deadline=$(e2e_deadline)
    WINDOW=
    WINDOWS=
    while :; do
        out=$("$@" 2>/dev/null || true)
        if [[ -n $out ]]; then
            # shellcheck disable=SC2034 # read by the tests
            WINDOWS=$out
            # shellcheck disable=SC2034 # read by the tests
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

# wait_for_window NAME [TYPE]: waits for a visible window titled exactly NAME (a regular expression; anchored) and,
# if TYPE is given, of that _NET_WM_WINDOW_TYPE (DIALOG, NORMAL, ...; !DIALOG
# for any but a dialog); sets WINDOW to its id. Returns non-zero on
# time-out, or at once when the program under test has ended.
wait_for_window() {
    _e2e_poll _e2e_named_windows "$1" "${2:-}"
}

# program_windows: ids of the program's visible windows, one a line.
program_windows() {
    [[ -n $PROGRAM_PID ]] || return 0
    xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null || true
}

# wait_for_program_window: waits for any visible window of the
# program, whatever its title (dialogs may have none); sets WINDOWS to the
# ids of all its visible windows, one a line, and WINDOW to the first.
wait_for_program_window() {
    _e2e_poll program_windows
}

# press_key WID KEY...: gives WID the keyboard focus and types KEY(s) as real
# key events (XTEST), which Qt handles like a person's key presses.
# A window manager busy with a window just mapped may turn down an
# activation; it is asked again, and a failure says which window and keys.
press_key() {
    local wid=$1 tries
    shift
    for ((tries = 1; ; tries++)); do
        if [[ -n $WM_PID ]]; then
            xdotool windowactivate --sync "$wid" && break
        else
            xdotool windowfocus --sync "$wid" && break
        fi
        ((tries < 3)) || fail "press_key: window $wid did not take the focus for: $*"
        sleep 0.2
    done
    xdotool key --clearmodifiers "$@" || fail "press_key: xdotool could not type: $*"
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

# click_at WID X Y: raises WID and clicks the left button at X,Y of its
# client area, as real pointer events (XTEST).
click_at() {
    xdotool windowactivate --sync "$1"
    xdotool mousemove --window "$1" --sync "$2" "$3" click 1
}

# --- settings ----------------------------------------------------------------

# use_ten_zones: the program reads tests/fixtures/zones/zones-ten.reg, ten
# zones sorted from UTC+01:00 to UTC+10:00, with the computer's own zone
# Tokyo; zone_file names the fixture.
use_ten_zones() {
    zone_file=${MARIVELLE_FIXTURES:?MARIVELLE_FIXTURES is not set}/zones/zones-ten.reg
    [[ -f $zone_file ]] || fail "fixture missing: $zone_file"
    export MARIVELLE_ZONE_FILE=$zone_file TZ=Asia/Tokyo
}

# settings_file: where the program keeps its choice of zones.
settings_file() {
    echo "$XDG_CONFIG_HOME/Karnwick.conf"
}

# write_zone_settings [KEY=VALUE...] -- ZONE...: fresh settings whose group
# [Marivelle] holds the KEY=VALUE lines and the ZONEs saved as the choice, so
# the program opens the board at once.
write_zone_settings() {
    local -a lines=()
    local zone
    local value=''
    while (($# > 0)) && [[ $1 != -- ]]; do
        lines+=("$1")
        shift
    done
    shift || true
    fresh_settings
    for zone in "$@"; do
        value+="$zone;"
    done
    {
        echo "[Marivelle]"
        ((${#lines[@]} == 0)) || printf '%s\n' "${lines[@]}"
        echo "TimeZones=\"$value\""
    } >"$(settings_file)"
}

# saved_zones: the value TimeZones of the group [Marivelle] in the settings
# file, without the INI quotes; fails if the file or the value is missing.
saved_zones() {
    local file
    file=$(settings_file)
    [[ -f $file ]] || return 1
    awk '/^\[/ {group = $0; next}
        group == "[Marivelle]" && /^TimeZones=/ {
            v = substr($0, 11); sub(/\r$/, "", v)
            if (v ~ /^".*"$/) v = substr(v, 2, length(v) - 2)
            print v; found = 1; exit
        }
        END {exit !found}' "$file"
}

# mount_small_disk DIR SIZE: a fresh tmpfs of SIZE (e.g. 12k) at DIR, a disk
# that a test can fill; unmounted at exit. Returns 1 where mounting is not
# allowed (mount(2) needs root, or a user namespace that grants it).
mount_small_disk() {
    mkdir -p "$1"
    mount -t tmpfs -o "size=$2,mode=0700" marivelle-e2e "$1" 2>"$E2E_TMP/mount.log" || return 1
    E2E_MOUNTS+=("$1")
}

# fill_disk DIR [FREE]: writes DIR/filler until DIR's file system is full,
# then gives exactly FREE blocks (default none) back, or fails saying what was
# written. The filler comes from fill_file.py, which reads no device and
# writes until the disk says it is full. A file system may count blocks a
# moment late (tmpfs on a busy machine): the count is read after a sync, and
# the filling is done again while it shows room.
fill_disk() {
    local dir=$1 free=${2:-0} block left wrote try
    rm -f "$dir/filler"
    block=$(stat -f -c %S "$dir")
    for try in 1 2 3; do
        wrote=$(python3 "$E2E_LIB_DIR/fill_file.py" "$dir/filler") ||
            fail "fill_disk: $dir/filler could not be written: $wrote"
        sync -f "$dir"
        left=$(stat -f -c %a "$dir")
        ((left == 0)) && break
    done
    ((left == 0)) ||
        fail "fill_disk: $dir still has $left free blocks of $block bytes after $try fillings (last: $wrote)"
    truncate -s "-$((free * block))" "$dir/filler"
    sync -f "$dir"
    left=$(stat -f -c %a "$dir")
    ((left == free)) ||
        fail "fill_disk: $dir has $left free blocks of $block bytes, not $free, after filling it" \
            "($wrote) and cutting $((free * block)) bytes off, $(stat -c %s "$dir/filler") left"
}

# --- geometry and pictures -------------------------------------------------

# window_size WID: the client area as WIDTHxHEIGHT (e.g. 512x330); empty if
# the window does not exist.
window_size() {
    xwininfo -id "$1" 2>/dev/null |
        awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {if (w != "") print w "x" h}'
}

# window_viewable WID: true while WID is mapped and shown on screen.
window_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# program_menu_window: the program's pop-up menu on screen, if any: a mapped
# window of the program that the window manager does not take on (override
# redirect) and that is no tool tip.
program_menu_window() {
    local w info
    for w in $(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*("marivelle" .*/\1/p'); do
        info=$(xwininfo -id "$w" 2>/dev/null) || continue
        if grep -q 'Map State: IsViewable' <<<"$info" &&
            grep -q 'Override Redirect State: yes' <<<"$info" &&
            [[ $(window_type "$w") != TOOLTIP ]]; then
            echo "$w"
            return 0
        fi
    done
}

# wait_until_hidden WID: waits until WID is no longer shown (unmapped or destroyed); returns 1 if it still is.
wait_until_hidden() {
    local deadline
    deadline=$(e2e_deadline)
    while window_viewable "$1"; do
        (($(_xvfb_now_ms) < deadline)) || return 1
        sleep 0.1
    done
}

# window_exists WID: true while the X window WID exists at all.
window_exists() {
    xwininfo -id "$1" >/dev/null 2>&1
}

_e2e_sized_windows() {
    local name=$1 size=$2 wid
    for wid in $(xdotool search --onlyvisible --name "^${name}\$"); do
        if [[ $(window_type "$wid") != DIALOG && $(window_size "$wid") == "$size" ]]; then
            echo "$wid"
            return 0
        fi
    done
}

# wait_for_sized_window NAME SIZE: like wait_for_window, for a
# visible window other than a dialog whose client area is SIZE (WxH). The
# program's windows share one title, so the size tells them apart.
wait_for_sized_window() {
    _e2e_poll _e2e_sized_windows "$1" "$2"
}

# wait_for_title WID TITLE: waits for WID's title to read exactly TITLE; sets TITLE_SEEN to the last one read.
# Returns 1 on time-out.
wait_for_title() {
    local deadline
    deadline=$(e2e_deadline)
    while :; do
        TITLE_SEEN=$(xdotool getwindowname "$1" 2>/dev/null)
        [[ $TITLE_SEEN == "$2" ]] && return 0
        (($(_xvfb_now_ms) < deadline)) || return 1
        sleep 0.1
    done
}

# board_point SLOT: the middle of the slot's clock, as "X Y" in client
# coordinates of the board.
board_point() {
    local geometry=${BOARD_CLOCKS[$1]} size x y
    size=${geometry%%+*}
    x=${geometry#*+}
    y=${x#*+}
    x=${x%%+*}
    echo "$((x + ${size%x*} / 2)) $((y + ${size#*x} / 2))"
}

# screenshot WID FILE: the client area of WID as it is on screen, as PNG.
screenshot() {
    import -window "$1" "png:$2" 2>/dev/null
}

# settled_screenshot WID FILE: a screenshot of WID once it has been
# painted: more than one colour, and the same as one taken a moment before.
# A window just mapped may not be painted yet. Returns 1 on time-out.
settled_screenshot() {
    local wid=$1 file=$2 previous='' now whole
    local deadline
    deadline=$(e2e_deadline)
    while :; do
        if screenshot "$wid" "$file"; then
            whole=$(window_size "$wid")+0+0
            now=$(region_digest "$file" "$whole")
            if [[ $now == "$previous" ]] && (($(colours_in "$file" "$whole") > 1)); then
                return 0
            fi
            previous=$now
        fi
        (($(_xvfb_now_ms) < deadline)) || return 1
        sleep 0.1
    done
}

# colour_count FILE GEOMETRY COLOUR: how many pixels of exactly COLOUR
# (#RRGGBB, upper case) the part GEOMETRY (WxH+X+Y) of the picture FILE has.
colour_count() {
    convert "$1" -crop "$2" +repage -alpha off -depth 8 txt:- 2>/dev/null |
        awk -v c="$3" 'NR > 1 && toupper($3) == c {n++} END {print n + 0}'
}

# colours_in FILE GEOMETRY: how many different colours that part has.
colours_in() {
    convert "$1" -crop "$2" +repage -alpha off -format '%k' info: 2>/dev/null
}

# region_digest FILE GEOMETRY: a checksum of that part's pixels; equal
# digests mean the same picture.
region_digest() {
    convert "$1" -crop "$2" +repage -alpha off -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}

# --- the clock board ---------------------------------------------------------

# shellcheck disable=SC2034 # read by the tests
SELECTION_SIZE=512x330
# shellcheck disable=SC2034 # read by the tests
BOARD_SIZE=576x466
# Each slot's clock (142x142 px) and its label below, left to right, top row
# first, as WxH+X+Y in client coordinates at 96 DPI.
BOARD_CLOCKS=(142x142+30+15 142x142+216+15 142x142+408+15
    142x142+30+216 142x142+216+216 142x142+408+216)
# shellcheck disable=SC2034 # read by the tests
BOARD_LABELS=(181x37+9+165 181x37+198+165 181x37+387+165
    181x37+9+366 181x37+198+366 181x37+387+366)
# The clock's round plate. A whole face shows some 10000 pixels of it between
# marks, hands and numerals; an empty slot none at all.
PLATE_COLOUR='#E0E0E0'
PLATE_MIN_PIXELS=5000
BOARD_SHOT=
BOARD_STATE=

# board_state FILE: one word a slot, "clock" (a plate), "empty" (one plain
# colour) or "other:N:K" (N plate pixels, K colours), space-separated.
board_state() {
    local file=$1 slot n k out=
    for slot in 0 1 2 3 4 5; do
        n=$(colour_count "$file" "${BOARD_CLOCKS[slot]}" "$PLATE_COLOUR")
        if ((n >= PLATE_MIN_PIXELS)); then
            out+="clock "
            continue
        fi
        k=$(colours_in "$file" "${BOARD_CLOCKS[slot]}")
        if ((n == 0 && k == 1)); then
            out+="empty "
        else
            out+="other:$n:$k "
        fi
    done
    echo "${out% }"
}

# wait_for_clocks WID N: waits until the board WID shows a clock in
# its first N slots and nothing in the others (a new window paints a moment
# after it is mapped). Sets BOARD_SHOT to the last screenshot and
# BOARD_STATE to what it showed; returns 1 on time-out.
wait_for_clocks() {
    local wid=$1 n=$2 want='' slot deadline
    deadline=$(e2e_deadline)
    for slot in 0 1 2 3 4 5; do
        if ((slot < n)); then want+="clock "; else want+="empty "; fi
    done
    want=${want% }
    BOARD_SHOT=$E2E_TMP/board-$wid.png
    while :; do
        BOARD_STATE=
        if screenshot "$wid" "$BOARD_SHOT"; then
            BOARD_STATE=$(board_state "$BOARD_SHOT")
            [[ $BOARD_STATE != "$want" ]] || return 0
        fi
        (($(_xvfb_now_ms) < deadline)) || return 1
        sleep 0.1
    done
}

# read_board_clocks FILE: the time each slot's clock shows in the screenshot
# FILE of the board, one line a slot: HH:MM on a 12-hour dial, "none" for an
# empty slot, "?" for a face whose hands cannot be told (see read_clocks.py).
read_board_clocks() {
    python3 "$E2E_LIB_DIR/read_clocks.py" "$1" "${BOARD_CLOCKS[@]}"
}

# --- which windows the window manager took over --------------------------------

MAP_MONITOR_PID=
MAP_MONITOR_LOG=
_e2e_monitor_count=0

# start_map_monitor: from now on, records every top-level window that asks
# to be shown: the window manager then reparents it into its frame, which
# the root window reports however briefly the window stays up. Needs
# start_wm. Returns once the recorder is listening.
start_map_monitor() {
    [[ -n $WM_PID ]] || fail "start_map_monitor needs start_wm first"
    _e2e_monitor_count=$((_e2e_monitor_count + 1))
    MAP_MONITOR_LOG=$E2E_TMP/map-monitor-$_e2e_monitor_count.log
    : >"$MAP_MONITOR_LOG"
    stdbuf -oL xev -root -event substructure -event property >"$MAP_MONITOR_LOG" 2>&1 &
    MAP_MONITOR_PID=$!
    # A root property change of our own shows when xev has started listening.
    local deadline
    deadline=$(e2e_deadline)
    until grep -q "_MARIVELLE_E2E_PROBE" "$MAP_MONITOR_LOG"; do
        (($(_xvfb_now_ms) < deadline)) || fail "the window monitor (xev) did not start"
        xprop -root -f _MARIVELLE_E2E_PROBE 32c -set _MARIVELLE_E2E_PROBE "$_e2e_monitor_count"
        sleep 0.05
    done
}

# stop_map_monitor: ends the recorder; its log stays for managed_windows.
stop_map_monitor() {
    _e2e_end "$MAP_MONITOR_PID"
    MAP_MONITOR_PID=
}

# managed_windows: decimal ids of the windows the window manager took over
# since start_map_monitor, once each, whether or not they are still shown.
managed_windows() {
    [[ -n $MAP_MONITOR_LOG ]] || return 0
    awk '/^ReparentNotify/ {getline; if (match($0, /window 0x[0-9a-f]+/))
            print substr($0, RSTART + 7, RLENGTH - 7)}' "$MAP_MONITOR_LOG" |
        sort -u | while read -r hex; do printf '%d\n' "$hex"; done
}
