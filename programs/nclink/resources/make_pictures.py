#!/usr/bin/env python3
"""Draws ncport's pictures and writes them beside this script (24-bit .bmp, the icon as a 32-bit .ico):

  link.bmp      bitmap 15102, the picture shown while the text view is off (a controller and a cable)
  lampon.bmp    bitmap 15108, the Rx and Tx lamps lit (green)
  holdon.bmp    bitmap 15109, a hold lamp lit (red)
  lampoff.bmp   bitmap 15111, any lamp dark
  ncport.ico    icon 1005, the program's icon

Run it again after changing a picture and commit the files with it.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FACE = (192, 192, 192)


def canvas(w, h, colour):
    return [[colour] * w for _ in range(h)]


def rect(px, x0, y0, x1, y1, colour):
    for y in range(max(y0, 0), min(y1, len(px))):
        for x in range(max(x0, 0), min(x1, len(px[0]))):
            px[y][x] = colour


def disc(px, cx, cy, r, colour, rim=None):
    for y in range(len(px)):
        for x in range(len(px[0])):
            d = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
            if d <= r * r:
                px[y][x] = rim if rim and d > (r - 1.2) ** 2 else colour


def bmp_bytes(px):
    h, w = len(px), len(px[0])
    stride = (w * 3 + 3) & ~3
    rows = b"".join(bytes(c for p in row for c in (p[2], p[1], p[0])).ljust(stride, b"\0") for row in reversed(px))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return header + info + rows


def lamp(colour, light):
    px = canvas(12, 12, FACE)
    disc(px, 6, 6, 5.5, colour, (64, 64, 64))
    disc(px, 4.5, 4.5, 1.6, light)
    return px


def link_picture():
    w, h = 200, 120
    px = canvas(w, h, (0, 64, 96))
    # The controller: a cabinet with a screen and keys.
    rect(px, 16, 20, 76, 100, (160, 160, 160))
    rect(px, 22, 26, 70, 56, (0, 32, 0))
    for i in range(4):
        rect(px, 26, 31 + 6 * i, 26 + 12 + 7 * (i % 3), 34 + 6 * i, (0, 224, 0))
    for r in range(3):
        for c in range(4):
            rect(px, 24 + 11 * c, 64 + 10 * r, 31 + 11 * c, 70 + 10 * r, (80, 80, 80))
    # The computer: a screen on a stand.
    rect(px, 130, 28, 186, 72, (200, 200, 200))
    rect(px, 135, 33, 181, 67, (0, 0, 128))
    for i in range(4):
        rect(px, 139, 38 + 7 * i, 139 + 30 - 5 * i, 41 + 7 * i, (255, 255, 255))
    rect(px, 152, 72, 164, 84, (160, 160, 160))
    rect(px, 140, 84, 176, 90, (160, 160, 160))
    # The cable between them, with bytes on the way.
    rect(px, 76, 59, 130, 62, (255, 255, 0))
    for x in (86, 100, 114):
        rect(px, x, 54, x + 6, 57, (0, 255, 255))
    return px


def icon_bytes():
    size = 32
    px = canvas(size, size, None)
    rect(px, 2, 6, 14, 26, (160, 160, 160))
    rect(px, 4, 8, 12, 14, (0, 160, 0))
    rect(px, 18, 8, 30, 20, (0, 0, 160))
    rect(px, 22, 20, 26, 24, (160, 160, 160))
    rect(px, 14, 15, 18, 17, (255, 200, 0))
    xor = b"".join(
        bytes(c for p in row for c in ((p[2], p[1], p[0], 255) if p else (0, 0, 0, 0))) for row in reversed(px))
    and_mask = b"".join(
        sum((1 << (7 - b)) for b in range(8) if px[y][x8 * 8 + b] is None).to_bytes(1, "little") + b""
        for y in reversed(range(size)) for x8 in range(size // 8))
    and_mask = b"".join(and_mask[i:i + 4] for i in range(0, len(and_mask), 4))
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = info + xor + and_mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22)
    return directory + image


def main():
    pictures = {
        "link.bmp": link_picture(),
        "lampon.bmp": lamp((0, 200, 0), (160, 255, 160)),
        "holdon.bmp": lamp((220, 0, 0), (255, 160, 160)),
        "lampoff.bmp": lamp((64, 64, 64), (110, 110, 110)),
    }
    for name, px in pictures.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(bmp_bytes(px))
    with open(os.path.join(HERE, "ncport.ico"), "wb") as f:
        f.write(icon_bytes())


if __name__ == "__main__":
    main()
