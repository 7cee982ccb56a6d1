#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# Closing never hangs on the settings: with another Marivelle stopped while
# it holds the settings lock, or a FIFO in the lock's place, the close box
# waits a few seconds at most, then a message says the choice could not be
# saved and why, and the program ends with status 0 once it is confirmed.
# A SIGTERM during the wait ends the program at once. What stands at the
# settings path itself: a FIFO neither holds up the start nor is replaced,
# and a dangling link gets its target created. The messages are read over
# the AT-SPI bus, as a screen reader reads them. A stale lock in a settings
# folder on a read-only file system (mounted so: then not even root may
# remove the lock) gives the system's reason; where mounting is not allowed,
# that part is left out.
source "$(dirname "${BASH_SOURCE[0]}")/own_mounts.sh"
source "$(dirname "${BASH_SOURCE[0]}")/atspi_bus.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

require_atspi_probe
use_ten_zones
enable_accessibility
start_x
start_wm

old_choice="Aldermoor Standard Time;Tokyo Standard Time;"
save_old_choice() {
    printf '[Marivelle]\nTimeZones="%s"\n' "$old_choice" >"$(settings_file)"
}

# close_and_expect_message WHAT TEXT...: closes the board with its close box;
# a message must come holding "could not be saved" and each TEXT,
# and the program must end with 0 once it is confirmed.
close_and_expect_message() {
    local what=$1 dialog text part
    shift
    wmctrl -i -c "$BOARD" || fail "$what: wmctrl could not send the close request"
    wait_for_window Marivelle DIALOG || fail "$what: no message after the close box"
    dialog=$WINDOW
    text=$("${PROBE[@]}" message --pid "$PROGRAM_PID") || fail "$what: the message as a screen reader reads it"
    for part in "could not be saved" "$@"; do
        [[ $text == *"$part"* ]] || fail "$what: the message does not say '$part': $text"
    done
    press_key "$dialog" Return
    wait_for_exit || fail "$what: the program still runs after the message was confirmed"
    ((PROGRAM_STATUS == 0)) || fail "$what: exit status $PROGRAM_STATUS after the message"
    assert_no_sanitizer_report
}

# start_board WHAT: starts the program with a saved choice; BOARD is its
# board (by its process: another Marivelle's board may be on screen too).
start_board() {
    start_program
    wait_for_program_window || fail "$1: no board"
    BOARD=$WINDOW
    [[ $(window_size "$BOARD") == "$BOARD_SIZE" ]] || fail "$1: the window is no board"
}

# --- another Marivelle, stopped while it holds the lock -----------------------
save_old_choice
old_file=$(cat "$(settings_file)")
# Marivelle runs once per setup: the other one reads another zone file, so it
# is an instance of its own on the same settings.
cp "$zone_file" "$E2E_TMP/zones-other.reg"
MARIVELLE_ZONE_FILE=$E2E_TMP/zones-other.reg start_board "held lock"
other_pid=$PROGRAM_PID
PROGRAM_PID=
start_board "held lock"
# The lock file as Qt writes it for the other program: pid, program, host.
kill -s STOP "$other_pid"
printf '%s\nmarivelle\n%s\n' "$other_pid" "$(hostname)" >"$(settings_file).lock"
close_and_expect_message "held lock" "locked by process $other_pid"
[[ $(cat "$(settings_file)") == "$old_file" ]] || fail "held lock: the settings file changed"
pass "a stopped Marivelle holding the lock: the close box gives up within seconds and says who holds it"

# A signal during the wait ends the program at once.
QT_LOGGING_RULES=marivelle.settings.debug=true start_board "held lock, SIGTERM"
wmctrl -i -c "$BOARD" || fail "wmctrl could not send the close request"
# Into the wait for the lock, which the program says it enters.
deadline=$(e2e_deadline)
until grep -q "waiting up to .* for the lock" "$PROGRAM_LOG"; do
    (($(_xvfb_now_ms) < deadline)) || fail "the close box never waited for the held lock"
    sleep 0.05
done
kill -s TERM "$PROGRAM_PID"
wait_for_exit || fail "the program still runs after SIGTERM during the wait for the lock"
((PROGRAM_STATUS == 128 + 15)) || fail "exit status $PROGRAM_STATUS after SIGTERM during the wait, expected 143"
pass "SIGTERM while the close box waits for the lock ends the program at once"
# SIGKILL: an orderly end would meet its own lock and show a message too.
kill -s KILL "$other_pid"
wait "$other_pid" 2>/dev/null || true
rm -f "$(settings_file).lock"

# --- a FIFO at the lock's name ----------------------------------------------
mkfifo "$(settings_file).lock"
start_board "FIFO lock"
close_and_expect_message "FIFO lock" "is not an ordinary file"
[[ -p $(settings_file).lock ]] || fail "FIFO lock: the FIFO is gone"
rm -f "$(settings_file).lock"
pass "a FIFO in place of the lock: the close box says so at once"

# --- a FIFO at the settings path --------------------------------------------
rm -f "$(settings_file)"
mkfifo "$(settings_file)"
start_program
wait_for_sized_window Marivelle "$SELECTION_SIZE" || fail "FIFO settings: no selection window"
BOARD=$WINDOW
close_and_expect_message "FIFO settings" "is not an ordinary file"
[[ -p $(settings_file) ]] || fail "FIFO settings: the FIFO was replaced"
rm -f "$(settings_file)"
pass "a FIFO at the settings path: the start is not held up and the close box does not replace it"

# --- a dangling link at the settings path -----------------------------------
ln -s "$XDG_CONFIG_HOME/dotfiles-Karnwick.conf" "$(settings_file)"
start_program
wait_for_sized_window Marivelle "$SELECTION_SIZE" || fail "dangling link: no selection window"
wmctrl -i -c "$WINDOW" || fail "wmctrl could not send the close request"
wait_for_exit || fail "dangling link: the program still runs after the close box"
((PROGRAM_STATUS == 0)) || fail "dangling link: exit status $PROGRAM_STATUS"
[[ -L $(settings_file) ]] || fail "dangling link: the link was replaced"
[[ $(saved_zones) == "Tokyo Standard Time;" ]] || fail "dangling link: saved '$(saved_zones)'"
pass "a dangling link at the settings path: the close box creates its target"
rm -f "$(settings_file)"

# --- a stale lock in a folder on a read-only file system ---------------------
# Left by a program that has ended (no process has a pid that high); the lock
# cannot be removed nor the file replaced, and the message says why.
save_old_choice
old_file=$(cat "$(settings_file)")
printf '%s\nmarivelle\n%s\n' 4194303 "$(hostname)" >"$(settings_file).lock"
if mount --bind "$XDG_CONFIG_HOME" "$XDG_CONFIG_HOME" 2>/dev/null; then
    E2E_MOUNTS+=("$XDG_CONFIG_HOME")
    mount -o remount,bind,ro "$XDG_CONFIG_HOME" || fail "cannot make the settings folder read-only"
    start_board "read-only folder"
    close_and_expect_message "read-only folder" "Read-only file system"
    [[ $(cat "$(settings_file)") == "$old_file" ]] || fail "read-only folder: the settings file changed"
    pass "a stale lock in a read-only settings folder: the close box says the system's reason"
else
    echo "SKIP part: mounting is not allowed here; the read-only folder is left out"
fi
