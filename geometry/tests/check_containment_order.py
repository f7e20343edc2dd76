#!/usr/bin/python3
"""Checks with shapely that the containment order the geometry tests wrote cuts every contour before a
contour that holds it.

Each file holds, per random nesting, "N id count" and then, in the part's island order after
Part::orderByContainment, "I kind pointCount" with the linearised ring's points. An island that holds
another (shapely: its polygon contains the other's) must come after it. Every nesting must hold at
least one such pair, or the check would prove nothing.
"""
import sys

from shapely.geometry import Polygon


def nestings(path):
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if not fields:
                continue
            if fields[0] != "N":
                raise ValueError("unexpected line: " + line)
            rings = []
            for _ in range(int(fields[2])):
                head = next(lines).split()
                if head[0] != "I":
                    raise ValueError("unexpected line: " + " ".join(head))
                points = [tuple(map(float, next(lines).split())) for _ in range(int(head[2]))]
                rings.append((int(head[1]), points))
            yield int(fields[1]), rings


def main(paths):
    failures = []
    checked = 0
    pairs = 0
    for path in paths:
        for nesting, rings in nestings(path):
            checked += 1
            polygons = [Polygon(points) for _, points in rings]
            held = 0
            for i, outer in enumerate(polygons):
                if not outer.is_valid:
                    failures.append("%s nesting %d: contour %d is not simple" % (path, nesting, i))
                    continue
                for j, inner in enumerate(polygons):
                    if i == j or not outer.contains(inner):
                        continue
                    held += 1
                    if i < j:
                        failures.append("%s nesting %d: contour %d is cut before contour %d inside it"
                                        % (path, nesting, i, j))
            if held == 0:
                failures.append("%s nesting %d: no contour holds another" % (path, nesting))
            pairs += held
    for failure in failures:
        print(failure)
    print("%d nestings, %d contained pairs checked, %d failures" % (checked, pairs, len(failures)))
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
