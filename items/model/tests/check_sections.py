"""Checks the cross-section outlines the item model tests wrote with shapely, a library we did not write:
each outline is closed, simple, runs clockwise in its own plane (seen from the side at A - 90) and encloses
the area of a rectangle whose corners are the chord fans of their elliptical arcs."""

import math
import sys

from shapely.geometry import LinearRing, Polygon

TOLERANCE = 1e-6   # relative


def expected_area(w, h, r1, r2, n):
    q = n // 4
    corners = 4 * r1 * r2 * (q / 2.0) * math.sin(math.pi / (2 * q)) if q > 0 else 0.0
    return w * h - 4 * r1 * r2 + corners


def main():
    failed = 0
    count = 0
    with open(sys.argv[1]) as f:
        for line in f:
            head, _, tail = line.partition(":")
            name, w, h, r1, r2, n = head.split()
            w, h, r1, r2, n = float(w), float(h), float(r1), float(r2), int(n)
            values = [float(v) for v in tail.split()]
            points = list(zip(values[0::2], values[1::2]))
            count += 1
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
            area = expected_area(w, h, r1, r2, n)
            if abs(polygon.area - area) > TOLERANCE * area:
                problems.append("area %.6f, expected %.6f" % (polygon.area, area))
            if problems:
                failed += 1
                print("%s %g x %g r %g/%g N %d: %s" % (name, w, h, r1, r2, n, ", ".join(problems)))
    print("%d outlines, %s" % (count, "ok" if not failed else "%d FAILED" % failed))
    return 1 if failed or not count else 0


if __name__ == "__main__":
    sys.exit(main())
