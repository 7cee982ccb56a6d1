#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# Qt's image-format plugins (JPEG, GIF, ...) cost memory in every process
# that loads them, so the program leaves them to the pictures that need one:
# the windows start without any, and a skin naming a JPEG picture still
# shows it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

use_ten_zones

# image_plugins: the image-format plugins mapped into the program, one a line.
image_plugins() {
    grep -o '/imageformats/[^ ]*' "/proc/$PROGRAM_PID/maps" | sort -u || true
}

start_x

start_program
wait_for_sized_window Marivelle "$SELECTION_SIZE" || fail "no selection window"
settled_screenshot "$WINDOW" "$E2E_TMP/plain.png" || fail "no steady selection window"
plugins=$(image_plugins)
[[ -z $plugins ]] || fail "the selection window loaded image plugins: $plugins"
pass "the selection window starts without image-format plugins"
stop_program

# The board, with its clocks and their bell pictures, loads none either.
fresh_settings
printf '%s\n' '[Marivelle]' 'TimeZones="Aldermoor Standard Time;Brisk Standard Time;"' \
    >"$(settings_file)"
start_program
wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board"
wait_for_clocks "$WINDOW" 2 || fail "the board shows '$BOARD_STATE', not two clocks"
plugins=$(image_plugins)
[[ -z $plugins ]] || fail "the board loaded image plugins: $plugins"
pass "the board starts without image-format plugins"
stop_program

# The skin paints the buttons with a JPEG picture of one colour. JPEG keeps a
# flat colour only nearly, so the colour looked for is the one it decodes to.
fresh_settings
skin_folder=$XDG_DATA_HOME/marivelle/x
mkdir -p "$skin_folder"
convert -size 64x64 xc:'#2060C0' -quality 90 "$skin_folder/face.jpg" || fail "convert failed"
colour=$(convert "$skin_folder/face.jpg" -depth 8 -format '#%[hex:p{0,0}]' info:) ||
    fail "cannot read back the picture"
colour=${colour:0:7}
printf 'QPushButton { background-image: url(%s); }\n' "$skin_folder/face.jpg" \
    >"$skin_folder/o.cjs"

start_program
wait_for_sized_window Marivelle "$SELECTION_SIZE" || fail "no skinned selection window"
settled_screenshot "$WINDOW" "$E2E_TMP/skinned.png" || fail "no steady skinned window"
shown=$(colour_count "$E2E_TMP/skinned.png" "$SELECTION_SIZE+0+0" "${colour^^}")
((shown > 500)) || fail "the skin's JPEG picture is not shown: $shown pixels of $colour"
image_plugins | grep -q 'libqjpeg' || fail "no JPEG plugin for the skin's picture: $(image_plugins)"
pass "a skin's JPEG picture shows ($shown pixels of $colour), read by the JPEG plugin"
stop_program
assert_no_sanitizer_report
