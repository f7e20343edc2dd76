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
from make_bitmaps import CLEAR, Cell, K, OLIVE, YELLOW, GREY, write_bmp  # noqa: E402


def padlock(closed):
    c = Cell(14)
    # The shackle: closed into the body, or swung up and open on the right.
    lift = 0 if closed else 2
    c.frame(3, 1, 8, 7 - lift, GREY)
    c.frame(4, 2, 7, 7 - lift, GREY)
    if not closed:
        c.fill(8, 5, 8, 6, CLEAR)
    c.box(1, 6, 10, 13, YELLOW, K)
    c.fill(2, 11, 9, 12, OLIVE)
    c.fill(5, 8, 6, 10, K)
    return [c]


if __name__ == '__main__':
    write_bmp(os.path.join(here, 'padlock_open.bmp'), padlock(False))
    write_bmp(os.path.join(here, 'padlock_closed.bmp'), padlock(True))
