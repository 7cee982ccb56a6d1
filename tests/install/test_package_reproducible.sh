#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The Debian package is reproducible: made twice from the same build, the
# second time a day later (libfaketime, so no waiting on the clock), it is
# the same byte for byte, and every time in it is the last commit's. Without
# git the changelog's newest entry gives the time; a SOURCE_DATE_EPOCH of
# the caller's is kept.
set -euo pipefail
build=${MARIVELLE_BUILD_DIR:?MARIVELLE_BUILD_DIR is not set}
source_dir=${MARIVELLE_SOURCE_DIR:?MARIVELLE_SOURCE_DIR is not set}
cmake=${CMAKE_COMMAND:-cmake}
cpack=${CPACK_COMMAND:-cpack}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/marivelle-reproducible.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
unset SOURCE_DATE_EPOCH

fail() {
    echo "FAIL: test_package_reproducible: $*" >&2
    exit 1
}
pass() { echo "PASS: test_package_reproducible: $*"; }

changelog_time=$(dpkg-parsechangelog -l "$source_dir/data/changelog" -S Timestamp) ||
    fail "dpkg-parsechangelog cannot read data/changelog"
# Sources that are no git checkout (a source archive) go by the changelog.
commit_time=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null) || commit_time=$changelog_time

# --- the time chosen, as cpack reads the project's file ----------------------
# epoch_for ENV...: SOURCE_DATE_EPOCH as cpack has it after that file, run
# with the environment given.
# shellcheck disable=SC2016 # CMake's variables, for CMake to expand
printf '%s\n' "include(\"$source_dir/cmake/MarivellePackageTime.cmake\")" \
    'file(WRITE "${OUT}" "$ENV{SOURCE_DATE_EPOCH}")' >"$tmp/epoch.cmake"
epoch_for() {
    env "$@" "$cmake" -DCPACK_MARIVELLE_SOURCE_DIR="$source_dir" -DOUT="$tmp/epoch" \
        -P "$tmp/epoch.cmake" >"$tmp/epoch.log" 2>&1 || fail "$*: $(cat "$tmp/epoch.log")"
    [[ ! -s $tmp/epoch.log ]] || fail "$*: cmake says: $(cat "$tmp/epoch.log")"
    cat "$tmp/epoch"
}
cases=(
    "$commit_time|-u SOURCE_DATE_EPOCH"
    "$commit_time|SOURCE_DATE_EPOCH="
    "1700000000|SOURCE_DATE_EPOCH=1700000000"
    "$changelog_time|GIT_DIR=$tmp/no-git"
)
for case in "${cases[@]}"; do
    IFS='|' read -r want environment <<<"$case"
    read -r -a words <<<"$environment"
    have=$(epoch_for "${words[@]}")
    [[ $have == "$want" ]] || fail "with $environment SOURCE_DATE_EPOCH is '$have', not $want"
done
pass "the package's time is the last commit's, the changelog's without git, or the caller's"

# --- two packages a day apart ------------------------------------------------
# package DIR [COMMAND...]: makes the package in DIR (through COMMAND, such as
# faketime) and prints its path.
package() {
    local dir=$1 debs
    shift
    "$@" "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$dir" >"$dir.log" 2>&1 ||
        fail "cpack -G DEB failed: $(tail -n 30 "$dir.log")"
    debs=("$dir"/*.deb)
    [[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "no single package in $dir: $(ls "$dir")"
    echo "${debs[0]}"
}
first=$(package "$tmp/first")
second=$(package "$tmp/second" faketime -f +1d)
if ! cmp -s "$first" "$second"; then
    fail "two packages of the same build differ:" \
        "$(diff <(ar tv "$first") <(ar tv "$second"))" \
        "$(diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") | head -n 20)"
fi
pass "two packages of the same build, a day apart, are the same byte for byte"

# Every file's and folder's time in the package is the last commit's.
times=$(dpkg-deb --fsys-tarfile "$first" | tar -t -v --full-time --utc | awk '{print $4, $5}' |
    sort -u)
[[ $times == "$(date -u -d "@$commit_time" '+%F %T')" ]] ||
    fail "the times in the package are not the last commit's ($commit_time): $times"
pass "every time in the package is the last commit's"
