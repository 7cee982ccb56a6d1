#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# Runs a test program as an unprivileged user (nobody), for the cases that
# only an ordinary user meets: a file it may not read, a folder it may not
# write. Root passes every permission check, and CI runs as root; elsewhere
# the test's own run already is an ordinary user's, so this one is skipped
# (77). The program and the fixtures are copied where nobody can reach them,
# since a clone under /root is closed to other users.
set -eu
if [ "$(id -u)" != 0 ]; then
    echo "not root: the test's own run covers an ordinary user"
    exit 77
fi
program=$1
shift
place=$(mktemp -d "${TMPDIR:-/tmp}/marivelle-unprivileged.XXXXXX")
trap 'rm -rf "$place"' EXIT
chmod 755 "$place"
cp "$program" "$place/"
if [ -n "${MARIVELLE_FIXTURES:-}" ]; then
    cp -r "$MARIVELLE_FIXTURES" "$place/fixtures"
    chmod -R a+rX "$place/fixtures"
    MARIVELLE_FIXTURES=$place/fixtures
    export MARIVELLE_FIXTURES
fi
# nobody's HOME does not exist; the tests keep their files in temporary folders.
# The PATH is an ordinary user's (Debian's default, without the sbin folders).
setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env HOME=/tmp TMPDIR=/tmp PATH=/usr/local/bin:/usr/bin:/bin \
    "$place/$(basename "$program")" "$@"
