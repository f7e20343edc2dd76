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
from make_bitmaps import value_table, write_bmp  # noqa: E402


def layer(n):
    return [value_table(n)]


if __name__ == '__main__':
    write_bmp(os.path.join(here, 'stress_layer1.bmp'), layer(1))
    write_bmp(os.path.join(here, 'stress_layer2.bmp'), layer(2))
