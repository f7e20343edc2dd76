#!/usr/bin/env python3
"""Draws the part editor's own strip of 16 x 16 tool-bar images and writes it beside this script as
editor16.bmp (bitmap 9960; silver (192, 192, 192) is transparent). The editor's bars take these images
first and the program's shared strip after them.

Run it again after changing a picture and commit the .bmp file with it. Image numbers are what the bars
draw by (editor/EditorMenus.cpp): append new pictures, never reorder.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'framework', 'resources'))
from make_bitmaps import (AQUA, GREEN, GREY, K, NAVY, RED, WHITE, YELLOW, Cell, write_bmp)  # noqa: E402

# The colour of drawn geometry, and of what a command adds or cuts.
INK = NAVY
NEW = RED


def arc(c, cx, cy, r, a0, a1, colour=INK):
    """An arc from angle a0 to a1 (degrees, counter-clockwise, y up)."""
    steps = max(8, int(abs(a1 - a0) / 4))
    last = None
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        p = (round(cx + r * math.cos(a)), round(cy - r * math.sin(a)))
        if last:
            c.line(last[0], last[1], p[0], p[1], colour)
        last = p


def dots(c, points, colour=RED):
    for x, y in points:
        c.fill(x - 1, y - 1, x, y, colour)


def slice_lines(c, kind):
    c.frame(1, 3, 14, 12, GREY)
    if kind in (1, 0):
        c.line(7, 1, 7, 14, RED)
    if kind in (2, 0):
        c.line(0, 8, 15, 8, RED)


def cross_arrows(c, colour=GREEN):
    c.line(8, 1, 8, 14, colour)
    c.line(1, 8, 14, 8, colour)
    for d in range(1, 3):
        c.line(8 - d, 1 + d, 8 + d, 1 + d, colour)
        c.line(8 - d, 14 - d, 8 + d, 14 - d, colour)
        c.line(1 + d, 8 - d, 1 + d, 8 + d, colour)
        c.line(14 - d, 8 - d, 14 - d, 8 + d, colour)


def magnet(c, on):
    c.fill(3, 2, 5, 10, RED)
    c.fill(10, 2, 12, 10, RED)
    arc(c, 8, 10, 4, 180, 360, RED)
    arc(c, 8, 10, 3, 180, 360, RED)
    c.fill(3, 2, 5, 3, GREY)
    c.fill(10, 2, 12, 3, GREY)
    if not on:
        c.line(1, 14, 14, 1, K)


def draw_images():
    cells = [Cell() for _ in range(36)]

    for i, kind in enumerate((1, 2, 0)):
        slice_lines(cells[i], kind)
    # 3 line
    c = cells[3]
    c.line(2, 13, 13, 2, INK)
    dots(c, [(2, 13), (14, 3)])
    # 4 arc by start, end and centre
    c = cells[4]
    arc(c, 8, 12, 6, 0, 180)
    dots(c, [(2, 12), (14, 12), (8, 12)])
    # 5 offset: a line and its copy beside it
    c = cells[5]
    c.line(2, 10, 10, 2, INK)
    c.line(5, 13, 13, 5, NEW)
    c.line(6, 6, 8, 8, GREY)
    # 6 tangent arc after a line
    c = cells[6]
    c.line(1, 12, 7, 12, INK)
    arc(c, 7, 6, 6, 270, 360 + 60, NEW)
    # 7 arc by start, centre and end
    c = cells[7]
    arc(c, 8, 8, 6, 0, 270)
    dots(c, [(8, 8)])
    # 8 rectangle
    cells[8].frame(2, 4, 13, 11, INK)
    # 9 three-point arcs in a chain
    c = cells[9]
    arc(c, 5, 10, 4, 0, 180)
    arc(c, 11, 10, 2, 180, 360, NEW)
    dots(c, [(2, 10), (6, 6), (10, 10)])
    # 10 circle
    c = cells[10]
    c.ring(7.5, 7.5, 6.5, INK)
    dots(c, [(8, 8)])
    # 11 circle through a point
    c = cells[11]
    c.ring(7.5, 7.5, 6.5, INK)
    dots(c, [(14, 8)])
    # 12 true type text
    c = cells[12]
    c.fill(2, 2, 13, 3, K)
    c.fill(7, 2, 8, 13, K)
    c.fill(5, 13, 10, 13, K)
    # 13 ellipse
    c = cells[13]
    for a in range(0, 360, 3):
        x = 7.5 + 6.5 * math.cos(math.radians(a))
        y = 7.5 + 4 * math.sin(math.radians(a))
        c.dot(round(x), round(y), INK)
    # 14 erase: a line struck out
    c = cells[14]
    c.line(2, 12, 13, 3, INK)
    c.thick(3, 3, 12, 12, RED)
    c.thick(12, 3, 3, 12, RED)
    # 15 copy: two squares
    c = cells[15]
    c.frame(1, 1, 9, 9, INK)
    c.box(6, 6, 14, 14, WHITE, NEW)
    # 16 point
    dots(cells[16], [(8, 8)], INK)
    # 17 mirror: a triangle and its image over an axis
    c = cells[17]
    c.line(8, 0, 8, 15, GREY)
    c.polygon([(6, 3), (6, 12), (1, 12)], AQUA, INK)
    c.polygon([(10, 3), (10, 12), (15, 12)], WHITE, NEW)
    # 18 array: squares in rows
    c = cells[18]
    for x in (1, 6, 11):
        for y in (1, 6, 11):
            c.frame(x, y, x + 3, y + 3, INK if (x, y) == (1, 1) else NEW)
    # 19 move
    cross_arrows(cells[19])
    # 20 rotate: a square turned, an arrow round it
    c = cells[20]
    c.polygon([(8, 3), (13, 8), (8, 13), (3, 8)], AQUA, INK)
    arc(c, 8, 8, 7, 20, 160, GREEN)
    c.line(1, 7, 1, 4, GREEN)
    c.line(1, 7, 4, 7, GREEN)
    # 21 trim: a crossing line cut back
    c = cells[21]
    c.line(10, 0, 10, 15, INK)
    c.line(1, 8, 10, 8, INK)
    c.line(11, 8, 15, 8, RED)
    c.line(12, 6, 15, 10, K)
    c.line(12, 10, 15, 6, K)
    # 22 extend: a line drawn on to a boundary
    c = cells[22]
    c.line(13, 0, 13, 15, INK)
    c.line(1, 8, 6, 8, INK)
    c.line(7, 8, 12, 8, NEW)
    c.line(10, 6, 12, 8, NEW)
    c.line(10, 10, 12, 8, NEW)
    # 23 break: a line with a gap
    c = cells[23]
    c.line(1, 12, 6, 7, INK)
    c.line(9, 4, 14, 0, INK)
    dots(c, [(7, 7), (9, 5)])
    # 24 fillet: a corner rounded
    c = cells[24]
    c.line(2, 14, 2, 8, INK)
    c.line(8, 2, 14, 2, INK)
    arc(c, 8, 8, 6, 90, 180, NEW)
    # 25 chamfer: a corner cut
    c = cells[25]
    c.line(2, 14, 2, 8, INK)
    c.line(8, 2, 14, 2, INK)
    c.line(2, 8, 8, 2, NEW)
    # 26 stretch: a box pulled out to the right
    c = cells[26]
    c.frame(1, 4, 7, 11, INK)
    c.line(7, 4, 14, 4, NEW)
    c.line(7, 11, 14, 11, NEW)
    c.line(14, 4, 14, 11, NEW)
    c.line(9, 8, 12, 8, GREEN)
    # 27 slice: a part cut in two
    c = cells[27]
    c.box(1, 3, 6, 12, AQUA, INK)
    c.box(9, 3, 14, 12, AQUA, INK)
    c.line(7, 0, 8, 15, RED)
    # 28 slice snap on, 31 slice snap off
    magnet(cells[28], True)
    magnet(cells[31], False)
    # 29 horizontal slice line, 30 vertical slice line
    c = cells[29]
    c.frame(1, 3, 14, 12, GREY)
    c.thick(0, 7, 15, 7, RED)
    c = cells[30]
    c.frame(1, 1, 14, 14, GREY)
    c.line(7, 0, 7, 15, RED)
    c.line(8, 0, 8, 15, RED)
    # 32 zoom box: a frame with a magnifier
    c = cells[32]
    c.frame(0, 0, 9, 7, GREY)
    c.ring(8, 8, 4.5, K)
    c.thick(11, 11, 14, 14, K)
    # 33 import geometry: an arrow into a page
    c = cells[33]
    c.box(6, 1, 14, 14, WHITE, K)
    c.line(8, 5, 12, 5, INK)
    c.frame(8, 8, 12, 11, INK)
    c.thick(0, 8, 5, 8, GREEN)
    c.line(3, 6, 5, 8, GREEN)
    c.line(3, 10, 5, 8, GREEN)
    # 34 slice settings: a ruler with ticks
    c = cells[34]
    c.box(1, 5, 14, 10, YELLOW, K)
    for x in range(3, 14, 3):
        c.line(x, 5, x, 7, K)
    c.line(8, 0, 8, 15, RED)
    # 35 slotted hole
    c = cells[35]
    arc(c, 5, 8, 3, 90, 270)
    arc(c, 10, 8, 3, -90, 90)
    c.line(5, 5, 10, 5, INK)
    c.line(5, 11, 10, 11, INK)
    return cells


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    write_bmp(os.path.join(here, 'editor16.bmp'), draw_images())
