#!/usr/bin/env python3
"""Writes content/Textures/LabelPill.png: a white rounded square whose corners are quarter
circles of half its side, so that a sliced sprite of it is a pill at any width. The edge is
anti-aliased by coverage, four samples a side per pixel."""
import struct
import sys
import zlib
from pathlib import Path

SIZE = 64
RADIUS = 31.5  # leaves a pixel of straight edge between the corners, for slicing


def coverage(x, y):
    inside = 0
    for sy in range(4):
        for sx in range(4):
            px, py = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
            cx = min(max(px, RADIUS), SIZE - RADIUS)
            cy = min(max(py, RADIUS), SIZE - RADIUS)
            inside += (px - cx) ** 2 + (py - cy) ** 2 <= RADIUS ** 2
    return inside / 16


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content/Textures/LabelPill.png"
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            row += [255, 255, 255, round(255 * coverage(x, y))]
        rows.append(row)
    out.write_bytes(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
