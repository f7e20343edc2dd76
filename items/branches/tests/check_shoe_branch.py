"""Checks what itemrun wrote for the round main with a shoe branch (1334) against closed forms worked out
here from the dimensions in its summary, with libraries we did not write: ezdxf reads and audits parts.dxf
and model.dxf, shapely chains and measures the parts' outlines.

Frame: the main along +x from end 1, the branch standing up along +y at x, the heel on the -x side: down k
from the branch end, then sloping to the main at the angle a.

- parts: five branch pieces when the branch is developed (option 7 = 0), then the main's pieces (option 2);
- the cheek plates: two right triangles of legs t and t / tan a, t = h0 - k - u, where h0 is the branch
  length plus the saddle's depth at the branch's sides and u = r / tan(45 + a / 2);
- the main: its pieces together the girth pi D by the length L less the opening. The opening's area on
  the sheet is integrated here across the main: at each lateral z its length along the main runs from the
  sloped heel's ellipse (half axis r / sin a, its centre moving with the main's surface height) to the
  front's circle, each stretch of girth R / sqrt(R^2 - z^2) per unit of z; the outline's chords fall short
  of it by at most the chord error of the segment count;
- the model: audited, no edge in more than two faces, open only at the three extension ends and where the
  branch stands on the main.

Usage: check_shoe_branch.py CASES_DIR CASE ... [--segments N]"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "further", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_further_fittings import outlines_of  # noqa: E402
from check_tray_models import read_summary  # noqa: E402
from developed_branch_checks import model_faces, report, run  # noqa: E402


def sind(a):
    return math.sin(math.radians(a))


def cosd(a):
    return math.cos(math.radians(a))


def opening_area(R, r, x, a, s):
    """The opening unrolled onto the main, by Simpson's rule over z = r sin(theta)."""
    X0 = x - r - s * cosd(a) + r / sind(a)

    def integrand(theta):
        z = r * math.sin(theta)
        w = math.sqrt(max(r * r - z * z, 0.0))
        y = math.sqrt(R * R - z * z)
        front = x + w
        heel = X0 + (y - R) * cosd(a) / sind(a) - w / sind(a)
        stretch = R / y if y > 0 else 1.0
        return (front - heel) * stretch * r * math.cos(theta)

    steps = 20000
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
    D, L, d, l, a, x, k = p[0], p[1], p[4], p[5], p[6], p[7], p[8]
    R, r = D / 2, d / 2
    beta = a / 2 + 45
    u = r * cosd(beta) / sind(beta)
    s = (l - k) / sind(a)
    h0 = R - math.sqrt(R * R - r * r) + l
    t = h0 - k - u
    branch = int(o[7]) == 0
    main_pieces = int(o[2])
    seams = []
    for i in range(min(main_pieces, 4)):
        if o[3 + i] not in seams:
            seams.append(o[3 + i])
    outlines, holes, _ = outlines_of(folder, problems)
    expected = (5 if branch else 0) + len(seams)
    if len(outlines) != expected:
        problems.append("%d parts, expected %d" % (len(outlines), expected))
    size = D
    if branch:
        cheek = t * t * cosd(a) / sind(a) / 2
        found = [q for q in outlines if abs(q.area - cheek) <= 1e-6 * size * size]
        if len(found) != 2:
            problems.append("%d cheek plates of area %.3f, expected 2" % (len(found), cheek))
        for q in found:
            w, h = q.bounds[2] - q.bounds[0], q.bounds[3] - q.bounds[1]
            legs = sorted((t, t * cosd(a) / sind(a)))
            if abs(min(w, h) - legs[0]) > 1e-6 * size or abs(max(w, h) - legs[1]) > 1e-6 * size:
                problems.append("cheek plate %.3f x %.3f, expected %.3f x %.3f" % (w, h, legs[0], legs[1]))
    if seams:
        blanks = [q for q in outlines if abs((q.bounds[2] - q.bounds[0]) - L) <= 1e-6 * size]
        if len(blanks) != len(seams):
            problems.append("%d main pieces of length %.3f, expected %d" % (len(blanks), L, len(seams)))
        area = sum(q.area for q in blanks) - sum(q.area for q in holes)
        opening = opening_area(R, r, x, a, s)
        full = math.pi * D * L
        # The outline's chords cut the opening's curves short: at most the chord error of n segments.
        chord = (2 * math.pi / n) ** 2 / 4 * opening
        got = full - area
        if not (opening - chord - 1e-6 * size * size <= got <= opening + 1e-6 * size * size):
            problems.append("the opening takes %.3f of the main's %.3f, expected %.3f (chords: %.3f)"
                            % (got, full, opening, chord))
    # Open at the main's and the branch's extension ends, and where the branch stands on the main.
    ends = [((-p[2], 0.0, 0.0), R), ((L + p[3], 0.0, 0.0), R), ((x, R + l + p[9], 0.0), r)]
    model_faces(folder, problems, ends, [lambda c: x - 2 * s - r <= c[0] <= x + r and R / 2 < math.hypot(c[1], c[2]) < R])
    return report(folder, "%d parts" % len(outlines), problems)


if __name__ == "__main__":
    sys.exit(run(check, __doc__))
