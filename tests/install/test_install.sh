#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# What `cmake --install` puts in place and the Debian package cpack builds:
# the files, and no others; a valid desktop entry and AppStream metainfo;
# manual pages that name every option; programs that run from where they
# were installed or unpacked.
set -euo pipefail
build=${MARIVELLE_BUILD_DIR:?MARIVELLE_BUILD_DIR is not set}
version=${MARIVELLE_VERSION:?MARIVELLE_VERSION is not set}
cmake=${CMAKE_COMMAND:-cmake}
cpack=${CPACK_COMMAND:-cpack}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/marivelle-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# The programs answer --version and --help before any display is opened; the
# platform is named all the same, in case they ever did not.
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

fail() {
    echo "FAIL: test_install: $*" >&2
    exit 1
}
pass() { echo "PASS: test_install: $*"; }

# Every file installed under the prefix /usr, relative to the root.
expected=(
    usr/bin/marivelle
    usr/bin/marivelle-face
    usr/share/applications/org.marivelle.Marivelle.desktop
    usr/share/doc/marivelle/LICENSE
    usr/share/doc/marivelle/changelog.gz
    usr/share/doc/marivelle/copyright
    usr/share/icons/hicolor/scalable/apps/org.marivelle.Marivelle.svg
    usr/share/man/man1/marivelle-face.1.gz
    usr/share/man/man1/marivelle.1.gz
    usr/share/metainfo/org.marivelle.Marivelle.metainfo.xml
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x$size/apps/org.marivelle.Marivelle.png")
done
expected_list=$(printf '%s\n' "${expected[@]}" | sort)

# same_files WHAT LIST: LIST (one path a line) must be the expected set.
same_files() {
    local have
    have=$(sort <<<"$2")
    [[ $have == "$expected_list" ]] ||
        fail "$1 differs from the expected files:"$'\n'"$(diff <(echo "$expected_list") <(echo "$have"))"
}

# --- cmake --install into a DESTDIR ------------------------------------------
dest=$tmp/dest
DESTDIR=$dest "$cmake" --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$tmp/install.log")"
same_files "cmake --install" "$(cd "$dest" && find . ! -type d | sed 's|^\./||')"
pass "cmake --install with DESTDIR puts exactly the expected files under /usr"

DESTDIR=$tmp/opt "$cmake" --install "$build" --prefix /opt/marivelle >/dev/null 2>&1 ||
    fail "cmake --install --prefix /opt/marivelle failed"
[[ -x $tmp/opt/opt/marivelle/bin/marivelle && -f $tmp/opt/opt/marivelle/share/applications/org.marivelle.Marivelle.desktop ]] ||
    fail "the prefix /opt/marivelle was not followed"
pass "another prefix is followed"

share=$dest/usr/share
desktop=$share/applications/org.marivelle.Marivelle.desktop
metainfo=$share/metainfo/org.marivelle.Marivelle.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate found problems in org.marivelle.Marivelle.desktop"
appstreamcli validate --no-net "$metainfo" >"$tmp/as.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$tmp/as.log")"
appstreamcli validate-tree --no-net "$dest" >"$tmp/as.log" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$tmp/as.log")"
pass "desktop-file-validate and appstreamcli validate accept what was installed"

# Every language the program carries: the entry's GenericName, Comment and
# Keywords, and the metainfo's summary and each paragraph and item of its
# description.
read -r -a languages <<<"${MARIVELLE_LANGUAGES:?MARIVELLE_LANGUAGES is not set}"
((${#languages[@]} > 0)) || fail "no languages named"
# The main description: the first one, before the releases' own.
description=$(awk '/<description>/ {inside = 1} inside {print} /<\/description>/ {exit}' "$metainfo")
english=$(grep -cE '^ *<(p|li)>' <<<"$description")
for language in "${languages[@]}"; do
    for key in GenericName Comment Keywords; do
        grep -q "^$key\[$language\]=." "$desktop" || fail "the desktop entry has no ${key}[$language]"
    done
    grep -q "<summary xml:lang=\"$language\">" "$metainfo" || fail "the metainfo has no summary in $language"
    grep -q "<caption xml:lang=\"$language\">" "$metainfo" ||
        fail "the metainfo has no screenshot caption in $language"
    keywords=$(grep -c "<keyword xml:lang=\"$language\">" "$metainfo" || true)
    ((keywords == $(grep -c '<keyword>' "$metainfo"))) ||
        fail "the metainfo has $keywords keywords in $language"
    translated=$(grep -cE "^ *<(p|li) xml:lang=\"$language\">" <<<"$description" || true)
    ((translated == english)) ||
        fail "the metainfo's description has $translated of $english texts in $language"
done
pass "the desktop entry and the metainfo carry ${languages[*]}"

# The pieces name each other: the entry's program and icon, the metainfo's
# entry, and the newest release is this version.
[[ $(sed -n 's/^Exec=//p' "$desktop") == marivelle ]] || fail "Exec= is not marivelle"
[[ $(sed -n 's/^Icon=//p' "$desktop") == org.marivelle.Marivelle ]] || fail "Icon= is not the application ID"
categories=";$(sed -n 's/^Categories=//p' "$desktop")"
[[ $categories == *";Utility;"* && $categories == *";Clock;"* ]] ||
    fail "the categories ($categories) are not Utility and Clock"
grep -q '<launchable type="desktop-id">org.marivelle.Marivelle.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch org.marivelle.Marivelle.desktop"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[[ $newest == "$version" ]] || fail "the newest release in the metainfo is $newest, the project's $version"
pass "desktop entry, icon, metainfo and version agree"

# --- the installed programs ------------------------------------------------------
bin=$dest/usr/bin
# --version: the name and version, then the copyright as the installed
# LICENSE gives it, then the licence.
copyright=$(grep -m 1 '^Copyright ' "$share/doc/marivelle/LICENSE")
for program in marivelle:Marivelle marivelle-face:marivelle-face; do
    "$bin/${program%%:*}" --version >"$tmp/version"
    [[ $(sed -n 1p "$tmp/version") == "${program#*:} $version" &&
        $(sed -n 2p "$tmp/version") == "$copyright" && $(sed -n 3p "$tmp/version") == *MIT* ]] ||
        fail "${program%%:*} --version: $(cat "$tmp/version")"
done
# What cannot be written to standard output is a failure, said on standard error.
[[ -c /dev/full ]] || fail "/dev/full is no device here"
for program in marivelle marivelle-face; do
    for option in --help --version; do
        status=0
        "$bin/$program" "$option" >/dev/full 2>"$tmp/err" || status=$?
        if ((status != 1)) || ! grep -qx "$program: cannot write to standard output: .*" "$tmp/err"; then
            fail "$program $option >/dev/full: exit status $status: $(cat "$tmp/err")"
        fi
    done
done
# Answered before a display is opened: with none, X11's platform still answers.
for option in --help --version; do
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$bin/marivelle" "$option" \
        >/dev/null 2>"$tmp/err" || fail "marivelle $option needs a display: $(cat "$tmp/err")"
done
status=0
"$bin/marivelle" --no-such-option >"$tmp/out" 2>"$tmp/err" || status=$?
((status == 2)) || fail "an unknown option gave exit status $status"
grep -q "Unknown option 'no-such-option'" "$tmp/err" || fail "no clear error: $(cat "$tmp/err")"
[[ ! -s $tmp/out ]] || fail "an unknown option printed to standard output"
pass "the installed programs print their version without a display, fail when it cannot be written;" \
    "an unknown option is exit status 2"

# Each manual page: clean to groff, its version, every option of --help.
for program in marivelle marivelle-face; do
    page=$share/man/man1/$program.1.gz
    zcat "$page" >"$tmp/page.1"
    warnings=$(groff -man -ww -z -Tutf8 "$tmp/page.1" 2>&1)
    [[ -z $warnings ]] || fail "groff warns about $program.1: $warnings"
    grep -q "^\.TH .*\"Marivelle $version\"" "$tmp/page.1" || fail "$program.1 is not of version $version"
    groff -man -Tascii -P-cbou "$tmp/page.1" 2>/dev/null >"$tmp/page.txt"
    options=$("$bin/$program" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
    [[ -n $options ]] || fail "$program --help names no option"
    for option in $options; do
        grep -qF -- "$option" "$tmp/page.txt" || fail "$program.1 does not document $option"
    done
done
for word in MARIVELLE_ZONE_FILE TZ Karnwick.conf TimeZones FollowDaylightSaving \
    XDG_CONFIG_HOME XDG_DATA_HOME HAND-M.CUR x/o.cjs SIGTERM; do
    groff -man -Tascii -P-cbou <(zcat "$share/man/man1/marivelle.1.gz") 2>/dev/null |
        grep -qF -- "$word" || fail "marivelle.1 does not mention $word"
done
pass "the manual pages are clean and name every option, setting and variable"

# --- the Debian package ------------------------------------------------------------
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/package" >"$tmp/cpack.log" 2>&1 ||
    fail "cpack -G DEB failed: $(tail -n 30 "$tmp/cpack.log")"
# CPack goes on past errors in its own configuration files; none may appear.
! grep -E 'CMake (Error|Warning)|Syntax error' "$tmp/cpack.log" ||
    fail "cpack reported problems: $(grep -A3 -E 'CMake (Error|Warning)|Syntax error' "$tmp/cpack.log")"
debs=("$tmp"/package/marivelle_"$version"*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "no single marivelle_$version*.deb: $(ls "$tmp/package")"
deb=${debs[0]}

dpkg-deb -c "$deb" >"$tmp/contents"
same_files "the package" "$(awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' "$tmp/contents")"
odd=$(awk '$1 !~ /^d/ && ($2 != "root/root" || ($1 != "-rwxr-xr-x" && $1 != "-rw-r--r--"))' \
    "$tmp/contents")
[[ -z $odd ]] || fail "files with unusual owners or modes: $odd"
pass "the package holds exactly the installed files, root's, 0755 or 0644"

depends=$(dpkg-deb -f "$deb" Depends)
for wanted in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins tzdata fonts-liberation; do
    [[ $depends == *"$wanted"* ]] || fail "Depends lacks $wanted: $depends"
done
[[ $(dpkg-deb -f "$deb" Package) == marivelle && $(dpkg-deb -f "$deb" Version) == "$version"* ]] ||
    fail "package name or version: $(dpkg-deb -f "$deb" Package Version)"
pass "the package depends on the libraries found in the programs ($depends)"

root=$tmp/root
dpkg-deb -x "$deb" "$root"
[[ $("$root/usr/bin/marivelle" --version | head -n 1) == "Marivelle $version" ]] ||
    fail "the unpacked program does not print 'Marivelle $version'"
if readelf -S "$root/usr/bin/marivelle" | grep -q '\.debug_info'; then
    fail "the packaged program still has its debugging symbols"
fi
pass "the unpacked program runs (--version) and is stripped"

# Debian's own checks of a package: no error and no warning (information
# tags, such as the LICENSE beside the copyright file, are not asked about).
# The changelog's newest entry is this version, as the metainfo's is.
changelog_version=$(zcat "$root/usr/share/doc/marivelle/changelog.gz" | head -n 1 |
    sed -n 's/^marivelle (\([^)]*\)).*/\1/p')
[[ $changelog_version == "$version" ]] ||
    fail "the changelog's newest entry is '$changelog_version', the project's $version"
if [[ ${MARIVELLE_LINTIAN:-1} == 1 ]]; then
    lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1 ||
        fail "lintian finds errors or warnings: $(grep -E '^[EW]: ' "$tmp/lintian.log")"
    pass "lintian passes the package with no error or warning"
else
    echo "lintian left out: a sanitizer build's package (the normal build's is checked)"
fi
