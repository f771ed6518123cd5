#!/usr/bin/env python3
"""Shrinks PNG files in place without touching a pixel (standard library plus zopfli).

The image data is unpacked, filtered again with each of a few row-filter choices,
compressed with zopfli and written back only if the file gets smaller. The colour type,
bit depth and every other chunk stay as they are, so a decoder reads exactly the same
pixels in exactly the same layout (checked before a file is replaced).

Usage: tools/recompress_png.py FILE.png...   (needs zopfli: apt-get install zopfli)
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def chunks(data):
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG file")
    i = len(SIGNATURE)
    while i < len(data):
        (length,) = struct.unpack(">I", data[i:i + 4])
        yield data[i + 4:i + 8], data[i + 8:i + 8 + length]
        i += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(raw, rows, stride, bpp):
    out, prev = [], bytearray(stride)
    for y in range(rows):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], prev[x - bpp] if x >= bpp else 0
            line[x] = (line[x] + (0, a, b, (a + b) >> 1, paeth(a, b, c))[kind]) & 0xFF
        out.append(bytes(line))
        prev = line
    return out


def filter_row(kind, line, prev, bpp):
    res = bytearray(len(line))
    for x, v in enumerate(line):
        a = line[x - bpp] if x >= bpp else 0
        b, c = prev[x], prev[x - bpp] if x >= bpp else 0
        res[x] = (v - (0, a, b, (a + b) >> 1, paeth(a, b, c))[kind]) & 0xFF
    return bytes([kind]) + bytes(res)


def refilter(lines, bpp, choice):
    """choice 0-4: that filter on every row; 5: per row, the smallest sum of magnitudes."""
    out, prev = [], bytes(len(lines[0]))
    for line in lines:
        kinds = range(5) if choice == 5 else (choice,)
        rows = [filter_row(k, line, prev, bpp) for k in kinds]
        out.append(min(rows, key=lambda r: sum(v if v < 128 else 256 - v for v in r[1:])))
        prev = line
    return b"".join(out)


def zopfli(data):
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "raw")
        with open(path, "wb") as f:
            f.write(data)
        subprocess.run(["zopfli", "--zlib", "--i15", path], check=True)
        with open(path + ".zlib", "rb") as f:
            return f.read()


def recompress(path):
    data = open(path, "rb").read()
    parts = list(chunks(data))
    head = dict(parts)[b"IHDR"]
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", head)
    if interlace:
        return "interlaced, left as it is"
    bits = depth * CHANNELS[colour]
    stride, bpp = (width * bits + 7) // 8, max(1, bits // 8)
    raw = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    lines = unfilter(raw, height, stride, bpp)
    candidates = [raw] + [refilter(lines, bpp, c) for c in range(6)]
    # zlib at level 9 picks the best filtering; zopfli then squeezes that one.
    best = min(candidates, key=lambda c: len(zlib.compress(c, 9)))
    idat = zopfli(best)
    if unfilter(zlib.decompress(idat), height, stride, bpp) != lines:
        raise RuntimeError(path + ": recompressed pixels differ")
    out, wrote = bytearray(SIGNATURE), False
    for kind, body in parts:
        if kind == b"IDAT":
            if not wrote:
                out += chunk(b"IDAT", idat)
                wrote = True
            continue
        out += chunk(kind, body)
    if len(out) >= len(data):
        return "%d bytes, already as small" % len(data)
    with open(path, "wb") as f:
        f.write(out)
    return "%d -> %d bytes" % (len(data), len(out))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    for name in sys.argv[1:]:
        print("%s: %s" % (name, recompress(name)))
