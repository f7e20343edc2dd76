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
    xor_rows, and_rows = [], []
    for y in reversed(range(SIZE)):  # bottom-up
        xor_bits = and_bits = 0
        for x in range(SIZE):
            bit = 1 << (SIZE - 1 - x)
            if px[y][x] == CLEAR:
                and_bits |= bit
            elif px[y][x] == WHITE:
                xor_bits |= bit
        xor_rows.append(struct.pack('>I', xor_bits))
        and_rows.append(struct.pack('>I', and_bits))
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack('<4B4B', 0, 0, 0, 0, 255, 255, 255, 0)
    return struct.pack('<HH', *HOTSPOT) + header + palette + b''.join(xor_rows) + b''.join(and_rows)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, 'hand.cursor.bin'), 'wb') as f:
        f.write(image_bytes(picture()))


if __name__ == '__main__':
    main()
