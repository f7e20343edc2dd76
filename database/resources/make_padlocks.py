#!/usr/bin/env python3
"""Draws the record form panel's padlocks (14 x 14, silver transparent) with the framework's bitmap
helpers and writes them beside this script:

  padlock_open.bmp    bitmap 2012, the value may be recalculated
  padlock_closed.bmp  bitmap 2013, the value is kept

Run it again after changing a picture and commit the .bmp files with it.
"""

import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..', '..', 'framework', 'resources'))
from make_bitmaps import Cell, K, OLIVE, YELLOW, GREY, write_bmp  # noqa: E402


def padlock(closed):
    c = Cell(14)
    if closed:
        # The shackle down in the body.
        c.frame(3, 1, 8, 6, GREY)
        c.frame(4, 2, 7, 6, GREY)
    else:
        # The shackle pulled up: the left leg still in the body, the right one free above it.
        c.line(3, 0, 8, 0, GREY)
        c.line(4, 1, 7, 1, GREY)
        c.line(3, 0, 3, 6, GREY)
        c.line(4, 1, 4, 6, GREY)
        c.line(8, 0, 8, 3, GREY)
        c.line(7, 1, 7, 3, GREY)
    c.box(1, 6, 10, 13, YELLOW, K)
    c.fill(2, 11, 9, 12, OLIVE)
    c.fill(5, 8, 6, 10, K)
    return [c]


if __name__ == '__main__':
    write_bmp(os.path.join(here, 'padlock_open.bmp'), padlock(False))
    write_bmp(os.path.join(here, 'padlock_closed.bmp'), padlock(True))
