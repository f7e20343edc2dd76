"""Checks what itemrun wrote for the trapezoidal duct and the folded tray against closed forms worked out
here from the dimensions given, with libraries we did not write: ezdxf reads and audits parts.dxf and
model.dxf, every model face must close (planar, a valid polygon), and shapely measures the outlines
chained from the parts' cutting entities (fold lines, on the "MT" layer, are counted apart).

Usage: check_folded_shapes.py FOLDER KIND VALUES...
  trapezoid A B C DV EV G L PERSIDE  the sides Ev, left slope, C, right slope, Dv, A (zeros left out)
                             wrapped L long: one strip of their sum, or one strip per side; each
                             developed side as long as a model face's edge across the duct
  tray L W H F1 F2 F3 F4 T M1 M3 MARKS HOLES
                             the blank: the base less 2t each way, walls H - 2t beside a flange (H - t
                             without), flanges F - t, mitred corners cut at 45 degrees; as many fold
                             lines as the folds, twice each with MARKS; HOLES holes inside the blank;
                             the model's faces as large as the folded tray's base, walls and flanges
  elbow W D T E1 E2 X1 X2 N  the oval mitred elbow: two L cheeks F wide; the throat wraps pi R wide, h
                             long less 2 R^2 where the mitre cuts the half-round; the heel wraps h' long
                             and more by the flanks' rise and the flat across the cut; with T > 0 a heel
                             piece whose outline is the two heel arcs' chords at their true lengths
                             (K = a N / 180 segments each), with T = R the heel wraps rectangles (one straight mitre edge)"""

import math
import os
import sys


HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import (  # noqa: E402
    audit, face_problems, outlines_and_holes, plane_area, same_multiset)
from check_fitting_parts import model_faces as faces_of_model  # noqa: E402
from check_parts_dxf import chain_with_lines  # noqa: E402

TOLERANCE = 1e-6


def near(a, b, tolerance=TOLERANCE):
    return abs(a - b) <= tolerance * max(1.0, abs(b))




def check_trapezoid(outlines, model_faces, values, problems):
    A, B, C, Dv, Ev, G, L, per_side = values
    x1 = A - C - G
    s1 = math.hypot(B - Dv, x1)
    s2 = math.hypot(B - Ev, G)
    sides = [s for s in (Ev, s2, C, s1, Dv, A) if s != 0]
    strips = [[s] for s in sides] if per_side else [sides]
    if len(outlines) != len(strips):
        problems.append("%d strips, expected %d" % (len(outlines), len(strips)))
        return
    same_multiset([o.area for o in outlines], [sum(s) * L for s in strips], "strip area", problems)
    widths = [o.bounds[2] - o.bounds[0] for o in outlines]
    heights = [o.bounds[3] - o.bounds[1] for o in outlines]
    same_multiset(widths, [sum(s) for s in strips], "strip width", problems)
    same_multiset(heights, [L] * len(strips), "strip length", problems)
    # Each face runs L along x; its other edge is the side it develops.
    across = []
    for corners in model_faces:
        edges = [math.dist(corners[i], corners[(i + 1) % len(corners)]) for i in range(len(corners))]
        across.append(min(edges) if not near(min(edges), L) else max(edges))
    same_multiset(across, sides, "model side", problems)
    if Dv == 0 and Ev == 0:
        onorm = (math.hypot(G, B) + math.hypot(A - C - G, B) + C + A) * L
        if not near(outlines[0].area if len(outlines) == 1 else sum(o.area for o in outlines), onorm):
            problems.append("strip area %.6f is not the ONorm value %.6f" % (outlines[0].area, onorm))


def check_tray(outlines, holes, folds, model_faces, values, problems):
    L, W, H, F1, F2, F3, F4, t, m1, m3, marks, hole_count = values
    F = {1: F1, 2: F2, 3: F3, 4: F4}
    Wi, Li = W - 2 * t, L - 2 * t
    f = {s: (F[s] - t if F[s] != 0 else 0) for s in F}
    wall = {s: (0 if H == 0 else (H - 2 * t if F[s] != 0 else H - t)) for s in F}
    if H == 0:
        Li += t * ((F1 == 0) + (F3 == 0))
        Wi += t * ((F2 == 0) + (F4 == 0))
    run = {1: Wi, 2: Li, 3: Wi, 4: Li}
    # A flange mitred at n of its ends loses a right triangle f x f / 2 at each.
    mitred = {1: 2 * m1, 3: 2 * m3, 2: m1 + m3, 4: m1 + m3}
    area = Wi * Li + sum(wall[s] * run[s] + f[s] * (run[s] - mitred[s] * f[s] / 2) for s in F)
    if len(outlines) != 1:
        problems.append("%d outlines, expected one blank" % len(outlines))
        return
    blank = outlines[0]
    if not near(blank.area, area):
        problems.append("blank area %.6f, expected %.6f" % (blank.area, area))
    if len(holes) != hole_count:
        problems.append("%d holes, expected %d" % (len(holes), hole_count))
    for hole in holes:
        if not blank.contains(hole):
            problems.append("a hole at %s lies outside the blank" % (hole.centroid,))
    expected_folds = 0
    if marks:
        expected_folds = 2 * sum((wall[s] + f[s] > 0) + (wall[s] > 0 and f[s] > 0) for s in F)
    if len(folds) != expected_folds:
        problems.append("%d fold lines, expected %d" % (len(folds), expected_folds))
    # The folded model at full size: base, walls and flanges (trapezoids reaching the inner corners).
    expected = [L * W]
    if H > 0:
        expected = [L * W, H * L, H * W, H * L, H * W]
    inner_w, inner_l = W - F2 - F4, L - F1 - F3
    for side, length, opposite in ((1, W, inner_w), (3, W, inner_w), (2, L, inner_l), (4, L, inner_l)):
        if F[side] > 0:
            expected.append(F[side] * (length + opposite) / 2)
    same_multiset([plane_area(c) for c in model_faces], expected, "model face area", problems)


def check_elbow(outlines, values, problems):
    W, D, T, E1, E2, X1, X2, N = values
    R, F = D / 2, W - D
    a = math.degrees(math.acos((R - T) / R))
    LA, LB = W + E1 + X1 - R, W + E2 + X2 - R
    cheek = F * (LA + LB - F)
    # The developments follow the half-round in chords: the curved terms within a share of 2 R^2.
    slack = 0.01 * 2 * R * R
    throat = [math.pi * R * (E + X + R) - 2 * R * R for E, X in ((E1, X1), (E2, X2))]
    rise = 2 * R * R * (1 - math.sin(math.radians(a))) + 2 * math.radians(a) * R * R * math.cos(math.radians(a))
    heel = [math.pi * R * (E + X + W - R) + rise for E, X in ((E1, X1), (E2, X2))]
    expected = [(cheek, 1e-6 * cheek)] * 2 + [(x, slack) for x in throat + heel]
    pieces = [o for o in outlines]
    heel_piece = None
    if T > 0:
        K = max(1, int(a * N / 180))
        perimeter = 2 * K * 2 * R * math.sin(math.radians(a / K))
        heel_piece = next((o for o in pieces if near(o.exterior.length, perimeter, 1e-5)), None)
        if heel_piece is None:
            problems.append("no heel piece of perimeter %.6f (%s)" % (perimeter, [o.exterior.length for o in pieces]))
        else:
            pieces.remove(heel_piece)
    if len(pieces) != len(expected):
        problems.append("%d parts besides the heel piece, expected %d" % (len(pieces), len(expected)))
        return
    left = list(expected)
    for o in pieces:
        match = next((e for e in left if abs(o.area - e[0]) <= e[1]), None)
        if match is None:
            problems.append("part area %.4f not expected (left %s)" % (o.area, ["%.4f" % e[0] for e in left]))
        else:
            left.remove(match)
    if near(T, R):
        rectangles = [o for o in pieces if near(o.area, (o.bounds[2] - o.bounds[0]) * (o.bounds[3] - o.bounds[1]))]
        if len(rectangles) != 2:
            problems.append("%d rectangular wraps with the heel cut through, expected the 2 heel wraps"
                            % len(rectangles))


def main():
    folder, kind, values = sys.argv[1], sys.argv[2], [float(v) for v in sys.argv[3:]]
    problems = []
    model_doc = audit(os.path.join(folder, "model.dxf"), problems)
    problems += face_problems(model_doc)
    model_faces = faces_of_model(model_doc)
    if not model_faces:
        problems.append("no model faces")
    doc = audit(os.path.join(folder, "parts.dxf"), problems)
    cut = [e for e in doc.modelspace() if e.dxf.layer.upper() not in ("NT0", "MT")]
    folds = [e for e in doc.modelspace() if e.dxf.layer.upper() == "MT"]
    rings, lines = chain_with_lines(cut, problems)
    # The pen leaves out strokes not longer than 0.0004 unit scales, so a closed island may end that short
    # of its start (the triangulated heel piece's closing rung, which has no length in space).
    with open(os.path.join(folder, "summary.txt")) as f:
        scale = 1.0 if "units imperial" in f.read() else 25.0
    for line in list(lines):
        if len(line) > 2 and math.dist(line[0], line[-1]) <= 0.0004 * scale:
            rings.append((line, True))
            lines.remove(line)
    if lines:
        problems.append("%d outlines end open" % len(lines))
    outlines, holes = outlines_and_holes(rings, problems)
    if kind == "trapezoid":
        check_trapezoid(outlines, model_faces, values, problems)
    elif kind == "elbow":
        check_elbow(outlines, values, problems)
    elif kind == "tray":
        check_tray(outlines, holes, folds, model_faces, values, problems)
    else:
        problems.append("unknown kind %s" % kind)
    print("%s: %s, %d outlines: %s" % (folder, kind, len(outlines), "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
