#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
"""Appends to a file until its file system is full: fill_file.py PATH

Writes a buffer made here, reading no device (/dev/zero may be broken on the
machine that runs the test), and goes on after short writes until a write
fails with ENOSPC; a write refused for a moment (ENOMEM, EAGAIN, on a busy
machine) is tried again. Prints the bytes it wrote and the file's size then.
On any other error, or when the disk does not fill up, says so with what it
wrote and exits 1.
"""
import errno
import os
import sys

CHUNK = b"\xa5" * 65536
LIMIT = 1 << 30  # a small test disk is full long before this
TRIES = 1000  # refusals in a row of a write that may pass if tried again


def main():
    path = sys.argv[1]
    written = 0
    refused = 0
    pending = memoryview(CHUNK)
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o600)
    try:
        while True:
            try:
                count = os.write(fd, pending)
            except OSError as error:
                if error.errno == errno.ENOSPC:
                    break
                refused += 1
                if error.errno in (errno.ENOMEM, errno.EAGAIN) and refused < TRIES:
                    continue
                print(f"writing {path} failed after {written} bytes: {error.strerror}"
                      f" ({refused} time(s) in a row)")
                return 1
            refused = 0
            written += count
            if written > LIMIT:
                print(f"wrote {written} bytes to {path} and its disk is not full")
                return 1
            pending = pending[count:] or memoryview(CHUNK)
        os.fsync(fd)
        print(f"{written} bytes written, {os.fstat(fd).st_size} in the file")
        return 0
    finally:
        os.close(fd)


if __name__ == "__main__":
    sys.exit(main())
