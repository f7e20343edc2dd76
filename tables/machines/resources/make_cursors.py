#!/usr/bin/env python3
"""Draws the zoom cursors of the part previews and the page panels and writes them as 32 x 32 monochrome
.cur files beside this script (all in one resource script: cursor images of two scripts would clash):

  zoom.cur      cursor 1004, the plain magnifier a page panel shows over the printable page
  zoomin.cur    cursor 1005, a magnifier with a plus, shown while the left button zooms in
  zoomout.cur   cursor 1006, the magnifier with a minus, while the right button zooms out

The hot spot is the centre of the lens. Run it again after changing a picture and commit the .cur files.
"""

import os
import struct

SIZE = 32
CENTRE = (11, 11)
# Pixel kinds: transparent, black, white.
CLEAR, BLACK, WHITE = 0, 1, 2


def magnifier(sign):
    px = [[CLEAR] * SIZE for _ in range(SIZE)]
    cx, cy = CENTRE
    for y in range(SIZE):
        for x in range(SIZE):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if d2 <= 7.5 ** 2:
                px[y][x] = WHITE
            elif d2 <= 9.8 ** 2:
                px[y][x] = BLACK
    # The handle: a thick black bar down to the lower right, edged in white so it shows on black.
    (ax, ay), (bx, by) = (cx + 7, cy + 7), (29, 29)
    for y in range(SIZE):
        for x in range(SIZE):
            t = max(0.0, min(1.0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
            d = ((x - ax - t * (bx - ax)) ** 2 + (y - ay - t * (by - ay)) ** 2) ** 0.5
            if d <= 1.9:
                px[y][x] = BLACK
            elif d <= 2.9 and px[y][x] == CLEAR:
                px[y][x] = WHITE
    for i in range(-4, 5):
        for w in (0, 1):
            if sign:
                px[cy + w][cx + i] = BLACK
            if sign == '+':
                px[cy + i][cx + w] = BLACK
    return px


def cursor_bytes(px, hotspot):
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
    image = header + palette + b''.join(xor_rows) + b''.join(and_rows)
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return directory + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, sign in (('zoom.cur', None), ('zoomin.cur', '+'), ('zoomout.cur', '-')):
        with open(os.path.join(here, name), 'wb') as f:
            f.write(cursor_bytes(magnifier(sign), CENTRE))


if __name__ == '__main__':
    main()
