#!/usr/bin/env python3
"""Draws the stress loading editor's two layer buttons (16 x 16, silver transparent) with the framework's
bitmap helpers and writes them beside this script:

  stress_layer1.bmp   bitmap 2104, the first loading of the table
  stress_layer2.bmp   bitmap 2105, the second loading

Each is a small table with one bar or two in its top left cell. Run it again after changing a picture and
commit the .bmp files with it.
"""

import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..', '..', '..', 'framework', 'resources'))
from make_bitmaps import Cell, K, NAVY, WHITE, write_bmp  # noqa: E402


def layer(n):
    c = Cell(16)
    c.box(0, 2, 15, 15, WHITE, K)
    for x in (5, 10):
        c.line(x, 2, x, 15, K)
    for y in (6, 10):
        c.line(0, y, 15, y, K)
    # The loading's number as bars in the heading cell.
    for i in range(n):
        c.fill(2 + 2 * i, 3, 2 + 2 * i, 5, NAVY)
    return [c]


if __name__ == '__main__':
    write_bmp(os.path.join(here, 'stress_layer1.bmp'), layer(1))
    write_bmp(os.path.join(here, 'stress_layer2.bmp'), layer(2))
