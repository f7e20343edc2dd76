#!/usr/bin/env python3
"""Draws the framework's small bitmaps and writes them as 16-colour .bmp files beside this script:

  menucheck.bmp   bitmap 1009, the check mark of owner-drawn menu items (13 x 13)
  user32.bmp      bitmap 1016, the picture of the login and user dialogs (32 x 32); silver is transparent
  toolbar16.bmp   bitmap 1010, the strip of 16 x 16 tool-bar images; silver (192, 192, 192) is transparent

Run it again after changing a picture and commit the .bmp files with it. Image numbers are what the rest
of the program draws by; append new pictures, never reorder.
"""

import os
import struct

# The 16 colours of the standard palette, by index.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
    (0, 255, 255), (255, 255, 255),
]
K, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, CLEAR, GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(16)


class Cell:
    """One picture of the strip: a grid of palette indexes, transparent to begin with."""

    def __init__(self, size=16):
        self.size = size
        self.px = [[CLEAR] * size for _ in range(size)]

    def dot(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        """Inclusive corners."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y0, c)
        self.line(x0, y1, x1, y1, c)
        self.line(x0, y0, x0, y1, c)
        self.line(x1, y0, x1, y1, c)

    def box(self, x0, y0, x1, y1, inside, edge=K):
        self.fill(x0, y0, x1, y1, inside)
        self.frame(x0, y0, x1, y1, edge)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def thick(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y1, c)
        self.line(x0 + 1, y0, x1 + 1, y1, c)

    def disc(self, cx, cy, r, c, edge=None):
        for y in range(self.size):
            for x in range(self.size):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if d <= r * r:
                    self.dot(x, y, c)
                    if edge is not None and d > (r - 1.2) ** 2:
                        self.dot(x, y, edge)

    def ring(self, cx, cy, r, c, width=1.6):
        for y in range(self.size):
            for x in range(self.size):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if r - width < d <= r:
                    self.dot(x, y, c)

    def polygon(self, points, c, edge=None):
        """Filled by the even-odd rule at pixel centres."""
        for y in range(self.size):
            yc = y + 0.5
            xs = []
            for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(self.size):
                    if a <= x + 0.5 <= b:
                        self.dot(x, y, c)
        if edge is not None:
            for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                self.line(round(x0), round(y0), round(x1), round(y1), edge)

    def glyph(self, rows, colours, x0=0, y0=0):
        """Small pictures written as text: each character a colour of the map, '.' transparent."""
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch != '.':
                    self.dot(x0 + x, y0 + y, colours[ch])


# A curved arrow back to the left: undo (mirrored: redo).
UNDO = [
    "................",
    "................",
    "....k...........",
    "...kk...........",
    "..knkkkkkkk.....",
    ".knnnnnnnnnkk...",
    "knnnnnnnnnnnnk..",
    ".knnnnnnnnnnnnk.",
    "..knkkkkkkkknnk.",
    "...kk......knnk.",
    "....k......knnk.",
    "...........knnk.",
    "..........knnk..",
    ".........knnk...",
    "........kkkk....",
    "................",
]

GEAR = [
    "......kkkk......",
    "......kggk......",
    "..kk..kggk..kk..",
    "..kgkkkggkkkgk..",
    "...kggggggggk...",
    "...kgggkkgggk...",
    "kkkkggkwwkggkkkk",
    "kggggkwwwwkggggk",
    "kggggkwwwwkggggk",
    "kkkkggkwwkggkkkk",
    "...kgggkkgggk...",
    "...kggggggggk...",
    "..kgkkkggkkkgk..",
    "..kk..kggk..kk..",
    "......kggk......",
    "......kkkk......",
]


def page(c, x0=3, y0=1, x1=12, y1=14, lines=False):
    c.polygon([(x0, y0), (x1 - 3, y0), (x1 + 1, y0 + 4), (x1 + 1, y1 + 1), (x0, y1 + 1)], WHITE)
    c.line(x0, y0, x1 - 3, y0, K)
    c.line(x1 - 3, y0, x1, y0 + 3, K)
    c.line(x1, y0 + 3, x1, y1, K)
    c.line(x0, y1, x1, y1, K)
    c.line(x0, y0, x0, y1, K)
    c.line(x1 - 3, y0, x1 - 3, y0 + 3, K)
    c.line(x1 - 3, y0 + 3, x1, y0 + 3, K)
    if lines:
        for y in range(y0 + 5, y1 - 1, 2):
            c.line(x0 + 2, y, x1 - 2, y, GREY)


def folder(c, open_=False):
    c.box(1, 4, 6, 6, YELLOW)
    c.box(1, 5, 14, 13, YELLOW)
    if open_:
        c.polygon([(3, 8), (15, 8), (13, 14), (1, 14)], OLIVE, K)


def arrow(c, direction, colour=GREEN):
    # A thick arrow pointing right, turned as asked.
    shape = [(2, 6), (8, 6), (8, 2), (14, 8), (8, 14), (8, 10), (2, 10)]
    turn = {
        'right': lambda x, y: (x, y),
        'left': lambda x, y: (16 - x, y),
        'down': lambda x, y: (16 - y, x),
        'up': lambda x, y: (y, 16 - x),
    }[direction]
    c.polygon([turn(x, y) for x, y in shape], colour, K)


def magnifier(c, plus=False):
    c.disc(6, 6, 5, WHITE)
    c.ring(6, 6, 5.2, K, 1.5)
    c.thick(9, 9, 13, 13, K)
    c.thick(10, 10, 14, 14, MAROON)
    if plus:
        c.line(4, 6, 8, 6, K)
        c.line(6, 4, 6, 8, K)


def printer(c):
    c.box(4, 1, 11, 6, WHITE)
    c.box(1, 6, 14, 12, CLEAR, K)
    c.fill(2, 7, 13, 11, GREY)
    c.fill(2, 7, 13, 7, WHITE)
    c.dot(12, 9, LIME)
    c.box(4, 10, 11, 14, WHITE)


def book(c):
    c.box(3, 1, 13, 14, NAVY)
    c.fill(4, 2, 4, 13, BLUE)
    c.fill(12, 2, 12, 13, WHITE)
    c.box(6, 4, 10, 6, WHITE)


def chain(c, broken=False):
    c.ring(5, 10, 3.6, GREY, 1.6)
    c.ring(10, 5, 3.6, GREY, 1.6)
    if not broken:
        c.thick(6, 8, 9, 6, K)
    else:
        c.fill(6, 6, 9, 9, CLEAR)
        c.line(7, 1, 8, 3, RED)
        c.line(13, 10, 11, 9, RED)


def plus(c, cx, cy, colour=GREEN):
    c.fill(cx - 1, cy - 4, cx + 1, cy + 4, colour)
    c.fill(cx - 4, cy - 1, cx + 4, cy + 1, colour)


def value_table(bars):
    """A small table with as many bars in its top left cell as the layer's number (the layer buttons of the
    value table editors)."""
    c = Cell(16)
    c.box(0, 2, 15, 15, WHITE, K)
    for x in (5, 10):
        c.line(x, 2, x, 15, K)
    for y in (6, 10):
        c.line(0, y, 15, y, K)
    for i in range(bars):
        c.fill(2 + 2 * i, 3, 2 + 2 * i, 5, NAVY)
    return c


def tick(c, colour=GREEN, x=2, y=8):
    for i in range(3):
        c.line(x, y + i, x + 3, y + 3 + i, colour)
        c.line(x + 3, y + 3 + i, x + 11, y - 5 + i, colour)


def draw_images():
    images = []

    def image(draw):
        c = Cell()
        draw(c)
        images.append(c)

    image(lambda c: page(c))                                   # 0 new document
    image(lambda c: folder(c, True))                           # 1 open
    image(lambda c: (c.box(1, 1, 14, 14, NAVY),                # 2 save
                     c.box(4, 1, 11, 6, WHITE), c.fill(9, 2, 10, 5, NAVY),
                     c.box(3, 9, 12, 14, GREY)))
    image(lambda c: (c.ring(4, 11, 3.2, K, 1.4), c.ring(11, 11, 3.2, K, 1.4),   # 3 cut
                     c.thick(5, 8, 10, 1, GREY), c.thick(9, 8, 5, 1, GREY)))
    image(printer)                                             # 4 print
    image(lambda c: (c.box(2, 2, 12, 14, OLIVE), c.box(5, 1, 9, 3, GREY),       # 5 paste
                     page(c, 7, 6, 14, 15)))
    image(lambda c: c.glyph(UNDO, {'k': K, 'n': NAVY}))       # 6 undo
    image(lambda c: c.glyph([row[::-1] for row in UNDO], {'k': K, 'n': NAVY}))   # 7 redo
    image(lambda c: (page(c, 1, 1, 9, 10), page(c, 6, 5, 14, 14)))              # 8 copy
    image(lambda c: magnifier(c))                              # 9 find
    image(lambda c: (c.thick(2, 2, 12, 12, RED), c.thick(2, 3, 12, 13, RED),    # 10 delete
                     c.thick(12, 2, 2, 12, RED), c.thick(12, 3, 2, 13, RED)))
    image(lambda c: (c.disc(7.5, 7.5, 7, BLUE),                # 11 help
                     c.glyph(["www.", "w..w", "...w", "..w.", "..w.", "....", "..w."],
                             {'w': WHITE}, 6, 3)))
    image(lambda c: (c.polygon([(11, 1), (14, 4), (5, 13), (2, 14), (3, 10)], YELLOW, K),   # 12 edit
                     c.line(2, 14, 3, 12, K), c.line(10, 2, 13, 5, K)))
    image(lambda c: (page(c, 2, 1, 13, 14),                    # 13 properties
                     c.fill(5, 5, 6, 6, BLUE), c.line(8, 5, 11, 5, K),
                     c.fill(5, 8, 6, 9, BLUE), c.line(8, 8, 11, 8, K),
                     c.fill(5, 11, 6, 12, BLUE), c.line(8, 11, 11, 11, K)))
    image(lambda c: magnifier(c, True))                        # 14 zoom in
    image(lambda c: (page(c), c.polygon([(12, 0), (13, 3), (16, 4), (13, 5), (12, 8), (11, 5), (8, 4), (11, 3)],
                                         YELLOW, OLIVE)))     # 15 new item
    image(lambda c: (plus(c, 7, 7), c.frame(2, 2, 12, 12, CLEAR)))              # 16 add
    image(lambda c: tick(c))                                   # 17 check
    image(lambda c: arrow(c, 'left'))                          # 18 left, previous, remove
    image(lambda c: arrow(c, 'up'))                            # 19 up
    image(lambda c: arrow(c, 'right'))                         # 20 right, next, add
    image(lambda c: arrow(c, 'down'))                          # 21 down
    image(lambda c: (c.ring(8, 8, 6, GREEN, 2), c.fill(8, 0, 15, 7, CLEAR),    # 22 refresh
                     c.polygon([(9, 2), (15, 2), (12, 8)], GREEN)))
    image(lambda c: (printer(c), c.fill(4, 10, 11, 14, WHITE),                   # 23 print report
                     c.line(5, 12, 10, 12, K)))
    image(lambda c: (c.fill(2, 3, 3, 12, NAVY), c.polygon([(13, 3), (13, 13), (5, 8)], NAVY)))   # 24 first
    image(lambda c: (c.fill(12, 3, 13, 12, NAVY), c.polygon([(3, 3), (3, 13), (11, 8)], NAVY)))  # 25 last
    image(lambda c: (c.disc(7.5, 7.5, 7, RED, MAROON), c.fill(4, 6, 11, 9, WHITE)))            # 26 stop
    image(lambda c: (c.disc(7.5, 7.5, 7, GREEN), tick(c, WHITE, 3, 7)))                       # 27 ok
    image(lambda c: (folder(c), arrow(c, 'up', GREEN)))       # 28 folder up
    image(lambda c: c.glyph(GEAR, {'k': K, 'g': GREY, 'w': WHITE}))              # 29 settings
    image(lambda c: [c.box(1, y, 14, y + 2, WHITE) for y in (1, 5, 9, 13) if y + 2 < 16])   # 30 list
    image(lambda c: (book(c), c.fill(9, 8, 15, 15, CLEAR), plus(c, 12, 12)))   # 31 add to book
    image(book)                                                # 32 book
    image(lambda c: (book(c), c.fill(8, 8, 15, 15, CLEAR),     # 33 take from book
                     c.polygon([(8, 10), (12, 10), (12, 8), (15, 12), (12, 15), (12, 13), (8, 13)], GREEN, K)))
    image(lambda c: (c.box(2, 1, 13, 14, GREY), c.box(4, 3, 11, 5, LIME),     # 34 calculator
                     [c.fill(x, y, x + 1, y + 1, WHITE) for x in (4, 7, 10) for y in (7, 10)]))
    image(lambda c: (c.ring(7.5, 6, 4, GREY, 1.6), c.fill(2, 6, 13, 14, OLIVE),   # 35 lock
                     c.frame(2, 6, 13, 14, K), c.fill(7, 9, 8, 11, K)))
    image(lambda c: chain(c))                                  # 36 link
    image(lambda c: chain(c, True))                            # 37 detach
    image(lambda c: (c.disc(7.5, 7.5, 7, BLUE),                # 38 information
                     c.fill(7, 3, 8, 4, WHITE), c.fill(7, 6, 8, 12, WHITE)))
    image(lambda c: (c.polygon([(8, 0), (16, 15), (0, 15)], YELLOW, K),       # 39 warning
                     c.fill(7, 5, 8, 10, K), c.fill(7, 12, 8, 13, K)))
    return images


def check_mark():
    c = Cell(13)
    c.box(0, 0, 12, 12, WHITE, GREY)
    for i in range(3):
        c.line(2, 5 + i, 4, 7 + i, K)
        c.line(4, 7 + i, 9, 2 + i, K)
    return [c]


def user_picture():
    """A person with a key before the shoulders."""
    c = Cell(32)
    c.disc(13, 9, 6.5, OLIVE, K)                               # head
    c.polygon([(2, 31), (4, 21), (9, 17), (17, 17), (22, 21), (24, 31)], NAVY, K)   # shoulders
    c.disc(21, 23, 4.5, YELLOW, K)                             # the key's bow
    c.disc(21, 23, 1.5, NAVY)
    c.fill(25, 22, 31, 24, YELLOW)                             # its shank
    c.frame(25, 21, 31, 25, K)
    c.fill(28, 26, 29, 28, YELLOW)                             # and bit
    c.frame(27, 25, 30, 29, K)
    c.fill(28, 25, 29, 28, YELLOW)
    return [c]


def cursor_image(px, size=32):
    """A monochrome cursor picture (rows of 0 clear, 1 black, 2 white) as the bitmap a cursor resource
    holds: header, two-colour palette, XOR mask, AND mask, rows bottom-up."""
    xor_rows, and_rows = [], []
    for y in reversed(range(size)):
        xor_bits = and_bits = 0
        for x in range(size):
            bit = 1 << (size - 1 - x)
            if px[y][x] == 0:
                and_bits |= bit
            elif px[y][x] == 2:
                xor_bits |= bit
        xor_rows.append(struct.pack('>I', xor_bits))
        and_rows.append(struct.pack('>I', and_bits))
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack('<4B4B', 0, 0, 0, 0, 255, 255, 255, 0)
    return header + palette + b''.join(xor_rows) + b''.join(and_rows)


def write_bmp(path, cells):
    height = cells[0].size
    width = sum(c.size for c in cells)
    row_bytes = ((width + 1) // 2 + 3) & ~3
    pixels = bytearray()
    for y in reversed(range(height)):
        row = [c.px[y][x] for c in cells for x in range(c.size)]
        if len(row) % 2:
            row.append(0)
        packed = bytes((row[i] << 4) | row[i + 1] for i in range(0, len(row), 2))
        pixels += packed + bytes(row_bytes - len(packed))
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(pixels), 2835, 2835, 16, 16)
    with open(path, 'wb') as f:
        f.write(header + info + palette + pixels)


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    write_bmp(os.path.join(here, 'toolbar16.bmp'), draw_images())
    write_bmp(os.path.join(here, 'menucheck.bmp'), check_mark())
    write_bmp(os.path.join(here, 'user32.bmp'), user_picture())
