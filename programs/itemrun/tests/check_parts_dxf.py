"""Checks the parts drawing itemrun wrote with libraries we did not write: ezdxf reads it (release 12) and
audits it clean, and shapely measures the outlines chained from its entities: every ring closed and
valid, the largest one clockwise (the travel of an outer contour) with the expected area, and every other
ring inside it.

Usage: check_parts_dxf.py PARTS.DXF EXPECTED_OUTER_AREA [LAYER ...]"""

import math
import sys

import ezdxf
import numpy as np
from shapely.geometry import LinearRing, Polygon

# The drawing keeps six decimals of its coordinates and twelve of an arc's angles: an arc's end, worked out
# from its centre, radius and angle, meets the next line within a few 1e-6 at any radius; the room left is
# the drawing's own.
CLOSE = 2e-5
AREA_TOLERANCE = 0.01
# Arcs become chords this fine: their area error stays far below the tolerance.
ARC_STEP_DEGREES = 0.05


def arc_points(centre, radius, start, end):
    # Thousands of points an arc, for every check of every case: computed as arrays, not point by point.
    sweep = (end - start) % 360.0 or 360.0
    steps = max(2, int(math.ceil(sweep / ARC_STEP_DEGREES)))
    angles = np.radians(start + sweep * np.arange(steps + 1) / steps)
    xs = centre[0] + radius * np.cos(angles)
    ys = centre[1] + radius * np.sin(angles)
    return list(zip(xs.tolist(), ys.tolist()))


def ring_is_ccw(ring):
    """Whether a ring (points, or shapely's ring) turns anticlockwise. Shapely 1.8 answers this walking the
    points one by one in Python, seconds for the fine arcs of a case; the shoelace sum over arrays instead."""
    points = np.asarray(ring.coords if hasattr(ring, "coords") else ring, dtype=float)
    if len(points) < 3:
        return False
    x, y = points[:, 0], points[:, 1]
    return float(np.dot(x, np.roll(y, -1)) - np.dot(np.roll(x, -1), y)) > 0


def entity_points(entity):
    kind = entity.dxftype()
    if kind == "LINE":
        return [tuple(entity.dxf.start)[:2], tuple(entity.dxf.end)[:2]]
    if kind == "ARC":
        return arc_points(entity.dxf.center, entity.dxf.radius, entity.dxf.start_angle, entity.dxf.end_angle)
    if kind == "CIRCLE":
        return arc_points(entity.dxf.center, entity.dxf.radius, 0.0, 360.0)
    return None


def near(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1]) <= CLOSE


def chain_with_lines(entities, problems, skip_points=False):
    """Rings and open polylines in the order the entities were written: each entity continues the one
    before it, and a chain that is not closed when the next one starts is an open polyline. Each ring comes
    with whether a line gives it a direction of travel: an arc or a circle holds none, so a ring that
    starts with one may need it turned round."""
    rings, lines, current, pieces, directed = [], [], [], 0, False
    for entity in entities:
        if skip_points and entity.dxftype() == "POINT":
            continue
        points = entity_points(entity)
        if points is None:
            problems.append("unexpected entity %s" % entity.dxftype())
            continue
        if current and near(current[-1], points[0]):
            current += points[1:]
        elif current and near(current[-1], points[-1]):
            current += points[-2::-1]
        elif pieces == 1 and near(current[0], points[0]):
            current = current[::-1] + points[1:]
        elif pieces == 1 and near(current[0], points[-1]):
            current = current[::-1] + points[-2::-1]
        else:
            if current:
                lines.append(current)
            current, pieces, directed = list(points), 0, False
        pieces += 1
        directed = directed or entity.dxftype() == "LINE"
        if len(current) > 2 and near(current[0], current[-1]):
            rings.append((current[:-1], directed))   # shapely closes the ring on the very first point
            current, pieces, directed = [], 0, False
    if current:
        lines.append(current)
    return rings, lines


def chain(entities, problems):
    """The closed rings; an outline left open is a problem."""
    rings, lines = chain_with_lines(entities, problems)
    problems += ["an outline ends open at %s" % (line[-1],) for line in lines]
    return [ring for ring, _ in rings]


def main():
    path, expected = sys.argv[1], float(sys.argv[2])
    layers = set(sys.argv[3:])
    problems = []
    doc = ezdxf.readfile(path)
    if doc.dxfversion != "AC1009":
        problems.append("version %s" % doc.dxfversion)
    auditor = doc.audit()
    problems += ["audit error: %s" % e.message for e in auditor.errors]
    problems += ["audit fix: %s" % f.message for f in auditor.fixes]
    entities = list(doc.modelspace())
    if layers:
        found = {e.dxf.layer for e in entities}
        if found != layers:
            problems.append("layers %s, expected %s" % (sorted(found), sorted(layers)))
    rings = chain(entities, problems)
    if not rings:
        problems.append("no closed outline")
    else:
        polygons = [Polygon(ring) for ring in rings]
        for number, polygon in enumerate(polygons):
            if not polygon.is_valid:
                problems.append("outline %d is not valid" % number)
        outer = max(range(len(polygons)), key=lambda i: polygons[i].area)
        if LinearRing(rings[outer]).is_ccw:
            problems.append("the outer outline runs counter-clockwise")
        if abs(polygons[outer].area - expected) > AREA_TOLERANCE:
            problems.append("outer area %.4f, expected %.4f" % (polygons[outer].area, expected))
        for number, polygon in enumerate(polygons):
            if number != outer and not polygons[outer].contains(polygon):
                problems.append("outline %d lies outside the outer outline" % number)
        print("%s: %d outlines, outer area %.4f" % (path, len(rings), polygons[outer].area))
    print("%s: %s" % (path, "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
