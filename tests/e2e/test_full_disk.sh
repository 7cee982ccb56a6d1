#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# A full disk under the settings: the board's close box cannot save the
# choice. The settings file must keep the old choice, whole, and a message
# must say why ("No space left on device") before the program ends. The
# message is read over the AT-SPI bus, as a screen reader reads it.
#
# The disk is a 12 KiB tmpfs as XDG_CONFIG_HOME, filled up but for one block
# (which the lock file beside the settings takes, so that the new content
# finds none), then filled up entirely; first, the filling itself is checked
# with /dev/zero broken. Mounting needs root (the end-to-end
# tests run as root in CI); the test runs in a mount namespace of its own, so
# that the disk is seen by nothing else and goes with the test however it
# ends. Where mounting is not allowed, the test is skipped. It runs on a
# private session bus of its own (atspi_bus.sh).
source "$(dirname "${BASH_SOURCE[0]}")/own_mounts.sh"
source "$(dirname "${BASH_SOURCE[0]}")/atspi_bus.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

require_atspi_probe

# As in test_board.sh: ten zones, the computer's own zone Tokyo.
use_ten_zones

disk=$E2E_TMP/small-disk
mount_small_disk "$disk" 12k ||
    skip "cannot mount a tmpfs here ($(head -n 1 "$E2E_TMP/mount.log")); run as root to test a full disk"
export XDG_CONFIG_HOME=$disk

# A saved choice of two zones: the program starts with the board.
old_choice="Aldermoor Standard Time;Tokyo Standard Time;"
printf '[Marivelle]\nTimeZones="%s"\n' "$old_choice" >"$(settings_file)"
old_file=$(cat "$(settings_file)")

# fill_disk reads no device: with an empty file over /dev/zero, as a broken
# machine may have it, it still fills the disk and gives back what it is
# asked for. Only in this test's own mount namespace, never on the machine,
# which does not see the mount (and the namespace goes with the test).
if [[ ${MARIVELLE_E2E_OWN_MOUNTS:-} == namespace ]]; then
    zero_kind=$(stat -c %F /dev/zero)
    : >"$E2E_TMP/not-zero"
    mount --bind "$E2E_TMP/not-zero" /dev/zero ||
        fail "cannot put a file over /dev/zero in the test's own mount namespace"
    for free in 2 1 0; do # the settings file takes the third block
        fill_disk "$disk" "$free"
    done
    umount /dev/zero
    [[ $(stat -c %F /dev/zero) == "$zero_kind" ]] ||
        fail "/dev/zero is a $(stat -c %F /dev/zero) after the file over it was taken away"
    rm "$disk/filler"
    pass "fill_disk reads no device: with /dev/zero an empty file it leaves 2, 1 and 0 blocks free"
fi

enable_accessibility
start_x
start_wm

# close_on_full_disk WHAT: starts the program, closes the board with its
# close box and expects the message, the old file and exit status 0.
close_on_full_disk() {
    local board dialog text left
    start_program
    wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "$1: no board"
    board=$WINDOW
    wait_for_clocks "$board" 2 || fail "$1: the board shows [$BOARD_STATE], expected two clocks"

    wmctrl -i -c "$board" || fail "wmctrl could not send the close request"
    wait_for_window Marivelle DIALOG || fail "$1: no message that the choice was not saved"
    dialog=$WINDOW
    text=$("${PROBE[@]}" message --pid "$PROGRAM_PID") || fail "$1: the message as a screen reader reads it"
    [[ $text == *"could not be saved"* ]] || fail "$1: the message does not say the choice was not saved: $text"
    [[ $text == *"No space left on device"* ]] || fail "$1: the message does not give the reason: $text"
    program_running || fail "$1: the program ended under its message box"

    press_key "$dialog" Return
    wait_for_exit || fail "$1: the program still runs after the message was confirmed"
    ((PROGRAM_STATUS == 0)) || fail "$1: exit status $PROGRAM_STATUS after the message"
    assert_no_sanitizer_report

    [[ $(cat "$(settings_file)") == "$old_file" ]] ||
        fail "$1: the settings file changed: '$(cat "$(settings_file)")', expected '$old_file'"
    left=$(find "$disk" -mindepth 1 -printf '%f\n' | sort | tr '\n' ' ') ||
        fail "$1: the files on the disk could not be listed"
    [[ $left == "Karnwick.conf filler " ]] || fail "$1: files left on the disk: $left"
}

fill_disk "$disk" 1
close_on_full_disk "one block free"
pass "one block free: closing the board says the choice could not be saved, no space left;" \
    "the settings file keeps the old choice; exit status 0"

fill_disk "$disk"
close_on_full_disk "no block free"
pass "no block free: the same message, the same file"

# With room again the same close saves: a new file takes the old one's place.
rm "$disk/filler"
inode=$(stat -c %i "$(settings_file)")
start_program
wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board with room on the disk"
wmctrl -i -c "$WINDOW" || fail "wmctrl could not send the close request"
wait_for_exit || fail "the program still runs after the close box with room on the disk"
((PROGRAM_STATUS == 0)) || fail "exit status $PROGRAM_STATUS after the close box"
[[ $(saved_zones) == "$old_choice" ]] || fail "with room on the disk the choice was not saved"
[[ $(stat -c %i "$(settings_file)") != "$inode" ]] || fail "with room on the disk nothing was written"
pass "with room on the disk the close box saves again"
