"""Checks what itemrun wrote for the reducing cone with a round branch in one piece (1257) with libraries
we did not write: ezdxf reads and audits parts.dxf and model.dxf, shapely chains and measures the outline.

- parts: the body, whose outline is one simple closed ring (valid, no holes): the cone's development and
  the branch's two halves joined along the strip's edge lines without overlapping; and each end's extension
  as the job item's strip of it, pi D x E (none where E is 0);
- its area is the area of the surface it rolls into: the model's faces between the cone's two end planes
  and below the branch end (the cone outside the branch's strip and the branch's stub; the extension runs
  left out), summed here from the faces' corners; the two are triangulated apart (the model with its own
  segment count), so they agree within the chord error of the coarser count;
- the model: audited, no edge in more than two faces, open only at the three extension ends and at the
  cone's two end circles, where the extension runs stand on them with points of their own.

Usage: check_cone_branch.py CASES_DIR CASE ... [--segments N]"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "further", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_further_fittings import outlines_of  # noqa: E402
from check_tray_models import read_summary  # noqa: E402
from developed_branch_checks import model_faces, report, run  # noqa: E402


def face_area(corners):
    distinct = []
    for c in corners:
        if not distinct or math.dist(distinct[-1], c) > 1e-9:
            distinct.append(c)
    if len(distinct) > 1 and math.dist(distinct[0], distinct[-1]) <= 1e-9:
        distinct.pop()
    area = [0.0, 0.0, 0.0]
    for i in range(1, len(distinct) - 1):
        a = [distinct[i][k] - distinct[0][k] for k in range(3)]
        b = [distinct[i + 1][k] - distinct[0][k] for k in range(3)]
        cross = (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
        area = [area[k] + cross[k] for k in range(3)]
    return math.sqrt(sum(c * c for c in area)) / 2


def check(folder, n):
    problems = []
    summary = read_summary(os.path.join(folder, "summary.txt"))
    p = summary["parameters"]
    if summary.get("valid") != 1:
        problems.append("the item is not valid")
    D1, D2, L, top = p[0], p[1], p[2], p[8]
    far_y, far_z = p[3] - (D1 - D2) / 2, (D1 - D2) / 2 - p[4]
    outlines, holes, lines = outlines_of(folder, problems)
    strips = [(d, e) for d, e in ((D1, p[5]), (D2, p[6]), (p[7], p[10])) if d > 0 and e > 0]
    if len(outlines) != 1 + len(strips):
        problems.append("%d parts, expected %d" % (len(outlines), 1 + len(strips)))
    outlines = sorted(outlines, key=lambda o: -o.area)
    found = sorted(sorted((o.bounds[2] - o.bounds[0], o.bounds[3] - o.bounds[1])) for o in outlines[1:])
    wanted = sorted(sorted((math.pi * d, e)) for d, e in strips)
    if len(found) == len(wanted) and any(abs(f[0] - w[0]) > 1e-6 * w[1] or abs(f[1] - w[1]) > 1e-6 * w[1]
                                         for f, w in zip(found, wanted)):
        problems.append("strips %s, expected %s" % (found, wanted))
    if holes:
        problems.append("%d holes, expected none" % len(holes))
    if lines:
        problems.append("%d outlines end open" % len(lines))
    # Open at the three extension ends, and where the extensions stand on the cone's end circles (the cone's
    # arc and the branch foot's, stepped apart from the extension's own).
    ends = [((-p[5], 0.0, 0.0), D1 / 2), ((L + p[6], far_y, far_z), D2 / 2), ((L / 2, top + p[10], -p[9]), p[7] / 2)]
    eps = 1e-6 * D1
    faces = model_faces(folder, problems, ends, [lambda c: abs(c[0]) < eps, lambda c: abs(c[0] - L) < eps])
    surface = sum(face_area(f) for f in faces
                  if all(-eps <= c[0] <= L + eps and c[1] <= top + eps for c in f))
    if outlines:
        flat = outlines[0].area
        step = 2 * math.pi / n
        if not math.isclose(flat, surface, rel_tol=step * step):
            problems.append("outline area %.1f, the model's surface %.1f" % (flat, surface))
        if not outlines[0].is_valid or not outlines[0].exterior.is_simple:
            problems.append("the outline crosses itself")
    return report(folder, "%d parts" % len(outlines), problems)


if __name__ == "__main__":
    sys.exit(run(check, __doc__))
