"""Checks the developed outlines the item model tests wrote with shapely, a library we did not write: each
outline is closed and simple, and where the test knows it, encloses the expected area."""

import math
import sys

from shapely.geometry import Polygon

CLOSURE = 0.005     # 0.0002 x the metric unit scale
TOLERANCE = 1e-6    # relative


def main():
    failed = 0
    count = 0
    with open(sys.argv[1]) as f:
        for line in f:
            head, _, tail = line.partition(":")
            name, area = head.split()
            area = float(area)
            values = [float(v) for v in tail.split()]
            points = list(zip(values[0::2], values[1::2]))
            count += 1
            problems = []
            if len(points) < 4:
                problems.append("%d points" % len(points))
            elif math.dist(points[0], points[-1]) > CLOSURE:
                problems.append("not closed: %s to %s" % (points[0], points[-1]))
            else:
                # Closed within the tolerance: the ring closes on its first point, so that a rounding
                # difference at the seam is not taken for a crossing.
                points[-1] = points[0]
            # Rounding noise of a nanometre at a repeated layout point is no crossing.
            polygon = Polygon([(round(x, 9), round(y, 9)) for x, y in points])
            if not polygon.is_valid:
                problems.append("not simple")
            if area >= 0 and abs(polygon.area - area) > TOLERANCE * area:
                problems.append("area %.6f, expected %.6f" % (polygon.area, area))
            if problems:
                failed += 1
                print("%s: %s" % (name, ", ".join(problems)))
    print("%d outlines, %s" % (count, "ok" if not failed else "%d FAILED" % failed))
    return 1 if failed or not count else 0


if __name__ == "__main__":
    sys.exit(main())
