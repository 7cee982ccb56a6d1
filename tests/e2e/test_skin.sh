#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# A skin in the data folder. Changed while the program runs, it gives the
# selection window the look a start with the changed skin gives it: the
# label "Select 6 Time Zones:" keeps its 9 pt bold Arial and is not clipped.
# And pictures a skin names that are no ordinary files (a FIFO, a link to
# one, a folder) are not waited on: the window comes up, with the ordinary
# picture beside them drawn.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

export MARIVELLE_ZONE_FILE=${MARIVELLE_FIXTURES:?MARIVELLE_FIXTURES is not set}/zones/zones-v5.reg
export TZ=Asia/Tokyo

SKIN_A='QWidget { background-color: #336699; }'
SKIN_B='QWidget { background-color: #993366; }'
# "Select 6 Time Zones:" is at 9,8, 120x14; a margin round it shows clipping
# and a label grown out of its place alike.
LABEL=140x22+3+4

skin_file() {
    echo "$XDG_DATA_HOME/marivelle/x/o.cjs"
}

# write_skin TEXT: writes the skin in place, as an editor that saves into the
# same file does.
write_skin() {
    mkdir -p "$(dirname "$(skin_file)")"
    printf '%s\n' "$1" >"$(skin_file)"
}

# selection_window: starts the program and waits for its selection window,
# with the pointer out of the way; sets WINDOW.
selection_window() {
    start_program
    wait_for_sized_window Marivelle "$SELECTION_SIZE" || fail "no selection window"
    xdotool mousemove 0 0
}

# wait_for_colour WID COLOUR GEOMETRY FILE: waits until a screenshot
# of WID (kept in FILE) has COLOUR in GEOMETRY.
wait_for_colour() {
    local deadline
    deadline=$(e2e_deadline)
    while :; do
        if screenshot "$1" "$4" && (($(colour_count "$4" "$3" "$2") > 0)); then
            return 0
        fi
        (($(_xvfb_now_ms) < deadline)) || return 1
        sleep 0.1
    done
}

start_x
start_wm

# --- a start with skin B: what the label should look like ------------------
write_skin "$SKIN_B"
selection_window
settled_screenshot "$WINDOW" "$E2E_TMP/fresh.png" || fail "no steady window with skin B"
(($(colour_count "$E2E_TMP/fresh.png" "$LABEL" '#993366') > 0)) || fail "skin B is not shown"
stop_program

# --- a start with skin A, changed to B while the window is up ---------------
fresh_settings
write_skin "$SKIN_A"
selection_window
wait_for_colour "$WINDOW" '#336699' "$LABEL" "$E2E_TMP/before.png" || fail "skin A is not shown"
write_skin "$SKIN_B"
wait_for_colour "$WINDOW" '#993366' "$LABEL" "$E2E_TMP/changing.png" ||
    fail "the change to skin B is not shown"
settled_screenshot "$WINDOW" "$E2E_TMP/live.png" || fail "no steady window after the change"
[[ $(region_digest "$E2E_TMP/live.png" "$LABEL") == $(region_digest "$E2E_TMP/fresh.png" "$LABEL") ]] ||
    fail "after the change the label differs from a start with skin B (see $E2E_TMP)"
whole=$SELECTION_SIZE+0+0
[[ $(region_digest "$E2E_TMP/live.png" "$whole") == $(region_digest "$E2E_TMP/fresh.png" "$whole") ]] ||
    fail "after the change the window differs from a start with skin B (see $E2E_TMP)"
stop_program
pass "a skin changed while the window is up looks as at a start with it"

# --- pictures that are no ordinary files ---------------------------------------
fresh_settings
pictures=$E2E_TMP/pictures
mkdir -p "$pictures/folder"
mkfifo "$pictures/fifo"
ln -s fifo "$pictures/link"
convert -size 8x8 xc:'#00FF00' "$pictures/green.png" || fail "cannot draw the picture"
write_skin "QLabel { background: #336699 url($pictures/fifo) }
QListWidget { background: url($pictures/link); border-image: url($pictures/folder) }
QPushButton { background: url($pictures/green.png) }"
selection_window
settled_screenshot "$WINDOW" "$E2E_TMP/pictures.png" || fail "no steady window with the pictures"
(($(colour_count "$E2E_TMP/pictures.png" "$whole" '#00FF00') > 100)) ||
    fail "the ordinary picture is not drawn"
(($(colour_count "$E2E_TMP/pictures.png" "$LABEL" '#336699') > 0)) ||
    fail "the label's colour under its missing picture is not drawn"
stop_program
assert_no_sanitizer_report
pass "pictures that are no ordinary files are taken for missing ones"
