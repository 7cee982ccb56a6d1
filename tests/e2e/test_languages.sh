#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The real program in German and in Japanese, read over the AT-SPI bus as a
# screen reader meets it: the selection window, the board and a message box
# speak the user's language, zone names included; the command line does too,
# with Qt's own texts; LANGUAGE picks the first language carried; and the
# saved choice is the same whatever the language.
#
# It runs on a private session bus of its own (atspi_bus.sh).
source "$(dirname "${BASH_SOURCE[0]}")/atspi_bus.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

require_atspi_probe
for lang in de_DE.UTF-8 ja_JP.UTF-8; do
    [[ $(LC_ALL=$lang locale charmap 2>/dev/null) == UTF-8 ]] ||
        fail "the locale $lang is missing (Debian package locales-all)"
done

# The computer in Berlin, on the system's zones.
export TZ=Europe/Berlin
unset MARIVELLE_ZONE_FILE LANGUAGE

# read_window LANG BUTTON: what a reader meets in the program's window with
# that button, "role<TAB>name" a line, into TEXTS.
read_window() {
    TEXTS=$("${PROBE[@]}" texts --pid "$PROGRAM_PID" --button "$2") ||
        fail "$1: no window with a button '$2' on the bus"
}

# expect_text ROLE NAME: TEXTS has an object of that role and name.
expect_text() {
    grep -qxF "$1"$'\t'"$2" <<<"$TEXTS" ||
        fail "no $1 '$2' over the bus; the window has: $(cut -f2 <<<"$TEXTS" | head -n 40)"
}

# check_language LANG: the three windows in the language. The remaining
# arguments are the texts: selection label, Display, list name, a row, Add
# More, Close, Free Slot, the own-zone line, a board label, the message.
check_language() {
    local lang=$1 label=$2 display=$3 list=$4 row=$5 add_more=$6 close=$7 free=$8
    local own=$9 slot=${10} message=${11}

    fresh_settings
    LC_ALL=$lang start_program
    read_window "$lang" "$display"
    expect_text frame Marivelle
    expect_text label "$label"
    expect_text list "$list"
    expect_text "check box" "$row"
    stop_program
    pass "$lang: the selection window over the bus: '$label', '$display', '$row'"

    printf '[Marivelle]\nTimeZones="W. Europe Standard Time;Tokyo Standard Time;"\n' \
        >"$(settings_file)"
    LC_ALL=$lang start_program
    read_window "$lang" "$close"
    expect_text "push button" "$add_more"
    expect_text label "$free"
    expect_text label "$own"
    expect_text label "$slot"
    expect_text image "$slot"
    stop_program
    [[ $(saved_zones) == "W. Europe Standard Time;Tokyo Standard Time;" ]] ||
        fail "$lang: the saved choice changed: $(saved_zones)"
    pass "$lang: the board over the bus: '$add_more', '$close', '$free', '$own', '$slot'"

    printf '[Marivelle]\nTimeZones="Nowhere Standard Time;"\n' >"$(settings_file)"
    LC_ALL=$lang start_program
    local said
    said=$("${PROBE[@]}" message --pid "$PROGRAM_PID") || fail "$lang: no message box on the bus"
    grep -qxF "$message" <<<"$said" || fail "$lang: the message box says: $said"
    stop_program
    pass "$lang: the message box says '$message'"
}

enable_accessibility
start_x
start_wm

check_language de_DE.UTF-8 "Wählen Sie 6 Zeitzonen:" Anzeigen Zeitzonen \
    "(UTC+01:00) Mitteleuropäische Zeit (Berlin)" "Weitere Zeitzonen hinzufügen" Schließen \
    "Freier Platz" "Ihre Zeitzone ist Mitteleuropäische Normalzeit" \
    "(UTC+09:00) Japanische Zeit (Tokio)" "Sie haben keine Zeitzone ausgewählt."
check_language ja_JP.UTF-8 "タイムゾーンを 6 つ選択してください:" 表示 タイムゾーン \
    "(UTC+01:00) 中央ヨーロッパ時間 (ベルリン)" タイムゾーンを追加 閉じる 空き \
    "お使いのタイムゾーン: 中央ヨーロッパ標準時" "(UTC+09:00) 日本時間 (東京)" \
    "タイムゾーンが選択されていません。"

# English under en_US.UTF-8 is English under C: the same texts, rows in the
# same order.
for lang in C.UTF-8 en_US.UTF-8; do
    fresh_settings # the first start saves its choice when it is ended
    LC_ALL=$lang start_program
    read_window "$lang" Display
    stop_program
    printf '%s\n' "$TEXTS" >"$E2E_TMP/texts-$lang"
done
grep -qxF $'label\tSelect 6 Time Zones:' "$E2E_TMP/texts-C.UTF-8" ||
    fail "under C the selection window is not in English"
cmp -s "$E2E_TMP/texts-C.UTF-8" "$E2E_TMP/texts-en_US.UTF-8" ||
    fail "en_US.UTF-8 reads otherwise than C: $(diff "$E2E_TMP/texts-C.UTF-8" \
        "$E2E_TMP/texts-en_US.UTF-8" | head -n 10)"
pass "under en_US.UTF-8 the selection window reads as under C, row for row"

# The command line, with Qt's own texts ("Optionen:", "Option inconnue").
help=$(LC_ALL=de_DE.UTF-8 "$MARIVELLE_BIN" --help)
{ grep -q '^Aufruf: marivelle \[Optionen\]$' <<<"$help" && grep -q '^Optionen:$' <<<"$help"; } ||
    fail "--help under de_DE.UTF-8: $(head -n 3 <<<"$help")"
status=0
LANGUAGE=sv:fr:de LC_ALL=de_DE.UTF-8 "$MARIVELLE_BIN" --no-such-option 2>"$E2E_TMP/err" ||
    status=$?
{ ((status == 2)) && grep -q 'Option inconnue' "$E2E_TMP/err" &&
    grep -q 'Saisissez.*marivelle --help' "$E2E_TMP/err"; } ||
    fail "LANGUAGE=sv:fr:de did not pick French: $(cat "$E2E_TMP/err")"
[[ $(LANGUAGE=en:de LC_ALL=de_DE.UTF-8 "$MARIVELLE_BIN" --help | head -n 1) == "Usage: marivelle [options]" ]] ||
    fail "LANGUAGE=en:de did not keep English"
[[ $(LANGUAGE=de LC_ALL=C.UTF-8 "$MARIVELLE_BIN" --help | head -n 1) == "Usage: marivelle [options]" ]] ||
    fail "LANGUAGE counted under the C locale"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=xcb "$MARIVELLE_BIN" \
    2>"$E2E_TMP/err" || status=$?
{ ((status == 3)) && grep -qF 'marivelle: Es kann kein Fenster geöffnet werden: ' "$E2E_TMP/err"; } ||
    fail "without a display, under de_DE.UTF-8 (status $status): $(cat "$E2E_TMP/err")"
pass "the command line and the line without a display speak the language, Qt's texts too;" \
    "LANGUAGE picks the first carried"

assert_no_sanitizer_report
