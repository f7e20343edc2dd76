#!/usr/bin/env python3
"""Draws the report list's hand cursor (resource 1027: a pointing hand, hot spot at the finger tip) and
writes its image as raw data, the form the system makes a cursor of:

  hand.cursor.bin  the hot spot, then a 32 x 32 monochrome DIB, XOR rows and AND rows

A CURSOR statement would number its image from 1 in every resource script, and two scripts with cursors
linked into one program clash; the list makes the cursor from this data at run time instead. Run it again
after changing the picture and commit the .bin file.
"""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'framework', 'resources'))
from make_bitmaps import cursor_image  # noqa: E402

SIZE = 32
HOTSPOT = (9, 1)
CLEAR, BLACK, WHITE = 0, 1, 2

HAND = [
    "        ##              ",
    "       #..#             ",
    "       #..#             ",
    "       #..#             ",
    "       #..#             ",
    "       #..###           ",
    "       #..#..###        ",
    "       #..#..#..##      ",
    "    ## #..#..#..#.#     ",
    "   #..##........#..#    ",
    "   #...#...........#    ",
    "    #..............#    ",
    "     #.............#    ",
    "     #............#     ",
    "      #...........#     ",
    "      #..........#      ",
    "       #.........#      ",
    "       #.........#      ",
    "       ###########      ",
]


def picture():
    px = [[CLEAR] * SIZE for _ in range(SIZE)]
    for y, row in enumerate(HAND):
        for x, ch in enumerate(row):
            if ch == '#':
                px[y + 1][x + 1] = BLACK
            elif ch == '.':
                px[y + 1][x + 1] = WHITE
    return px


def image_bytes(px):
    return struct.pack('<HH', *HOTSPOT) + cursor_image(px, SIZE)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, 'hand.cursor.bin'), 'wb') as f:
        f.write(image_bytes(picture()))


if __name__ == '__main__':
    main()
