"""Checks what itemrun wrote for the round duct with a flat recess (1335) against closed forms worked out
here from the dimensions in its summary, with libraries we did not write: ezdxf reads and audits parts.dxf
and model.dxf, shapely chains and measures the parts' outlines.

With R = D / 2, the recess angle a = 2 acos((R - H) / R), the plate's width c = 2 sqrt(H (2R - H)) and the
opening's width round the duct b = R a (a in radians):
- parts: the duct's pieces (option 1, 1 to 10) and the plate when it has a width (H > 0);
- the duct: pieces of length L whose girths add up to pi D, their area pi D L less the opening W x b (when
  H and W are both positive, else nothing is cut; an opening across the seam is placed over both long
  edges); in one piece the opening is a hole W x b whose centroid lies P + W / 2 along and R (90 - seam)
  round from the seam's edge;
- the plate: bounding box (W + 2H) x c (x D for a recess deeper than the radius, whose end walls are
  wider than their chord) and area W c + R^2 (a - sin a), the two end walls unfolded as circular segments
  on its short sides;
- the model: audited, no edge in more than two faces, open only at the two ends of the extensions.

Usage: check_flat_recess.py CASES_DIR CASE ... [--segments N]"""

import math
import os
import sys

from shapely.geometry import box
from shapely.ops import unary_union

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "further", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_further_fittings import outlines_of  # noqa: E402
from check_tray_models import read_summary  # noqa: E402
from check_fitting_parts import audit  # noqa: E402
from check_model_items import split_edges  # noqa: E402
from check_tray_models import face_corners  # noqa: E402
from developed_branch_checks import report, run  # noqa: E402


def model_ends(folder, problems, ends, R, D):
    """model.dxf audited, no edge in more than two faces, and its open edges exactly the two end circles:
    every corner of an open edge at one end's x and at R from the axis, each end with its loop. The ring's
    points need not be spread evenly round it (the recess's arc has steps of its own)."""
    doc = audit(os.path.join(folder, "model.dxf"), problems)
    faces = [face_corners(e) for e in doc.modelspace().query("3DFACE") if e.dxf.layer == "0"]
    if not faces:
        problems.append("model: no faces")
    edges = split_edges(faces)
    problems += ["model: edge %s %s in %d faces" % (e[0], e[1], n) for e, n in edges.items() if n > 2][:5]
    open_edges = [e for e, n in edges.items() if n == 1]
    tol = 1e-4 * D
    seen = set()
    for a, b in open_edges:
        for p in (a, b):
            at = [x for x in ends if abs(p[0] - x) <= tol]
            if not at or abs(math.hypot(p[1], p[2]) - R) > tol:
                problems.append("model: an open edge at %s, on neither end circle" % (p,))
                return
            seen.add(at[0])
    for x in ends:
        if x not in seen:
            problems.append("model: the end at x = %.4f is closed" % x)
    # Each end's open edges go once round: their lengths add up to the ring's perimeter, less than 2 pi R.
    for x in ends:
        length = sum(math.dist(a, b) for a, b in open_edges if abs(a[0] - x) <= tol)
        if not (2 * math.pi * R * 0.95 < length <= 2 * math.pi * R + tol):
            problems.append("model: the open edges at x = %.4f are %.4f long, not once round" % (x, length))


def check(folder, n):
    problems = []
    summary = read_summary(os.path.join(folder, "summary.txt"))
    p, o = summary["parameters"], summary["options"]
    if summary.get("valid") != 1:
        problems.append("the item is not valid")
    D, L, e1, e2, W, H, P = (p[i] for i in range(7))
    R = D / 2
    if P == 1e6:
        P = (L - W) / 2
    a = 2 * math.acos((R - H) / R)
    c = 2 * math.sqrt(H * (2 * R - H))
    b = R * a
    pieces = int(o[1])
    opening = H > 0 and W > 0
    outlines, holes, _ = outlines_of(folder, problems)
    # A ring of arcs alone (the plate of no length) may chain either way round: a "hole" inside no
    # outline is a part of its own.
    loose = [h for h in holes if not any(q.intersects(h) for q in outlines)]
    outlines += loose
    holes = [h for h in holes if h not in loose]
    tol = 1e-6 * D
    want = W * c + R * R * (a - math.sin(a))
    # An end wall deeper than the radius is wider than its chord: the plate then spans the diameter.
    across = c if H <= R else D
    plates = [q for q in outlines if c > 0 and abs(q.area - want) <= 1e-4 * want
              and abs((q.bounds[2] - q.bounds[0]) - (W + 2 * H)) <= 1e-4 * D]
    ducts = [q for q in outlines if q not in plates]
    if len(plates) != (1 if c > 0 else 0):
        problems.append("%d plates of (%.4f + 2 x %.4f) x %.4f and area %.3f, expected %d"
                        % (len(plates), W, H, c, want, 1 if c > 0 else 0))
    for q in plates:
        if abs((q.bounds[3] - q.bounds[1]) - across) > 1e-4 * D:
            problems.append("plate %.4f across, expected %.4f" % (q.bounds[3] - q.bounds[1], across))
    # Every duct piece runs the whole length; a piece lying wholly within the opening's girth is cut in two
    # by it, each half reaching one end.
    for q in ducts:
        if q.bounds[2] - q.bounds[0] > L + tol:
            problems.append("a duct piece %.4f long, longer than the duct" % (q.bounds[2] - q.bounds[0]))
    if len(ducts) < pieces:
        problems.append("%d duct pieces, expected at least %d" % (len(ducts), pieces))
    # What is left is each piece less its openings.
    cut = unary_union(holes) if holes else None
    area = sum((q.difference(cut) if cut else q).area for q in ducts)
    expected = math.pi * D * L - (W * b if opening else 0)
    if abs(area - expected) > 1e-6 * D * L:
        problems.append("the duct's pieces take %.3f, expected %.3f" % (area, expected))
    whole = [q for q in ducts if abs((q.bounds[2] - q.bounds[0]) - L) <= tol]
    girth = sum(q.bounds[3] - q.bounds[1] for q in whole)
    if len(whole) == len(ducts) == pieces and abs(girth - math.pi * D) > 1e-5 * D:
        problems.append("the pieces' girths add up to %.4f, expected %.4f" % (girth, math.pi * D))
    if pieces == 1 and opening:
        seam = o[0]
        along = P + W / 2
        round_ = math.radians((90 - seam) % 360) * R
        straddles = not (b / 2 < round_ < math.pi * D - b / 2)
        # Across the seam only what lies on the blank is cut: a notch in each long edge, no hole.
        if len(holes) != (0 if straddles else 1):
            problems.append("%d openings in the piece, expected %d" % (len(holes), 0 if straddles else 1))
        notches = box(*ducts[0].bounds).difference(ducts[0]) if ducts else None
        if straddles and (notches is None or len(getattr(notches, "geoms", [notches])) != 2):
            problems.append("the piece is not notched at both long edges")
        for h in ([] if straddles else holes):
            q = ducts[0]
            cx, cy = h.centroid.x - q.bounds[0], h.centroid.y - q.bounds[1]
            if abs(cx - along) > tol or abs(cy - round_) > 1e-5 * D:
                problems.append("opening centred at (%.4f, %.4f), expected (%.4f, %.4f)" % (cx, cy, along, round_))
            hw, hh = h.bounds[2] - h.bounds[0], h.bounds[3] - h.bounds[1]
            if abs(hw - W) > tol or abs(hh - b) > 1e-5 * D:
                problems.append("opening %.4f x %.4f, expected %.4f x %.4f" % (hw, hh, W, b))
    model_ends(folder, problems, [-e1, L + e2], R, D)
    return report(folder, "%d parts" % len(outlines), problems)


if __name__ == "__main__":
    sys.exit(run(check, __doc__))
