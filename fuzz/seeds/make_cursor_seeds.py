#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes the small cursor files the cursor fuzzer starts from: one image of
# each depth the reader takes (1, 4, 8, 24 and 32 bits, the last with alpha),
# a PNG image, and a file of two images. Small sides keep them a few hundred
# bytes, so the fuzzer's changes land on headers as often as on pixels.
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cursorfile")


def cursor(images):
    """images: (data, hot_x, hot_y, width, height) each."""
    out = struct.pack("<HHH", 0, 2, len(images))
    offset = 6 + 16 * len(images)
    for data, hx, hy, w, h in images:
        out += struct.pack("<BBBBHHII", w & 0xFF, h & 0xFF, 0, 0, hx, hy, len(data), offset)
        offset += len(data)
    return out + b"".join(image[0] for image in images)


def stride(width, bits):
    return (width * bits + 31) // 32 * 4


def dib(width, height, bits, colours=0, pixel=lambda x, y: 0, alpha=False):
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, bits, 0, 0, 0, 0, colours, 0)
    table = b""
    if bits <= 8:
        count = colours or (1 << bits)
        table = b"".join(struct.pack("<BBBB", (i * 85) & 0xFF, (i * 51) & 0xFF, (i * 17) & 0xFF, 0)
                         for i in range(count))
    rows = b""
    for stored in range(height):
        y = height - 1 - stored
        row = bytearray(stride(width, bits))
        for x in range(width):
            value = pixel(x, y)
            if bits == 1:
                row[x // 8] |= (value & 1) << (7 - x % 8)
            elif bits == 4:
                row[x // 2] |= (value & 0xF) << (4 if x % 2 == 0 else 0)
            elif bits == 8:
                row[x] = value & 0xFF
            else:
                size = bits // 8
                colour = struct.pack("<I", value)[:size]
                if bits == 32 and alpha:
                    colour = colour[:3] + bytes([0x80 if (x + y) % 2 else 0xFF])
                row[x * size:(x + 1) * size] = colour
        rows += bytes(row)
    mask = b""
    for stored in range(height):
        row = bytearray(stride(width, 1))
        for x in range(width // 2, width):  # right half transparent
            row[x // 8] |= 1 << (7 - x % 8)
        mask += bytes(row)
    return header + table + rows + mask


def png(width, height):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + b"".join(bytes([x * 60, y * 60, 200, 255]) for x in range(width))
                   for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


os.makedirs(HERE, exist_ok=True)
write("bits1.cur", cursor([(dib(8, 8, 1, pixel=lambda x, y: (x + y) % 2), 1, 1, 8, 8)]))
write("bits4.cur", cursor([(dib(4, 4, 4, colours=6, pixel=lambda x, y: (x + y) % 6), 0, 3, 4, 4)]))
write("bits8.cur", cursor([(dib(4, 4, 8, colours=4, pixel=lambda x, y: x % 4), 2, 2, 4, 4)]))
write("bits24.cur", cursor([(dib(4, 4, 24, pixel=lambda x, y: 0x102030 * (x + 1)), 0, 0, 4, 4)]))
write("bits32-alpha.cur",
      cursor([(dib(4, 4, 32, pixel=lambda x, y: 0x405060 + y, alpha=True), 3, 0, 4, 4)]))
write("png.cur", cursor([(png(4, 4), 1, 2, 4, 4)]))
write("two-images.cur", cursor([(dib(4, 4, 1, pixel=lambda x, y: x % 2), 0, 0, 4, 4),
                                (dib(8, 8, 24, pixel=lambda x, y: 0xFF00FF), 4, 4, 8, 8)]))
