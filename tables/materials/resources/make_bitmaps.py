#!/usr/bin/env python3
"""Draws the material tables' small bitmaps and writes them as 24-bit .bmp files beside this script:

  addrow.bmp       bitmap 2007, the add button of grid rows (16 x 16): a green plus on silver
  chosensheet.bmp  bitmap 2009, the chosen sheet size: a filled black dot
  othersheet.bmp   bitmap 2010, a sheet size not chosen: a hollow grey ring
  peritem.bmp      bitmap 2073, priced or timed per item: a blue box
  permeasure.bmp   bitmap 2074, priced or timed per measure: a yellow ruler with black ticks

Run it again after changing a picture and commit the .bmp files with it.
"""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
# The .bmp writer is the machine tables' script's own.
_spec = importlib.util.spec_from_file_location(
    'machine_bitmaps', os.path.join(HERE, '..', '..', 'machines', 'resources', 'make_bitmaps.py'))
_machine_bitmaps = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_machine_bitmaps)
write_bmp = _machine_bitmaps.write_bmp

SILVER = (192, 192, 192)
GREEN = (0, 150, 0)
BLACK = (0, 0, 0)
GREY = (128, 128, 128)


def plus(size=16):
    px = [[SILVER] * size for _ in range(size)]
    for i in range(3, size - 3):
        for j in (7, 8):
            px[i][j] = GREEN
            px[j][i] = GREEN
    return px


def dot(filled, size=16):
    px = [[SILVER] * size for _ in range(size)]
    centre = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            r = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
            if filled and r <= 4.5:
                px[y][x] = BLACK
            elif not filled and 3.5 <= r <= 5.0:
                px[y][x] = GREY
    return px


BLUE = (0, 70, 170)
YELLOW = (230, 190, 0)


def box(size=16):
    px = [[SILVER] * size for _ in range(size)]
    for y in range(3, 13):
        for x in range(3, 13):
            edge = y in (3, 12) or x in (3, 12)
            px[y][x] = BLACK if edge else BLUE
    return px


def ruler(size=16):
    px = [[SILVER] * size for _ in range(size)]
    for y in range(5, 11):
        for x in range(1, 15):
            edge = y in (5, 10) or x in (1, 14)
            px[y][x] = BLACK if edge else YELLOW
    for x in range(3, 14, 2):
        for y in range(6, 8 if x % 4 == 1 else 9):
            px[y][x] = BLACK
    return px


if __name__ == '__main__':
    write_bmp(os.path.join(HERE, 'addrow.bmp'), plus())
    write_bmp(os.path.join(HERE, 'chosensheet.bmp'), dot(True))
    write_bmp(os.path.join(HERE, 'othersheet.bmp'), dot(False))
    write_bmp(os.path.join(HERE, 'peritem.bmp'), box())
    write_bmp(os.path.join(HERE, 'permeasure.bmp'), ruler())
