#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# What earlier versions kept in the cache folder: a link planted where their
# zone names lay is never written through (the node it points to stays what
# it was), and an ordinary file left there is removed at the next start.
#
# The planted node is a character device of the test's own where this user
# may make one (root, as in CI), else a FIFO.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The system's zones: earlier versions kept names only for those.
unset MARIVELLE_ZONE_FILE
export TZ=Europe/Berlin
saved=("W. Europe Standard Time" "Tokyo Standard Time")

start_x
start_wm

# board_and_close WHAT: a start that opens the board and ends by its close
# box, which saves the choice.
board_and_close() {
    start_program
    wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "$1: no board"
    wait_for_clocks "$WINDOW" 2 || fail "$1: the board shows [$BOARD_STATE], expected two clocks"
    wmctrl -i -c "$WINDOW" || fail "wmctrl could not send the close request"
    wait_for_exit || fail "$1: the program still runs after the close box"
    ((PROGRAM_STATUS == 0)) || fail "$1: exit status $PROGRAM_STATUS"
    assert_no_sanitizer_report
}

# --- a link to a node of the test's own --------------------------------------
write_zone_settings -- "${saved[@]}"
node=$E2E_TMP/planted
if mknod "$node" c 1 5 2>/dev/null; then
    kind="character special file"
else
    mkfifo "$node"
    kind=fifo
fi
node_before=$(stat -c '%F %i %t:%T' "$node")
mkdir -p "$XDG_CACHE_HOME/marivelle"
ln -s "$node" "$XDG_CACHE_HOME/marivelle/zone-names"

board_and_close "a link in the cache folder"
[[ $(stat -c '%F %i %t:%T' "$node") == "$node_before" ]] ||
    fail "the planted $kind became: $(stat -c '%F %i %t:%T' "$node")"
[[ -L $XDG_CACHE_HOME/marivelle/zone-names ]] || fail "the planted link was removed or replaced"
[[ $(saved_zones) == "W. Europe Standard Time;Tokyo Standard Time;" ]] ||
    fail "the choice was not saved: $(saved_zones || true)"
pass "a link in the cache folder: the planted $kind is untouched, the link stays"

# --- an ordinary file earlier versions left ----------------------------------
write_zone_settings -- "${saved[@]}"
mkdir -p "$XDG_CACHE_HOME/marivelle"
echo "kept names" >"$XDG_CACHE_HOME/marivelle/zone-names"
board_and_close "an old kept file"
[[ ! -e $XDG_CACHE_HOME/marivelle ]] ||
    fail "left in the cache folder: $(find "$XDG_CACHE_HOME" -mindepth 1 | head -n 5)"
pass "an old kept file: removed with its folder"
