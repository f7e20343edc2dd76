#!/usr/bin/python3
"""Where a drag in the sheets window goes, in display pixels, for nest-overlap.sh: the sheet is found in a
picture of the window (its outline is the longest run of the outline blue), its parts are those of the sheet
of drive_fixture's outlines that the picture shows (their outlines on the blue). A part is to be dragged first to a free place on the sheet, so
that the drag is seen to hold it, and from there onto the nearest other part.

Usage: drag_points.py PICTURE OUTLINES
Prints shell assignments: AX AY (a point on the part's material), FX FY (a quarter of the way to the free
place), BX BY (a quarter of the way from there to a point on the other part's material), DRAGGED (the part);
exit code 1 when the sheet or a free place is not found.
"""
import sys

import numpy as np
from PIL import Image
from shapely import affinity, wkt
from shapely.geometry import box

OUTLINE = (0, 0, 255)


def longest_runs(mask):
    """Per row of the mask: (length, start) of its longest run of True."""
    runs = []
    for row in mask:
        best, start, length, at = 0, 0, 0, 0
        for x, on in enumerate(row):
            if on:
                if length == 0:
                    at = x
                length += 1
                if length > best:
                    best, start = length, at
            else:
                length = 0
        runs.append((best, start))
    return runs


def sheet_pixels(picture):
    pixels = np.array(Image.open(picture).convert("RGB")).astype(int)
    mask = np.all(pixels == OUTLINE, axis=2)
    rows = longest_runs(mask)
    width = max(r[0] for r in rows)
    edges = [y for y, r in enumerate(rows) if r[0] >= width - 2]
    columns = longest_runs(mask.T)
    height = max(c[0] for c in columns)
    sides = [x for x, c in enumerate(columns) if c[0] >= height - 2]
    if width < 50 or height < 50 or len(edges) < 2 or len(sides) < 2:
        return None, mask
    return (min(sides), min(edges), max(sides), max(edges)), mask


def sheets(outlines):
    """[((sheet box, margin, gap), [(label, outline)])] of the outlines file."""
    read = []
    with open(outlines) as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "sheet":
                x0, y0, x1, y1, margin, gap = (float(v) for v in fields[2:8])
                read.append(((box(x0, y0, x1, y1), margin, gap), []))
            elif fields[0] == "part" and read:
                read[-1][1].append((fields[2], wkt.loads(fields[3])))
    return read


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    found, mask = sheet_pixels(sys.argv[1])
    if found is None:
        print("drag_points: no sheet in the picture", file=sys.stderr)
        return 1
    left, top, right, bottom = found
    for (whole, margin, gap), parts in sheets(sys.argv[2]):
        x0, y0, x1, y1 = whole.bounds
        sx, sy = (right - left) / (x1 - x0), (bottom - top) / (y1 - y0)

        # The sheet is drawn y up.
        def pixel(x, y):
            return int(round(left + (x - x0) * sx)), int(round(bottom - (y - y0) * sy))

        def on_outline(x, y):
            px, py = pixel(x, y)
            return mask[max(py - 2, 0):py + 3, max(px - 2, 0):px + 3].any()

        points = [c for _, p in parts for g in p.geoms for c in g.exterior.coords]
        if len(parts) >= 2 and sum(on_outline(x, y) for x, y in points) >= 0.9 * len(points):
            return drag(parts, whole.buffer(-margin, join_style=2), gap, pixel)
    print("drag_points: no sheet of two parts or more is where the picture shows one", file=sys.stderr)
    return 1


def drag(parts, area, gap, pixel):
    for i, (label, moved) in enumerate(parts):
        others = [p for j, (_, p) in enumerate(parts) if j != i]
        for distance in (300, 250, 200, 150, 100):
            for dx, dy in ((0, distance), (distance, 0), (-distance, 0), (0, -distance)):
                placed = affinity.translate(moved, dx, dy)
                if area.contains(placed) and all(placed.distance(o) > gap + 5 for o in others):
                    at = moved.representative_point()
                    target = min(others, key=lambda o: o.distance(placed)).representative_point()
                    ax, ay = pixel(at.x, at.y)
                    fx, fy = pixel(at.x + dx, at.y + dy)
                    bx, by = pixel(target.x, target.y)
                    steps = (round((fx - ax) / 4), round((fy - ay) / 4), round((bx - fx) / 4), round((by - fy) / 4))
                    print("AX=%d AY=%d FX=%d FY=%d BX=%d BY=%d DRAGGED='%s'" % ((ax, ay) + steps + (label,)))
                    return 0
    print("drag_points: no part of the sheet has a free place to go to", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
