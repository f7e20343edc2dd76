#!/usr/bin/python3
"""Compares the spline evaluation that the geometry tests wrote with ezdxf's rational B-spline.

Each spline is "S degree pointCount knotCount", its control points "x y z weight", its knots on one
line, then "U count" and per parameter "u x y z" as the spline element evaluated it. ezdxf must give
the same point within 1e-9.

ezdxf finds the knot span reliably only for knot vectors that start at 0, so both the knots and the
parameters are shifted by the first knot before they go to it: a shift does not change the curve.
"""
import sys

from ezdxf.math import BSpline

TOLERANCE = 1e-9


def splines(path):
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if not fields:
                continue
            if fields[0] != "S":
                raise ValueError("unexpected line: " + line)
            degree, count = int(fields[1]), int(fields[2])
            points = [list(map(float, next(lines).split())) for _ in range(count)]
            knots = list(map(float, next(lines).split()))
            if len(knots) != int(fields[3]):
                raise ValueError("knot count differs: " + line)
            head = next(lines).split()
            samples = [list(map(float, next(lines).split())) for _ in range(int(head[1]))]
            yield degree, points, knots, samples


def main(paths):
    failures = []
    checked = 0
    for path in paths:
        for number, (degree, points, knots, samples) in enumerate(splines(path)):
            shift = knots[0]
            curve = BSpline([p[:3] for p in points], order=degree + 1, knots=[k - shift for k in knots],
                            weights=[p[3] for p in points])
            for u, x, y, z in samples:
                checked += 1
                expected = curve.point(u - shift)
                apart = max(abs(expected.x - x), abs(expected.y - y), abs(expected.z - z))
                if apart > TOLERANCE:
                    failures.append("%s spline %d at u=%.17g: (%.12g, %.12g, %.12g), ezdxf (%.12g, %.12g, %.12g)"
                                    % (path, number, u, x, y, z, expected.x, expected.y, expected.z))
    for failure in failures:
        print(failure)
    print("%d spline points compared, %d failures" % (checked, len(failures)))
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
