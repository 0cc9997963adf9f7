#!/usr/bin/env python3
"""Draws the program's icon for the desktop's icon theme and writes it as PNG files and SVG.

    python3 resources/make_icons.py      (rewrites resources/icons/)

A blue rounded square; in its top left corner the white corner picture with two short menu
lines beside it, and below them two menu lines, each with its link's bullet. The same shapes make the SVG and every PNG size, and
each PNG pixel is the mean of 4 x 4 samples so that small sizes stay smooth.

Only the standard library is used, so the icon can be redrawn anywhere.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "icons")
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SAMPLES = 4

BLUE = (43, 95, 180)
WHITE = (255, 255, 255)
PALE = (190, 212, 245)

# Shapes in a 256 x 256 square: (kind, colour, geometry).
BACKGROUND = ("rounded", BLUE, (14, 14, 242, 242, 44))
SHAPES = [
    BACKGROUND,
    ("triangle", WHITE, ((44, 44), (124, 44), (44, 124))),
    ("rounded", PALE, (44, 144, 68, 166, 4)),
    ("rounded", WHITE, (84, 144, 212, 166, 8)),
    ("rounded", PALE, (44, 184, 68, 206, 4)),
    ("rounded", WHITE, (84, 184, 212, 206, 8)),
    ("rounded", WHITE, (144, 44, 212, 66, 8)),
    ("rounded", WHITE, (144, 84, 212, 106, 8)),
]


def in_rounded(geometry, x, y):
    x0, y0, x1, y1, r = geometry
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_triangle(points, x, y):
    (ax, ay), (bx, by), (cx, cy) = points

    def side(px, py, qx, qy):
        return (qx - px) * (y - py) - (qy - py) * (x - px)

    d1, d2, d3 = side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)
    return (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0)


def colour_at(x, y):
    """The colour of the topmost shape at (x, y) of the 256 square, or None outside."""
    found = None
    for kind, colour, geometry in SHAPES:
        inside = in_rounded(geometry, x, y) if kind == "rounded" else in_triangle(geometry, x, y)
        if inside:
            found = colour
    return found


def render(size):
    rows = []
    scale = 256.0 / size
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) * scale
                    y = (py + (sy + 0.5) / SAMPLES) * scale
                    c = colour_at(x, y)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = SAMPLES * SAMPLES
            if a:
                row += bytes((r // a, g // a, b // a, 255 * a // n))
            else:
                row += bytes(4)
        rows.append(row)
    return rows


def write_rgba_png(path, size, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def svg():
    def hex_colour(c):
        return "#%02x%02x%02x" % c

    parts = []
    for kind, colour, geometry in SHAPES:
        if kind == "rounded":
            x0, y0, x1, y1, r = geometry
            parts.append('  <rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="%s"/>'
                         % (x0, y0, x1 - x0, y1 - y0, r, hex_colour(colour)))
        else:
            points = " ".join("%d,%d" % p for p in geometry)
            parts.append('  <polygon points="%s" fill="%s"/>' % (points, hex_colour(colour)))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
            'viewBox="0 0 256 256">\n' + "\n".join(parts) + "\n</svg>\n")


def main():
    for size in SIZES:
        folder = os.path.join(OUT, "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        write_rgba_png(os.path.join(folder, "varnimo.png"), size, render(size))
    folder = os.path.join(OUT, "scalable")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "varnimo.svg"), "w") as f:
        f.write(svg())


if __name__ == "__main__":
    main()
