#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# Where the windows come up under a real window manager: each window's outer
# frame (title bar and borders included) in the middle of the 1280x1024
# screen, as a person sees it, for the selection window at a first start and
# for the board when a saved choice opens it at once.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

export MARIVELLE_ZONE_FILE=${MARIVELLE_FIXTURES:?MARIVELLE_FIXTURES is not set}/zones/zones-v5.reg
export TZ=Asia/Tokyo
screen=(1280 1024)

# outer_frame WID: "X Y WIDTH HEIGHT" of the window with the frame the window
# manager put around it (_NET_FRAME_EXTENTS: left, right, top, bottom).
outer_frame() {
    local info extents x y w h left right top bottom
    info=$(xwininfo -id "$1") || return 1
    x=$(awk '/Absolute upper-left X:/ {print $NF}' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ {print $NF}' <<<"$info")
    w=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
    h=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    IFS=, read -r left right top bottom <<<"$extents"
    [[ -n $bottom ]] || return 1
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# centred_origin WIDTH HEIGHT: where the frame's corner belongs, halves to even.
centred_origin() {
    python3 -c 'import sys; W, H, w, h = map(int, sys.argv[1:]); print(round((W - w) / 2), round((H - h) / 2))' \
        "${screen[0]}" "${screen[1]}" "$1" "$2"
}

# assert_centred WID WHAT: the frame settles in the middle.
assert_centred() {
    local frame expected deadline
    deadline=$(e2e_deadline)
    while :; do
        frame=$(outer_frame "$1") || frame=
        if [[ -n $frame ]]; then
            read -r fx fy fw fh <<<"$frame"
            expected=$(centred_origin "$fw" "$fh")
            [[ "$fx $fy" == "$expected" ]] && break
        fi
        (($(_xvfb_now_ms) < deadline)) ||
            fail "$2: frame at ${frame:-unknown} (x y w h), its corner belongs at ${expected:-?}"
        sleep 0.1
    done
    ((fh > $(window_size "$1" | cut -dx -f2))) || fail "$2: the window manager drew no frame"
    pass "$2: outer frame ${fw}x${fh} at $fx,$fy, in the middle of the screen"
}

start_x
start_wm

start_program
wait_for_window Marivelle '!DIALOG' || fail "no selection window"
assert_centred "$WINDOW" "selection window"
stop_program

fresh_settings
mkdir -p "$XDG_CONFIG_HOME"
printf '[Marivelle]\nTimeZones="Tokyo Standard Time;"\n' >"$(settings_file)"
start_program
wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board"
assert_centred "$WINDOW" "board"
stop_program
assert_no_sanitizer_report
