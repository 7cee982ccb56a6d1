#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The zone list's find bar as a screen reader meets it over the AT-SPI bus:
# typing opens a focused field named "Find a place" that holds what was
# typed and tells the row it found; a row's description names its places;
# when nothing matches the field says so, announced and shown; Escape gives
# the list the keyboard back. atspi_probe.py reads it all over the bus.
#
# It runs on a private session bus of its own (atspi_bus.sh).
source "$(dirname "${BASH_SOURCE[0]}")/atspi_bus.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

require_atspi_probe
use_ten_zones
tokyo="(UTC+09:00) Osaka, Sapporo, Tokyo"

enable_accessibility
start_x
start_wm
start_program
wait_for_window Marivelle '!DIALOG' || fail "no selection window"

"${PROBE[@]}" find --pid "$PROGRAM_PID" --window "$WINDOW" --typed "Japan" --row "$tokyo" \
    --place "Japan" --no-match "No match" ||
    fail "the find bar as a screen reader meets it"
pass "find bar: a focused field that tells the row found and 'No match', announced over the bus"

stop_program
assert_no_sanitizer_report
