"""Checks what itemrun wrote for the breeches with two outlets side by side (class 1228) with libraries we
did not write. ezdxf reads and audits parts.dxf and model.dxf; shapely chains the five outlines (two
cheeks, the two side panels, the crotch panel), which must be closed and valid. What is expected is worked
out here from the summary's parameters:

- the crotch lies where the two diagonals cross (each outer corner of the main end to the inner corner of
  the other outlet, an independent line intersection), or at K from the start of the transition when K is
  given (--crotch-given); the first cheek's crotch corner stands that far across;
- the cheeks span the outlets' outer sides across; the crotch panel is D' deep at both outlets and, at the
  crotch, as deep as the body is there (D' + (D - D') C / Lt);
- every edge of the flat parts that runs along the body has the true length of the model's edge it comes
  from: the cheeks' sides and crotch lines, the side panels' and the crotch panel's long edges;
- the model's faces are flat, and only the three ends stay open.

Usage: check_side_breeches.py FOLDER [--crotch-given] [--onorm]"""

import argparse
import math
import os
import sys

from shapely.geometry import LineString
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_dips import corners, parameters  # noqa: E402
from check_fitting_parts import audit, face_problems  # noqa: E402
from check_rect_bodies import model_faces, open_away_from_ends, parts_of_summary, ring_polygon, rings  # noqa: E402


def crossing(a, b, c, d):
    """Where the line a-b meets the line c-d."""
    (x1, y1), (x2, y2), (x3, y3), (x4, y4) = a, b, c, d
    den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
    return x1 + t * (x2 - x1), y1 + t * (y2 - y1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--crotch-given", action="store_true")
    parser.add_argument("--onorm", action="store_true")
    args = parser.parse_args()
    problems = []
    parts = audit(os.path.join(args.folder, "parts.dxf"), problems)
    model = audit(os.path.join(args.folder, "model.dxf"), problems)
    values = parameters(args.folder)
    W, D, W2, W3, Dp, L, G, S, T, E1, E2, K = values[:12]
    if args.onorm:
        S, Dp = -S, D
    size = max(abs(v) for v in values[:11])
    tolerance = 1e-6 * size
    Lt = L - E1 - E2
    R = W - S - W2 - G - W3
    Rd = D - Dp - T
    # The plan: main end from (0, 0) to (W, 0), outlets at y = Lt. The crotch stands where the diagonals
    # cross; K, when given, moves it along only.
    x, y = crossing((0, 0), (S + W2 + G, Lt), (W, 0), (S + W2, Lt))
    C = Lt - K if args.crotch_given else Lt - y
    found = rings(parts.modelspace(), problems)
    titles = parts_of_summary(args.folder)
    if len(found) != 5 or len(titles) != 5:
        print("%s: %d outlines, parts %s" % (args.folder, len(found), titles))
        return 1
    polygons = [ring_polygon(ring) for ring in found]
    for title, polygon in zip(titles, polygons):
        if not polygon.is_valid:
            problems.append("part %r is not a valid outline" % title)

    cheek = corners(polygons[0])
    minx = min(p[0] for p in cheek)
    maxx = max(p[0] for p in cheek)
    if abs((maxx - minx) - (max(W, S + W2 + G + W3) - min(0, S))) > tolerance:
        problems.append("the cheek spans %.6f across" % (maxx - minx))
    # The crotch: the cheek's corner that far across (from the main end's outlet-1 corner, which stands
    # -min(0, S) in from the cheek's left), below the outlets.
    origin = minx - min(0, S)
    top = max(p[1] for p in cheek)
    if not any(abs(p[0] - origin - x) <= tolerance and p[1] < top - tolerance for p in cheek):
        problems.append("no corner of the cheek stands where the diagonals cross, %.6f across" % x)
    U1 = x - (S + W2)
    U2 = G - U1
    tC, rC = T * C / Lt, Rd * C / Lt
    Dc = rC + Dp + tC
    if abs(Dc - (Dp + (D - Dp) * C / Lt)) > tolerance:
        problems.append("the depth at the crotch %.6f is not the body's there" % Dc)
    expected_lengths = {
        "cheek side 1": math.hypot(S, math.hypot(Lt, Rd)),
        "cheek side 2": math.hypot(R, math.hypot(Lt, Rd)),
        "cheek crotch 1": math.sqrt(U1 * U1 + C * C + rC * rC),
        "cheek crotch 2": math.sqrt(U2 * U2 + C * C + rC * rC),
    }
    edges = []
    for a, b in zip(cheek, cheek[1:] + cheek[:1]):
        edges.append(math.dist(a, b))
    for name, length in expected_lengths.items():
        if not any(abs(e - length) <= tolerance for e in edges):
            problems.append("no edge of the first cheek is the %s's true length %.6f" % (name, length))

    # The crotch panel: D' at both outlets, Dc at the crotch (cut across there).
    panel = polygons[4]
    minx, miny, maxx, maxy = panel.bounds
    for at, depth in ((minx + tolerance, Dp), (maxx - tolerance, Dp), (minx + E2 + math.hypot(U1, C), Dc)):
        cut = panel.intersection(LineString([(at, miny - 1), (at, maxy + 1)])).length
        if abs(cut - depth) > 10 * tolerance:
            problems.append("the crotch panel is %.6f deep %.6f along, expected %.6f" % (cut, at - minx, depth))

    # The side panels' long edges: their walls' true lengths.
    for title, polygon, run, first, second in ((titles[2], polygons[2], R, Rd, T), (titles[3], polygons[3], S, T, Rd)):
        body = math.hypot(Lt, run)
        minx, miny, maxx, maxy = polygon.bounds
        if abs((maxx - minx) - (E1 + body + E2)) > tolerance:
            problems.append("%s is %.6f long, expected %.6f" % (title, maxx - minx, E1 + body + E2))
        points = corners(polygon)
        wall = [math.dist(a, b) for a, b in zip(points, points[1:] + points[:1])]
        for slope in (first, second):
            # A level edge runs on into its collars in one line.
            lengths = [math.hypot(body, slope)] + ([E1 + body + E2] if abs(slope) <= tolerance else [])
            if not any(abs(e - length) <= tolerance for e in wall for length in lengths):
                problems.append("%s has no long edge of %.6f" % (title, lengths[0]))

    problems += face_problems(model)
    faces = model_faces(model)
    edge = open_away_from_ends(faces, 1)
    if edge:
        problems.append("the model is open along %s" % (edge,))
    for problem in problems:
        print("%s: %s" % (args.folder, problem))
    if not problems:
        print("%s: crotch, cheeks, panels and model: ok" % args.folder)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
