#!/usr/bin/env python3
"""Draws the controls' check box pictures and writes them as 16-colour .bmp files beside this script:

  checkbox.bmp    bitmap 1025, the empty check box of list and tree rows (16 x 16)
  checkedbox.bmp  bitmap 1026, the ticked check box (16 x 16)
  checkoff.bmp    bitmap 1008, the off state of check lists (13 x 13): the menus' check mark (bitmap 1009)
                  without its tick, so that the on state can be that mark
  groupglyphs.bmp bitmap 1033, the report list's group glyphs (two 16 x 16 cells): expanded (minus), then
                  collapsed (plus)

Silver (192, 192, 192) is transparent. The drawing helpers and the file writer are the framework's
(framework/resources/make_bitmaps.py). Run it again after changing a picture and commit the .bmp files.
"""

import os
import sys

sys.dont_write_bytecode = True

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..', '..', 'framework', 'resources'))
from make_bitmaps import Cell, write_bmp, K, GREY, WHITE  # noqa: E402


def box(ticked):
    """A 13 x 13 box, white inside, closed by a grey frame on every side so that it reads on white rows
    as on grey ones; black inside the top and left edges gives it a sunken look."""
    c = Cell()
    c.fill(2, 2, 12, 12, WHITE)
    c.line(1, 1, 13, 1, GREY)
    c.line(1, 1, 1, 13, GREY)
    c.line(1, 13, 13, 13, GREY)
    c.line(13, 1, 13, 13, GREY)
    c.line(2, 2, 12, 2, K)
    c.line(2, 2, 2, 12, K)
    if ticked:
        for i in range(3):
            c.line(4, 7 + i, 6, 9 + i, K)
            c.line(6, 9 + i, 11, 4 + i, K)
    return c


def check_off():
    """The frame and face of the menus' check mark, without the tick."""
    c = Cell(13)
    c.box(0, 0, 12, 12, WHITE, GREY)
    return c


def group_glyph(collapsed):
    """A 9 x 9 white box in a grey frame, centred, with a black minus, and a plus while collapsed."""
    c = Cell()
    c.box(3, 3, 11, 11, WHITE, GREY)
    c.line(5, 7, 9, 7, K)
    if collapsed:
        c.line(7, 5, 7, 9, K)
    return c


if __name__ == '__main__':
    write_bmp(os.path.join(here, 'checkoff.bmp'), [check_off()])
    write_bmp(os.path.join(here, 'checkbox.bmp'), [box(False)])
    write_bmp(os.path.join(here, 'checkedbox.bmp'), [box(True)])
    write_bmp(os.path.join(here, 'groupglyphs.bmp'), [group_glyph(False), group_glyph(True)])
