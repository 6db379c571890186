"""Draws the product's own 32 x 32 pictures as 24-bit BMP files.

Usage: make_images.py OUTPUT_FOLDER

Message box icons: Critical (red disc, white cross), Question (blue disc, question mark),
Exclamation (amber triangle, exclamation mark), Information (blue disc, letter i).
Form icons: Keypad (a 3 x 4 grid of keys) and Keyboard (rows of keys with a space bar).
Every shape is computed from simple geometry, so the pictures are the same on every build.
"""

import math
import struct
import sys
from pathlib import Path

SIZE = 32
BACKGROUND = (255, 0, 255)  # shown transparently by the message box
WHITE = (255, 255, 255)
DARK = (40, 40, 40)

# Glyphs on a 5 x 9 grid, scaled by 2 and centred.
GLYPHS = {
    "?": [" ### ", "#   #", "    #", "   # ", "  #  ", "  #  ", "     ", "  #  ", "  #  "],
    "!": ["  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  ", "  #  "],
    "i": ["  #  ", "  #  ", "     ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
}


def blank():
    return [[BACKGROUND] * SIZE for _ in range(SIZE)]


def disc(image, colour, radius=15.0):
    centre = (SIZE - 1) / 2
    for y in range(SIZE):
        for x in range(SIZE):
            if math.hypot(x - centre, y - centre) <= radius:
                image[y][x] = colour


def triangle(image, colour):
    for y in range(2, SIZE - 1):
        half = (y - 2) * 0.55
        for x in range(SIZE):
            if abs(x - (SIZE - 1) / 2) <= half + 0.5:
                image[y][x] = colour


def glyph(image, char, colour, top):
    rows = GLYPHS[char]
    left = (SIZE - 2 * len(rows[0])) // 2
    for gy, row in enumerate(rows):
        for gx, cell in enumerate(row):
            if cell == "#":
                for dy in range(2):
                    for dx in range(2):
                        image[top + 2 * gy + dy][left + 2 * gx + dx] = colour


def cross(image, colour):
    for i in range(9, 23):
        for w in range(-1, 2):
            for x, y in ((i + w, i), (SIZE - 1 - i + w, i)):
                image[y][x] = colour


def box(image, left, top, width, height, colour):
    for y in range(top, top + height):
        for x in range(left, left + width):
            image[y][x] = colour


def keys(image, columns, rows, left, top, width, height, gap):
    for r in range(rows):
        for c in range(columns):
            x = left + c * (width + gap)
            y = top + r * (height + gap)
            box(image, x, y, width, height, DARK)
            box(image, x + 1, y + 1, width - 2, height - 2, WHITE)


def critical():
    image = blank()
    disc(image, (200, 30, 30))
    cross(image, WHITE)
    return image


def question():
    image = blank()
    disc(image, (30, 80, 190))
    glyph(image, "?", WHITE, 7)
    return image


def exclamation():
    image = blank()
    triangle(image, (240, 180, 20))
    glyph(image, "!", DARK, 10)
    return image


def information():
    image = blank()
    disc(image, (30, 80, 190))
    glyph(image, "i", WHITE, 7)
    return image


def keypad():
    image = blank()
    box(image, 3, 1, 26, 30, (90, 90, 110))
    box(image, 5, 3, 22, 5, (200, 230, 200))
    keys(image, 3, 4, 5, 10, 6, 4, 2)
    return image


def keyboard():
    image = blank()
    box(image, 0, 7, 32, 19, (90, 90, 110))
    keys(image, 7, 3, 2, 9, 3, 3, 1)
    box(image, 8, 21, 16, 3, WHITE)
    return image


PICTURES = {
    "Critical": critical,
    "Question": question,
    "Exclamation": exclamation,
    "Information": information,
    "Keypad": keypad,
    "Keyboard": keyboard,
}


def bmp(image):
    """A bottom-up 24-bit BMP; rows padded to 4 bytes."""
    row_size = (SIZE * 3 + 3) // 4 * 4
    pixels = bytearray()
    for row in reversed(image):
        for r, g, b in row:
            pixels += bytes((b, g, r))
        pixels += b"\0" * (row_size - SIZE * 3)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    offset = 14 + len(header)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + bytes(pixels)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = Path(argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for name, draw in PICTURES.items():
        (folder / f"{name}.bmp").write_bytes(bmp(draw()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
