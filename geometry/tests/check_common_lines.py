#!/usr/bin/python3
"""Checks the common-line parts that the geometry tests wrote against the rectangles they came from.

Each case: "case name offset", "rect x y w h" per input part, "island closed|open n x y ..." per island of
the result, "end". A case without islands is one the builder refused and is not judged here.

Judged by shapely: every closed island is a valid polygon; together they cover every input rectangle and
take the area of the rectangles with the gaps between them filled (the union grown by the offset and shrunk
back, mitred); every open island is a line that keeps at least the offset away from the inside of every
rectangle (it runs in the gap), lies within the grown union, and no two open islands cover the same stretch
(each shared edge is cut once).
"""
import sys

from shapely.geometry import LineString, Polygon, box
from shapely.ops import unary_union


def cases(path):
    case = None
    with open(path) as lines:
        for line in lines:
            f = line.split()
            if not f:
                continue
            if f[0] == "case":
                case = {"name": f[1], "offset": float(f[2]), "rects": [], "closed": [], "open": []}
            elif f[0] == "rect":
                x, y, w, h = map(float, f[1:5])
                case["rects"].append(box(x, y, x + w, y + h))
            elif f[0] == "island":
                n = int(f[2])
                values = list(map(float, f[3:3 + 2 * n]))
                points = list(zip(values[0::2], values[1::2]))
                case["closed" if f[1] == "closed" else "open"].append(points)
            elif f[0] == "end":
                yield case
            else:
                raise ValueError("unexpected line: " + line)


def check(case):
    faults = []
    o = case["offset"]
    eps = 1e-6 * max(1.0, o)
    if not case["closed"] and not case["open"]:
        return faults
    union = unary_union(case["rects"])
    filled = union.buffer(o, join_style=2).buffer(-o, join_style=2)
    polygons = []
    for points in case["closed"]:
        polygon = Polygon(points)
        if not polygon.is_valid:
            faults.append("closed island not a valid polygon")
        polygons.append(polygon.buffer(0))
    outline = unary_union(polygons)
    if abs(outline.area - filled.area) > 1e-6 * filled.area:
        faults.append("outline area %.6f, the filled rectangles %.6f" % (outline.area, filled.area))
    for r in case["rects"]:
        if r.difference(outline).area > 1e-6 * r.area:
            faults.append("a rectangle sticks out of the outlines")
    grown = union.buffer(o + eps, join_style=2)
    lines = [LineString(points) for points in case["open"]]
    for k, line in enumerate(lines):
        if line.length <= eps:
            faults.append("open island %d has no length" % k)
        for r in case["rects"]:
            if line.intersection(r.buffer(-(o - eps) if o > eps else 0)).length > eps:
                faults.append("open island %d cuts into a rectangle" % k)
        if not grown.contains(line):
            faults.append("open island %d leaves the grown parts" % k)
        for j in range(k):
            if line.intersection(lines[j]).length > eps:
                faults.append("open islands %d and %d cut the same stretch" % (j, k))
    return faults


def main():
    failed = 0
    count = 0
    for path in sys.argv[1:]:
        for case in cases(path):
            count += 1
            for fault in check(case):
                print("%s: %s" % (case["name"], fault))
                failed += 1
    print("%d common-line cases, %d faults" % (count, failed))
    return 1 if failed or count == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
