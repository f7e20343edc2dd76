"""Checks what itemrun wrote for the chamfered hood (1307) against closed forms worked out here from its
dimensions, with libraries we did not write: ezdxf reads and audits parts.dxf and model.dxf, every model
face must close (planar, a valid polygon), and shapely measures the outlines chained from the parts.

Usage: check_hood.py FOLDER D0 D1 D2 D3 D4 D5 D6 D7 D8 D9 D10 D11 D12 D13 T ONEPART GAUGE
  The broad panels are the top face laid flat (its true area, the plan height less D10); the side panels
  the sloping sides at the depths less 2t; the plate D3 x D4 with four holes when they fit, a part of its
  own or (ONEPART) between the two broad panels; the first part's gauge GAUGE (summary.txt); the model's
  top faces as large as the closed form's at the full plan height."""

import math
import os
import sys


HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import (  # noqa: E402
    audited_outlines, model_faces, part_gauges, plane_area, report, same_multiset)

TOLERANCE = 1e-6


def near(a, b, tolerance=TOLERANCE):
    return abs(a - b) <= tolerance * max(1.0, abs(b))



def outline(D0, D1, D2, D3, D4, D5, D6, D7, D8, D9):
    a = (D1 - D4) / 2
    b8, b9 = a * D8 / D2, a * D9 / D2
    P0, P1 = (0, 0, 0), (D3, 0, 0)
    P2, P3 = (-D7, D2 - D8, a - b8), (D0 - D7, D2 - D9, a - b9)
    P4, P5 = (D5 - D7, D2, a), (D0 - D7 - D6, D2, a)
    return [P0, P2, P4, P5, P3, P1], (D4, D1 - 2 * b8, D1, D1, D1 - 2 * b9, D4)



def main():
    folder = sys.argv[1]
    D0, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, D11, D12, D13, t, one_part, gauge = map(float, sys.argv[2:])
    problems = []
    model, outlines, holes = audited_outlines(folder, problems)

    # The developed sizes: the plan height less the plate, the side panels at the inner depths.
    top, _ = outline(D0, D1, D2 - D10, D3, D4, D5, D6, D7, D8, D9)
    panel = plane_area(top)
    _, inner = outline(D0, D1 - 2 * t, D2 - D10, D3, D4 - 2 * t, D5, D6, D7, D8, D9)
    side1 = math.hypot(top[1][0] - top[0][0], top[1][1] - top[0][1]) * (inner[0] + inner[1]) / 2
    side2 = math.hypot(top[4][0] - top[5][0], top[4][1] - top[5][1]) * (inner[5] + inner[4]) / 2
    plate = D3 * D4
    expected = [2 * panel + plate, side1, side2] if one_part else [plate, panel, panel, side1, side2]
    same_multiset([o.area for o in outlines], expected, "part area", problems)

    fits = lambda side, inset: D11 / 2 < inset and D11 < side - 2 * inset  # noqa: E731
    expected_holes = 4 if D11 > 0 and fits(D3, D12) and fits(D4, D13) else 0
    if len(holes) != expected_holes:
        problems.append("%d holes, expected %d" % (len(holes), expected_holes))
    holder = max(outlines, key=lambda o: o.area) if one_part else next(
        (o for o in outlines if near(o.area, plate)), None)
    for hole in holes:
        if holder is None or not holder.contains(hole):
            problems.append("a hole lies outside the plate")
        elif not near(hole.area, math.pi * D11 * D11 / 4, 0.01):
            problems.append("a hole of area %.4f, not of diameter %.4f" % (hole.area, D11))
    if expected_holes and not one_part:
        # The holes' centres at the insets from the plate's corners.
        minx, miny, _, _ = holder.bounds
        centres = sorted((round(h.centroid.x - minx, 6), round(h.centroid.y - miny, 6)) for h in holes)
        wanted = sorted((round(x, 6), round(y, 6)) for x in (D12, D3 - D12) for y in (D13, D4 - D13))
        if any(not near(a[0], b[0], 1e-3) or not near(a[1], b[1], 1e-3) for a, b in zip(centres, wanted)):
            problems.append("hole centres %s, expected %s" % (centres, wanted))

    found_gauge = next(iter(part_gauges(folder)), None)
    if found_gauge != int(gauge):
        problems.append("the first part's gauge is %s, expected %d" % (found_gauge, int(gauge)))

    # The model: the box of five faces and the two chamfer quads; its top faces at the full plan height.
    faces = model_faces(model)
    if len(faces) != 7:
        problems.append("%d model faces, expected 7" % len(faces))
    full, _ = outline(D0, D1, D2, D3, D4, D5, D6, D7, D8, D9)
    tops = [plane_area(f) for f in faces if all(near(c[2], full[0][2] + c[1] * (full[2][2] / D2), 1e-9) for c in f)]
    if not near(sum(tops), plane_area(full)):
        problems.append("model top faces %.6f, expected %.6f" % (sum(tops), plane_area(full)))

    return report(folder, "hood", outlines, problems)


if __name__ == "__main__":
    sys.exit(main())
