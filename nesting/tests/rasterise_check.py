#!/usr/bin/python3
"""Checks the part rasteriser's cells against PIL's polygon fill and shapely on the same grid.

Input: the file the nesting tests write (rasterised.txt): per shape its cell size, its contours as fine
rings (kind 2 outline, kind 1 hole) and the covered cells (x y, cell x standing for [x, x + 1] on the
scan line y). PIL takes whole-pixel corners and fills edge pixels too, so the polygon is drawn FINE times
larger, and cell x of scan line y counts as filled by PIL when the pixel holding the point (x + 0.5, y) is.
"""
import sys

from PIL import Image, ImageDraw
from shapely.geometry import Point, Polygon

FINE = 16


def read(path):
    shapes = []
    with open(path) as f:
        lines = [l.split() for l in f if l.strip()]
    i = 0
    while i < len(lines):
        head = lines[i]
        assert head[0] == "shape", head
        shape = {"name": head[1], "cell": float(head[2]), "rings": [], "cells": set()}
        i += 1
        while i < len(lines) and lines[i][0] == "ring":
            kind, n = int(lines[i][1]), int(lines[i][2])
            pts = [(float(x), float(y)) for x, y in lines[i + 1:i + 1 + n]]
            shape["rings"].append((kind, pts))
            i += 1 + n
        assert lines[i][0] == "cells"
        n = int(lines[i][1])
        shape["cells"] = {(int(x), int(y)) for x, y in lines[i + 1:i + 1 + n]}
        i += 1 + n
        shapes.append(shape)
    return shapes


def check(shape):
    c = shape["cell"]
    outers = [[(x / c, y / c) for x, y in pts] for kind, pts in shape["rings"] if kind == 2]
    holes = [[(x / c, y / c) for x, y in pts] for kind, pts in shape["rings"] if kind == 1]
    assert len(outers) == 1, shape["name"]
    polygon = Polygon(outers[0], holes)
    assert polygon.is_valid, shape["name"]
    minx, miny, maxx, maxy = polygon.bounds
    width, height = int(maxx) + 3, int(maxy) + 3
    image = Image.new("1", (width * FINE, height * FINE), 0)
    draw = ImageDraw.Draw(image)
    draw.polygon([(x * FINE, y * FINE) for x, y in outers[0]], fill=1)
    for hole in holes:
        draw.polygon([(x * FINE, y * FINE) for x, y in hole], fill=0)
    pil = {(x, y) for x in range(width) for y in range(height)
           if image.getpixel((int((x + 0.5) * FINE), y * FINE))}
    ours = shape["cells"]
    problems = []
    missed = pil - ours
    if missed:
        problems.append("PIL fills cells the raster misses: %s" % sorted(missed)[:10])
    boundary = polygon.boundary
    far = [(x, y) for x, y in ours - pil if boundary.distance(Point(x + 0.5, y)) > 1.0]
    if far:
        problems.append("extra cells further than a cell from the outline: %s" % sorted(far)[:10])
    slack = polygon.length
    if abs(len(ours) - polygon.area) > slack:
        problems.append("area %d against %.1f (allowed %.1f)" % (len(ours), polygon.area, slack))
    print("%-7s cells %5d  PIL %5d  area %8.1f  extra %4d  %s" %
          (shape["name"], len(ours), len(pil), polygon.area, len(ours - pil), "ok" if not problems else "FAILED"))
    for p in problems:
        print("    " + p)
    return not problems


def main():
    shapes = read(sys.argv[1])
    assert len(shapes) == 5, "expected five shapes"
    ok = all([check(s) for s in shapes])
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
