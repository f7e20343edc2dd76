#!/usr/bin/env python3
"""Draws the material tables' small bitmaps and writes them as 24-bit .bmp files beside this script:

  addrow.bmp   bitmap 2007, the add button of grid rows (16 x 16): a green plus on silver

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


def plus(size=16):
    px = [[SILVER] * size for _ in range(size)]
    for i in range(3, size - 3):
        for j in (7, 8):
            px[i][j] = GREEN
            px[j][i] = GREEN
    return px


if __name__ == '__main__':
    write_bmp(os.path.join(HERE, 'addrow.bmp'), plus())
