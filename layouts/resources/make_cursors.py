#!/usr/bin/env python3
"""Draws the page panel's cursors and writes them as monochrome 32 x 32 .cur files beside this script:

  zoom.cur      cursor 1004, a magnifier shown over the printable page
  zoomin.cur    cursor 1005, the magnifier with a plus while the left button zooms in
  zoomout.cur   cursor 1006, the magnifier with a minus while the right button zooms out

The hot spot is the centre of the lens. Run it again after changing a picture and commit the .cur files.
"""

import os
import struct

SIZE = 32
LENS = (10, 10)
RADIUS = 7

# Pixel values: None transparent, 0 black, 1 white.


def magnifier(sign):
    px = [[None] * SIZE for _ in range(SIZE)]
    cx, cy = LENS
    for y in range(SIZE):
        for x in range(SIZE):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if d2 <= (RADIUS - 1) ** 2:
                px[y][x] = 1
            elif d2 <= (RADIUS + 1) ** 2:
                px[y][x] = 0
    # The handle: a thick diagonal from the lens rim to the lower right.
    for t in range(15, 28):
        for w in (-1, 0, 1):
            for x, y in ((t + w, t), (t, t + w)):
                if 0 <= x < SIZE and 0 <= y < SIZE:
                    px[y][x] = 0
    if sign:
        for d in range(-3, 4):
            px[cy][cx + d] = 0
            if sign == '+':
                px[cy + d][cx] = 0
    return px


def cursor_file(px):
    row_bytes = SIZE // 8
    xor_rows, and_rows = [], []
    for y in reversed(range(SIZE)):  # bottom-up rows
        xor_bits, and_bits = 0, 0
        for x in range(SIZE):
            v = px[y][x]
            bit = 1 << (SIZE - 1 - x)
            if v is None:
                and_bits |= bit
            elif v == 1:
                xor_bits |= bit
        xor_rows.append(xor_bits.to_bytes(row_bytes, 'big'))
        and_rows.append(and_bits.to_bytes(row_bytes, 'big'))
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    colours = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    image = header + colours + b''.join(xor_rows) + b''.join(and_rows)
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 2, 0, LENS[0], LENS[1], len(image), 6 + 16)
    return directory + entry + image


here = os.path.dirname(os.path.abspath(__file__))
for name, sign in (('zoom.cur', None), ('zoomin.cur', '+'), ('zoomout.cur', '-')):
    with open(os.path.join(here, name), 'wb') as f:
        f.write(cursor_file(magnifier(sign)))
