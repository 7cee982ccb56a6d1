#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# Every file Marivelle writes goes through SaveFileWriter, which refuses to
# write through a link to a device, FIFO, socket or folder. This lists the
# places in src/ that create, write, rename or remove files and fails on any
# that write_calls.allowed does not name with its reason, or on an entry there
# that no longer matches anything (so the list stays the true one).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
allowed=$here/write_calls.allowed

# Calls that put something on the disk or take it away. Comments are left out.
pattern='QSaveFile|QTemporaryFile|QLockFile|QImageWriter|QIODevice::(WriteOnly|ReadWrite|Append|Truncate)'
pattern+='|O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)|\bfopen\(|\bf?open\(.*"[wa]|fstream'
pattern+='|\b(image|Image|pixmap|Pixmap|picture|Picture)\w*(\([^)]*\))?\.save\('
pattern+='|::(mkdir|mkdirat|rename|renameat|unlink|unlinkat|link|linkat|symlink|mknod|mkfifo|truncate|ftruncate|creat|rmdir|bind)\('
pattern+='|\bmkpath\(|QFile::(remove|rename|link|copy)|\.(removeRecursively|mkdir|rmdir|moveToTrash)\('

cd "$root"
hits=$(grep -rnE "$pattern" src --include='*.cpp' --include='*.h' |
    grep -vE '^[^:]*:[0-9]*:[[:space:]]*//' || true)

status=0
unlisted=$(while IFS= read -r hit; do
    [[ -n $hit ]] || continue
    file=${hit%%:*}
    grep -qE "^${file}[[:space:]]" "$allowed" || echo "  $hit"
done <<<"$hits")
if [[ -n $unlisted ]]; then
    echo "FAIL: files written outside SaveFileWriter (write through it, or name the file" >&2
    echo "in tests/source/write_calls.allowed with the reason):" >&2
    echo "$unlisted" >&2
    status=1
fi

while read -r file _; do
    [[ -n $file && $file != \#* ]] || continue
    grep -q "^$file:" <<<"$hits" || {
        echo "FAIL: tests/source/write_calls.allowed names $file, which writes nothing any more" >&2
        status=1
    }
done <"$allowed"

((status == 0)) && echo "PASS: every write call is in a file named in write_calls.allowed"
exit $status
