#!/usr/bin/python3
"""Checks the areas and point-in-contour answers that the geometry tests wrote against shapely.

The file holds, per contour, "C id kind signedArea count", the linearised ring's points, then
"P x y answer" lines: answer 1 when the point lies on the material side (inside an outline, kind 2;
outside a hole, kind 1). Areas are clockwise positive.
"""
import sys

from shapely.geometry import LinearRing, Point, Polygon

CHORD_TOLERANCE = 0.0005   # the linearisation's tolerance
NEAR_BOUNDARY = 0.01


def contours(path):
    current = None
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if not fields:
                continue
            if fields[0] == "C":
                if current:
                    yield current
                count = int(fields[4])
                ring = [tuple(map(float, next(lines).split())) for _ in range(count)]
                current = {"id": int(fields[1]), "kind": int(fields[2]), "area": float(fields[3]),
                           "ring": ring, "points": []}
            elif fields[0] == "P":
                current["points"].append((float(fields[1]), float(fields[2]), fields[3] == "1"))
            else:
                raise ValueError("unexpected line: " + line)
    if current:
        yield current


def main(path):
    failures = []
    checked_points = 0
    count = 0
    for contour in contours(path):
        count += 1
        ring = LinearRing(contour["ring"])
        polygon = Polygon(ring)
        if not polygon.is_valid:
            failures.append("contour %d: not a simple contour" % contour["id"])
            continue
        expected = -polygon.area if ring.is_ccw else polygon.area
        allowed = CHORD_TOLERANCE * ring.length + 1e-6
        if abs(contour["area"] - expected) > allowed:
            failures.append("contour %d: area %.6f, shapely %.6f" % (contour["id"], contour["area"], expected))
        for x, y, answer in contour["points"]:
            point = Point(x, y)
            if ring.distance(point) <= NEAR_BOUNDARY:
                continue
            inside = polygon.contains(point)
            wanted = inside if contour["kind"] == 2 else not inside
            checked_points += 1
            if answer != wanted:
                failures.append("contour %d: point (%.6f, %.6f) answered %d, shapely %d"
                                % (contour["id"], x, y, answer, wanted))
    print("%d contours, %d points checked" % (count, checked_points))
    for failure in failures[:50]:
        print(failure)
    if count < 100 or checked_points < 1000:
        print("too few contours or points: was the file written?")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
