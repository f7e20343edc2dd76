#!/usr/bin/python3
"""Checks the leads the geometry tests placed against shapely: a lead of an outline lies outside it, a
lead of a hole inside the hole, so the pierce never falls on the part.

The file holds, per contour, "C kind signedArea count", the ring's points, then "L x y" lead points.
"""
import sys

from shapely.geometry import Point, Polygon


def main(path):
    failures = []
    contours = points = 0
    with open(path) as lines:
        polygon = kind = None
        for line in lines:
            fields = line.split()
            if not fields:
                continue
            if fields[0] == "C":
                kind, count = int(fields[1]), int(fields[3])
                polygon = Polygon([tuple(map(float, next(lines).split())) for _ in range(count)])
                contours += 1
            elif fields[0] == "L":
                point = Point(float(fields[1]), float(fields[2]))
                points += 1
                inside = polygon.contains(point)
                if inside != (kind == 1):
                    failures.append("kind %d: lead point %s %s the contour"
                                    % (kind, point.wkt, "inside" if inside else "outside"))
    print("%d contours, %d lead points checked" % (contours, points))
    for failure in failures:
        print(failure)
    if contours < 4 or points < 8:
        print("too few leads: was the file written?")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
