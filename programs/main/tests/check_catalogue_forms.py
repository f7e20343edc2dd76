"""Checks one catalogue row of each family against the flat part its class's own formulas give, worked out
here from the row's dimensions: ezdxf reads parts.dxf and shapely measures the outlines chained from it.

round D L C1 C2            round straight: one blank pi D round by L; its ends carry the connector
                           allowances C1 and C2 and its long edges the seam
straight W D L             rectangular straight in one piece: 2 (W + D) round by L
reducer D1 D2 L E1 E2      concentric reducer: the cone an annular sector about its apex (radii
                           s D1 / (D1 - D2) and s D2 / (D1 - D2), s the slant, angle pi D1 over the outer
                           radius), and collars pi D1 by E1 and pi D2 by E2
tee Dm L d A               round tee: the main pi Dm by L with two openings, each the intersection of a
                           branch d at the angle A with the main laid flat (its area within 0.5 %, the
                           polygon of the model's segments), and the two branch collars pi d round
elbow D A E                two-piece mitred elbow: each piece pi D round, E long at the throat and
                           E + D tan(A / 2) at the heel, of area pi D (E + D / 2 tan(A / 2))
plate W H R                rectangular plate with rounded corners: W by H, area W H - (4 - pi) R^2

Usage: check_catalogue_forms.py FOLDER FORM VALUES..."""

import math
import os
import sys

import ezdxf
from shapely.geometry import Polygon

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "itemrun", "tests"))
from check_parts_dxf import chain_with_lines  # noqa: E402

EXACT = 1e-6
CURVED = 0.005


def polygons(folder, problems):
    doc = ezdxf.readfile(os.path.join(folder, "parts.dxf"))
    rings, lines = chain_with_lines([e for e in doc.modelspace() if e.dxf.layer.upper() != "NT0"], problems,
                                    skip_points=True)
    if lines:
        problems.append("%d outlines end open" % len(lines))
    return [Polygon(ring) for ring, _ in rings]


def size(polygon):
    minx, miny, maxx, maxy = polygon.bounds
    return maxx - minx, maxy - miny


def near(found, expected, tolerance):
    return abs(found - expected) <= tolerance * max(1.0, abs(expected))


def expect(problems, what, found, expected, tolerance=EXACT):
    if not near(found, expected, tolerance):
        problems.append("%s %.6f, expected %.6f" % (what, found, expected))


def expect_box(problems, what, polygon, a, b, tolerance=EXACT):
    w, h = sorted(size(polygon))
    a, b = sorted((a, b))
    expect(problems, what + " width", w, a, tolerance)
    expect(problems, what + " length", h, b, tolerance)


def outer(rings):
    """The outlines (the rings no other ring holds), largest first; and the holes."""
    outlines = [p for p in rings if not any(q is not p and q.contains(p) for q in rings)]
    holes = [p for p in rings if p not in outlines]
    return sorted(outlines, key=lambda p: -p.area), holes


def end_allowances(folder):
    """The values of the connector paths of summary.txt, in order."""
    values = []
    with open(os.path.join(folder, "summary.txt"), encoding="latin-1") as f:
        for line in f:
            words = line.split()
            if words[:1] == ["path"] and "connector" in words and "value" in words:
                values.append(float(words[words.index("value") + 1].rstrip(":")))
    return values


def seam_paths(folder):
    with open(os.path.join(folder, "summary.txt"), encoding="latin-1") as f:
        return sum(1 for line in f if line.split()[:1] == ["path"] and " seam " in line)


def check(folder, form, values, problems):
    outlines, holes = outer(polygons(folder, problems))
    count = {"round": 1, "straight": 1, "reducer": 3, "tee": 3, "elbow": 2, "plate": 1}[form]
    if len(outlines) != count:
        problems.append("%d parts, expected %d" % (len(outlines), count))
        return
    if form == "round":
        d, length, c1, c2 = values
        expect_box(problems, "blank", outlines[0], math.pi * d, length)
        expect(problems, "blank area", outlines[0].area, math.pi * d * length)
        if sorted(end_allowances(folder)) != sorted([c1, c2]):
            problems.append("end allowances %s, expected %s" % (end_allowances(folder), [c1, c2]))
        if seam_paths(folder) != 2:
            problems.append("%d seam edges, expected 2" % seam_paths(folder))
    elif form == "straight":
        w, d, length = values
        expect_box(problems, "blank", outlines[0], 2 * (w + d), length)
        expect(problems, "blank area", outlines[0].area, 2 * (w + d) * length)
    elif form == "reducer":
        d1, d2, length, e1, e2 = values
        slant = math.hypot(length, (d1 - d2) / 2)
        r1, r2 = slant * d1 / (d1 - d2), slant * d2 / (d1 - d2)
        angle = math.pi * d1 / r1
        cone, *collars = outlines
        expect(problems, "cone area", cone.area, angle / 2 * (r1 * r1 - r2 * r2))
        chord = 2 * r1 * math.sin(angle / 2) if angle < math.pi else 2 * r1
        expect(problems, "cone chord", max(size(cone)), chord)
        for collar, (d, e) in zip(sorted(collars, key=lambda p: -p.area), [(d1, e1), (d2, e2)]):
            expect_box(problems, "collar %g" % d, collar, math.pi * d, e)
    elif form == "tee":
        dm, length, d, degrees = values
        main, *collars = outlines
        expect_box(problems, "main", main, math.pi * dm, length)
        opening = intersection(dm / 2, d / 2, math.radians(degrees))
        inside = [h for h in holes if main.contains(h)]
        if len(inside) != 2:
            problems.append("%d openings in the main, expected 2" % len(inside))
        for hole in inside:
            expect(problems, "opening area", hole.area, Polygon(opening).area, CURVED)
            w, h = size(hole)
            expect(problems, "opening along the main", w, 2 * (d / 2) / math.sin(math.radians(degrees)), CURVED)
            expect(problems, "opening round the main", h, 2 * (dm / 2) * math.asin(d / dm), CURVED)
        for collar in collars:
            expect(problems, "collar girth", size(collar)[0], math.pi * d)
    elif form == "elbow":
        d, degrees, e = values
        rise = d * math.tan(math.radians(degrees) / 2)
        for piece in outlines:
            expect_box(problems, "piece", piece, math.pi * d, e + rise)
            expect(problems, "piece area", piece.area, math.pi * d * (e + rise / 2))
    elif form == "plate":
        w, h, r = values
        expect_box(problems, "plate", outlines[0], w, h)
        expect(problems, "plate area", outlines[0].area, w * h - (4 - math.pi) * r * r)


def intersection(big, small, angle, steps=20000):
    """The outline a branch of radius small leaving a main of radius big at the angle cuts into the main
    laid flat: across, the arc round the main; along, the place on its axis."""
    points = []
    for i in range(steps):
        phi = 2 * math.pi * i / steps
        y = small * math.sin(phi)
        z = math.sqrt(big * big - y * y)
        t = (z - small * math.cos(phi) * math.cos(angle)) / math.sin(angle)
        x = t * math.cos(angle) - small * math.cos(phi) * math.sin(angle)
        points.append((x, big * math.asin(y / big)))
    return points


def main():
    folder, form = sys.argv[1], sys.argv[2]
    values = [float(v) for v in sys.argv[3:]]
    problems = []
    check(folder, form, values, problems)
    print("%s: %s %s: %s" % (folder, form, " ".join(sys.argv[3:]), "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
