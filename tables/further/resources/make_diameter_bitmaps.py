#!/usr/bin/env python3
"""Draws the column pictures of the diameter sizes page and writes them as 24-bit .bmp files beside this
script. Each picture (24 x 16) shows the end of a round duct in section (black) and the part that mates with
it (blue), over the end or inside it:

  diamover0.bmp    bitmap 2000, a plain end, the mating part over it
  diamover1.bmp    bitmap 2001, an end reduced in a step, the mating part over it at the full-size side
  diamover2.bmp    bitmap 2002, the same end, the mating part over it at the reduced side
  diaminside0.bmp  bitmap 2003, a plain end, the mating part inside it
  diaminside1.bmp  bitmap 2004, the stepped end, the mating part inside it at the full-size side
  diaminside2.bmp  bitmap 2005, the stepped end, the mating part inside it at the reduced side

Run it again after changing a picture and commit the .bmp files with it.
"""

import os
import sys

# The .bmp writer the lead pictures use (the machine tables' script's own).
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_lead_bitmaps import write_bmp  # noqa: E402

SILVER = (192, 192, 192)
BLACK = (0, 0, 0)
BLUE = (0, 0, 200)
WIDTH, HEIGHT = 24, 16


def blank():
    return [[SILVER] * WIDTH for _ in range(HEIGHT)]


def hline(px, x0, x1, y, colour):
    for x in range(x0, x1 + 1):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            px[y][x] = colour


def vline(px, x, y0, y1, colour):
    for y in range(y0, y1 + 1):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            px[y][x] = colour


WALLS = ((2, 1), (13, -1))   # the walls' rows and the direction towards the axis
STEP = 2


def duct_end(px, form):
    """The duct's two walls from the left edge to its end at x = 15; forms 1 and 2 step in at x = 9."""
    for top, sign in WALLS:
        if form == 0:
            hline(px, 0, 15, top, BLACK)
        else:
            hline(px, 0, 9, top, BLACK)
            vline(px, 9, min(top, top + STEP * sign), max(top, top + STEP * sign), BLACK)
            hline(px, 9, 15, top + STEP * sign, BLACK)


def mating(px, form, inside):
    """The mating part's walls: over the end (outside the walls) or inside it, at the full-size side (form 1,
    from x = 3) or at the reduced side (forms 0 and 2, from x = 10), running out to the right edge."""
    start = 3 if form == 1 else 10
    for top, sign in WALLS:
        wall = top + STEP * sign if form == 2 else top
        y = wall - 2 * sign if not inside else wall + 2 * sign
        # Inside at the full-size side the part stops short of the step.
        hline(px, start, 8 if inside and form == 1 else WIDTH - 1, y, BLUE)


def picture(form, inside):
    px = blank()
    duct_end(px, form)
    mating(px, form, inside)
    return px


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    for inside, prefix in ((False, 'diamover'), (True, 'diaminside')):
        for form in range(3):
            write_bmp(os.path.join(here, '%s%d.bmp' % (prefix, form)), picture(form, inside))
