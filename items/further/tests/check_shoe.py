"""Checks what itemrun wrote for the round duct with the rectangular shoe (1303) against closed forms worked
out here from its dimensions, with libraries we did not write: ezdxf reads and audits parts.dxf and
model.dxf, every model face must close (planar, a valid polygon), and shapely measures the outlines chained
from the parts.

Usage: check_shoe.py FOLDER D A L P C H W K E SCALE GAUGE
  C is the branch centre's height above the axis (S = H / 2 + C), K the shoe's thickness, SCALE the unit
  scale (25 metric, 1 imperial), GAUGE the gauge every shoe part takes (the material's nearest to K).
  The wrapper is pi D L less the opening, m = W - 2K / cos A wide and as long round the duct as the arc from
  the side line to zt; the outer panel's sides are the model's outer wall edges (within 0.0002 x SCALE),
  its ends m wide, its area m times the wall's girth; each cheek as large as the model's cheek faces and
  near the closed form between the quarter circle of S and the duct's circle (chords); the inner panel
  m x (S - zt + E)."""

import math
import os
import sys

from shapely.affinity import scale as scale_shape, translate


HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import (  # noqa: E402
    audited_outlines, model_faces, part_gauges, plane_area, report, same_multiset)

TOLERANCE = 1e-6
# The walls' curves are taken in chords: the closed forms of their areas hold within this share.
CHORD_SHARE = 0.001


def near(a, b, tolerance=TOLERANCE):
    return abs(a - b) <= tolerance * max(1.0, abs(b))


def edges(points):
    return [(points[i], points[(i + 1) % len(points)]) for i in range(len(points))]


def main():
    folder = sys.argv[1]
    D, A, L, P, C, H, W, k, E, scale, gauge = map(float, sys.argv[2:])
    R, tA, cA = D / 2, math.tan(math.radians(A)), math.cos(math.radians(A))
    S = H / 2 + C
    g = S - H
    zt = R + math.sqrt((R - g) * (g + R))
    m = W - 2 * k / cA
    x1 = P - W / 2 - R * tA
    problems = []
    model, outlines, holes = audited_outlines(folder, problems)
    if holes:
        problems.append("%d holes, expected none" % len(holes))

    # The model's walls: a point of the shoe is Q + (tA s, y, s) with Q = (x1, 0, -R), on the left cheek's
    # plane or W further along the duct.
    def across(p):
        return p[2] + R

    def on_cheek(p, offset):
        return abs(p[0] - (x1 + offset + tA * across(p))) <= 1e-6 * max(1.0, abs(p[0]))

    def on_outer_wall(p):
        s = across(p)
        y = S if s >= S - 1e-9 else math.sqrt(max(0.0, s * (2 * S - s)))
        return abs(p[1] - y) <= 1e-6 * S and -1e-9 <= s

    faces = model_faces(model)
    cheeks = [[f for f in faces if all(on_cheek(p, offset) for p in f)] for offset in (0, W)]
    walls = [f for f in faces if all(on_outer_wall(p) for p in f) and not any(f in c for c in cheeks)
             and sum(1 for a, b in edges(f) if abs(abs(b[0] - a[0]) - W) <= 1e-6 * W) == 2]
    if not walls or len(cheeks[0]) != len(walls) or len(cheeks[1]) != len(walls):
        problems.append("model: %d outer wall faces, %d and %d cheek faces" %
                        (len(walls), len(cheeks[0]), len(cheeks[1])))
    # Each outer wall face's two sides along the wall (the others run W along the duct).
    wall_sides = [math.dist(a, b) for f in walls for a, b in edges(f) if abs(abs(b[0] - a[0]) - W) > 1e-6 * W]
    cheek_area = [sum(plane_area(f) for f in c) for c in cheeks]
    # The wall's girth across the duct (each face's two sides alike).
    girth = sum(math.hypot(across(b) - across(a), b[1] - a[1]) for f in walls for a, b in edges(f)
                if abs(abs(b[0] - a[0]) - W) > 1e-6 * W) / 2

    # The closed forms.
    opening = m * R * (math.pi - math.acos((zt - R) / R))
    wrapper = math.pi * D * L - opening
    panel = m * (math.pi * S / 2 + E)
    b = zt - R
    on_duct = b * g / 2 + R * R / 2 * math.asin(b / R) + math.pi * R * R / 4
    cheek = (math.pi * S * S / 4 - on_duct - g * (S - zt) + E * H) / cA
    inner = m * (S - zt + E)

    if len(outlines) != 5:
        problems.append("%d outlines, expected 5" % len(outlines))
    same_multiset([o.area for o in outlines if near(o.area, wrapper, 1e-6)], [wrapper], "wrapper area", problems)
    same_multiset([o.area for o in outlines if near(o.area, inner, 1e-6)], [inner], "inner panel area", problems)
    cheek_parts = [o for o in outlines if near(o.area, cheek_area[0], 1e-6)]
    same_multiset([o.area for o in cheek_parts], cheek_area, "cheek area", problems)
    if not near(cheek_area[0], cheek, CHORD_SHARE):
        problems.append("model cheek %.6f, closed form %.6f" % (cheek_area[0], cheek))
    # The second cheek is the first turned over.
    if len(cheek_parts) == 2:
        first, second = (translate(o, -o.bounds[0], -o.bounds[1]) for o in cheek_parts)
        turned = scale_shape(second, -1, 1, origin=(0, 0))
        turned = translate(turned, -turned.bounds[0], -turned.bounds[1])
        if first.symmetric_difference(turned).area > 1e-6 * first.area:
            problems.append("the cheeks are not mirror images")

    # The outer panel: the outline whose sides, less its m wide ends, are the model's wall sides.
    def sides(polygon):
        c = list(polygon.exterior.coords)
        return [math.dist(c[i], c[i + 1]) for i in range(len(c) - 1)]

    limit = 0.0002 * scale
    panels = [o for o in outlines if near(o.area, m * girth, 1e-6)]
    if len(panels) != 1:
        problems.append("%d outer panels of area %.6f (m x girth)" % (len(panels), m * girth))
    else:
        lengths = sorted(x for x in sides(panels[0]) if abs(x - m) > limit and x > limit)
        wanted = sorted(wall_sides)
        if len(lengths) != len(wanted):
            problems.append("outer panel: %d sides, the model's wall %d" % (len(lengths), len(wanted)))
        else:
            worst = max((abs(a - b) for a, b in zip(lengths, wanted)), default=0)
            if worst > limit:
                problems.append("outer panel: a side %.3g off the model's" % worst)
    if not near(m * girth, panel, CHORD_SHARE):
        problems.append("outer panel %.6f, closed form %.6f" % (m * girth, panel))

    gauges = part_gauges(folder)
    # The wrapper keeps the job item's gauge (-1); the shoe's parts take theirs.
    if gauges != [-1] + [int(gauge)] * 4:
        problems.append("part gauges %s, the shoe's expected %d" % (gauges, int(gauge)))

    return report(folder, "shoe", outlines, problems)


if __name__ == "__main__":
    sys.exit(main())
