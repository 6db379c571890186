"""Draws the relation dialogs' symbols (32 x 32) as 24-bit BMP files.

Usage: make_relation_icons.py OUTPUT_FOLDER

CircularRunout: one slanted arrow above a base line. TotalRunout: two slanted arrows standing on a
common base line. Angularity: a line rising at 30 degrees from the left end of a base line. Position:
a circle with a cross through its centre. Concentricity: two concentric circles. Distance: two
upright lines with an arrow each way between them. Angle: two lines from a common corner with an
arc between them. Parallelism: two parallel slanted strokes. Perpendicularity: an upright stroke
standing on a base line. Every shape is plain geometry, the same on every build.
"""

import math
import struct
import sys
from pathlib import Path

SIZE = 32
BACKGROUND = (255, 255, 255)
INK = (20, 50, 140)


class Canvas:
    def __init__(self):
        self.px = [[BACKGROUND] * SIZE for _ in range(SIZE)]

    def dot(self, x, y):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = INK

    def line(self, x0, y0, x1, y1, width=2):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dx in range(width):
                for dy in range(width):
                    self.dot(x + dx, y + dy)

    def ring(self, cx, cy, radius):
        """A circle about (cx, cy), about two pixels thick."""
        for step in range(720):
            angle = step * math.pi / 360
            self.dot(cx + radius * math.cos(angle), cy + radius * math.sin(angle))
            self.dot(cx + (radius + 0.7) * math.cos(angle), cy + (radius + 0.7) * math.sin(angle))

    def arrow(self, x0, y0, x1, y1):
        """A shaft from (x0, y0) to the tip (x1, y1) with a filled head."""
        self.line(x0, y0, x1, y1)
        dx, dy = x1 - x0, y1 - y0
        length = (dx * dx + dy * dy) ** 0.5
        ux, uy = dx / length, dy / length
        for back in range(8):
            half = back * 0.5
            bx, by = x1 - ux * back, y1 - uy * back
            self.line(bx - uy * half, by + ux * half, bx + uy * half, by - ux * half, width=1)

    def bmp(self):
        row_size = (SIZE * 3 + 3) & ~3
        rows = []
        for y in reversed(range(SIZE)):
            row = b"".join(struct.pack("BBB", b, g, r) for (r, g, b) in self.px[y])
            rows.append(row + b"\0" * (row_size - SIZE * 3))
        pixels = b"".join(rows)
        header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
        return header + info + pixels


def circular():
    c = Canvas()
    c.arrow(8, 26, 22, 5)
    return c


def total():
    c = Canvas()
    c.line(3, 27, 28, 27)
    c.arrow(4, 26, 14, 6)
    c.arrow(15, 26, 25, 6)
    return c


def angularity():
    c = Canvas()
    c.line(3, 26, 28, 26)
    c.line(3, 26, 26, 12.7)
    return c


def position():
    c = Canvas()
    c.ring(15.5, 15.5, 9)
    c.line(15, 2, 15, 29)
    c.line(2, 15, 29, 15)
    return c


def concentricity():
    c = Canvas()
    c.ring(15.5, 15.5, 12)
    c.ring(15.5, 15.5, 5.5)
    return c


def distance():
    c = Canvas()
    c.line(3, 4, 3, 28)
    c.line(27, 4, 27, 28)
    c.line(6, 15, 25, 15)
    c.arrow(14, 15, 5, 15)
    c.arrow(16, 15, 25, 15)
    return c


def angle():
    c = Canvas()
    c.line(4, 27, 28, 27)
    c.line(4, 27, 22, 5)
    for step in range(41):
        a = math.radians(50.0 * step / 40)
        c.dot(4 + 16 * math.cos(a), 27 - 16 * math.sin(a))
        c.dot(4 + 17 * math.cos(a), 27 - 17 * math.sin(a))
    return c


def parallelism():
    c = Canvas()
    c.line(5, 26, 15, 5, width=3)
    c.line(16, 26, 26, 5, width=3)
    return c


def perpendicularity():
    c = Canvas()
    c.line(3, 26, 28, 26, width=3)
    c.line(15, 4, 15, 26, width=3)
    return c


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    drawings = (
        ("CircularRunout", circular),
        ("TotalRunout", total),
        ("Angularity", angularity),
        ("Position", position),
        ("Concentricity", concentricity),
        ("Distance", distance),
        ("Angle", angle),
        ("Parallelism", parallelism),
        ("Perpendicularity", perpendicularity),
    )
    for name, draw in drawings:
        (folder / (name + ".bmp")).write_bytes(draw().bmp())


if __name__ == "__main__":
    main()
