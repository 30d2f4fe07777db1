#!/usr/bin/env python3
"""Draws the program's icons and its About picture as PNG files beside this script.

    python3 resources/DrawPictures.py

ICO1 (main window): a marked position, a transition and the arcs between them.
ICO2 (analytic window): a page of text with the letter M.
1101 (About): a small net and the program's name.
desktop/zandorim-N.png (N = 16, 32, 48, 64, 128, 256) and desktop/zandorim.svg: the program's
icon for the desktop, ICO1's drawing at each size (the 32 pixels of ICO1 itself) and as shapes.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


class Canvas:
    def __init__(self, w, h, background):
        self.w, self.h = w, h
        self.px = [[background] * w for _ in range(h)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def box(self, l, t, r, b, c):  # right and bottom excluded
        for y in range(t, b):
            for x in range(l, r):
                self.dot(x, y, c)

    def disc(self, cx, cy, radius, c):
        for y in range(cy - radius, cy + radius + 1):
            for x in range(cx - radius, cx + radius + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                    self.dot(x, y, c)

    def ring(self, cx, cy, radius, width, fill, edge):
        self.disc(cx, cy, radius, edge)
        self.disc(cx, cy, radius - width, fill)

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i // steps
            y = y0 + (y1 - y0) * i // steps
            self.box(x - width // 2, y - width // 2, x - width // 2 + width, y - width // 2 + width, c)

    def arrow_right(self, x, y, size, c):
        for i in range(size):
            self.box(x - i, y - i, x - i + 1, y + i + 1, c)

    def text(self, x, y, s, scale, c):
        for ch in s:
            rows = FONT[ch]
            for ry, row in enumerate(rows):
                for rx, bit in enumerate(row):
                    if bit == "#":
                        self.box(x + rx * scale, y + ry * scale, x + (rx + 1) * scale, y + (ry + 1) * scale, c)
            x += 6 * scale

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in self.px)
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


FONT = {
    "Z": ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    " ": ["     "] * 7,
}

CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
NAVY = (0, 0, 128, 255)
TEAL = (0, 128, 128, 255)
RED = (192, 0, 0, 255)
GREY = (192, 192, 192, 255)
YELLOW = (255, 255, 160, 255)


def ico1():
    c = Canvas(32, 32, CLEAR)
    c.line(13, 16, 21, 16, BLACK)
    c.arrow_right(21, 16, 3, BLACK)
    c.ring(8, 16, 7, 2, WHITE, NAVY)
    c.disc(8, 16, 2, RED)
    c.box(23, 5, 27, 28, TEAL)
    c.line(25, 4, 25, 1, BLACK)
    c.line(25, 28, 25, 31, BLACK)
    return c


def app_icon(size):
    """ICO1's drawing on a canvas of size pixels: its 32-pixel geometry scaled."""
    if size == 32:
        return ico1()
    k = size / 32

    def u(v):
        return int(round(v * k))

    c = Canvas(size, size, CLEAR)
    width = max(1, u(1))
    c.line(u(13), u(16), u(21), u(16), BLACK, width)
    c.arrow_right(u(21), u(16), max(2, u(3)), BLACK)
    c.ring(u(8), u(16), u(7), max(1, u(2)), WHITE, NAVY)
    c.disc(u(8), u(16), max(1, u(2)), RED)
    c.box(u(23), u(5), u(27), u(28), TEAL)
    c.line(u(25), u(4), u(25), u(1), BLACK, width)
    c.line(u(25), u(28), u(25), size - 1, BLACK, width)
    return c


# The same drawing as shapes, in ICO1's 32-pixel coordinates.
APP_ICON_SVG = """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 32 32">
  <title>Zandorim</title>
  <line x1="13" y1="16.5" x2="20" y2="16.5" stroke="#000000" stroke-width="1"/>
  <polygon points="19,13.5 22,16.5 19,19.5" fill="#000000"/>
  <circle cx="8.5" cy="16.5" r="6.5" fill="#ffffff" stroke="#000080" stroke-width="2"/>
  <circle cx="8.5" cy="16.5" r="2.2" fill="#c00000"/>
  <rect x="23" y="5" width="4" height="23" fill="#008080"/>
  <line x1="25.5" y1="1" x2="25.5" y2="5" stroke="#000000" stroke-width="1"/>
  <line x1="25.5" y1="28" x2="25.5" y2="32" stroke="#000000" stroke-width="1"/>
</svg>
"""

APP_ICON_SIZES = (16, 32, 48, 64, 128, 256)


def ico2():
    c = Canvas(32, 32, CLEAR)
    c.box(5, 2, 27, 30, BLACK)
    c.box(6, 3, 26, 29, WHITE)
    c.text(9, 5, "M", 1, NAVY)
    for y in range(14, 28, 3):
        c.box(8, y, 24 - (y % 5), y + 1, GREY if y % 2 else TEAL)
    return c


def about():
    c = Canvas(200, 204, YELLOW)
    c.box(0, 0, 200, 2, NAVY)
    c.box(0, 202, 200, 204, NAVY)
    c.box(0, 0, 2, 204, NAVY)
    c.box(198, 0, 200, 204, NAVY)
    # p1 -> t1 -> p2, and back through t2 below.
    c.line(54, 60, 92, 60, BLACK, 2)
    c.arrow_right(92, 60, 6, BLACK)
    c.line(104, 60, 140, 60, BLACK, 2)
    c.arrow_right(140, 60, 6, BLACK)
    c.line(160, 80, 160, 120, BLACK, 2)
    c.line(160, 120, 40, 120, BLACK, 2)
    c.line(40, 120, 40, 82, BLACK, 2)
    c.ring(40, 60, 20, 3, WHITE, NAVY)
    c.disc(40, 60, 5, RED)
    c.ring(160, 60, 20, 3, WHITE, NAVY)
    c.box(95, 36, 103, 85, TEAL)
    c.box(96, 114, 104, 127, TEAL)
    c.text(29, 154, "ZANDORIM", 3, NAVY)
    return c


if __name__ == "__main__":
    ico1().save(os.path.join(HERE, "icons", "ICO1.png"))
    ico2().save(os.path.join(HERE, "icons", "ICO2.png"))
    about().save(os.path.join(HERE, "bitmaps", "1101.png"))
    for size in APP_ICON_SIZES:
        app_icon(size).save(os.path.join(HERE, "desktop", "zandorim-%d.png" % size))
    with open(os.path.join(HERE, "desktop", "zandorim.svg"), "w") as svg:
        svg.write(APP_ICON_SVG)
