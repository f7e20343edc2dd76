#!/usr/bin/python3
"""Checks the contours that the contour work tests left behind (raised seams, notch profiles, corner
elements, reliefs, kerf compensation) with shapely and ezdxf, libraries we did not write.

Each cases file holds, per case, "CASE name tolerance dxfPath", "EXPECTED n" with the polygon worked out by
hand, and "RESULT n" with the contour's ring (arcs as fine chords). A result must be a valid polygon (closed
within the tolerance), its area the expected polygon's within ten point matches along its perimeter, and its
Hausdorff distance to the expected polygon at most ten point matches. The DXF drawing of the same island must
pass ezdxf's audit, and its lines and arcs, chained end to end, must enclose the same area.
"""
import math
import sys

import ezdxf
from shapely.geometry import Polygon


def cases(path):
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if not fields:
                continue
            if fields[0] != "CASE":
                raise ValueError("unexpected line: " + line)
            # The test writes the path as Windows names it ("Z:/..."); the host's own path is the rest.
            name, tolerance, dxf = fields[1], float(fields[2]), fields[3].removeprefix("Z:")
            count = int(next(lines).split()[1])
            expected = [tuple(map(float, next(lines).split())) for _ in range(count)]
            count = int(next(lines).split()[1])
            result = [tuple(map(float, next(lines).split())) for _ in range(count)]
            yield name, tolerance, dxf, expected, result


def flattened(entity):
    if entity.dxftype() == "LINE":
        return [tuple(entity.dxf.start)[:2], tuple(entity.dxf.end)[:2]]
    return [tuple(p)[:2] for p in entity.flattening(0.0001)]


def dxf_ring(path, tolerance):
    """The chain of the drawing's lines and arcs, each taken the way round that continues the chain."""
    document = ezdxf.readfile(path)
    auditor = document.audit()
    if auditor.has_errors:
        return None, "audit errors"
    pieces = [flattened(e) for e in document.modelspace() if e.dxftype() in ("LINE", "ARC")]
    if not pieces:
        return None, "no entities"
    ring = list(pieces[0])
    rest = pieces[1:]
    while rest:
        for i, piece in enumerate(rest):
            if math.dist(piece[0], ring[-1]) <= 10 * tolerance:
                ring.extend(piece[1:])
                break
            if math.dist(piece[-1], ring[-1]) <= 10 * tolerance:
                ring.extend(reversed(piece[:-1]))
                break
        else:
            return None, "the entities do not chain"
        del rest[i]
    return ring, None


def main(paths):
    failures = []
    checked = 0
    for path in paths:
        for name, tolerance, dxf, expected, result in cases(path):
            checked += 1
            label = "%s (%s)" % (name, path.rsplit("/", 1)[-1])
            gap = math.dist(result[0], result[-1])
            if gap > tolerance:
                failures.append("%s: the contour is open by %.6f" % (label, gap))
            polygon = Polygon(result)
            target = Polygon(expected)
            if not polygon.is_valid:
                failures.append("%s: not a simple polygon" % label)
                continue
            slack = 10 * tolerance
            if abs(polygon.area - target.area) > slack * target.length:
                failures.append("%s: area %.6f, expected %.6f" % (label, polygon.area, target.area))
            distance = polygon.hausdorff_distance(target)
            if distance > slack:
                failures.append("%s: %.6f from the expected polygon" % (label, distance))
            ring, problem = dxf_ring(dxf, tolerance)
            if problem:
                failures.append("%s: DXF %s" % (label, problem))
            elif abs(Polygon(ring).area - polygon.area) > slack * target.length:
                failures.append("%s: the DXF encloses %.6f, the contour %.6f" % (label, Polygon(ring).area, polygon.area))
    for failure in failures:
        print(failure)
    print("%d contours checked, %d failures" % (checked, len(failures)))
    if checked == 0:
        print("no contours were written")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
