"""Checks what itemrun wrote for the oval main with an oval branch (1361) against closed forms worked out here
from the dimensions in its summary, with libraries we did not write: ezdxf reads and audits parts.dxf and
model.dxf, shapely chains and measures the parts' outlines.

With the main's depth D (R = D / 2), width W (F = W - D), length L, the branch's d, w (f = w - d), height l,
angles a (along) and b (across), s = l tan a and the position x (centred: (L - d - 2s) / 2):
- phi, where the branch's side (w / 2 across, l above the main's top) leaning out by b meets the round part
  of the main (its upper meeting point; a line that misses it: 0 for a branch as wide as the main, else the
  point where the tangent from the side touches it on the outer side); a side whose wall reaches the main's
  top within the flat (w / 2 + l tan b not above F / 2) meets the flat there instead;
- the main (option 0 pieces, 1 or 2): pieces L long whose girths add up to 2 (F + pi R), their area that less
  the opening (d + 2s) along by F + 2 R (90 - phi) across (phi in radians), or w + 2 l tan b over the flat; in one piece the opening is one
  rectangular hole of that size, centred x + (d + 2s) / 2 along and on the middle of a flat where the seam
  option lays the flats, or two across the seam when the seam lies in that flat's middle;
- the branch (option 1 pieces): its parts' area the model's branch surface (the faces between the main and
  the branch's end), within the difference of the two triangulations;
- the model: audited, no edge in more than two faces, open only at the main's two extension ends, at the
  branch extension's end and where the branch stands on the main: every corner of those open edges on the
  main's oval surface.

Usage: check_oval_branch.py CASES_DIR CASE ..."""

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

# The two triangulations of the branch (the development's and the model's) take different diagonals across
# a surface that twists: their areas differ by a little.
BRANCH_AREA_SHARE = 5e-3


def side_angle(R, F, w, W, l, b):
    """Where the branch's side meets the main's round part, in degrees from its outward side up."""
    u0, v0 = w / 2 - F / 2, R + l
    du, dv = math.sin(math.radians(b)), -math.cos(math.radians(b))
    # |P + t (du, dv)| = R: t^2 + 2 t (P . d) + |P|^2 - R^2 = 0, the first meeting going down.
    pd = u0 * du + v0 * dv
    disc = pd * pd - (u0 * u0 + v0 * v0 - R * R)
    if disc >= 0:
        t = -pd - math.sqrt(disc)
        return math.degrees(math.atan2(v0 + t * dv, u0 + t * du))
    if w >= W:
        return 0.0
    return math.degrees(math.atan2(v0, u0) - math.acos(R / math.hypot(u0, v0)))


def on_oval(p, R, F, tol):
    x, y, z = p
    if abs(z) <= F / 2:
        return abs(abs(y) - R) <= tol
    return abs(math.hypot(abs(z) - F / 2, y) - R) <= tol


def triangle_area(a, b, c):
    u = [b[k] - a[k] for k in range(3)]
    v = [c[k] - a[k] for k in range(3)]
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    return math.hypot(*n) / 2


def face_area(corners):
    return sum(triangle_area(corners[0], corners[i], corners[i + 1]) for i in range(1, len(corners) - 1))


def check(folder, n):
    problems = []
    summary = read_summary(os.path.join(folder, "summary.txt"))
    p, o = summary["parameters"], summary["options"]
    if summary.get("valid") != 1:
        problems.append("the item is not valid")
    D, W, L, e1, e2, d, w, l, a, b, x, e3 = (p[i] for i in range(12))
    R, F = D / 2, W - D
    s = l * math.tan(math.radians(a))
    if x == 1e6:
        x = (L - d - 2 * s) / 2
    phi = side_angle(R, F, w, W, l, b)
    along, across = d + 2 * s, F + 2 * R * math.radians(90 - phi)
    if w / 2 + l * math.tan(math.radians(b)) <= F / 2:
        # The side's wall reaches the main's top over the flat and meets it there.
        across = w + 2 * l * math.tan(math.radians(b))
    girth = 2 * (F + math.pi * R)
    main_pieces, branch_pieces = int(o[0]), int(o[1])
    tol = 1e-6 * W

    outlines, holes, _ = outlines_of(folder, problems)
    mains = [q for q in outlines if abs((q.bounds[2] - q.bounds[0]) - L) <= tol]
    branches = [q for q in outlines if q not in mains]
    if len(mains) != main_pieces:
        problems.append("%d main pieces %.4f long, expected %d" % (len(mains), L, main_pieces))
    if main_pieces:
        spans = sum(q.bounds[3] - q.bounds[1] for q in mains)
        if abs(spans - girth) > 1e-5 * W:
            problems.append("the main's pieces span %.4f round it, expected 2 (F + pi R) = %.4f" % (spans, girth))
        cut = unary_union(holes) if holes else None
        area = sum((q.difference(cut) if cut else q).area for q in mains)
        expected = girth * L - along * across
        if abs(area - expected) > 1e-6 * girth * L:
            problems.append("the main's pieces take %.3f, expected %.3f" % (area, expected))
    if main_pieces == 1 and len(mains) == 1:
        q = mains[0]
        # Where the flats' middles lie round the blank from its seam edge, by the seam option: a special value
        # (0 and 3 the middle of a flat, 1 the other flat's, 2 where a round part begins, 4 a round part's
        # middle) or an angle on a round part (its angle less 90, above 180 less 180).
        half_round = math.pi * R
        seam = o[2]
        if seam >= 1e6:
            first = {0: 0.0, 1: 0.0, 2: half_round + F / 2, 3: 0.0, 4: half_round / 2 + F / 2}[int(seam - 1e6)]
        else:
            angle = (seam - 90) % 360
            angle = angle - 180 if angle > 180 else angle
            first = half_round - R * math.radians(angle) + F / 2
        middles = [first, first + F + half_round]
        # The opening as cut: the holes within the piece and, across the seam, the notch in each long edge.
        minx, miny = q.bounds[0], q.bounds[1]
        whole = box(*q.bounds)
        cut = unary_union([h.intersection(q) for h in holes] + [whole.difference(q)])
        cut = cut if cut.area > 0 else None
        found = None
        for m in middles:
            want = unary_union([box(minx + x, miny + m - across / 2 + k * girth, minx + x + along,
                                    miny + m + across / 2 + k * girth) for k in (-1, 0, 1)]).intersection(whole)
            if cut is not None and cut.symmetric_difference(want).area <= 1e-6 * along * across:
                found = m
        if found is None:
            problems.append("the opening is no %.4f x %.4f rectangle %.4f along and on a flat's middle (%s)"
                            % (along, across, x, ", ".join("%.4f" % m for m in middles)))

    doc = audit(os.path.join(folder, "model.dxf"), problems)
    faces = [face_corners(e) for e in doc.modelspace().query("3DFACE") if e.dxf.layer == "0"]
    edges = split_edges(faces)
    problems += ["model: edge %s %s in %d faces" % (e[0], e[1], c) for e, c in edges.items() if c > 2][:5]
    mtol = 1e-5 * W + 1e-4
    top = R + l
    for a_, b_ in [e for e, c in edges.items() if c == 1]:
        for q in (a_, b_):
            at_end = abs(q[0] + e1) <= mtol or abs(q[0] - L - e2) <= mtol or abs(q[1] - top - e3) <= mtol
            if not at_end and not on_oval(q, R, F, mtol):
                problems.append("model: open at %s, neither an end nor on the main" % (q,))
                break
        else:
            continue
        break
    branch_faces = [c for c in faces if any(abs(q[1] - top) <= mtol for q in c)
                    and not all(q[1] >= top - mtol for q in c)]
    if branch_pieces:
        model_area = sum(face_area(c) for c in branch_faces)
        flat_area = sum(q.area for q in branches)
        if abs(flat_area - model_area) > BRANCH_AREA_SHARE * model_area:
            problems.append("the branch's parts take %.3f, its model %.3f" % (flat_area, model_area))
        if not all(q.is_valid for q in branches):
            problems.append("a branch part's outline crosses itself")
    elif branches:
        problems.append("%d branch parts, expected none" % len(branches))
    return report(folder, "%d parts, phi %.4f" % (len(outlines), phi), problems)


if __name__ == "__main__":
    sys.exit(run(check, __doc__))
