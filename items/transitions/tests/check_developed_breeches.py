"""Checks what itemrun wrote for the round breeches with a developed main (1367) and with two angled legs
(1242) against closed forms worked out here from the dimensions in its summary, with libraries we did not
write: ezdxf reads and audits parts.dxf and model.dxf, shapely chains and measures the parts' outlines.

1242 (its legs placed by the variants' own layouts, not worked out here): two parts (the legs), of one area
when the legs are alike ("same" after the case name), and each end's extension strip pi D x E; the model open only at the main's extension end (a
circle of D0 / 2 about (0, -E0)) and at two leg ends of their radii, mirror images about x = 0 when alike.

Frame: the main's end at the origin, its axis along +y; the legs' common point at (0, M), leg 1 leaving at
a1 + 90 degrees, leg 2 at 90 - a2; each end's extension runs on beyond its section.

- parts: three (leg 2, leg 1, main), every outline closed and valid; with equal legs the two leg parts of
  one area;
- the model: no edge in more than two faces, and open only at the three extensions' far ends: circles of
  the end's radius about (0, -E0), (0, M) + L1 at a1 + 90 and (0, M) + L2 at 90 - a2 (the surfaces and the
  runs meet edge for edge everywhere else, the crotch included).

Usage: check_developed_breeches.py CASES_DIR CASE[:same] ..."""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "further", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audit  # noqa: E402
from check_further_fittings import outlines_of  # noqa: E402
from check_model_items import match_loops, open_loops, run_cases, split_edges  # noqa: E402
from check_tray_models import face_corners, read_summary  # noqa: E402

TOLERANCE = 1e-3


def polar(p, length, angle):
    a = math.radians(angle)
    return (p[0] + length * math.cos(a), p[1] + length * math.sin(a), 0.0)


def model_loops(folder, problems):
    doc = audit(os.path.join(folder, "model.dxf"), problems)
    faces = [face_corners(e) for e in doc.modelspace().query("3DFACE") if e.dxf.layer == "0"]
    edges = split_edges(faces)
    problems += ["model: edge %s %s in %d faces" % (e[0], e[1], n) for e, n in edges.items() if n > 2][:5]
    found, loop_problems = open_loops(edges)
    problems += ["model: " + q for q in loop_problems]
    return faces, found


def check_1242(folder, summary, same):
    problems = []
    p = summary["parameters"]
    D0, D1, E0 = p[0], p[1], p[12]
    D2 = p[6] if summary["pattern"] != 863 else D1
    outlines, holes, _ = outlines_of(folder, problems)
    # Beside the legs, each end's extension as the job item's strip of it, pi D x E.
    strips = [(d, e) for d, e in ((D0, E0), (D1, p[13]), (D2, p[14])) if d > 0 and 0 < e < 1e6]
    outlines = sorted(outlines, key=lambda o: -o.area)
    found = sorted(sorted((o.bounds[2] - o.bounds[0], o.bounds[3] - o.bounds[1])) for o in outlines[2:])
    wanted = sorted(sorted((math.pi * d, e)) for d, e in strips)
    if len(found) == len(wanted) and any(abs(f[0] - w[0]) > 1e-6 * w[1] or abs(f[1] - w[1]) > 1e-6 * w[1]
                                         for f, w in zip(found, wanted)):
        problems.append("strips %s, expected %s" % (found, wanted))
    outlines = outlines[:2] if len(outlines) == 2 + len(strips) else outlines
    if len(outlines) != 2:
        problems.append("%d parts, expected %d" % (len(outlines), 2 + len(strips)))
    elif same and abs(outlines[0].area - outlines[1].area) > 1e-6 * outlines[0].area:
        problems.append("the legs' parts differ in area: %.4f, %.4f" % (outlines[0].area, outlines[1].area))
    faces, found = model_loops(folder, problems)
    main = [f for f in found if math.dist(f[0], (0.0, -E0, 0.0)) < TOLERANCE and abs(f[1] - D0 / 2) < TOLERANCE
            and abs(f[2] - D0 / 2) < TOLERANCE]
    legs = [f for f in found if f not in main]
    if len(main) != 1:
        problems.append("model: no open main end at (0, %.3f, 0)" % -E0)
    radii = sorted(round(f[1], 3) for f in legs)
    if len(legs) != 2 or any(abs(f[1] - f[2]) > TOLERANCE for f in legs) or radii != sorted(
            round(d / 2, 3) for d in (D1, D2)):
        problems.append("model: leg ends %s, expected circles of %s" % (
            [([round(c, 3) for c in f[0]], round(f[1], 3), round(f[2], 3)) for f in legs], (D1 / 2, D2 / 2)))
    elif same and math.dist(legs[0][0], (-legs[1][0][0], legs[1][0][1], legs[1][0][2])) > TOLERANCE:
        problems.append("model: the leg ends %s and %s are no mirror images" % (legs[0][0], legs[1][0]))
    return outlines, faces, problems


def report(folder, outlines, faces, problems):
    print("%s: %d parts, %d faces, %s" % (os.path.basename(folder), len(outlines), len(faces),
                                          "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return not problems


def check(folder, flags=()):
    problems = []
    summary = read_summary(os.path.join(folder, "summary.txt"))
    p = summary["parameters"]
    if summary.get("valid") != 1:
        problems.append("the item is not valid")
    if summary["class"] == 1242:
        outlines, faces, more = check_1242(folder, summary, "same" in flags)
        return report(folder, outlines, faces, problems + more)
    D0, M, D1, L1, a1, D2, L2, a2 = (p[i] for i in range(8))
    E0, E1, E2 = p[10], p[11], p[12]
    outlines, holes, _ = outlines_of(folder, problems)
    if len(outlines) != 3:
        problems.append("%d parts, expected 3" % len(outlines))
    elif (D1, L1, a1, E1) == (D2, L2, a2, E2):
        areas = sorted(o.area for o in outlines)
        # The two legs: the two parts alike in area (the main's differs).
        if not any(abs(areas[i] - areas[i + 1]) < 1e-6 * areas[i] for i in range(2)):
            problems.append("no two leg parts of one area: %s" % areas)

    faces, found = model_loops(folder, problems)
    common = (0.0, M, 0.0)
    wanted = [((0.0, -E0, 0.0), D0 / 2), (polar(common, L1, a1 + 90), D1 / 2), (polar(common, L2, 90 - a2), D2 / 2)]
    match_loops(found, [(c, r, r) for c, r in wanted], problems, "model: ")
    return report(folder, outlines, faces, problems)


def main():
    return run_cases(check, __doc__)


if __name__ == "__main__":
    sys.exit(main())
