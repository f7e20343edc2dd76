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
  sheetmove.cur   cursor 4019, four arrows from a centre, while the sheet view's move tool drags
  sheetturn.cur   cursor 4020, a round arrow, while the move tool turns the selection
  cutorder.cur    cursor 4025, an arrow with a numbered label, over an item of the cut order tool
  measure.cur     cursor 4026, a cross with ticks, for the measure tool
  notarget.cur    cursor 11039, a ring with a bar across, while the lead tool drags where no lead may go
(the sheet view's zoom tool shows the three magnifiers again as cursors 4021 to 4023)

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


def four_arrows():
    """Arrows to the four sides from the centre (15, 15)."""
    px = [[CLEAR] * SIZE for _ in range(SIZE)]
    for i in range(4, 27):
        for w in (15, 16):
            px[w][i] = BLACK
            px[i][w] = BLACK
    for i in range(5):
        for j in range(15 - i, 17 + i):
            px[3 + i][j] = BLACK
            px[28 - i][j] = BLACK
            px[j][3 + i] = BLACK
            px[j][28 - i] = BLACK
    return outlined(px)


def round_arrow():
    """Three quarters of a ring about (15, 15) with an arrow head at its open end."""
    px = [[CLEAR] * SIZE for _ in range(SIZE)]
    cx = cy = 15.5
    for y in range(SIZE):
        for x in range(SIZE):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if 8.5 <= d <= 11 and not (x > cx and y < cy):
                px[y][x] = BLACK
    for i in range(6):
        for x in range(21 - i, 22 + i):
            px[9 + i][x + 5] = BLACK if 0 <= x + 5 < SIZE else px[9 + i][x + 5]
    return outlined(px)


def labelled_arrow():
    """An arrow with its tip at (1, 1) and a small box with a mark below right of it."""
    px = [[CLEAR] * SIZE for _ in range(SIZE)]
    for y in range(1, 17):
        for x in range(1, 1 + (y * 2) // 3):
            px[y][x] = BLACK
    for y in range(12, 21):
        for x in range(5, 8):
            px[y][x] = BLACK
    for y in range(18, 30):
        for x in range(14, 29):
            edge = y in (18, 29) or x in (14, 28)
            px[y][x] = BLACK if edge else WHITE
    for y in range(21, 27):
        px[y][21] = BLACK
    px[22][20] = BLACK
    px[26][20] = BLACK
    px[26][22] = BLACK
    return outlined(px)


def ticked_cross():
    """A cross through (15, 15) with ticks along its arms."""
    px = [[CLEAR] * SIZE for _ in range(SIZE)]
    for i in range(2, 30):
        px[15][i] = BLACK
        px[i][15] = BLACK
    for t in (4, 8, 22, 26):
        for d in (-2, -1, 1, 2):
            px[15 + d][t] = BLACK
            px[t][15 + d] = BLACK
    return outlined(px)


def barred_ring():
    """A ring about (15, 15) crossed by a bar from its upper left to its lower right."""
    px = [[CLEAR] * SIZE for _ in range(SIZE)]
    c = 15.5
    for y in range(SIZE):
        for x in range(SIZE):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            if 9 <= d <= 12 or (d < 9 and abs(x - y) <= 1):
                px[y][x] = BLACK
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
        ('sheetmove.cur', four_arrows(), (15, 15)),
        ('sheetturn.cur', round_arrow(), (15, 15)),
        ('cutorder.cur', labelled_arrow(), (1, 1)),
        ('measure.cur', ticked_cross(), (15, 15)),
        ('notarget.cur', barred_ring(), (15, 15)),
    )
    for name, px, hotspot in pictures:
        with open(os.path.join(here, name), 'wb') as f:
            f.write(cursor_bytes(px, hotspot))


if __name__ == '__main__':
    main()
