#!/usr/bin/python3
"""Checks the island unions that the geometry tests wrote against shapely's unary_union.

Each file holds sets: "SET id tolerance count", then per shape "RECT x1 y1 x2 y2" or "CIRCLE cx cy r 0",
then "RESULT count" and per island of the part afterwards "kind pointCount" with the ring's points (arcs
as chords within the tolerance). The islands must be valid polygons, and no outline may come twice.

What the union should be: copies of one shape count once; a shape that lies wholly inside one other stays
apart from it, and merges only with the shapes nested as deeply (inside as many others) as itself. So the
shapes are taken level by level of nesting, and each level's unary_union gives polygons: the outlines
(kind 2) must be as many as those polygons, the holes (kind 1) as many as their interiors, and the area
(outlines less holes) must be the levels' summed area within 1e-6 (relative) for rectangles, 0.1 % with
circles, whose rings are linearised with the same tolerance on both sides.
"""
import math
import sys

from shapely.geometry import Polygon, box
from shapely.ops import unary_union


def circle(cx, cy, r, tolerance):
    # Chords that stay within the tolerance of the circle, as the geometry's own linearisation makes them.
    theta = math.degrees(math.acos((r - tolerance) / r))
    n = int(360 / (2 * theta)) + 1
    return Polygon([(cx + r * math.cos(2 * math.pi * k / n), cy + r * math.sin(2 * math.pi * k / n))
                    for k in range(n)])


def sets(path):
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if not fields:
                continue
            if fields[0] != "SET":
                raise ValueError("unexpected line: " + line)
            tolerance = float(fields[2])
            shapes = []
            round_ = False
            for _ in range(int(fields[3])):
                kind, a, b, c, d = next(lines).split()
                key = (kind, a, b, c, d)
                a, b, c, d = map(float, (a, b, c, d))
                if kind == "CIRCLE":
                    shapes.append((key, circle(a, b, c, tolerance)))
                    round_ = True
                else:
                    shapes.append((key, box(a, b, c, d)))
            head = next(lines).split()
            islands = []
            for _ in range(int(head[1])):
                kind, count = map(int, next(lines).split())
                islands.append((kind, [tuple(map(float, next(lines).split())) for _ in range(count)]))
            yield int(fields[1]), tolerance, shapes, round_, islands


def levels(shapes):
    """The shapes, copies dropped, grouped by how many others each lies wholly inside."""
    unique = []
    seen = set()
    for key, shape in shapes:
        if key not in seen:
            seen.add(key)
            unique.append(shape)
    depth = [sum(1 for j, t in enumerate(unique) if j != i and t.covers(s)) for i, s in enumerate(unique)]
    grouped = {}
    for d, s in zip(depth, unique):
        grouped.setdefault(d, []).append(s)
    return grouped, len(unique)


def main(paths):
    failures = []
    checked = 0
    merged = 0
    nested = 0
    for path in paths:
        name = path.rsplit("/", 1)[-1]
        for number, tolerance, shapes, round_, islands in sets(path):
            checked += 1
            grouped, distinct = levels(shapes)
            nested += 1 if len(grouped) > 1 else 0
            polygons = []
            area = 0.0
            for level in grouped.values():
                union = unary_union(level)
                polygons += list(union.geoms) if hasattr(union, "geoms") else [union]
                area += union.area
            interiors = sum(len(p.interiors) for p in polygons)
            for kind, ring in islands:
                gap = math.dist(ring[0], ring[-1])
                if gap > tolerance:
                    failures.append("%s set %d: an island is open by %.6f" % (name, number, gap))
                # Closed within the tolerance: the ring's last point is its first.
                ring[-1] = ring[0]
            outlines = [Polygon(r) for k, r in islands if k == 2]
            holes = [Polygon(r) for k, r in islands if k == 1]
            if any(not p.is_valid for p in outlines + holes):
                failures.append("%s set %d: an island is not a simple polygon" % (name, number))
            if len(outlines) != len(polygons) or len(holes) != interiors:
                failures.append("%s set %d: %d outlines and %d holes, shapely %d and %d"
                                % (name, number, len(outlines), len(holes), len(polygons), interiors))
            for i, a in enumerate(outlines):
                for b in outlines[i + 1:]:
                    if a.symmetric_difference(b).area <= 1e-6 * a.area:
                        failures.append("%s set %d: the same outline twice" % (name, number))
            found = sum(p.area for p in outlines) - sum(p.area for p in holes)
            allowed = (1e-3 if round_ else 1e-6) * area
            if abs(found - area) > allowed:
                failures.append("%s set %d: area %.6f, shapely %.6f" % (name, number, found, area))
            merged += distinct - len(polygons)
    for failure in failures[:50]:
        print(failure)
    print("%d sets checked (%d with nested shapes), %d merges, %d failures" % (checked, nested, merged, len(failures)))
    if checked < 1000 or merged == 0:
        print("too few sets or merges: were the files written?")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
