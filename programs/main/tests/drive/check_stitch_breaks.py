#!/usr/bin/env python3
"""The stitches of the plates a sheet picture shows, as breaks in their outlines: in BEFORE each plate's
outline is found inside the box X0 Y0 X1 Y1 of the display (the drawn pixels, the sheet's black left out),
then the breaks of five pixels or more along each outline are counted in BEFORE and in AFTER, on the same
rectangles. Prints them; exits 1 unless AFTER shows every break of BEFORE, at its place.
Usage: check_stitch_breaks.py BEFORE.png AFTER.png X0 Y0 X1 Y1"""
import sys

import numpy as np
from PIL import Image

MIN_BREAK = 5


def drawn(path, box):
    x0, y0, x1, y1 = box
    pixels = np.asarray(Image.open(path).convert("RGB"))[y0:y1, x0:x1]
    return pixels.sum(axis=2) > 0


def plates(mask):
    """Each plate's bounding rectangle: the drawn columns fall into runs, one a plate."""
    columns = np.flatnonzero(mask.any(axis=0))
    runs, start = [], columns[0]
    for a, b in zip(columns, columns[1:]):
        if b - a > 3:
            runs.append((start, a))
            start = b
    runs.append((start, columns[-1]))
    rects = []
    for left, right in runs:
        rows = np.flatnonzero(mask[:, left:right + 1].any(axis=1))
        rects.append((left, rows[0], right, rows[-1]))
    return rects


def breaks(mask, rect):
    """Where the outline of the rectangle is not drawn for MIN_BREAK pixels or more, walked round once."""
    left, top, right, bottom = rect
    ring = [(x, top) for x in range(left, right)] + [(right, y) for y in range(top, bottom)]
    ring += [(x, bottom) for x in range(right, left, -1)] + [(left, y) for y in range(bottom, top, -1)]
    # Any drawn pixel next to the ring point counts: a line may lie a pixel off the rectangle's edge.
    on = [mask[max(y - 1, 0):y + 2, max(x - 1, 0):x + 2].any() for x, y in ring]
    # Start the walk on a drawn point, so that no break is cut in two.
    first = on.index(True)
    on, ring = on[first:] + on[:first], ring[first:] + ring[:first]
    found, run = [], []
    for point, is_on in zip(ring + ring[:1], on + on[:1]):
        if not is_on:
            run.append(point)
        else:
            if len(run) >= MIN_BREAK:
                found.append(run[len(run) // 2])
            run = []
    return found


def main():
    before, after = sys.argv[1], sys.argv[2]
    box = tuple(int(v) for v in sys.argv[3:7])
    first, second = drawn(before, box), drawn(after, box)
    rects = plates(first)
    ok = len(rects) == 2
    total = 0
    for n, rect in enumerate(rects):
        was, now = breaks(first, rect), breaks(second, rect)
        total += len(was)
        print(f"plate {n + 1} at {rect}: breaks before {was}, after {now}")
        kept = all(any(abs(a[0] - b[0]) <= 2 and abs(a[1] - b[1]) <= 2 for b in now) for a in was)
        ok = ok and len(was) == 2 and kept
    print(f"{len(rects)} plates, {total} stitches before: {'every one still drawn' if ok else 'NOT every one drawn'}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
