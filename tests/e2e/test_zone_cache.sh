#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The zone names a start keeps for the next, as a screen reader meets them
# over the AT-SPI bus in German: a later start's list reads as the first's,
# row for row, and its board as the first's; a damaged kept file, or a cache
# folder that cannot be written, changes nothing a reader meets.
#
# It runs on a private session bus of its own (atspi_bus.sh).
source "$(dirname "${BASH_SOURCE[0]}")/atspi_bus.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

require_atspi_probe
[[ $(LC_ALL=de_DE.UTF-8 locale charmap 2>/dev/null) == UTF-8 ]] ||
    fail "the locale de_DE.UTF-8 is missing (Debian package locales-all)"

export TZ=Europe/Berlin LC_ALL=de_DE.UTF-8
unset MARIVELLE_ZONE_FILE LANGUAGE

# read_window BUTTON: what a reader meets in the program's window with that
# button, "role<TAB>name" a line, into TEXTS.
read_window() {
    TEXTS=$("${PROBE[@]}" texts --pid "$PROGRAM_PID" --button "$1") ||
        fail "no window with a button '$1' on the bus"
}

# fresh_keeping_cache: new settings, the same cache folder.
fresh_keeping_cache() {
    fresh_settings
    export XDG_CACHE_HOME=$cache
}

# selection_rows NAME: the selection window's texts of a first start, into
# $E2E_TMP/NAME.
selection_rows() {
    fresh_keeping_cache
    start_program
    read_window Anzeigen
    stop_program
    printf '%s\n' "$TEXTS" >"$E2E_TMP/$1"
    grep -q $'^check box\t(UTC' "$E2E_TMP/$1" || fail "$1: no zone rows over the bus"
}

# board_reads CASE: the board of two saved zones, its labels in German.
board_reads() {
    fresh_keeping_cache
    printf '[Marivelle]\nTimeZones="W. Europe Standard Time;Tokyo Standard Time;"\n' \
        >"$(settings_file)"
    start_program
    read_window Schließen
    stop_program
    local label
    for label in "(UTC+01:00) Mitteleuropäische Zeit (Berlin)" \
        "(UTC+09:00) Japanische Zeit (Tokio)" "Ihre Zeitzone ist Mitteleuropäische Normalzeit"; do
        grep -qxF "label"$'\t'"$label" <<<"$TEXTS" ||
            fail "$1: no label '$label'; the board has: $(cut -f2 <<<"$TEXTS" | head -n 30)"
    done
}

enable_accessibility
start_x
start_wm

cache=$XDG_CACHE_HOME
kept=$cache/marivelle/zone-names

selection_rows first
grep -q $'^T$' "$kept" && grep -q $'^N\tde_DE\tEurope/Berlin\tMitteleuropäische Zeit\tBerlin\t' "$kept" &&
    grep -q $'^O\tde_DE\t' "$kept" ||
    fail "the first start kept no zone table, names or list order: $(head -c 300 "$kept")"
pass "a first start keeps ICU's zone table, the names and the list's order in $kept"

selection_rows later
cmp -s "$E2E_TMP/first" "$E2E_TMP/later" ||
    fail "a later start's list reads otherwise: $(diff "$E2E_TMP/first" "$E2E_TMP/later" | head)"
board_reads "a later start"
pass "a later start's list reads as the first's, row for row, and its board in German"

printf 'Marivelle zone names 1\nsomething else\nN\tde_DE\tEurope/Berlin\tFalsch\n' >"$kept"
board_reads "a damaged file"
[[ $(head -n 1 "$kept") == "Marivelle zone names 1" && $(sed -n 2p "$kept") == ICU* ]] ||
    fail "the damaged file was not replaced: $(head -n 3 "$kept")"
pass "a damaged file is read as none and replaced"

rm -rf "$cache/marivelle"
: >"$cache/marivelle" # a file where the folder would be
board_reads "a cache folder that cannot be made"
[[ -f $cache/marivelle && ! -s $cache/marivelle ]] || fail "what stood in the folder's place changed"
pass "with no cache folder to write to the board reads the same"

assert_no_sanitizer_report
