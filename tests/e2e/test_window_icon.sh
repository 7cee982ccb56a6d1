#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The real program's windows as a desktop sees them on X11: WM_CLASS names
# the desktop entry's StartupWMClass, and the window icon is, pixel for
# pixel, the icon installed into the hicolor theme.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

icons=${MARIVELLE_ICON_DIR:?MARIVELLE_ICON_DIR is not set}
desktop_file=$E2E_LIB_DIR/../../data/org.marivelle.Marivelle.desktop
use_ten_zones

start_x
start_program
wait_for_sized_window Marivelle "$SELECTION_SIZE" || fail "no selection window"
window=$WINDOW

wm_class=$(xprop -id "$window" WM_CLASS) || fail "no WM_CLASS"
wm_class_wanted=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[[ -n $wm_class_wanted ]] || fail "the desktop entry has no StartupWMClass"
[[ $wm_class == *", \"$wm_class_wanted\"" ]] ||
    fail "WM_CLASS is $wm_class, the desktop entry expects the class $wm_class_wanted"
[[ $wm_class == *"= \"marivelle\","* ]] || fail "WM_CLASS is $wm_class, expected the instance marivelle"
pass "WM_CLASS ($wm_class) matches the desktop entry"

# icon_matches_theme WINDOW WHAT: the window's _NET_WM_ICON holds width,
# height and ARGB words for each size, one after the other; each size the
# theme has too must match its PNG.
icon_matches_theme() {
    local window=$1 what=$2 compared
    xprop -id "$window" -notype 32c _NET_WM_ICON >"$E2E_TMP/icon.txt" ||
        fail "$what has no _NET_WM_ICON"
    compared=$(python3 - "$E2E_TMP/icon.txt" "$icons" <<'PY'
import os
import subprocess
import sys

text = open(sys.argv[1]).read()
if "=" not in text:
    sys.exit("no icon set")
words = [int(w) for w in text.split("=", 1)[1].replace(",", " ").split()]
compared = []
i = 0
while i + 2 <= len(words):
    width, height = words[i], words[i + 1]
    pixels = words[i + 2:i + 2 + width * height]
    i += 2 + width * height
    png = os.path.join(sys.argv[2], f"{width}x{height}", "apps", "org.marivelle.Marivelle.png")
    if width != height or not os.path.exists(png):
        continue
    raw = subprocess.run(["convert", png, "-depth", "8", "rgba:-"], check=True,
                         stdout=subprocess.PIPE).stdout
    for n, argb in enumerate(pixels):
        r, g, b, a = raw[4 * n:4 * n + 4]
        theirs = ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24)
        # Fully transparent pixels carry no colour.
        if (a or theirs[3]) and max(abs(x - y) for x, y in zip((r, g, b, a), theirs)) > 1:
            sys.exit(f"{width}x{height}: pixel {n % width},{n // width} is {theirs}, "
                     f"the theme's PNG has {(r, g, b, a)}")
    compared.append(f"{width}x{height}")
print(" ".join(compared))
PY
) || fail "the icon of $what differs from the installed one: $compared"
    [[ $compared == *16x16*32x32*48x48* ]] || fail "$what: too few sizes compared: '$compared'"
    pass "the icon of $what matches the theme's PNG files ($compared)"
}

icon_matches_theme "$window" "the selection window"
stop_program

# A message box carries the program's icon too, not a generic one: a zone
# file that is missing brings one up.
fresh_settings
MARIVELLE_ZONE_FILE=$E2E_TMP/no-such-zones.reg start_program
wait_for_program_window || fail "no message box with a missing zone file"
icon_matches_theme "$WINDOW" "the message box"
