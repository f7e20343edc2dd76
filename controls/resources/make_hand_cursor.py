#!/usr/bin/env python3
"""Draws the report list's hand cursor (cursor 1027: a pointing hand, hot spot at the finger tip) and
writes it as the two raw resources a cursor is made of:

  hand.cursor.bin  the image (type 1): the hot spot, then a 32 x 32 monochrome DIB, XOR rows and AND rows
  hand.group.bin   the cursor directory (type 12) naming that image by number 1027

A CURSOR statement would number its image from 1 in every resource script, and two scripts with cursors
linked into one program would then clash; the raw form gives the image a number of our own. Run it again
after changing the picture and commit the .bin files.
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
    image = image_bytes(picture())
    group = struct.pack('<HHH', 0, 2, 1) + struct.pack('<HHHHIH', SIZE, SIZE * 2, 1, 1, len(image), 1027)
    with open(os.path.join(here, 'hand.cursor.bin'), 'wb') as f:
        f.write(image)
    with open(os.path.join(here, 'hand.group.bin'), 'wb') as f:
        f.write(group)


if __name__ == '__main__':
    main()
