#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The windows on a dark desktop: qt6ct's "darker" colour scheme gives every
# window light text. Where the windows keep their own white backgrounds, the
# zone labels, the local-zone line and the list's title, the text must stay
# readable: at least 7:1 against its background, read off a screenshot.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

export MARIVELLE_ZONE_FILE=${MARIVELLE_FIXTURES:?MARIVELLE_FIXTURES is not set}/zones/zones-v5.reg
export TZ=Asia/Tokyo QT_QPA_PLATFORMTHEME=qt6ct

dark_desktop() {
    mkdir -p "$XDG_CONFIG_HOME/qt6ct"
    printf '[Appearance]\ncustom_palette=true\ncolor_scheme_path=%s\n' \
        /usr/share/qt6ct/colors/darker.conf >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
}

# assert_readable FILE WHAT REGION...: every region's text has 7:1 contrast.
assert_readable() {
    local file=$1 what=$2 line i=0
    shift 2
    while read -r line; do
        awk -v c="${line%% *}" 'BEGIN {exit !(c >= 7)}' ||
            fail "$what, region $1: text contrast ${line}, below 7:1"
        i=$((i + 1))
        shift
    done < <(python3 "$E2E_LIB_DIR/contrast.py" "$file" "$@")
    pass "$what: $i regions with text at 7:1 or more"
}

start_x

dark_desktop
start_program
wait_for_window Marivelle '!DIALOG' || fail "no selection window"
settled_screenshot "$WINDOW" "$E2E_TMP/selection.png" || fail "no steady selection window"
# "Select 6 Time Zones:" at 9,8
assert_readable "$E2E_TMP/selection.png" "selection window" 120x14+10+9
stop_program

fresh_settings
dark_desktop
mkdir -p "$XDG_CONFIG_HOME"
printf '[Marivelle]\nTimeZones="Tokyo Standard Time;"\n' >"$(settings_file)"
# The clock stands still, so two alike shots come however slow the machine
# is: a running second hand can move between any two shots under load.
start_program_frozen_at "$(date +%s)"
wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "no board"
settled_screenshot "$WINDOW" "$E2E_TMP/board.png" || fail "no steady board"
regions=()
for label in "${BOARD_LABELS[@]}"; do
    # inside the label's border
    IFS='x+' read -r w h x y <<<"$label"
    regions+=("$((w - 4))x$((h - 4))+$((x + 2))+$((y + 2))")
done
# "Your Time Zone Is ..." at 8,442, 560x17
regions+=(556x13+10+444)
assert_readable "$E2E_TMP/board.png" "board" "${regions[@]}"
stop_program
assert_no_sanitizer_report
