#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# Start-up of the real program on an X server: with a good zone file it opens
# its main window; when the zone file cannot be read, or is refused, it says
# so in a dialog and, once that is dismissed, exits with a failure status.
# Without a display it says so in one line; a wrong option is a usage error
# either way.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

zone_file=${MARIVELLE_FIXTURES:?MARIVELLE_FIXTURES is not set}/zones/zones-v5.reg
[[ -f $zone_file ]] || fail "fixture missing: $zone_file"

# --- no display: one line that says so, and a status of its own ----------
# Qt alone would print a page of plugin advice and abort (status 134).
no_display() { # CASE ENV...: runs the program with no display to reach
    local case=$1 status=0 args
    shift
    read -ra args <<<"${NO_DISPLAY_ARGS:-}" # options, space-separated
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" MARIVELLE_ZONE_FILE="$zone_file" \
        "$MARIVELLE_BIN" "${args[@]}" </dev/null >"$E2E_TMP/out" 2>"$E2E_TMP/err" ||
        status=$?
    ((status == 3)) || fail "$case: exit status $status, expected 3: $(cat "$E2E_TMP/err")"
    [[ ! -s $E2E_TMP/out && $(wc -l <"$E2E_TMP/err") == 1 ]] ||
        fail "$case: expected one line on standard error: $(cat "$E2E_TMP/out" "$E2E_TMP/err")"
    grep -qE "^marivelle: cannot open a window: $NO_DISPLAY_REASON\.$" "$E2E_TMP/err" ||
        fail "$case: the line does not say why: $(cat "$E2E_TMP/err")"
}
NO_DISPLAY_REASON="no display is set.*" no_display "DISPLAY unset"
# Xvfb -displayfd hands out the lowest free numbers: no test's server is at 97.
NO_DISPLAY_REASON="the display ':97' cannot be reached" no_display "unreachable" DISPLAY=:97
NO_DISPLAY_REASON="the platform 'nope' could not be started" NO_DISPLAY_ARGS="-platform nope" \
    no_display "unknown platform"
pass "without a display it says why in one line and exits with status 3"

# --- a wrong option: status 2, with a display or without --------------------
# The command line is read before a display is looked for; Qt's own options
# (here -platform and its value) are passed over.
bad_option() { # CASE ENV...: runs the program with a wrong option
    local case=$1 status=0
    shift
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" MARIVELLE_ZONE_FILE="$zone_file" \
        "$MARIVELLE_BIN" -platform xcb --bogus </dev/null >"$E2E_TMP/out" 2>"$E2E_TMP/err" ||
        status=$?
    ((status == 2)) || fail "$case: exit status $status, expected 2: $(cat "$E2E_TMP/err")"
    [[ ! -s $E2E_TMP/out && $(head -n 1 "$E2E_TMP/err") == "marivelle: Unknown option 'bogus'." ]] ||
        fail "$case: expected the unknown option on standard error: $(cat "$E2E_TMP/out" "$E2E_TMP/err")"
}
bad_option "DISPLAY unset" -u DISPLAY
bad_option "unreachable" DISPLAY=:97
pass "without a display a wrong option is still status 2"

start_x
bad_option "a display" DISPLAY="$DISPLAY"
pass "with a display a wrong option is status 2"

# --- a good zone file: the main window comes up ---------------------------
MARIVELLE_ZONE_FILE=$zone_file TZ=America/New_York start_program
# An error dialog may carry the program's name as its title too, so it must
# not count as the main window.
wait_for_window Marivelle '!DIALOG' ||
    fail "no window titled 'Marivelle'"
main_window=$WINDOW
for w in $(program_windows); do
    [[ $(window_type "$w") != DIALOG ]] ||
        fail "a dialog ('$(xdotool getwindowname "$w")') is up next to the main window"
done
program_running || fail "the program ended after showing its window"
stop_program
assert_no_sanitizer_report
pass "main window 'Marivelle' ($main_window) appears with a good zone file"

# --- a missing zone file: a dialog, then a failure exit -------------------
fresh_settings
MARIVELLE_ZONE_FILE=$E2E_TMP/no-such-zones.reg TZ=America/New_York start_program
wait_for_program_window || fail "no window with a missing zone file"
# The dialog alone: the main window must not open on a database that failed.
count=$(wc -l <<<"$WINDOWS")
((count == 1)) || fail "expected only the error dialog, got $count windows"
dialog=$WINDOW
# The box has no caption: what the window manager is given to show is empty,
# not the program's name.
for property in WM_NAME _NET_WM_NAME; do
    value=$(xprop -id "$dialog" "$property" 2>/dev/null)
    # xprop writes an empty text as nothing after the "=", or as "".
    [[ $value =~ \ =\ ?(\"\")?$ ]] || fail "the failure box's $property is not empty: $value"
done
pass "the failure box has an empty caption"

press_key "$dialog" Return
wait_for_exit || fail "the program still runs after Return on the dialog"
assert_no_sanitizer_report
((PROGRAM_STATUS != 0)) || fail "exit status 0 after the zone file could not be read"
((PROGRAM_STATUS < 128)) || fail "the program died by signal $((PROGRAM_STATUS - 128))"
pass "missing zone file: dialog, then exit status $PROGRAM_STATUS after Return"

# --- a key deeper than any registry holds: refused, as a missing file is ---
# One key 32,000 levels deep in 64 KB: the file is read at once and refused.
deep_file=$E2E_TMP/deep-zones.reg
{
    printf 'REGEDIT4\r\n[HKEY_LOCAL_MACHINE'
    printf '\\k%.0s' $(seq 32000)
    printf ']\r\n'
} >"$deep_file"
fresh_settings
MARIVELLE_ZONE_FILE=$deep_file TZ=America/New_York start_program
wait_for_program_window || fail "no window with a zone file holding a deep key"
count=$(wc -l <<<"$WINDOWS")
((count == 1)) || fail "expected only the error dialog, got $count windows"
[[ $(window_type "$WINDOW") == DIALOG ]] || fail "the one window is no dialog"
press_key "$WINDOW" Return
wait_for_exit || fail "the program still runs after Return on the dialog"
assert_no_sanitizer_report
((PROGRAM_STATUS == 1)) || fail "exit status $PROGRAM_STATUS after the zone file was refused"
pass "zone file with a key 32,000 levels deep: dialog, then exit status 1"

# --- a display name too long to read: reported, and the start goes on ------
# 2,500 characters do not fit the buffer a name is read into; the name reads
# as empty, which the start-up's error report refuses as any malformed name.
long_file=$E2E_TMP/long-name-zones.reg
sed "s/\"(UTC+09:00) Osaka, Sapporo, Tokyo\"/\"(UTC+09:00) $(printf 'x%.0s' $(seq 2488))\"/" \
    "$MARIVELLE_FIXTURES/zones/zones-regedit4.reg" >"$long_file"
grep -q 'xxxxxxxxxx' "$long_file" || fail "the long name did not go into $long_file"
fresh_settings
MARIVELLE_ZONE_FILE=$long_file TZ=America/New_York start_program
wait_for_window 'Application Error' DIALOG || fail "no error report for the long name"
press_key "$WINDOW" Return
wait_for_window Marivelle '!DIALOG' || fail "no main window after the error report"
program_running || fail "the program ended after the error report (status ${PROGRAM_STATUS:-?})"
stop_program
assert_no_sanitizer_report
pass "a 2,500-character display name: error report, then the main window"
