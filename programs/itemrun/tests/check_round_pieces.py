"""Checks the round pieces that itemrun drew (fitting 99104) against their closed forms, with libraries we
did not write: ezdxf reads parts.dxf (and audits it), shapely measures the rings it chained.

cone D1:D2:L [--pieces N] [--rings R] [--full]
    A cone of diameters D1 and D2 over L is the sector of an annulus about its apex: the slant s =
    sqrt(L^2 + (R1 - R2)^2), the inner radius Ri = s R2 / (R1 - R2), the outer Ro = Ri + s and the sweep
    360 R1 / Ro, so that the outer arc is pi D1 long and the inner pi D2. The drawing holds the sector's
    two arcs (or, cut into R rings or N pieces, arcs that together sweep the same), and the pieces' areas
    add up to the annulus's sector. A full cone (D2 = 0) gives N sectors of a third of the sweep each
    beside a seam allowance (a triangle where the edge is shorter than the allowance's bevel runs).
tap d:L:ANGLE:BOOT
    The round tap on a flat wall: the wall's plate holds one opening, a circle of d (angle 90), an ellipse
    d / sin(angle) by d, or for a boot the flat oval (L cos / sin + d) by d.
strips D:r:A:n:e1:e2 --pieces N
    The gored bend in strips: with an odd n every strip is a quadrilateral whose two sides are as long as
    the bend's centre line through the gores, 2 (n - 1) tan(h) (r + D / 2) + e1 + e2 (h = A / (n - 1) / 2),
    and the strips together are as wide as the girth pi D, not as the polygon through the outline's points.

saddle D1:D2:L:d:b:foot [--along-axis]
    A round branch of d at b degrees to the axis of the cone D1 to D2 over L (a cylinder when D1 = D2), its
    near foot at foot along the axis and its far foot a footprint further (cos s d / sin(s + b) on the
    cone's side of slope s, or d / sin b with --along-axis): the plate holds one opening, the curve where
    the branch meets the cone (found here by bisection along the branch's generators) unrolled onto the
    cone's fan (the cylinder's girth), and its area is that of the polygon through the same generators.
blank d:allowances
    A blank of the elbow tap or the angled stub: one outline pi d plus the seam's two allowances across.

Usage: check_round_pieces.py FOLDER KIND VALUES [options]"""

import argparse
import math
import os
import sys

import ezdxf
from shapely.geometry import Polygon

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_parts_dxf import chain, ring_is_ccw  # noqa: E402

EXACT = 1e-6


def cone_problems(doc, rings, values, args):
    D1, D2, L = values
    R1, R2 = max(D1, D2) / 2, min(D1, D2) / 2
    s = math.hypot(L, R1 - R2)
    Ri = s * R2 / (R1 - R2)
    Ro = Ri + s
    sweep = 360 * R1 / Ro
    problems = []
    arcs = [e for e in doc.modelspace() if e.dxftype() == "ARC"]
    outer = [a for a in arcs if abs(a.dxf.radius - Ro) < EXACT * Ro]
    inner = [a for a in arcs if R2 > 0 and abs(a.dxf.radius - Ri) < EXACT * Ro]

    def swept(group):
        return sum((a.dxf.end_angle - a.dxf.start_angle) % 360 for a in group)

    pieces = args.pieces if args.full else 1
    if abs(swept(outer) - sweep) > 1e-6 * pieces:
        problems.append("the outer arcs sweep %.9f, the cone %.9f" % (swept(outer), sweep))
    if abs(math.radians(swept(outer)) * Ro - math.pi * max(D1, D2)) > EXACT * max(D1, D2) * pieces:
        problems.append("the outer arcs are %.9f long, the girth %.9f" % (math.radians(swept(outer)) * Ro,
                                                                         math.pi * max(D1, D2)))
    if R2 > 0 and abs(math.radians(swept(inner)) * Ri - math.pi * min(D1, D2)) > EXACT * max(D1, D2):
        problems.append("the inner arcs are %.9f long, the girth %.9f" % (math.radians(swept(inner)) * Ri,
                                                                         math.pi * min(D1, D2)))
    # The sector's parts: the outlines with arcs (the collar strips beside them are rectangles).
    sectors = [Polygon(r) for r in rings if not ring_is_ccw(r) and len(r) > 5]
    area = math.pi * (Ro * Ro - Ri * Ri) * sweep / 360
    if args.full:
        allowance = args.allowance
        half = sweep / pieces / 2
        b = math.radians(min(180 - half, 45))
        if allowance / math.tan(b) < s:
            each = area / pieces + allowance * s - allowance * (allowance / math.tan(b)) / 2
        else:
            # An edge shorter than the bevel's run: the allowance is the triangle the bevel leaves at the
            # outer end.
            each = area / pieces + s * s * math.tan(b) / 2
        if len(sectors) != pieces:
            problems.append("%d sectors, expected %d" % (len(sectors), pieces))
        problems += ["a sector of %.6f, expected %.6f" % (p.area, each) for p in sectors
                     if abs(p.area - each) > 1e-6 * each]
    else:
        expected = max(args.pieces, 1) * max(args.rings, 1)
        if len(sectors) != expected:
            problems.append("%d parts of the sector, expected %d" % (len(sectors), expected))
        total = sum(p.area for p in sectors)
        if abs(total - area) > 1e-6 * area:
            problems.append("the parts cover %.6f, the sector %.6f" % (total, area))
    return problems


def tap_problems(rings, values):
    d, L, angle, boot = values
    a = math.radians(angle)
    holes = [Polygon(r) for r in rings if ring_is_ccw(r)]
    if len(holes) != 1:
        return ["%d openings, expected 1" % len(holes)]
    minx, miny, maxx, maxy = holes[0].bounds
    if boot:
        length = (L * math.cos(a) / math.sin(a) if math.sin(a) else 0) + d
    else:
        length = d / math.sin(a)
    problems = []
    if abs((maxx - minx) - length) > EXACT * length or abs((maxy - miny) - d) > 1e-3 * d:
        problems.append("the opening is %.6f by %.6f, expected %.6f by %.6f" % (maxx - minx, maxy - miny, length, d))
    if boot:
        area = (length - d) * d + math.pi * d * d / 4
        if abs(holes[0].area - area) > 1e-6 * area:
            problems.append("the slot's area is %.6f, expected %.6f" % (holes[0].area, area))
    return problems


def strip_problems(rings, values, pieces):
    D, r, A, n, e1, e2 = values
    h = math.radians(A / (n - 1) / 2)
    length = 2 * (n - 1) * math.tan(h) * (r + D / 2) + e1 + e2
    strips = [Polygon(ring) for ring in rings if not ring_is_ccw(ring) and len(ring) == 4]
    problems = []
    if len(strips) != pieces:
        problems.append("%d strips, expected %d" % (len(strips), pieces))
    for strip in strips:
        minx, miny, maxx, maxy = strip.bounds
        if abs((maxy - miny) - length) > EXACT * length:
            problems.append("a strip %.9f long, the centre line %.9f" % (maxy - miny, length))
    girth = sum(p.bounds[2] - p.bounds[0] for p in strips)
    if abs(girth - math.pi * D) > EXACT * math.pi * D:
        problems.append("the strips are %.6f wide together, the girth %.6f" % (girth, math.pi * D))
    return problems


def saddle_outline(D1, D2, L, d, b, far, n):
    """The n + 1 points where the branch's generators at i 360 / n meet the cone, unrolled."""
    R1, R2 = D1 / 2, D2 / 2
    k = (R1 - R2) / L
    r = d / 2
    cb, sb = math.cos(math.radians(b)), math.sin(math.radians(b))
    u, v = (cb, sb), (sb, -cb)
    foot = (far, R1 - k * far)
    axis = (foot[0] - r * v[0], foot[1] - r * v[1])

    def radius(x):
        return R1 - k * x

    points = []
    for i in range(n + 1):
        theta = math.radians(i * 360.0 / n)
        base = (axis[0] + r * math.cos(theta) * v[0], axis[1] + r * math.cos(theta) * v[1], r * math.sin(theta))

        def at(t):
            return (base[0] + t * u[0], base[1] + t * u[1], base[2])

        def outside(t):
            x, y, z = at(t)
            return y * y + z * z - radius(x) ** 2

        high, low = 4 * (R1 + d), 4 * (R1 + d)
        while outside(low) > 0:
            low -= d / 50
        for _ in range(200):
            middle = (high + low) / 2
            if outside(middle) > 0:
                high = middle
            else:
                low = middle
        x, y, z = at((high + low) / 2)
        phi = math.atan2(z, y)
        if k == 0:
            points.append((x, phi * R1))
        else:
            apex = R1 / k
            s = math.atan(k)
            rho = (apex - x) / math.cos(s)
            psi = phi * math.sin(s)
            points.append((rho * math.cos(psi), rho * math.sin(psi)))
    return points


def saddle_problems(rings, values, along_axis):
    D1, D2, L, d, b, foot = values
    s = math.atan((D1 - D2) / 2 / L)
    rb = math.radians(b)
    footprint = d / math.sin(rb) if along_axis else math.cos(s) * d / math.sin(s + rb)
    holes = [Polygon(r) for r in rings if ring_is_ccw(r)]
    if len(holes) != 1:
        return ["%d openings, expected 1" % len(holes)]
    hole = holes[0]
    if not hole.is_valid:
        return ["the opening is not a valid ring"]
    # The drawn opening has a point per generator, the quarter points repeated: its distinct corners tell
    # how many generators it was drawn with.
    corners = []
    for p in hole.exterior.coords[:-1]:
        if not corners or math.dist(p, corners[-1]) > 1e-9 * D1:
            corners.append(p)
    if math.dist(corners[0], corners[-1]) <= 1e-9 * D1:
        corners.pop()
    n = len(corners)
    expected = Polygon(saddle_outline(D1, D2, L, d, b, foot + footprint, n)).area
    problems = []
    if abs(hole.area - expected) > 1e-4 * expected:
        problems.append("the opening's area is %.6f, the saddle unrolled here %.6f (%d generators)"
                        % (hole.area, expected, n))
    return problems


def blank_problems(rings, values):
    d, allowances = values
    girth = math.pi * d + allowances
    widths = [Polygon(r).bounds[2] - Polygon(r).bounds[0] for r in rings if not ring_is_ccw(r)]
    if not any(abs(w - girth) < EXACT * girth for w in widths):
        return ["no outline %.6f across (the widths: %s)" % (girth, ", ".join("%.6f" % w for w in widths))]
    return []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("kind", choices=["cone", "tap", "strips", "saddle", "blank"])
    parser.add_argument("values")
    parser.add_argument("--pieces", type=int, default=1)
    parser.add_argument("--rings", type=int, default=1)
    parser.add_argument("--full", action="store_true")
    parser.add_argument("--allowance", type=float, default=0)
    parser.add_argument("--along-axis", action="store_true")
    args = parser.parse_args()
    values = [float(v) for v in args.values.split(":")]
    problems = []
    doc = ezdxf.readfile(os.path.join(args.folder, "parts.dxf"))
    problems += ["audit error: %s" % e.message for e in doc.audit().errors]
    # Bend and scribed lines (layer NT0) are open lines inside a part, not outlines.
    rings = chain([e for e in doc.modelspace() if e.dxf.layer.upper() != "NT0"], problems)
    if args.kind == "cone":
        problems += cone_problems(doc, rings, values, args)
    elif args.kind == "tap":
        problems += tap_problems(rings, values)
    elif args.kind == "saddle":
        problems += saddle_problems(rings, values, args.along_axis)
    elif args.kind == "blank":
        problems += blank_problems(rings, values)
    else:
        problems += strip_problems(rings, values, args.pieces)
    for p in problems:
        print(p)
    print("%s: %s" % (args.folder, "ok" if not problems else "%d problems" % len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
