#!/usr/bin/env python3
"""Draws the program's built-in pictures and writes them as PNG files.

    python3 resources/make_pictures.py      (rewrites resources/pictures/*.png)

UNIVERSAL1.png: 160 x 16, 16 colours, ten 16 x 16 pictures numbered 1 to 10:
  1 information, 2 question, 3 warning, 4 search, 5 error,
  6 star, 7 link, 8 clock, 9 folder, 10 disk.
The background is fuchsia, the colour the dialogs treat as transparent; pictures 1 and 2
are drawn in pure red so callers can recolour them.

MAIN1.png: 16 x 93, white letters on black, the word "Varnimo" reading upwards. The menu
margin turns the black into its own colour, so only the letters show.

Only the standard library is used, so the pictures can be redrawn anywhere.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "pictures")

# The classic 16-colour palette; one letter each.
PALETTE = {
    "K": (0, 0, 0),
    "M": (128, 0, 0),
    "G": (0, 128, 0),
    "O": (128, 128, 0),
    "N": (0, 0, 128),
    "P": (128, 0, 128),
    "T": (0, 128, 128),
    "S": (192, 192, 192),
    "D": (128, 128, 128),
    "R": (255, 0, 0),
    "L": (0, 255, 0),
    "Y": (255, 255, 0),
    "B": (0, 0, 255),
    ".": (255, 0, 255),  # background
    "C": (0, 255, 255),
    "W": (255, 255, 255),
}
ORDER = list(PALETTE)


def write_png(path, width, height, rows, palette, bit_depth):
    """rows: lists of palette indices."""
    raw = bytearray()
    per_byte = 8 // bit_depth
    for row in rows:
        raw.append(0)
        for start in range(0, width, per_byte):
            byte = 0
            for i in range(per_byte):
                value = row[start + i] if start + i < width else 0
                byte |= value << (8 - bit_depth * (i + 1))
            raw.append(byte)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, bit_depth, 3, 0, 0, 0)
    plte = b"".join(bytes(c) for c in palette)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"PLTE", plte))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


class Canvas:
    def __init__(self, width, height, fill="."):
        self.width = width
        self.height = height
        self.px = [[fill] * width for _ in range(height)]

    def set(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = c

    def disc(self, cx, cy, r, fill, outline=None):
        for y in range(self.height):
            for x in range(self.width):
                d = math.hypot(x - cx, y - cy)
                if d <= r:
                    self.set(x, y, outline if outline and d > r - 1 else fill)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.set(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)

    def stamp(self, x0, y0, rows, colours):
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch != " ":
                    self.set(x0 + dx, y0 + dy, colours.get(ch, ch))

    def polygon(self, points, c):
        for y in range(self.height):
            for x in range(self.width):
                if inside(points, x + 0.5, y + 0.5):
                    self.set(x, y, c)


def inside(points, x, y):
    result = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def information():
    c = Canvas(16, 16)
    c.disc(7.5, 7.5, 7.4, "R", "K")
    c.stamp(6, 2, [" WW ", " WW ", "    ", "WWW ", " WW ", " WW ", " WW ", " WW ", " WW ",
                   "WWWW"], {})
    return c


def question():
    c = Canvas(16, 16)
    c.disc(7.5, 7.5, 7.4, "R", "K")
    c.stamp(5, 3, [" WWWW ", "WW  WW", "    WW", "   WW ", "  WW  ", "  WW  ", "      ",
                   "  WW  ", "  WW  "], {})
    return c


def warning():
    c = Canvas(16, 16)
    c.polygon([(7.5, 0.5), (15.5, 15), (-0.5, 15)], "K")
    c.polygon([(7.5, 2.8), (13.8, 14), (1.2, 14)], "Y")
    c.rect(7, 5, 8, 10, "K")
    c.rect(7, 12, 8, 12, "K")
    return c


def search():
    c = Canvas(16, 16)
    c.disc(6, 6, 5.6, "C", "K")
    c.stamp(3, 3, ["WW", "W "], {})
    for i in range(5):
        c.rect(10 + i, 10 + i, 11 + i, 11 + i, "M")
    c.set(10, 10, "K")
    return c


def error():
    c = Canvas(16, 16)
    c.polygon([(5, 0), (11, 0), (16, 5), (16, 11), (11, 16), (5, 16), (0, 11), (0, 5)], "M")
    c.polygon([(5.4, 1), (10.6, 1), (15, 5.4), (15, 10.6), (10.6, 15), (5.4, 15), (1, 10.6),
               (1, 5.4)], "R")
    for i in range(7):
        c.rect(4 + i, 4 + i, 5 + i, 4 + i, "W")
        c.rect(10 - i, 4 + i, 11 - i, 4 + i, "W")
    return c


def star():
    c = Canvas(16, 16)
    c.stamp(0, 0, [
        ".......OO.......",
        "......OYYO......",
        "......OYYO......",
        ".....OYYYYO.....",
        "OOOOOOYYYYOOOOOO",
        ".OYYYYYYYYYYYYO.",
        "..OYYYYYYYYYYO..",
        "...OYYYYYYYYO...",
        "....OYYYYYYO....",
        "....OYYYYYYO....",
        "...OYYYYYYYYO...",
        "...OYYYOOYYYO...",
        "..OYYYO..OYYYO..",
        "..OYYO....OYYO..",
        ".OYO........OYO.",
        ".OO..........OO.",
    ], {})
    return c


def ring(c, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            corner = (x in (x0, x1)) and (y in (y0, y1))
            hole = x0 + 2 <= x <= x1 - 2 and y0 + 2 <= y <= y1 - 2
            if not corner and not hole:
                c.set(x, y, colour)


def link():
    c = Canvas(16, 16)
    ring(c, 0, 3, 9, 9, "B")
    ring(c, 6, 6, 15, 12, "N")
    # Put the first link back on top where it passes in front, so the two interlock.
    c.rect(8, 6, 9, 8, "B")
    return c


def clock():
    c = Canvas(16, 16)
    c.disc(7.5, 7.5, 7.4, "W", "K")
    for k in range(12):
        a = k * math.pi / 6
        c.set(round(7.5 + 5.6 * math.cos(a)), round(7.5 + 5.6 * math.sin(a)), "D")
    c.line(7, 7, 7, 3, "K")
    c.line(8, 8, 11, 8, "K")
    c.rect(7, 7, 8, 8, "R")
    return c


def folder():
    c = Canvas(16, 16)
    c.rect(0, 3, 6, 4, "O")
    c.rect(0, 4, 15, 14, "O")
    c.rect(1, 5, 14, 13, "Y")
    c.rect(1, 7, 14, 7, "O")
    return c


def disk():
    c = Canvas(16, 16)
    c.rect(0, 0, 15, 15, "K")
    c.rect(1, 1, 14, 14, "N")
    c.rect(3, 1, 12, 6, "S")
    c.rect(9, 2, 10, 5, "N")
    c.rect(3, 9, 12, 14, "W")
    c.rect(4, 11, 11, 11, "D")
    c.rect(4, 13, 11, 13, "D")
    c.set(15, 0, ".")
    return c


# Letters of the banner, 12 rows from the cap line to the baseline.
GLYPHS = {
    "V": ["XX      XX", "XX      XX", "XX      XX", " XX    XX ", " XX    XX ", " XX    XX ",
          "  XX  XX  ", "  XX  XX  ", "  XX  XX  ", "   XXXX   ", "   XXXX   ", "    XX    "],
    "a": [" XXXXX  ", "      XX", "      XX", " XXXXXXX", "XX    XX", "XX    XX", "XX   XXX",
          " XXXX XX"],
    "r": ["XX XXX ", "XXXX XX", "XXX    ", "XX     ", "XX     ", "XX     ", "XX     ",
          "XX     "],
    "n": ["XX XXXX ", "XXX   XX", "XX    XX", "XX    XX", "XX    XX", "XX    XX", "XX    XX",
          "XX    XX"],
    "i": ["XX", "XX", "  ", "XX", "XX", "XX", "XX", "XX", "XX", "XX", "XX", "XX"],
    "m": ["XX XXX XXX  ", "XXX  XXX  XX", "XX   XX   XX", "XX   XX   XX", "XX   XX   XX",
          "XX   XX   XX", "XX   XX   XX", "XX   XX   XX"],
    "o": [" XXXXXX ", "XX    XX", "XX    XX", "XX    XX", "XX    XX", "XX    XX", "XX    XX",
          " XXXXXX "],
}


def banner():
    word = "Varnimo"
    gap = 3
    length = sum(len(GLYPHS[ch][0]) for ch in word) + gap * (len(word) - 1)
    flat = Canvas(93, 16, "K")
    x = (93 - length) // 2
    for ch in word:
        rows = GLYPHS[ch]
        top = 2 + 12 - len(rows)  # all letters share the baseline
        flat.stamp(x, top, rows, {"X": "W"})
        x += len(rows[0]) + gap
    # Turn a quarter to the left: the word then reads from the bottom upwards.
    upright = Canvas(16, 93, "K")
    for y in range(16):
        for x in range(93):
            upright.set(y, 92 - x, flat.px[y][x])
    return upright


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = [information(), question(), warning(), search(), error(), star(), link(),
                clock(), folder(), disk()]
    rows = []
    for y in range(16):
        row = []
        for picture in pictures:
            row.extend(ORDER.index(ch) for ch in picture.px[y])
        rows.append(row)
    write_png(os.path.join(OUT, "UNIVERSAL1.png"), 160, 16, rows,
              [PALETTE[k] for k in ORDER], 4)

    art = banner()
    bits = [[1 if ch == "W" else 0 for ch in row] for row in art.px]
    write_png(os.path.join(OUT, "MAIN1.png"), 16, 93, bits, [(0, 0, 0), (255, 255, 255)], 1)


if __name__ == "__main__":
    main()
