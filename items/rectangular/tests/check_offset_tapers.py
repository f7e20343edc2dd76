"""Checks what itemrun wrote for the offset taper of two cheeks and two wrappers (class 1219) with libraries
we did not write. ezdxf reads and audits parts.dxf and model.dxf; shapely chains the four outlines (two
cheeks, the wrappers of walls a and b), which must be closed and valid. What is expected is worked out here
from the summary's parameters and the case's own statement of the offset:

- the cheek is the plan of the taper: end 1 W1 wide, end 2 W2 wide, wall a shifting by s1 and wall
  b by s1 + W2 - W1 (s1 the offset, parameter 6, taken the other way with --reversed,
  and measured from wall b's end-2 corner, W1 - W2 - offset, for the ONorm tapers with --standard), each wall straight for E plus its side extension at both ends; a computed side
  extension x is the one whose square break line runs from the wall's bend to the other wall's corner, x =
  W tan(h / 2) where the wall rises at h over the body less x (solved here by bisection); --no-side-1
  asks for none at end 1; the cheek must cover the expected plan exactly (shapely symmetric difference);
- --angle A: the length is s1 / tan A + tan(A / 2) W1 + E1 + E2;
- the other cheek is the first's mirror image;
- each wrapper is D wide and as long as the cheek wall it wraps, within 1e-6 of the size;
- the model's faces are flat, and only the two end openings stay open.

Usage: check_offset_tapers.py FOLDER [--reversed | --standard] [--no-side-1] [--angle A]"""

import argparse
import math
import os
import sys

from shapely.geometry import Polygon

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "transitions", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_dips import end_open_model_problems, mirror_problems, parameters, report  # noqa: E402
from check_fitting_parts import audit  # noqa: E402
from check_rect_bodies import parts_of_summary, ring_polygon, rings  # noqa: E402


def heel(width, rise, body):
    """The side extension before a wall that turns inward by rise over body: 0 for a wall turning outward."""
    if rise <= 0:
        return 0.0

    def gap(h):
        x = width * math.tan(h / 2)
        return math.atan2(rise, body - x) - h

    low, high = 0.0, math.pi / 2
    for _ in range(200):
        middle = (low + high) / 2
        if gap(middle) > 0:
            low = middle
        else:
            high = middle
    return width * math.tan(low / 2)


def plan(W1, W2, L, E1, E2, s1, no_side_1):
    """The expected cheek, end 1's upper corner at (0, 0), and the lengths of walls a and b."""
    s2 = s1 + W2 - W1
    B = L - E1 - E2
    x1a, x1b = (0.0, 0.0) if no_side_1 else (heel(W1, s1, B), heel(W1, -s2, B))
    x2a, x2b = heel(W2, -s1, B), heel(W2, s2, B)
    wall_a = [(0, 0), (E1 + x1a, 0), (L - E2 - x2a, -s1), (L, -s1)]
    wall_b = [(0, -W1), (E1 + x1b, -W1), (L - E2 - x2b, -s1 - W2), (L, -s1 - W2)]
    length = lambda chain: sum(math.dist(a, b) for a, b in zip(chain, chain[1:]))  # noqa: E731
    return Polygon(wall_a + wall_b[::-1]), length(wall_a), length(wall_b)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--reversed", action="store_true")
    parser.add_argument("--standard", action="store_true")
    parser.add_argument("--no-side-1", action="store_true")
    parser.add_argument("--angle", type=float)
    args = parser.parse_args()
    problems = []
    parts = audit(os.path.join(args.folder, "parts.dxf"), problems)
    model = audit(os.path.join(args.folder, "model.dxf"), problems)
    values = parameters(args.folder)
    W1, D, W2, L, E1, E2, offset = values[:7]
    # W2 hidden or not given: the width stays.
    if W2 == 0 or W2 >= 1e6:
        W2 = W1
    s1 = -offset if args.reversed else W1 - W2 - offset if args.standard else offset
    size = max(W1, D, W2, L)
    tolerance = 1e-6 * size
    if args.angle is not None:
        a = math.radians(args.angle)
        expected = s1 / math.tan(a) + math.tan(a / 2) * W1 + E1 + E2
        if abs(L - expected) > tolerance:
            problems.append("length %.6f, expected %.6f from the angle" % (L, expected))
        L = expected
    titles = parts_of_summary(args.folder)
    found = rings(parts.modelspace(), problems)
    if len(titles) != 4 or len(found) != 4:
        print("%s: parts %s, %d outlines" % (args.folder, titles, len(found)))
        return 1
    polygons = [ring_polygon(ring) for ring in found]
    for title, polygon in zip(titles, polygons):
        if not polygon.is_valid:
            problems.append("%s is not a valid outline" % title)
    expected, wall_a, wall_b = plan(W1, W2, L, E1, E2, s1, args.no_side_1)
    cheek, other = polygons[0], polygons[1]
    # The drawing places the cheek anywhere: lay end 1's upper corner (the leftmost point highest up) on the
    # origin.
    minx = cheek.bounds[0]
    top = max(y for x, y in cheek.exterior.coords if abs(x - minx) < tolerance)
    placed = Polygon([(x - minx, y - top) for x, y in cheek.exterior.coords])
    if placed.symmetric_difference(expected).area > tolerance * expected.length:
        problems.append("the cheek %s is not the plan %s" % (list(placed.exterior.coords),
                                                          list(expected.exterior.coords)))
    problems += mirror_problems(cheek, other, tolerance)
    for title, polygon, wall in ((titles[2], polygons[2], wall_a), (titles[3], polygons[3], wall_b)):
        minx, miny, maxx, maxy = polygon.bounds
        if abs(maxy - miny - D) > tolerance or abs(maxx - minx - wall) > tolerance:
            problems.append("%s is %.6f x %.6f, expected %.6f x %.6f" % (title, maxx - minx, maxy - miny, wall, D))
        if abs(polygon.area - D * wall) > tolerance * wall:
            problems.append("%s is no rectangle" % title)
    problems += end_open_model_problems(model)
    return report(args.folder, problems, "cheeks, wrappers and model")


if __name__ == "__main__":
    sys.exit(main())
