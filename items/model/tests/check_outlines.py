"""Checks the outlines the item model tests wrote with shapely, a library we did not write.

sections FILE: cross-section outlines as (along A, z) pairs after their sizes; each is closed, simple, runs
clockwise in its own plane (seen from the side at A - 90) and encloses the area of a rectangle whose corners
are the chord fans of their elliptical arcs.
developments FILE: developed outlines after an expected area (-1: not known); each closes within 0.0002 x
the metric unit scale, is simple and, where known, encloses the expected area."""

import math
import sys

from shapely.geometry import LinearRing, Polygon

TOLERANCE = 1e-6    # relative
CLOSURE = 0.005


def section_area(w, h, r1, r2, n):
    q = n // 4
    corners = 4 * r1 * r2 * (q / 2.0) * math.sin(math.pi / (2 * q)) if q > 0 else 0.0
    return w * h - 4 * r1 * r2 + corners


def check_section(fields, points):
    w, h, r1, r2, n = float(fields[1]), float(fields[2]), float(fields[3]), float(fields[4]), int(fields[5])
    problems = []
    if len(points) != 4 * (n // 4) + 9:
        problems.append("%d points" % len(points))
    if math.dist(points[0], points[-1]) > 1e-9:
        problems.append("not closed")
    polygon = Polygon(points)
    if not polygon.is_valid:
        problems.append("not simple")
    if LinearRing(points).is_ccw:
        problems.append("counter-clockwise")
    area = section_area(w, h, r1, r2, n)
    if abs(polygon.area - area) > TOLERANCE * area:
        problems.append("area %.6f, expected %.6f" % (polygon.area, area))
    return problems


def check_development(fields, points):
    area = float(fields[1])
    problems = []
    if len(points) < 4:
        return ["%d points" % len(points)]
    if math.dist(points[0], points[-1]) > CLOSURE:
        problems.append("not closed: %s to %s" % (points[0], points[-1]))
    else:
        # Closed within the tolerance: the ring closes on its first point, so that a rounding difference at
        # the seam is not taken for a crossing.
        points[-1] = points[0]
    # Rounding noise of a nanometre at a repeated layout point is no crossing.
    polygon = Polygon([(round(x, 9), round(y, 9)) for x, y in points])
    if not polygon.is_valid:
        problems.append("not simple")
    if area >= 0 and abs(polygon.area - area) > TOLERANCE * area:
        problems.append("area %.6f, expected %.6f" % (polygon.area, area))
    return problems


def main():
    check = {"sections": check_section, "developments": check_development}[sys.argv[1]]
    failed = 0
    count = 0
    with open(sys.argv[2]) as f:
        for line in f:
            head, _, tail = line.partition(":")
            fields = head.split()
            values = [float(v) for v in tail.split()]
            count += 1
            problems = check(fields, list(zip(values[0::2], values[1::2])))
            if problems:
                failed += 1
                print("%s: %s" % (" ".join(fields), ", ".join(problems)))
    print("%d outlines, %s" % (count, "ok" if not failed else "%d FAILED" % failed))
    return 1 if failed or not count else 0


if __name__ == "__main__":
    sys.exit(main())
