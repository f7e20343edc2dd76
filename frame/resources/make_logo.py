#!/usr/bin/env python3
"""Draws the about box's built-in logo (bitmap 102) and writes it as a 24-bit logo.bmp beside this script:
a strip of sheet steel folded into a duct elbow on a light ground. An installation shows its own logo
instead by putting a logo.bmp into its program folder.

Run it again after changing the picture and commit the .bmp file with it.
"""

import math
import os
import struct

WIDTH, HEIGHT = 240, 80
GROUND = (236, 240, 244)
STEEL = (96, 118, 140)
EDGE = (40, 56, 72)
SHINE = (190, 204, 218)


def pixel(x, y):
    # An elbow: a quarter ring from the left edge turning down into a straight run to the right.
    cx, cy = 70.0, 90.0
    r = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    inside_ring = 40 <= r <= 70 and x < cx and y < cy
    inside_run = 20 <= y <= 50 and cx <= x <= 220
    if inside_ring or inside_run:
        depth = (r - 40) / 30 if inside_ring else (y - 20) / 30
        if depth < 0.08 or depth > 0.92:
            return EDGE
        if 0.25 < depth < 0.4:
            return SHINE
        return STEEL
    return GROUND


def main():
    row_bytes = (WIDTH * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(HEIGHT - 1, -1, -1):
        row = bytearray()
        for x in range(WIDTH):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_bytes - len(row))
        pixels += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "logo.bmp"), "wb") as out:
        out.write(header + info + pixels)


if __name__ == "__main__":
    main()
