#!/usr/bin/env python3
"""Draws the time table page's tool bar pictures (16 x 16, silver transparent) with the framework's bitmap
helpers and writes them beside this script:

  time_layer1.bmp ... time_layer4.bmp   bitmaps 4241 to 4244, the four layers of a record
  time_layer_add.bmp                    bitmap 4245, add a layer
  time_layer_remove.bmp                 bitmap 4246, remove the layer shown

A layer is a small table with as many bars in its top left cell as its number. Run it again after changing
a picture and commit the .bmp files with it.
"""

import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..', '..', '..', 'framework', 'resources'))
from make_bitmaps import GREEN, RED, Cell, plus, value_table, write_bmp  # noqa: E402


def layer(n):
    return [value_table(n)]


def add():
    c = Cell(16)
    plus(c, 8, 8, GREEN)
    return [c]


def remove():
    c = Cell(16)
    for i in range(-4, 5):
        for w in (0, 1):
            c.dot(8 + i + w, 8 + i, RED)
            c.dot(8 + i + w, 8 - i, RED)
    return [c]


if __name__ == '__main__':
    for n in range(1, 5):
        write_bmp(os.path.join(here, 'time_layer%d.bmp' % n), layer(n))
    write_bmp(os.path.join(here, 'time_layer_add.bmp'), add())
    write_bmp(os.path.join(here, 'time_layer_remove.bmp'), remove())
