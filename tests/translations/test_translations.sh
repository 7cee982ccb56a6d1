#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# Every text a person reads has a translation in every language carried: the
# translation files, brought up to date with the sources by lupdate as the
# update_translations target does, have no unfinished text, keep the %1-style
# places of their sources, and hold no text the sources lost or lack.
set -euo pipefail
: "${LUPDATE:?}" "${MARIVELLE_SOURCE_DIR:?}"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/marivelle-ts.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
cp "$MARIVELLE_SOURCE_DIR"/translations/marivelle_*.ts "$tmp/"
mapfile -t sources < <(find "$MARIVELLE_SOURCE_DIR/src" -name '*.cpp' -o -name '*.h' | sort)
"$LUPDATE" -silent -no-obsolete -locations none -I "$MARIVELLE_SOURCE_DIR/src" \
    "${sources[@]}" -ts "$tmp"/marivelle_*.ts
python3 "$(dirname "${BASH_SOURCE[0]}")/check_ts.py" "$tmp" "$MARIVELLE_SOURCE_DIR/translations"
