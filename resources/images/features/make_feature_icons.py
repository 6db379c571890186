"""Draws the feature list icons (16 x 16) and the measure gallery buttons (32 x 32) as 24-bit BMPs.

Usage: make_feature_icons.py OUTPUT_FOLDER

List icons: "G0" ... "G28" for the feature kinds, "S0" ... "S22" for the same kinds marked as selected
(yellow ground and a green tick), "FNULL" for a kind that lists cannot show. The three variants of a
kind differ in the fill: the plain kind is an outline, the inner variant has a light (hollow) inside,
the outer variant a solid one. Gallery buttons: Point, Circle, Ellipse, Sphere, Line, Cylinder, Cone,
StepCylinder, Width, Plane, OffsetPlane. Every shape is plain geometry, the same on every build.
"""

import math
import struct
import sys
from pathlib import Path

BACKGROUND = (255, 0, 255)  # shown transparently by the image lists
INK = (20, 50, 140)
HOLLOW = (190, 215, 245)
SOLID = (70, 110, 200)
GREY = (128, 128, 128)
SELECTED = (255, 235, 120)
TICK = (20, 140, 40)


class Canvas:
    def __init__(self, size, ground=BACKGROUND):
        self.size = size
        self.ground = ground
        self.px = [[ground] * size for _ in range(size)]

    def dot(self, x, y, colour):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = colour

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for w in range(width):
                self.dot(x + w * 0.5 * (y1 != y0), y + w * 0.5 * (y1 == y0), colour)

    def fill(self, inside, colour):
        for y in range(self.size):
            for x in range(self.size):
                if inside(x + 0.5, y + 0.5):
                    self.px[y][x] = colour

    def ellipse(self, cx, cy, rx, ry, outline, fill=None):
        if fill:
            self.fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0, fill)
        steps = int(8 * (rx + ry))
        for i in range(steps):
            a = 2 * math.pi * i / steps
            self.dot(cx - 0.5 + rx * math.cos(a), cy - 0.5 + ry * math.sin(a), outline)

    def polygon(self, points, outline, fill=None):
        if fill:
            def inside(x, y):
                hit = False
                for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                    if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                        hit = not hit
                return hit
            self.fill(inside, fill)
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            self.line(x0, y0, x1, y1, outline)

    def rect(self, left, top, width, height, colour):
        for y in range(top, top + height):
            for x in range(left, left + width):
                self.dot(x, y, colour)


# Shapes drawn into a unit box scaled to the canvas: s is the canvas size, f the inside colour.
def point(c, s, f):
    m = s / 2
    c.line(m - s * 0.35, m, m + s * 0.35, m, INK)
    c.line(m, m - s * 0.35, m, m + s * 0.35, INK)
    c.ellipse(m, m, s * 0.14, s * 0.14, INK, f or SOLID)


def plane(c, s, f):
    c.polygon([(s * 0.3, s * 0.2), (s * 0.95, s * 0.2), (s * 0.7, s * 0.8), (s * 0.05, s * 0.8)], INK, f)


def offset_plane(c, s, f):
    c.polygon([(s * 0.3, s * 0.1), (s * 0.95, s * 0.1), (s * 0.75, s * 0.45), (s * 0.1, s * 0.45)], INK, f)
    c.polygon([(s * 0.25, s * 0.55), (s * 0.9, s * 0.55), (s * 0.7, s * 0.9), (s * 0.05, s * 0.9)], INK, f)


def line(c, s, f):
    c.line(s * 0.12, s * 0.85, s * 0.88, s * 0.15, INK)
    c.ellipse(s * 0.15, s * 0.83, s * 0.08, s * 0.08, INK, f or SOLID)
    c.ellipse(s * 0.85, s * 0.17, s * 0.08, s * 0.08, INK, f or SOLID)


def circle(c, s, f):
    c.ellipse(s / 2, s / 2, s * 0.4, s * 0.4, INK, f)


def ellipse(c, s, f):
    c.ellipse(s / 2, s / 2, s * 0.45, s * 0.28, INK, f)


def sphere(c, s, f):
    c.ellipse(s / 2, s / 2, s * 0.42, s * 0.42, INK, f)
    c.ellipse(s / 2, s / 2, s * 0.42, s * 0.13, INK)


def cylinder(c, s, f):
    c.polygon([(s * 0.2, s * 0.2), (s * 0.8, s * 0.2), (s * 0.8, s * 0.8), (s * 0.2, s * 0.8)], INK, f)
    c.ellipse(s / 2, s * 0.2, s * 0.3, s * 0.1, INK, f or c.ground)
    c.ellipse(s / 2, s * 0.8, s * 0.3, s * 0.1, INK)


def step_cylinder(c, s, f):
    c.polygon([(s * 0.3, s * 0.1), (s * 0.7, s * 0.1), (s * 0.7, s * 0.45), (s * 0.3, s * 0.45)], INK, f)
    c.polygon([(s * 0.15, s * 0.5), (s * 0.85, s * 0.5), (s * 0.85, s * 0.9), (s * 0.15, s * 0.9)], INK, f)


def cone(c, s, f):
    c.polygon([(s * 0.5, s * 0.1), (s * 0.85, s * 0.8), (s * 0.15, s * 0.8)], INK, f)
    c.ellipse(s / 2, s * 0.8, s * 0.35, s * 0.1, INK)


def distance(c, s, f):
    c.ellipse(s * 0.18, s * 0.5, s * 0.1, s * 0.1, INK, f or SOLID)
    c.ellipse(s * 0.82, s * 0.5, s * 0.1, s * 0.1, INK, f or SOLID)
    c.line(s * 0.28, s * 0.5, s * 0.72, s * 0.5, INK)
    c.line(s * 0.28, s * 0.5, s * 0.4, s * 0.38, INK)
    c.line(s * 0.72, s * 0.5, s * 0.6, s * 0.38, INK)


def width(c, s, f):
    c.polygon([(s * 0.1, s * 0.15), (s * 0.3, s * 0.15), (s * 0.3, s * 0.85), (s * 0.1, s * 0.85)], INK, f)
    c.polygon([(s * 0.7, s * 0.15), (s * 0.9, s * 0.15), (s * 0.9, s * 0.85), (s * 0.7, s * 0.85)], INK, f)
    c.line(s * 0.32, s * 0.5, s * 0.68, s * 0.5, INK)


def compound_feature(c, s, f):
    c.ellipse(s * 0.35, s * 0.5, s * 0.25, s * 0.25, INK, f)
    c.ellipse(s * 0.65, s * 0.5, s * 0.25, s * 0.25, INK, f)


def compound_axis(c, s, f):
    compound_feature(c, s, f)
    c.line(s * 0.05, s * 0.5, s * 0.95, s * 0.5, INK)


def undefined(c, s, _f):
    c.polygon([(s * 0.2, s * 0.2), (s * 0.8, s * 0.2), (s * 0.8, s * 0.8), (s * 0.2, s * 0.8)], GREY)


def unknown(c, s, _f):
    c.ellipse(s / 2, s / 2, s * 0.4, s * 0.4, GREY)
    c.line(s * 0.25, s * 0.75, s * 0.75, s * 0.25, GREY)


# Codes 0 to 28: the shape and which variant of the kind the code is (None: a single kind).
KINDS = [
    (undefined, None), (point, None), (plane, None), (line, None),
    (circle, HOLLOW), (circle, None), (circle, SOLID),
    (sphere, HOLLOW), (sphere, None), (sphere, SOLID),
    (cylinder, HOLLOW), (cylinder, None), (cylinder, SOLID),
    (cone, HOLLOW), (cone, None), (cone, SOLID),
    (ellipse, HOLLOW), (ellipse, None), (ellipse, SOLID),
    (distance, None),
    (width, None), (width, SOLID), (width, HOLLOW),
    (compound_feature, None), (compound_feature, HOLLOW), (compound_feature, SOLID),
    (compound_axis, None), (compound_axis, HOLLOW), (compound_axis, SOLID),
]
LAST_SELECTED_PICTURE = 22

GALLERY = {
    "Point": point, "Circle": circle, "Ellipse": ellipse, "Sphere": sphere, "Line": line,
    "Cylinder": cylinder, "Cone": cone, "StepCylinder": step_cylinder, "Width": width,
    "Plane": plane, "OffsetPlane": offset_plane,
}


def tick(c):
    s = c.size
    c.line(s * 0.55, s * 0.8, s * 0.7, s * 0.95, TICK, 2)
    c.line(s * 0.7, s * 0.95, s * 0.97, s * 0.55, TICK, 2)


def bmp(canvas):
    """A bottom-up 24-bit BMP; rows padded to 4 bytes."""
    size = canvas.size
    row_size = (size * 3 + 3) // 4 * 4
    pixels = bytearray()
    for row in reversed(canvas.px):
        for r, g, b in row:
            pixels += bytes((b, g, r))
        pixels += b"\0" * (row_size - size * 3)
    header = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    offset = 14 + len(header)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + bytes(pixels)


def pictures():
    for code, (draw, fill) in enumerate(KINDS):
        plain = Canvas(16)
        draw(plain, 16, fill)
        yield f"G{code}", plain
        if code <= LAST_SELECTED_PICTURE:
            marked = Canvas(16, SELECTED)
            draw(marked, 16, fill)
            tick(marked)
            yield f"S{code}", marked
    unlisted = Canvas(16)
    unknown(unlisted, 16, None)
    yield "FNULL", unlisted
    for key, draw in GALLERY.items():
        button = Canvas(32)
        draw(button, 32, None)
        yield key, button


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = Path(argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for key, canvas in pictures():
        (folder / f"{key}.bmp").write_bytes(bmp(canvas))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
