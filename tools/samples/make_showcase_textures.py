#!/usr/bin/env python3
"""Writes the sample scene's textures: python3 tools/samples/make_showcase_textures.py"""
import pathlib
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "content" / "Samples" / "Textures"


def write_png(path, width, height, pixel):
    rows = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def frame(x, y):
    # A rounded panel: a dark 12-pixel border with a light inside.
    edge = min(x, y, 63 - x, 63 - y)
    if edge < 3:
        return (30, 30, 40, 255)
    if edge < 12:
        return (240, 180, 40, 255)
    return (250, 245, 230, 255)


def checker(x, y):
    return (230, 230, 230, 255) if (x // 8 + y // 8) % 2 == 0 else (60, 70, 90, 255)


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    write_png(OUT / "Frame.png", 64, 64, frame)
    write_png(OUT / "Checker.png", 16, 16, checker)
