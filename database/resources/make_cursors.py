#!/usr/bin/env python3
"""Draws the program's cursors and writes them as 32 x 32 monochrome .cur files beside this script. They
all live in one resource script (database.rc, the lowest layer that shows any): cursor images of two
scripts would clash at link time.

  zoom.cur        cursor 1004, the plain magnifier a page panel shows over the printable page
  zoomin.cur      cursor 1005, a magnifier with a plus, shown while the left button zooms in
  zoomout.cur     cursor 1006, the magnifier with a minus, while the right button zooms out
  gridcolumn.cur  cursor 2068, an arrow pointing right, over the value grid's column keys (left side)
  gridrow.cur     cursor 2069, an arrow pointing down, over the value grid's row keys (top line)
  dragcolumns.cur cursor 2070, up and down arrows on a bar, while table columns are dragged
  dragrows.cur    cursor 2071, left and right arrows on a bar, while table rows are dragged

The hot spot of a magnifier is the centre of the lens, of an arrow its tip, of a drag cursor its centre.
Run it again after changing a picture and commit the .cur files.
"""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'framework', 'resources'))
from make_bitmaps import cursor_image  # noqa: E402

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


def outlined(px):
    """Edges every black pixel with white, so the picture shows on black too."""
    out = [row[:] for row in px]
    for y in range(SIZE):
        for x in range(SIZE):
            if px[y][x] != BLACK:
                continue
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    yy, xx = y + dy, x + dx
                    if 0 <= yy < SIZE and 0 <= xx < SIZE and px[yy][xx] == CLEAR:
                        out[yy][xx] = WHITE
    return out


def transpose(px):
    return [[px[x][y] for x in range(SIZE)] for y in range(SIZE)]


def header_arrow():
    """A thick arrow pointing right with its tip at (26, 15)."""
    px = [[CLEAR] * SIZE for _ in range(SIZE)]
    for y in range(12, 19):
        for x in range(6, 18):
            px[y][x] = BLACK
    for x in range(17, 27):
        half = 26 - x
        for y in range(15 - half, 16 + half):
            px[y][x] = BLACK
    return outlined(px)


def drag_arrows():
    """A bar across the middle with arrows up and down from it, centred on (15, 15)."""
    px = [[CLEAR] * SIZE for _ in range(SIZE)]
    for y in range(14, 17):
        for x in range(6, 25):
            px[y][x] = BLACK
    for x in range(14, 17):
        for y in range(7, 24):
            px[y][x] = BLACK
    for i in range(6):
        for x in range(15 - i, 16 + i):
            px[3 + i][x] = BLACK
            px[27 - i][x] = BLACK
    return outlined(px)


def cursor_bytes(px, hotspot):
    image = cursor_image(px, SIZE)
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return directory + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    right = header_arrow()
    down = transpose(right)
    vertical = drag_arrows()
    pictures = (
        ('zoom.cur', magnifier(None), CENTRE),
        ('zoomin.cur', magnifier('+'), CENTRE),
        ('zoomout.cur', magnifier('-'), CENTRE),
        ('gridcolumn.cur', right, (26, 15)),
        ('gridrow.cur', down, (15, 26)),
        ('dragcolumns.cur', vertical, (15, 15)),
        ('dragrows.cur', transpose(vertical), (15, 15)),
    )
    for name, px, hotspot in pictures:
        with open(os.path.join(here, name), 'wb') as f:
            f.write(cursor_bytes(px, hotspot))


if __name__ == '__main__':
    main()
