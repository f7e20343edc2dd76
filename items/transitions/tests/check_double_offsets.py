"""Checks what itemrun wrote for the rectangular double-bend offset (class 1225) with libraries we did not
write. ezdxf reads and audits parts.dxf and model.dxf; shapely chains the four outlines of the cut layer
(two cheeks, the strips of sides B and A), which must be closed and valid. What is expected is worked out
here from the summary's parameters, from the shape itself:

- the cheek spans X = M + L1 + L2 along (pattern 11: the overall length, --overall) and the larger of W1
  and F + W2 across; side A runs X along and drops F, side B runs X along and rises F + W2 - W1, each quarter
  turn of radius r taking 2r of straight and giving r pi / 2 of arc: side A is X + F - 2 (H1 + T2) +
  pi / 2 (H1 + T2), side B likewise with T1 + H2; the cheek's edges (lines and arcs R theta from the DXF)
  add up to both sides and the two ends;
- each strip is D wide and exactly as long as the side it wraps, within 1e-6 of the size;
- the other cheek is the first's mirror image;
- --heel-notches N / --corner-notches N: the first cheek's two side paths carry N notches of value 180
  (a square heel) and N of the notch angle (a square throat);
- --airturns: each cheek carries air turn holes inside it and two rails (layer NT0) that each join two of
  the cheek's corners (the throat and the heel of a square turn); --no-airturns: none of them;
- the model's faces are flat and only the two end openings stay open.

Usage: check_double_offsets.py FOLDER [--overall] [--heel-notches N] [--corner-notches N]
                                      [--airturns | --no-airturns]"""

import argparse
import math
import os
import sys

from shapely.geometry import Point

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_dips import cheek_notch_paths, corners, end_open_model_problems, mirror_problems, parameters, report  # noqa: E402,E501
from check_fitting_parts import audit  # noqa: E402
from check_rect_bodies import entity_length, parts_of_summary, ring_polygon, rings  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--overall", action="store_true")
    parser.add_argument("--heel-notches", type=int)
    parser.add_argument("--corner-notches", type=int)
    parser.add_argument("--notch-angle", type=float, default=20)
    parser.add_argument("--airturns", action="store_true")
    parser.add_argument("--no-airturns", action="store_true")
    args = parser.parse_args()
    problems = []
    parts = audit(os.path.join(args.folder, "parts.dxf"), problems)
    model = audit(os.path.join(args.folder, "model.dxf"), problems)
    W1, D, W2, M, L1, L2, F, H1, T1, H2, T2 = parameters(args.folder)[:11]
    X = M if args.overall else M + L1 + L2
    tolerance = 1e-6 * max(W1, D, W2, X, F)
    side_a = X + F - 2 * (H1 + T2) + math.pi / 2 * (H1 + T2)
    side_b = X + (F + W2 - W1) - 2 * (T1 + H2) + math.pi / 2 * (T1 + H2)
    across = max(W1, F + W2)
    titles = parts_of_summary(args.folder)
    cut = [e for e in parts.modelspace() if e.dxf.layer == "CT"]
    holes = [e for e in cut if e.dxftype() == "CIRCLE"]
    found = rings([e for e in cut if e.dxftype() != "CIRCLE"], problems)
    if titles != ["Cheek", "Other cheek", "Side B", "Side A"] or len(found) != 4:
        print("%s: parts %s, %d outlines" % (args.folder, titles, len(found)))
        return 1
    polygons = [ring_polygon(ring) for ring in found]
    for title, polygon in zip(titles, polygons):
        if not polygon.is_valid:
            problems.append("%s is not a valid outline" % title)
    cheek, other = polygons[0], polygons[1]
    minx, miny, maxx, maxy = cheek.bounds
    if abs(maxx - minx - X) > tolerance or abs(maxy - miny - across) > tolerance:
        problems.append("the cheek spans %.6f x %.6f, expected %.6f x %.6f" % (maxx - minx, maxy - miny, X, across))
    edges = sum(entity_length(entity) for _, entity in found[0])
    if abs(edges - (side_a + side_b + W1 + W2)) > tolerance:
        problems.append("the cheek's edges add up to %.6f, expected %.6f" % (edges, side_a + side_b + W1 + W2))
    problems += mirror_problems(cheek, other, tolerance)
    for title, polygon, side in (("Side B", polygons[2], side_b), ("Side A", polygons[3], side_a)):
        bx0, by0, bx1, by1 = polygon.bounds
        if abs(by1 - by0 - D) > tolerance or abs(bx1 - bx0 - side) > tolerance:
            problems.append("%s is %.6f x %.6f, expected %.6f x %.6f" % (title, bx1 - bx0, by1 - by0, side, D))
        if abs(polygon.area - D * side) > tolerance * side:
            problems.append("%s is no rectangle" % title)
    notches = [value for path in cheek_notch_paths(args.folder) for value in path]
    if args.heel_notches is not None and notches.count(180.0) != args.heel_notches:
        problems.append("%d heel notches, expected %d" % (notches.count(180.0), args.heel_notches))
    if args.corner_notches is not None and notches.count(args.notch_angle) != args.corner_notches:
        problems.append("%d corner notches, expected %d" % (notches.count(args.notch_angle), args.corner_notches))
    rails = [e for e in parts.modelspace() if e.dxf.layer == "NT0" and e.dxftype() == "LINE"]
    if args.airturns:
        for title, polygon in (("the cheek", cheek), ("the other cheek", other)):
            inside = [h for h in holes if polygon.contains(Point(h.dxf.center[0], h.dxf.center[1]))]
            if not inside:
                problems.append("%s has no air turn holes" % title)
            points = corners(polygon)
            own = [r for r in rails if polygon.buffer(tolerance).contains(Point(r.dxf.start[0], r.dxf.start[1]))]
            joined = [r for r in own if all(any(math.dist(p, (q[0], q[1])) < 1e-4 for p in points)
                                            for q in (r.dxf.start, r.dxf.end))]
            if len(own) != 2 or len(joined) != 2:
                problems.append("%s has %d rails, %d of them between its corners, expected 2" % (title, len(own),
                                                                                                 len(joined)))
    if args.no_airturns and (holes or rails):
        problems.append("%d holes and %d rails without air turns" % (len(holes), len(rails)))
    problems += end_open_model_problems(model)
    return report(args.folder, problems, "cheeks, strips and model")


if __name__ == "__main__":
    sys.exit(main())
