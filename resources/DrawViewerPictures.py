#!/usr/bin/env python3
"""Draws the viewer's pictures as PNG files beside this script.

    python3 resources/DrawViewerPictures.py

ICO3 (viewer window): a page of text lines in a blue border, 32 x 32.
CR6 (graph pane cursor): a white pointing hand with a black outline, 32 x 32, transparent
round it; its fingertip, the hot spot, is the pixel (6, 0).
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
BLUE = (0, 0, 255, 255)
GREY = (128, 128, 128, 255)


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *px) for px in row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


HAND = [
    "      XX",
    "     X..X",
    "     X..X",
    "     X..X",
    "     X..X",
    "     X..XXX",
    "     X..X..XXX",
    "     X..X..X..XX",
    "  XX X..X..X..X.X",
    " X..XX........X.X",
    " X...X..........X",
    "  X.............X",
    "  X.............X",
    "   X............X",
    "   X...........X",
    "    X..........X",
    "    X.........X",
    "     X........X",
    "     XXXXXXXXXX",
]


def cursor():
    rows = [[CLEAR] * 32 for _ in range(32)]
    for y, line in enumerate(HAND):
        for x, ch in enumerate(line):
            rows[y][x] = {"X": BLACK, ".": WHITE}.get(ch, CLEAR)
    return rows


def icon():
    rows = [[CLEAR] * 32 for _ in range(32)]
    for y in range(2, 30):
        for x in range(5, 27):
            border = x < 7 or x > 24 or y < 4 or y > 27
            rows[y][x] = BLUE if border else WHITE
    for y in range(7, 26, 3):
        right = 22 if y % 2 else 18
        for x in range(9, right):
            rows[y][x] = BLACK if x < 13 else GREY
    return rows


if __name__ == "__main__":
    write_png(os.path.join(HERE, "cursors", "CR6.png"), cursor())
    write_png(os.path.join(HERE, "icons", "ICO3.png"), icon())
