#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The time on the board's clocks, read off their hands, at chosen instants:
# the real program with the system's tz database, its computer in Berlin or
# New York, in winter and in summer. Each clock shows its zone's own local
# time, daylight saving included, also right after the computer's own zone
# has changed to summer time while the board runs. With FollowDaylightSaving
# off, each shows the computer's wall time moved by the difference of the
# standard offsets. The expected times come from python3's zoneinfo, on the
# same tzdata the program reads.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Each saved zone's standard name and the tz zone whose time it stands for.
declare -A IANA=(
    ["Tokyo Standard Time"]=Asia/Tokyo
    ["AUS Eastern Standard Time"]=Australia/Sydney
    ["India Standard Time"]=Asia/Kolkata
    ["Nepal Standard Time"]=Asia/Kathmandu
    ["Morocco Standard Time"]=Africa/Casablanca
    ["Eastern Standard Time"]=America/New_York
    ["W. Europe Standard Time"]=Europe/Berlin
)
from_berlin=("Tokyo Standard Time" "AUS Eastern Standard Time" "India Standard Time"
    "Nepal Standard Time" "Morocco Standard Time" "Eastern Standard Time")
from_new_york=("Tokyo Standard Time" "AUS Eastern Standard Time" "India Standard Time"
    "Nepal Standard Time" "Morocco Standard Time" "W. Europe Standard Time")

# epoch_of ZONE "YYYY-MM-DD hh:mm:ss": that wall time in ZONE as seconds
# since 1970.
epoch_of() {
    TZ=$1 date -d "$2" +%s
}

# write_settings FOLLOW ZONE...: a fresh settings file with ZONEs saved, so
# the program opens the board at once; FOLLOW is "" (not written), true or
# false, the value of FollowDaylightSaving.
write_settings() {
    local follow=$1 zone value=
    shift
    fresh_settings
    for zone in "$@"; do
        value+="$zone;"
    done
    {
        echo "[Marivelle]"
        [[ -z $follow ]] || echo "FollowDaylightSaving=$follow"
        echo "TimeZones=\"$value\""
    } >"$(settings_file)"
}

# expected_ok RULE LOCAL LO HI READINGS ZONE...: checks the six READINGS (one
# line each, slot order) against the ZONEs' times at some instant between
# LO and HI (epoch seconds, fractions allowed), on a 12-hour dial, allowing
# a minute either way for reading the hands. RULE "true": each zone's own
# local time. RULE "standard": the wall time of LOCAL (a tz zone) plus the
# zone's standard offset less LOCAL's. Slots are matched to zones as best
# they fit; prints one line per zone and fails if any is off.
expected_ok() {
    local rule=$1 local_zone=$2 lo=$3 hi=$4 readings=$5
    shift 5
    local -a pairs=()
    local zone
    for zone in "$@"; do
        pairs+=("$zone=${IANA[$zone]}")
    done
    python3 - "$rule" "$local_zone" "$lo" "$hi" "$readings" "${pairs[@]}" <<'EOF'
import itertools
import re
import sys
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

rule, local_name, lo, hi, readings = sys.argv[1:6]
zones = [p.split("=", 1) for p in sys.argv[6:]]
readings = readings.split()
DIAL = 12 * 60


def zone_of(name):
    # A POSIX rule without daylight time ("XXX-3:17": 3:17 east of UTC), or
    # a tz zone.
    posix = re.fullmatch(r"[A-Za-z]{3,}([+-]?)(\d+)(?::(\d+))?", name)
    if not posix:
        return ZoneInfo(name)
    west = timedelta(hours=int(posix[2]), minutes=int(posix[3] or 0))
    return timezone(west if posix[1] == "-" else -west, name)


def standard(at):
    # The standard offset in force at that instant: Morocco's is +01:00,
    # with an hour back in Ramadan counted as its daylight saving.
    return at.utcoffset() - (at.dst() or timedelta(0))


def minutes(instant, tz):
    """Minutes on the dial at the instant, under the rule."""
    utc = datetime.fromtimestamp(instant, timezone.utc)
    if rule == "true":
        t = utc.astimezone(ZoneInfo(tz))
    else:
        here = utc.astimezone(zone_of(local_name))
        there = utc.astimezone(ZoneInfo(tz))
        t = here.replace(tzinfo=None) + (standard(there) - standard(here))
    return (t.hour * 60 + t.minute) % DIAL


def hhmm(m):
    return f"{m // 60:02d}:{m % 60:02d}"


lo, hi = float(lo), float(hi)
# Every minute the dial passes between the two instants, and one either way.
expected = []
for label, tz in zones:
    first, last = minutes(lo, tz), minutes(hi, tz)
    span = (last - first) % DIAL
    expected.append((label, tz, first, span))


def off_by(reading, exp):
    """How far a reading lies outside the accepted minutes, in minutes."""
    if ":" not in reading:
        return DIAL
    h, m = map(int, reading.split(":"))
    got = h * 60 + m
    _, _, first, span = exp
    ahead = (got - (first - 1)) % DIAL
    if ahead <= span + 2:
        return 0
    return min(ahead - (span + 2), DIAL - ahead)


best = min(
    itertools.permutations(range(len(readings)), len(expected)),
    key=lambda p: sum(off_by(readings[s], e) for s, e in zip(p, expected)),
)
failed = False
for slot, exp in zip(best, expected):
    label, tz, first, span = exp
    got = readings[slot]
    want = hhmm(first) if span == 0 else f"{hhmm(first)}-{hhmm((first + span) % DIAL)}"
    if off_by(got, exp) == 0:
        print(f"  ok   {label} ({tz}): expected {want}, slot {slot} reads {got}")
        continue
    failed = True
    how = ""
    if ":" in got:
        h, m = map(int, got.split(":"))
        d = (h * 60 + m - first + DIAL // 2) % DIAL - DIAL // 2
        how = f" ({'+' if d > 0 else ''}{d} min)"
    print(f"  FAIL {label} ({tz}): expected {want} (12-hour dial, a minute either way), "
          f"slot {slot} reads {got}{how}")
sys.exit(1 if failed else 0)
EOF
}

# check_board SHOT WHAT RULE LOCAL EPOCH ZONE...: the program, started at
# EPOCH, shows its board with six clocks; a screenshot of it (kept as
# SHOT.png) must show the ZONEs' times under RULE (see expected_ok). Sets
# BOARD the first time, and SHOT_HI to the latest instant the screenshot can
# show. Returns 1, after saying why, if a clock is off; fails the test if the
# board does not come up.
check_board() {
    local shot=$E2E_TMP/$1.png what=$2 rule=$3 local_zone=$4 epoch=$5 readings begin end lo
    shift 5
    if [[ -z $BOARD ]]; then
        wait_for_sized_window Marivelle "$BOARD_SIZE" || fail "$what: no board"
        BOARD=$WINDOW
        wait_for_clocks "$BOARD" 6 || fail "$what: the board shows [$BOARD_STATE], not six clocks"
    fi
    begin=$(_xvfb_now_ms)
    screenshot "$BOARD" "$shot" || fail "$what: no screenshot of the board"
    end=$(_xvfb_now_ms)
    # The program's clock read EPOCH when it was loaded, a moment after
    # PROGRAM_STARTED_MS; a second is more than that moment takes.
    lo=$(awk -v e="$epoch" -v ms=$((begin - PROGRAM_STARTED_MS)) \
        'BEGIN {lo = e + ms / 1000 - 1; printf "%.3f", lo < e ? e : lo}')
    SHOT_HI=$(awk -v e="$epoch" -v ms=$((end - PROGRAM_STARTED_MS)) 'BEGIN {printf "%.3f", e + ms / 1000}')
    readings=$(read_board_clocks "$shot") ||
        fail "$what: the clocks cannot be read: $(tr '\n' ' ' <<<"$readings")"
    echo "$what: the clocks read $(tr '\n' ' ' <<<"$readings")"
    if ! expected_ok "$rule" "$local_zone" "$lo" "$SHOT_HI" "$readings" "$@"; then
        echo "FAIL: $E2E_NAME: $what: not every clock shows the expected time" \
            "(screenshot $(basename "$shot"), kept with E2E_KEEP_TMP=1)" >&2
        return 1
    fi
}

BOARD=
cases=0
failures=0

# run_case NAME RULE LOCAL "YYYY-MM-DD hh:mm:ss" FOLLOW ZONE...: starts the
# program on a computer in LOCAL at that wall time, with ZONEs saved and
# FollowDaylightSaving as FOLLOW ("" for not set), and checks the board.
run_case() {
    local name=$1 rule=$2 local_zone=$3 when=$4 follow=$5 epoch
    shift 5
    epoch=$(epoch_of "$local_zone" "$when")
    write_settings "$follow" "$@"
    TZ=$local_zone start_program_at "$epoch"
    BOARD=
    cases=$((cases + 1))
    if check_board "$name" "$name: computer in $local_zone at $when" "$rule" "$local_zone" \
        "$epoch" "$@"; then
        pass "$name: every clock shows the expected time"
    else
        failures=$((failures + 1))
    fi
    stop_program
}

start_x
start_wm

# --- (a) in Berlin: each clock keeps its own zone's daylight rules ------------
run_case berlin-winter true Europe/Berlin "2026-01-15 10:20:00" "" "${from_berlin[@]}"
run_case berlin-summer true Europe/Berlin "2026-07-15 10:20:00" "" "${from_berlin[@]}"

# --- (b) in New York, with Berlin on the board --------------------------------
run_case newyork-winter true America/New_York "2026-01-15 10:20:00" "" "${from_new_york[@]}"
run_case newyork-summer true America/New_York "2026-07-15 10:20:00" "" "${from_new_york[@]}"

# --- (c) FollowDaylightSaving=false: fixed standard-offset differences ---------
# In Berlin's summer every clock is an hour on from its zone's standard time
# (the computer's own shift carried over); in New York's winter Sydney keeps
# its standard time though it is summer there.
run_case fixed-berlin-summer standard Europe/Berlin "2026-07-15 10:20:00" false "${from_berlin[@]}"
run_case fixed-newyork-winter standard America/New_York "2026-01-15 10:20:00" false "${from_new_york[@]}"
# A computer's zone that no entry stands for: the clocks are measured from its
# own standard offset (here 3:17 east of UTC), not from UTC.
run_case fixed-own-rule standard XXX-3:17 "2026-07-15 10:20:00" false "${from_berlin[@]}"

# --- (d) Berlin changes to summer time while the board runs -------------------
# 2026-03-29 02:00 CET becomes 03:00 CEST. The program starts ten seconds
# before, which leaves time to come up; the first screenshot is taken before
# the change, the second three seconds after it.
change=$(epoch_of UTC "2026-03-29 01:00:00")
epoch=$((change - 10))
write_settings "" "${from_berlin[@]}"
TZ=Europe/Berlin start_program_at "$epoch"
BOARD=
cases=$((cases + 1))
ok=1
check_board change-before "before Berlin's change to summer time" true Europe/Berlin "$epoch" \
    "${from_berlin[@]}" || ok=0
# SHOT_HI is the latest instant the screenshot can show.
[[ ${SHOT_HI%.*} -lt $change ]] ||
    fail "the board came up $((${SHOT_HI%.*} - epoch)) s after the start, after the change to summer time"
wait_ms=$(((change + 3 - epoch) * 1000 - ($(_xvfb_now_ms) - PROGRAM_STARTED_MS)))
((wait_ms <= 0)) || sleep "$((wait_ms / 1000)).$(printf '%03d' $((wait_ms % 1000)))"
check_board change-after "three seconds after Berlin's change to summer time" true Europe/Berlin \
    "$epoch" "${from_berlin[@]}" || ok=0
program_running || fail "the program ended across the change to summer time"
stop_program
if ((ok)); then
    pass "across Berlin's change to summer time every clock keeps its zone's time"
else
    failures=$((failures + 1))
fi

((failures == 0)) || fail "$failures of $cases cases show clocks at the wrong time (see above)"
