"""Checks what itemrun wrote for the round main with up to twenty collar branches (1343) against closed forms
worked out here from the dimensions in its summary, with libraries we did not write: ezdxf reads and audits
parts.dxf and model.dxf, shapely chains and measures the parts' outlines.

Each branch group g (from 0) holds its ten dimensions from 10 g + 4: diameter d, opening length m (1e6:
d / sin a), opening width W, branch length, angle a, position P (1e6: centred, (L - m) / 2), offset o (1e6:
R - r, 1e6 + 1: -(R - r)), rotation, extension and side placement p (1e6: r + o - W / 2, 1e6 + 1:
W / 2 - r + o, 1e6 + 2: o). A branch exists where d > 0.

- parts: the main's pieces (one per distinct split angle, none at main pieces 0), then per branch its
  collar's pieces (branch pieces, none at 0) and its frame when the frame margins ask for one;
- the main: its pieces of length L together pi D L less every opening. An opening is the base of the
  collar's elliptic cylinder, m along the main by W across, centred p sideways, unrolled onto the main: at
  the lateral z its length along the main is m sqrt(1 - ((z - p) / (W / 2))^2), over a stretch of girth
  R / sqrt(R^2 - z^2) per unit of z, integrated here; the outline's chords fall short of it by at most
  the chord error of the segment count; the collars' extensions are strips pi d by the extension;
- in one piece, every opening that lies whole in it (a square branch) is a hole centred at P + m / 2 along
  and at R (rotation - first split) round, its box m along;
- the model: audited, no edge in more than two faces, open only at the ends of the main's extensions and
  of the branches, and where the collars stand on the main.

Usage: check_collar_branches.py CASES_DIR CASE ... [--segments N]"""

import math
import os
import sys

from shapely.ops import unary_union

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "further", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_further_fittings import outlines_of  # noqa: E402
from check_tray_models import read_summary  # noqa: E402
from developed_branch_checks import model_faces, report, run  # noqa: E402

SPECIAL = 1e6


def sind(a):
    return math.sin(math.radians(a))


def cosd(a):
    return math.cos(math.radians(a))


def special(value):
    return int(round(value - SPECIAL)) if value >= SPECIAL else -1


def branches(p, L, R):
    out = []
    for g in range(20):
        k = 10 * g + 4
        if k not in p or not p[k] > 0:
            continue
        d, m, W, Lb, a, P, o, rot, ext, side = (p[k + i] for i in range(10))
        r = d / 2
        o = {0: R - r, 1: -(R - r)}.get(special(o), o)
        side = {0: r + o - W / 2, 1: W / 2 - r + o, 2: o}.get(special(side), side)
        if special(m) == 0:
            m = d / sind(a)
        if special(P) >= 0:
            P = (L - m) / 2
        out.append(dict(d=d, m=m, W=W, Lb=Lb, a=a, P=P, o=o, rot=rot, ext=ext, p=side))
    return out


def opening_area(R, m, W, p):
    """Simpson's rule over z = p + (W / 2) sin t."""
    w = W / 2

    def integrand(t):
        z = p + w * math.sin(t)
        return m * math.cos(t) * R / math.sqrt(R * R - z * z) * w * math.cos(t)

    steps = 4000
    h = math.pi / steps
    total = integrand(-math.pi / 2) + integrand(math.pi / 2)
    for i in range(1, steps):
        total += (4 if i % 2 else 2) * integrand(-math.pi / 2 + i * h)
    return total * h / 3


def check(folder, n):
    problems = []
    summary = read_summary(os.path.join(folder, "summary.txt"))
    p, o = summary["parameters"], summary["options"]
    if summary.get("valid") != 1:
        problems.append("the item is not valid")
    D, L, e1, e2 = p[0], p[1], p[2], p[3]
    R = D / 2
    found = branches(p, L, R)
    main_pieces, branch_pieces = int(o[0]), int(o[1])
    seams = []
    if main_pieces > 0:
        first = o[2]
        if special(first) >= 0:
            first = (found[0]["rot"] + (180 if special(first) == 1 else 0)) % 360
        seams.append(first)
        for i in range(1, min(main_pieces, 4)):
            if o[2 + i] not in seams:
                seams.append(o[2 + i])
    across = o[11]
    along = across if special(o[12]) >= 0 else o[12]
    frames = len(found) if (along > 0 or across > 0) else 0
    outlines, holes, _ = outlines_of(folder, problems)
    # Each developed collar hands its end's extension to the job item as a strip pi d by the extension.
    strips = [b for b in found if branch_pieces > 0 and b["ext"] > 0]
    expected = len(seams) + len(found) * branch_pieces + len(strips) + frames
    if len(outlines) != expected:
        problems.append("%d parts, expected %d" % (len(outlines), expected))
    tol = 1e-6 * D
    if seams:
        blanks = [q for q in outlines if abs((q.bounds[2] - q.bounds[0]) - L) <= tol]
        holes = [h for h in holes if any(q.intersects(h) for q in blanks)]
        if len(blanks) != len(seams):
            problems.append("%d main pieces of length %.3f, expected %d" % (len(blanks), L, len(seams)))
        cut = sum(opening_area(R, b["m"], b["W"], b["p"]) for b in found)
        # An opening across the seam is placed twice, over each long edge: what is left is each piece less them.
        union = unary_union(holes) if holes else None
        got = math.pi * D * L - sum((q.difference(union) if union else q).area for q in blanks)
        chord = (2 * math.pi / n) ** 2 / 4 * cut
        if not (cut - chord - 1e-6 * D * D <= got <= cut + 1e-6 * D * D):
            problems.append("the openings take %.3f of the main, expected %.3f (chords: %.3f)" % (got, cut, chord))
        if len(seams) == 1 and blanks:
            q = blanks[0]
            for b in found:
                if b["a"] != 90 or b["o"] != 0 or b["p"] != 0:
                    continue
                along_at = b["P"] + b["m"] / 2
                round_at = math.radians((b["rot"] - seams[0]) % 360) * R
                if not (b["W"] / 2 < round_at < math.pi * D - b["W"] / 2):
                    continue
                near = [h for h in holes if abs(h.centroid.x - q.bounds[0] - along_at) <= 1e-4 * D
                        and abs(h.centroid.y - q.bounds[1] - round_at) <= 1e-4 * D]
                if len(near) != 1:
                    problems.append("no opening centred at (%.3f, %.3f)" % (along_at, round_at))
                for h in near:
                    if abs((h.bounds[2] - h.bounds[0]) - b["m"]) > 1e-4 * D:
                        problems.append("opening %.4f along, expected %.4f" % (h.bounds[2] - h.bounds[0], b["m"]))
    ends = [((-e1, 0.0, 0.0), R), ((L + e2, 0.0, 0.0), R)]
    others = []
    for b in found:
        x = b["P"] + b["m"] / 2
        # The branch end: up its axis from the middle of its foot on the top line, leaning towards end 2,
        # sideways at o.
        ca, sa = cosd(b["a"]), sind(b["a"])
        top = (x + (b["Lb"] + b["ext"]) * ca, R + (b["Lb"] + b["ext"]) * sa, b["o"])
        ty = top[1] * sind(b["rot"]) - top[2] * cosd(b["rot"])
        tz = top[2] * sind(b["rot"]) + top[1] * cosd(b["rot"])
        ends.append(((top[0], ty, tz), b["d"] / 2))
        # The rim where the collar stands on the main: its centre inside the main, towards the branch.
        others.append(lambda c, x=x, b=b: abs(c[0] - x) <= b["m"] and R / 2 < math.hypot(c[1], c[2]) < R
                      and c[1] * sind(b["rot"]) + c[2] * cosd(b["rot"]) > 0)
    model_faces(folder, problems, ends, others)
    return report(folder, "%d parts" % len(outlines), problems)


if __name__ == "__main__":
    sys.exit(run(check, __doc__))
