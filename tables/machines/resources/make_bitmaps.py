#!/usr/bin/env python3
"""Draws the machine tables' small bitmaps and writes them as 24-bit .bmp files beside this script:

  deleterow.bmp   bitmap 2008, the delete button of grid rows (16 x 16): a red cross on silver
  tablemark0.bmp  bitmap 4182, a tool table marked off: an empty box
  tablemark1.bmp  bitmap 4084, ... available: a box with a green tick
  tablemark2.bmp  bitmap 4085, ... default of its type: a box with a blue dot

Run it again after changing a picture and commit the .bmp files with it.
"""

import os
import struct

SILVER = (192, 192, 192)
RED = (200, 0, 0)
MAROON = (128, 0, 0)


def cross(size=16):
    px = [[SILVER] * size for _ in range(size)]
    for i in range(3, size - 3):
        for j, colour in ((i, RED), (i + 1, MAROON)):
            if j < size - 3:
                px[i][j] = colour
                px[i][size - 1 - j] = colour
    return px


GREY = (96, 96, 96)
WHITE = (255, 255, 255)
GREEN = (0, 150, 0)
BLUE = (0, 64, 200)


def mark(kind, size=16):
    px = [[SILVER] * size for _ in range(size)]
    for y in range(2, 14):
        for x in range(2, 14):
            edge = x in (2, 13) or y in (2, 13)
            px[y][x] = GREY if edge else WHITE
    if kind == 1:
        for x, y in ((4, 8), (5, 9), (6, 10), (7, 9), (8, 8), (9, 7), (10, 6), (11, 5)):
            for dy in (0, 1):
                px[y + dy - 1][x] = GREEN
    elif kind == 2:
        for y in range(4, 12):
            for x in range(4, 12):
                if (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 12.5:
                    px[y][x] = BLUE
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
    write_bmp(os.path.join(here, 'deleterow.bmp'), cross())
    for kind in range(3):
        write_bmp(os.path.join(here, 'tablemark%d.bmp' % kind), mark(kind))
