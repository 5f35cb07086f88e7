#!/usr/bin/env python3
"""Shrinks a window-test screenshot for the README.

The game writes its screenshots as uncompressed PNGs (no zlib in the game).
This reads one, scales it down by a whole factor (box filter), drops the alpha
channel and writes it compressed, with the per-row PNG filter that packs best.
Only the standard library is used.

usage: shrink_png.py IN.png OUT.png [FACTOR]
"""

import struct
import sys
import zlib


def read_png(path):
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise SystemExit(f'{path}: not a PNG')
    at, idat, header = 8, b'', None
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit(f'{path}: only 8-bit RGB or RGBA, not interlaced')
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        unfilter(kind, line, previous, channels)
        rows.append(line)
        previous = line
    return width, height, channels, rows


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(kind, line, previous, bpp):
    for i in range(len(line)):
        a = line[i - bpp] if i >= bpp else 0
        b = previous[i]
        c = previous[i - bpp] if i >= bpp else 0
        if kind == 1:
            line[i] = (line[i] + a) & 255
        elif kind == 2:
            line[i] = (line[i] + b) & 255
        elif kind == 3:
            line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            line[i] = (line[i] + paeth(a, b, c)) & 255


def shrink(width, height, channels, rows, factor):
    out_w, out_h = width // factor, height // factor
    area = factor * factor
    out = []
    for oy in range(out_h):
        line = bytearray(out_w * 3)
        block = rows[oy * factor:(oy + 1) * factor]
        for ox in range(out_w):
            for c in range(3):
                total = 0
                for row in block:
                    base = ox * factor * channels + c
                    total += sum(row[base + k * channels] for k in range(factor))
                line[ox * 3 + c] = (total + area // 2) // area
        out.append(line)
    return out_w, out_h, out


def filtered(line, previous, bpp=3):
    """The row under each of the five filters; the smallest sum of magnitudes wins."""
    best = None
    for kind in range(5):
        row = bytearray(len(line))
        for i in range(len(line)):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            guess = (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]
            row[i] = (line[i] - guess) & 255
        cost = sum(v if v < 128 else 256 - v for v in row)
        if best is None or cost < best[0]:
            best = (cost, kind, row)
    return bytes([best[1]]) + bytes(best[2])


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body +
                struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff))
    raw, previous = b'', bytearray(width * 3)
    for line in rows:
        raw += filtered(line, previous)
        previous = line
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        f.write(chunk(b'IEND', b''))


def main():
    if len(sys.argv) not in (3, 4):
        raise SystemExit(__doc__)
    factor = int(sys.argv[3]) if len(sys.argv) == 4 else 2
    width, height, channels, rows = read_png(sys.argv[1])
    write_png(sys.argv[2], *shrink(width, height, channels, rows, factor))


if __name__ == '__main__':
    main()
