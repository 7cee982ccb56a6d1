#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
"""Checks translation files as lupdate left them: every text translated.

    check_ts.py UPDATED_DIR COMMITTED_DIR

UPDATED_DIR holds copies of the translation files brought up to date with the
sources by lupdate; COMMITTED_DIR the files as they are in the tree. Fails,
naming each, for a text without a translation (a new text in the sources
included, and each plural form of a %n text), a translation whose %1-style
places differ from its source's, and a committed file whose texts differ from
the sources' (lupdate not run). Texts of the same source told apart by their
comment are checked each on its own.
"""

import pathlib
import re
import sys
import xml.etree.ElementTree as ET

PLACE = re.compile(r"%L?(?:\d|n)")


def messages(path):
    """(context, source, comment) -> (translations, type) of the file's
    messages; a %n text has one translation per plural form."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            if message.get("numerus") == "yes":
                texts = [form.text or "" for form in translation.iter("numerusform")]
            else:
                texts = [translation.text or ""]
            key = (name, message.findtext("source"), message.findtext("comment") or "")
            found[key] = (texts, translation.get("type", ""))
    return found


def main():
    updated_dir, committed_dir = map(pathlib.Path, sys.argv[1:3])
    problems = []
    files = sorted(updated_dir.glob("marivelle_*.ts"))
    if not files:
        problems.append(f"no translation files in {updated_dir}")
    for path in files:
        language = path.stem.removeprefix("marivelle_")
        updated = messages(path)
        committed = messages(committed_dir / path.name)
        for (context, source, comment), (texts, kind) in updated.items():
            where = f"{language}: {context}: {source!r}"
            if comment:
                where += f" ({comment})"
            if kind in ("unfinished", "vanished", "obsolete") or not texts:
                problems.append(f"{where} has no translation")
                continue
            for text in texts:
                if not text.strip():
                    problems.append(f"{where} has no translation")
                elif sorted(set(PLACE.findall(source))) != sorted(set(PLACE.findall(text))):
                    problems.append(
                        f"{where}: {text!r} does not keep the places of its source"
                    )
        if set(updated) != set(committed):
            problems.append(
                f"{language}: {path.name} does not hold the texts of the sources; run "
                "cmake --build build --target update_translations"
            )
        print(f"{language}: {len(updated)} texts")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
