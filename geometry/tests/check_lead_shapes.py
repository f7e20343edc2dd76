#!/usr/bin/python3
"""Checks the leads, overcuts and corner loops that the lead builder tests wrote against shapely.

Per case: "CASE text", then for the outline and the hole "ISLAND kind count" with the ring's points, and
for each lead path "PATH islandKind processKind moves count" with its points (moves 1: a move that does not
cut). The hole's leads must lie inside the hole, the outline's outside the part, and no lead may meet its
contour anywhere but at its own ends (the overcut, process kind 3, runs on the contour and is left out).
"""
import sys

from shapely.geometry import LineString, Point, Polygon

OVERCUT = 3


def cases(path):
    current = None
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if not fields:
                continue
            if fields[0] == "CASE":
                if current:
                    yield current
                current = {"name": " ".join(fields[1:]), "rings": {}, "paths": []}
            elif fields[0] == "ISLAND":
                points = [tuple(map(float, next(lines).split())) for _ in range(int(fields[2]))]
                current["rings"][int(fields[1])] = points
            elif fields[0] == "PATH":
                points = [tuple(map(float, next(lines).split())) for _ in range(int(fields[4]))]
                current["paths"].append((int(fields[1]), int(fields[2]), int(fields[3]), points))
    if current:
        yield current


def check(path):
    failures = []
    checked = 0
    for case in cases(path):
        imperial = case["name"].endswith("imperial")
        tolerance = 1e-6 if imperial else 2.5e-5
        outer = Polygon(case["rings"][2])
        hole = Polygon(case["rings"][1])
        part = outer.difference(hole)
        for island, process, moves, points in case["paths"]:
            if len(points) < 2:
                continue
            line = LineString(points)
            if line.length <= tolerance:
                continue
            checked += 1
            what = "%s: island %d process %d%s" % (case["name"], island, process, " move" if moves else "")
            if island == 1 and not hole.buffer(tolerance).contains(line):
                failures.append(what + ": leaves the hole")
            if island == 2 and line.intersects(part.buffer(-tolerance)):
                failures.append(what + ": runs into the part")
            if process == OVERCUT:
                continue
            ring = (outer if island == 2 else hole).exterior
            ends = Point(points[0]).buffer(tolerance * 10).union(Point(points[-1]).buffer(tolerance * 10))
            if not line.intersection(ring).difference(ends).is_empty:
                failures.append(what + ": meets the contour away from its ends")
    return checked, failures


def main():
    total = 0
    failures = []
    for path in sys.argv[1:]:
        checked, found = check(path)
        total += checked
        failures += found
    for failure in failures[:40]:
        print(failure)
    print("%d lead paths checked, %d failures" % (total, len(failures)))
    if total == 0 or failures:
        sys.exit(1)


main()
