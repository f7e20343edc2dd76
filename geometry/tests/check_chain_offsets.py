#!/usr/bin/python3
"""Checks the chains that the chain offset tests moved against shapely.

Per case: "C open|closed distance n", the n corners of the polyline, "R m" and the m points of the moved
chain (its arcs linearised). An open chain must follow shapely's parallel offset (positive: to the left), a
closed one the outline of shapely's buffer (a left move shrinks a counter-clockwise ring).
"""
import sys

from shapely.geometry import LineString, Point, Polygon

# Our arcs are linearised in 9 degree steps (0.016 off a radius of 5), shapely's in 64 a quarter.
CURVE_TOLERANCE = 0.02


def apart(a, b):
    """The largest distance of a vertex of either line from the other line."""
    one = max(Point(p).distance(b) for p in a.coords)
    two = max(Point(p).distance(a) for p in b.coords)
    return max(one, two)


def cases(path):
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if not fields:
                continue
            kind, distance, n = fields[1], float(fields[2]), int(fields[3])
            corners = [tuple(map(float, next(lines).split())) for _ in range(n)]
            header = next(lines).split()
            points = [tuple(map(float, next(lines).split())) for _ in range(int(header[1]))]
            yield kind, distance, corners, points


def main(paths):
    failures = []
    checked = 0
    for path in paths:
        for kind, distance, corners, points in cases(path):
            checked += 1
            if kind == "open":
                side = "left" if distance > 0 else "right"
                expected = LineString(corners).parallel_offset(abs(distance), side, resolution=64, join_style=1)
                ours = LineString(points)
                gap = apart(ours, expected)
                if gap > CURVE_TOLERANCE:
                    failures.append(f"{path}: open chain at {distance}: {gap} from shapely's offset curve")
            else:
                ring = Polygon(corners)
                shrink = ring.exterior.is_ccw
                expected = ring.buffer(-distance if shrink else distance, resolution=64, join_style=1)
                ours = Polygon(points)
                gap = apart(ours.exterior, expected.exterior)
                relative = abs(ours.area - expected.area) / expected.area
                if gap > CURVE_TOLERANCE or relative > 1e-3:
                    failures.append(f"{path}: closed chain at {distance}: {gap} apart, area off by {relative}")
    for failure in failures:
        print(failure)
    print(f"{checked} chains checked, {len(failures)} failed")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
