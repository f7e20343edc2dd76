#!/usr/bin/env python3
"""Draws the material tables' small bitmaps and writes them as 24-bit .bmp files beside this script:

  addrow.bmp   bitmap 2007, the add button of grid rows (16 x 16): a green plus on silver

Run it again after changing a picture and commit the .bmp files with it.
"""

import os
import struct

SILVER = (192, 192, 192)
GREEN = (0, 150, 0)


def plus(size=16):
    px = [[SILVER] * size for _ in range(size)]
    for i in range(3, size - 3):
        for j in (7, 8):
            px[i][j] = GREEN
            px[j][i] = GREEN
    return px


def write_bmp(path, px):
    height, width = len(px), len(px[0])
    row_bytes = (width * 3 + 3) & ~3
    pixels = b''
    for row in reversed(px):
        line = b''.join(struct.pack('<BBB', b, g, r) for (r, g, b) in row)
        pixels += line + b'\0' * (row_bytes - len(line))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, 'wb') as out:
        out.write(header + info + pixels)


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    write_bmp(os.path.join(here, 'addrow.bmp'), plus())
