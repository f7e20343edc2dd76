#!/usr/bin/env python3
"""Draws the custom lead grid's small bitmaps and writes them as 24-bit .bmp files beside this script:

  leadinsertline.bmp  bitmap 2081, insert a line before the row (16 x 16): a plus and a straight stroke
  leadinsertarc.bmp   bitmap 2082, insert an arc before the row: a plus and a half circle
  leadccw.bmp         bitmap 2083, an arc's direction off: an arrow turning counter-clockwise
  leadcw.bmp          bitmap 2084, an arc's direction on: an arrow turning clockwise

Run it again after changing a picture and commit the .bmp files with it.
"""

import importlib.util
import math
import os

# The .bmp writer is the machine tables' script's own.
_spec = importlib.util.spec_from_file_location(
    'machine_bitmaps', os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'machines', 'resources',
                                    'make_bitmaps.py'))
_machine_bitmaps = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_machine_bitmaps)
write_bmp = _machine_bitmaps.write_bmp

SILVER = (192, 192, 192)
BLACK = (0, 0, 0)
GREEN = (0, 128, 0)
RED = (200, 0, 0)
SIZE = 16


def blank():
    return [[SILVER] * SIZE for _ in range(SIZE)]


def put(px, x, y, colour):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        px[y][x] = colour


def plus(px):
    for i in range(1, 6):
        put(px, i, 3, GREEN)
        put(px, 3, i, GREEN)


def line_picture():
    px = plus_and(blank())
    for i in range(5, 15):
        put(px, i, 17 - i, BLACK)
    return px


def plus_and(px):
    plus(px)
    return px


def arc_picture():
    px = plus_and(blank())
    for step in range(0, 181, 5):
        a = math.radians(step)
        put(px, int(round(10 + 4.5 * math.cos(a))), int(round(12 - 4.5 * math.sin(a))), BLACK)
    return px


def turn_picture(clockwise):
    px = blank()
    for step in range(30, 331, 5):
        a = math.radians(step)
        put(px, int(round(8 + 5 * math.cos(a))), int(round(8 - 5 * math.sin(a))), RED)
    # The arrow at the end of the turn.
    end = math.radians(330 if not clockwise else 30)
    ex, ey = int(round(8 + 5 * math.cos(end))), int(round(8 - 5 * math.sin(end)))
    for d in range(1, 4):
        put(px, ex - d, ey + (d if not clockwise else -d), RED)
        put(px, ex + d, ey + (d if not clockwise else -d), RED)
    return px


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    write_bmp(os.path.join(here, 'leadinsertline.bmp'), line_picture())
    write_bmp(os.path.join(here, 'leadinsertarc.bmp'), arc_picture())
    write_bmp(os.path.join(here, 'leadccw.bmp'), turn_picture(False))
    write_bmp(os.path.join(here, 'leadcw.bmp'), turn_picture(True))
