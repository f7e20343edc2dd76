#!/usr/bin/python3
"""Checks the drawings the part checker tests left behind with shapely and ezdxf, libraries we did not write.

Each file holds, per drawing, "DRAWING name", "SEGMENTS n" with one line per input element ("count x y x y
..."), "CONTOURS m" with the closed contours the checker made ("C kind count" and one "x y" line per
point), and "DXF path entities" naming the result's drawing and its count of lines, arcs and circles.

Shapely polygonizes the input line work: the checker must have made as many closed contours as shapely finds
faces, and the contours' areas must be the faces' outer areas. A contour inside an odd number of others is a
hole (kind 1), inside an even number an outline (kind 2). The DXF drawing must pass ezdxf's audit and hold
the result's entities.
"""
import math
import sys

import ezdxf
from shapely.geometry import LineString, Polygon
from shapely.ops import polygonize


def drawings(path):
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if not fields:
                continue
            if fields[0] != "DRAWING":
                raise ValueError("unexpected line: " + line)
            name = fields[1]
            count = int(next(lines).split()[1])
            segments = []
            for _ in range(count):
                values = list(map(float, next(lines).split()))
                n = int(values[0])
                segments.append([(values[1 + 2 * i], values[2 + 2 * i]) for i in range(n)])
            count = int(next(lines).split()[1])
            contours = []
            for _ in range(count):
                head = next(lines).split()
                kind, n = int(head[1]), int(head[2])
                contours.append((kind, [tuple(map(float, next(lines).split())) for _ in range(n)]))
            dxf = next(lines).split()
            # The test writes the path as Windows names it ("Z:/..."); the host's own path is the rest.
            yield name, segments, contours, dxf[1].removeprefix("Z:"), int(dxf[2])


def check(name, segments, contours, dxf, entities):
    failures = []
    # Element ends meet within rounding (an arc's end is computed from its angle): snapped to a fine grid so
    # that the line work is noded where the elements meet.
    snapped = [[(round(x, 6), round(y, 6)) for x, y in s] for s in segments if len(s) >= 2]
    faces = list(polygonize([LineString(s) for s in snapped]))
    if len(faces) != len(contours):
        failures.append("%d closed contours, shapely finds %d faces" % (len(contours), len(faces)))
    rings = [Polygon(points) for _, points in contours]
    for i, ring in enumerate(rings):
        if not ring.is_valid:
            failures.append("contour %d is not a simple ring" % i)
    expected = sorted(Polygon(face.exterior).area for face in faces)
    found = sorted(ring.area for ring in rings)
    for a, b in zip(expected, found):
        if not math.isclose(a, b, rel_tol=1e-4, abs_tol=1e-6):
            failures.append("contour area %.6f, face area %.6f" % (b, a))
    for i, (kind, _) in enumerate(contours):
        inside = sum(1 for j, other in enumerate(rings) if j != i and other.contains(rings[i]))
        wanted = 1 if inside % 2 else 2
        if kind != wanted:
            failures.append("contour %d inside %d others has kind %d" % (i, inside, kind))
    document = ezdxf.readfile(dxf)
    auditor = document.audit()
    if auditor.has_errors:
        failures.append("%s: ezdxf audit errors" % dxf)
    drawn = sum(1 for e in document.modelspace() if e.dxftype() in ("LINE", "ARC", "CIRCLE"))
    if drawn != entities:
        failures.append("%s: %d entities, expected %d" % (dxf, drawn, entities))
    return ["%s: %s" % (name, f) for f in failures]


def main(paths):
    failures = []
    checked = 0
    for path in paths:
        for name, segments, contours, dxf, entities in drawings(path):
            checked += 1
            failures.extend(check(name, segments, contours, dxf, entities))
    for failure in failures:
        print(failure)
    print("%d drawings checked, %d failures" % (checked, len(failures)))
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
