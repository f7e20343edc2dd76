"""Checks the parts of an item built with an attachment record, with libraries we did not write: ezdxf reads
parts.dxf and audits it clean; shapely measures the outlines chained from its entities: every ring closed
and valid, every hole inside an outline.

--holes D: the holes the record cuts are there, every one a circle of diameter D; with D 0 the parts have
no holes at all.
--disc D: a part is a disc of diameter D (a damper's blade), without holes.

Usage: check_attachment_parts.py FOLDER [--holes D] [--disc D]"""

import argparse
import math
import os
import sys

import ezdxf
from shapely.geometry import Polygon

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_parts_dxf import chain, ring_is_ccw  # noqa: E402

# Arcs become chords: a circle's area and box come out within this share of the true ones.
RELATIVE = 2e-3


def near(a, b):
    return abs(a - b) <= RELATIVE * max(abs(b), 1e-9)


def is_circle(polygon, diameter):
    minx, miny, maxx, maxy = polygon.bounds
    return (near(maxx - minx, diameter) and near(maxy - miny, diameter)
            and near(polygon.area, math.pi * diameter * diameter / 4))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--holes", type=float)
    parser.add_argument("--disc", type=float)
    args = parser.parse_args()
    problems = []
    path = os.path.join(args.folder, "parts.dxf")
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    problems += ["audit error: %s" % e.message for e in auditor.errors]
    problems += ["audit fix: %s" % f.message for f in auditor.fixes]
    # Bend lines (layer NT0) are open lines inside a part, not outlines.
    rings = chain([e for e in doc.modelspace() if e.dxf.layer.upper() != "NT0"], problems)
    polygons = []
    for number, ring in enumerate(rings):
        polygon = Polygon(ring)
        if not polygon.is_valid:
            problems.append("ring %d is not valid" % number)
        polygons.append(polygon)
    # A circle holds no direction of travel: a ring that runs anticlockwise is a hole only when it lies
    # within another ring; a hole that reaches out of its part (or lies over another) is a problem.
    outlines = [p for r, p in zip(rings, polygons) if not ring_is_ccw(r)
                or not any(q is not p and q.contains(p.representative_point()) for q in polygons)]
    holes = [p for p in polygons if not any(p is o for o in outlines)]
    if not outlines:
        problems.append("no outline")
    for number, hole in enumerate(holes):
        if not any(outline.contains(hole) for outline in outlines):
            problems.append("hole %d at %s reaches out of its part" % (number, hole.centroid.coords[0]))
        for other in holes[number + 1:]:
            if hole.intersects(other):
                problems.append("holes at %s and %s meet" % (hole.centroid.coords[0], other.centroid.coords[0]))
    if args.holes is not None:
        if args.holes == 0 and holes:
            problems.append("%d holes, expected none" % len(holes))
        if args.holes > 0:
            if not holes:
                problems.append("no holes, expected holes of %g" % args.holes)
            wrong = [h for h in holes if not is_circle(h, args.holes)]
            if wrong:
                problems.append("%d of %d holes are not circles of %g" % (len(wrong), len(holes), args.holes))
    if args.disc is not None:
        discs = [o for o in outlines if is_circle(o, args.disc) and not any(o.contains(h) for h in holes)]
        if not discs:
            problems.append("no disc of %g" % args.disc)
    print("%s: %d outlines, %d holes: %s" % (args.folder, len(outlines), len(holes), "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
