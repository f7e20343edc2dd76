"""Checks what itemrun wrote for the cabinet, the ridge penetration, the octagonal bend, the mitred elbow and
the round offset against closed forms worked out here from the dimensions given, with libraries we did not
write: ezdxf reads and audits parts.dxf and model.dxf, shapely measures the outlines chained from the
parts' entities (rings ordered by their left edge, as the parts lie side by side), and every model face
must close (planar, a valid polygon).

Usage: check_further_fittings.py FOLDER KIND VALUES... [--same OTHER_FOLDER]
  cabinet W H D K COLUMNS ROWS DOORS SHELF_SETBACK T   panels as boxes, one block of six faces per panel
  ridge D A E [HOLE_VALUE]     the duct piece and the plate (2R + 2e) x (2r + 2e) round the hole of area pi R r
  octagon D R A                the eight faces' areas and boxes, and each corner number on two edges
  elbow D A L1 L2              each leg pi D wide and of area pi D (L + E / 2), both mitre edges alike
  strips D H L S1 S2 E1 E2 K CURVES SEAMS [--kerf OTHER_FOLDER KERF]
                               k strips pi D / k + seams wide, each holding its cut curves across it; the
                               mitred one as long as its centre line; longer by a kerf per cut than OTHER's
  pieces D1 D2 K               the first and the last piece as wide as the girths of their round ends / k
  gored PARTS W D [STRIP [R A L1 L2]] [--hole DB]
                               the oval gored bends: PARTS parts together as large as the model's faces (the
                               gores and the straights; the model's own segment count, within the chord
                               error); with STRIP 1 each part a joined strip as wide as the girth
                               2 |W - D| + pi min(W, D) (within the chord error); with R and the gores apart
                               (one part a gore) their heels together as long as the heel's polygon
                               L1 + L2 + 2 (g - 1) (R + W) tan h, h = A / (g - 1) / 2, and as its arc
                               L1 + L2 + (R + W) A pi / 180 within the segment error tan h / h - 1; with
                               --hole the branch's opening one ellipse DB sqrt 2 along the generators by DB
                               (area pi DB^2 / (2 sqrt 2)) centred round the girth on the middle of the
                               heel's flat, the model's faces then holding the branch too
  goredlegs M C W1 D1 R1 A1 G1 E1 W2 D2 R2 A2 G2 E2
                               the round breeches with gored legs, the gores apart: two crotch surfaces and
                               G gores a leg; the legs' start angles solved here from the triangle of the
                               bend centres (M + R1 + R2 apart) and the crotch point (R + W from each), each
                               whole gore of area 2 tan h P (R + W / 2) and the last tan h P (R + W / 2) + P E
                               (h = (A - a) / (2 G), P the girth); all parts together as large as the
                               model's faces (less the main's extension pi M C unless drawn as a part)
  goredbreeches PARTS M1 M2 C  the breeches with gored legs: PARTS parts together as large as the model's
                               faces, less the main's extension (girth times C) when that is not drawn as
                               a part of its own (an oval main's goes to the job item), one extension strip;
                               each crotch surface's edge B on the main end's connector only along the
                               main's half, on the main's body along the crotch
  breeches DM H CM CL PIECES D1..D5 O1..O5
                               the round multi-leg breeches: PIECES parts per leg of diameter above 0, all
                               together as large as the legs' ruled surfaces from each leg's circle (at
                               height H, its offset towards its sector's middle) to its equal pie sector of
                               the main circle, worked out here on a fine parameter grid (within the chord
                               error of the drawn segments); the collars as strips pi D x CL per leg and
                               pi DM x CM
  bendbranch D RB d LB SIDE PIECES
                               the round branch on a bend: PIECES pieces together as large as the integral
                               over the girth of the generators from the branch end to the bend's torus
                               surface (on the heel, SIDE 0, or on the side, SIDE 1); one piece as wide as
                               the girth pi d and as long as the longest generator
  ovalbreeches PARTS W0 H0 C0 W1 H1 C1 W2 H2 C2
                               the oval breeches: PARTS parts (the legs and their heels) together as large as
                               the model's faces less its collar runs (girth 2 |W - H| + pi min(W, H) times
                               C; C 0 for a leg with a heel, which has none), one collar strip in summary.txt
                               per collar, the legs titled Left and Right, each crotch surface's edge B on
                               the main end's connector only along the main's half
  faces                        the audits and the closing faces only
--same: the parts in summary.txt are those of OTHER_FOLDER, line for line."""

import math
import os
import sys

from shapely.geometry import Polygon

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audit, face_problems, model_faces, plane_area  # noqa: E402
from check_parts_dxf import chain_with_lines, ring_is_ccw  # noqa: E402

TOLERANCE = 1e-6


def near(a, b, tolerance=TOLERANCE):
    return abs(a - b) <= tolerance * max(1.0, abs(b))


def summary_parts(folder):
    with open(os.path.join(folder, "summary.txt")) as f:
        lines = f.read().splitlines()
    start = next(i for i, line in enumerate(lines) if line.startswith("parts "))
    return lines[start:]


def boxes_match(found, expected, problems):
    """Both lists of (width, height) as multisets."""
    if len(found) != len(expected):
        problems.append("%d parts, expected %d" % (len(found), len(expected)))
        return
    left = list(expected)
    for w, h in found:
        match = next((e for e in left if near(w, e[0]) and near(h, e[1])), None)
        if match is None:
            problems.append("no part of %.6f x %.6f expected (left: %s)" % (w, h, left))
        else:
            left.remove(match)


def size(polygon):
    minx, miny, maxx, maxy = polygon.bounds
    return maxx - minx, maxy - miny


def check_cabinet(outlines, model, values, problems):
    W, H, D, K, C, R, N, S, t = values
    C, R, N = int(C), int(R), int(N)
    Wi, Hi = W - 2 * t, H - 2 * t - K
    cw = (Wi - t * (C - 1)) / C
    # Each panel's extent along x, then along y.
    panels = [(Wi, D)] * 2 + [(H, D)] * 2 + [(W if N == 1 else W / 2, H)] * N + [(Hi, D)] * (C - 1)
    panels += [(cw, D - S)] * (C * (R - 1)) + ([(K, Wi)] * 2 if K > 0 else [])
    boxes_match([size(o) for o in outlines], panels, problems)
    faces = len(list(model.modelspace().query("3DFACE")))
    if faces != 6 * len(panels):
        problems.append("%d model faces, expected six per panel: %d" % (faces, 6 * len(panels)))


def check_ridge(outlines, holes, folder, values, problems):
    D, A, e = values[:3]
    r = D / 2
    R = r / math.sin(math.radians(A / 2))
    if e <= 0:
        if len(outlines) != 1 or holes:
            problems.append("%d parts and %d holes, expected the duct piece alone" % (len(outlines), len(holes)))
        return
    if len(outlines) != 2 or len(holes) != 1:
        problems.append("%d parts and %d holes, expected the duct piece and the plate" % (len(outlines), len(holes)))
        return
    plate = max(outlines, key=lambda o: Polygon(o.exterior).contains(holes[0].centroid))
    w, h = size(plate)
    if not (near(w, 2 * R + 2 * e) and near(h, 2 * r + 2 * e)):
        problems.append("plate %.6f x %.6f, expected %.6f x %.6f" % (w, h, 2 * R + 2 * e, 2 * r + 2 * e))
    # The hole is a polygon inscribed in the ellipse: at least 24 chords lose no more than this.
    exact = math.pi * R * r
    chords = 1 - math.sin(2 * math.pi / 24) * 24 / (2 * math.pi)
    if not exact * (1 - chords) - TOLERANCE <= holes[0].area <= exact * (1 + TOLERANCE):
        problems.append("hole area %.4f, expected pi R r = %.4f within the chords" % (holes[0].area, exact))
    hw, hh = size(holes[0])
    if not (near(hw, 2 * R) and near(hh, 2 * r)):
        problems.append("hole %.6f x %.6f, expected %.6f x %.6f" % (hw, hh, 2 * R, 2 * r))
    if len(values) > 3:
        wanted = "value %.4f:" % (-values[3] / 2)
        paths, in_hole = [], False
        for line in summary_parts(folder):
            if line.startswith("  island"):
                in_hole = " kind 1 " in line
            elif line.startswith("    path") and in_hole:
                paths.append(line)
        if not paths or not all(wanted in line for line in paths):
            problems.append("the hole's paths do not carry %s" % wanted)


def check_octagon(outlines, folder, values, problems):
    D, R, A = values
    r = D / 2
    q = r / math.cos(math.radians(22.5))
    s = 2 * q * math.sin(math.radians(22.5))
    Ri, Ro = R + r - s / 2, R + r + s / 2
    sweep = math.radians(A)
    areas = [sweep / 2 * (Ro * Ro - Ri * Ri)] * 2 + [R * sweep * s, (R + D) * sweep * s]
    for e, c in ((R, R + r - s / 2), (R + r + s / 2, R + D)):
        f = math.sin(math.atan2(r - s / 2, c - e))
        inner = e / f
        G = s + inner
        # The corner arc of length c x A laid on the slant radius G.
        areas += [c * sweep / G / 2 * (G * G - inner * inner)] * 2
    found = sorted(o.area for o in outlines)
    if len(found) != 8 or not all(near(a, b, 1e-6) for a, b in zip(found, sorted(areas))):
        problems.append("face areas %s, expected %s" % (found, sorted(areas)))
    strips = sorted(size(o) for o in outlines if near(size(o)[1], s))
    if len(strips) != 2 or not (near(strips[0][0], R * sweep) and near(strips[1][0], (R + D) * sweep)):
        problems.append("throat and heel strips %s, expected %.6f and %.6f by %.6f" %
                        (strips, R * sweep, (R + D) * sweep, s))
    letters = {}
    for line in summary_parts(folder):
        if " seam " in line and " letter " in line:
            k = int(line.split(" letter ")[1].split()[0])
            letters[k] = letters.get(k, 0) + 1
    if letters != {k: 2 for k in range(1, 9)}:
        problems.append("corner numbers on edges %s, expected each of 1 to 8 twice" % letters)


def vertical_edges(ring):
    coords = list(ring.coords)
    minx, _, maxx, _ = ring.bounds
    total = 0.0
    for (x0, y0), (x1, y1) in zip(coords, coords[1:]):
        if abs(x0 - x1) < 1e-9 and (abs(x0 - minx) < 1e-9 or abs(x0 - maxx) < 1e-9):
            total += abs(y1 - y0)
    return total


def check_elbow(outlines, values, problems):
    D, A, L1, L2 = values
    E = D * math.tan(math.radians(A / 2))
    if len(outlines) != 2:
        problems.append("%d parts, expected two legs" % len(outlines))
        return
    mitres = []
    for outline, L in zip(outlines, (L1, L2)):
        w, h = size(outline)
        girth = math.pi * D
        if not near(w, girth) or not near(outline.area, girth * (L + E / 2), 1e-4):
            problems.append("leg %.6f wide of area %.4f, expected %.6f and %.4f" %
                            (w, outline.area, girth, girth * (L + E / 2)))
        mitres.append(outline.exterior.length - girth - vertical_edges(outline.exterior))
    if not near(mitres[0], mitres[1]):
        problems.append("mitre edges %.9f and %.9f differ" % tuple(mitres))


def mitre_turn(width, rise, run):
    """The heel length and half angle of a turn of two mitres of a duct of the width that rises by rise over
    run; None when the run cannot take it."""
    if rise <= 0:
        return 0.0, 0.0
    d = width - rise
    f = math.hypot(run, d)
    if width > f or run < 0:
        return None
    g = math.degrees(math.acos(width / f))
    h = 90 - g - math.degrees(math.atan2(d, run)) if d >= 0 else 180 - math.degrees(math.atan2(run, -d)) - g
    return width * math.tan(math.radians(h / 2)), h / 2


def strip_boxes(outlines):
    return [size(o) for o in outlines]


def check_strips(outlines, lines, values, kerf, problems):
    """D H L s1 s2 E1 E2 k curves seams: k strips of pi D / k plus the seams' two values across, each with
    its cut curves across it; the mitred strip (two curves) as long as the whole centre line."""
    D, H, L, s1, s2, E1, E2, k, curves, seams = values
    k, curves = int(k), int(curves)
    W = math.pi * D / k + seams
    found = strip_boxes(outlines)
    if len(found) != k or not all(near(w, W) for w, _ in found):
        problems.append("strips %s, expected %d of width %.6f" % (found, k, W))
    if curves == 2:
        turn = mitre_turn(D, H, L - s1 - s2)
        a1 = turn[0] if turn else 0
        C = E2 + s1 + math.hypot(H, L - s1 - s2 - a1) + s2 + E1 + a1 + 2 * kerf[1]
        if not all(near(h, C) for _, h in found):
            problems.append("strips %s long, expected %.6f" % ([h for _, h in found], C))
    if kerf[0]:
        other = strip_boxes(kerf[0])
        if not other or not all(near(h - other[0][1], curves * kerf[1]) for _, h in found):
            problems.append("strips %s long, without the kerf %s: expected %d kerfs more" %
                            ([h for _, h in found], [h for _, h in other], curves))
    if len(lines) != k * curves:
        problems.append("%d cut curves, expected %d" % (len(lines), k * curves))
    for line in lines:
        xs = [p[0] for p in line]
        strip = next((o for o in outlines if o.bounds[0] - TOLERANCE <= min(xs) <= o.bounds[2]), None)
        if strip is None or not near(max(xs) - min(xs), W):
            problems.append("a cut curve does not run across its strip")
        elif not all(strip.bounds[1] < p[1] < strip.bounds[3] for p in line):
            problems.append("a cut curve leaves its strip")


def check_pieces(outlines, values, problems):
    """D1 D2 K: the first pieces roll to the girth of D1 in k pieces, the last to that of D2."""
    D1, D2, k = values
    if len(outlines) < 2:
        problems.append("%d pieces" % len(outlines))
        return
    for outline, D in ((outlines[0], D1), (outlines[-1], D2)):
        if not near(size(outline)[0], math.pi * D / k):
            problems.append("a round end's piece is %.6f wide, expected %.6f" % (size(outline)[0], math.pi * D / k))


# The model's loft and the drawn gores stand on different segment counts.
GORED_TOLERANCE = 5e-3


def check_gored(outlines, holes, model, values, hole, problems):
    parts, w, d = int(values[0]), values[1], values[2]
    strip = len(values) > 3 and values[3] == 1
    if len(outlines) != parts:
        problems.append("%d parts, expected %d" % (len(outlines), parts))
        return
    found = sum(p.area for p in outlines)
    wanted = sum(plane_area(c) for c in model_faces(model))
    if hole is None and not near(found, wanted, GORED_TOLERANCE):
        problems.append("the parts' area %.1f, the model's faces %.1f" % (found, wanted))
    if hole is not None:
        check_branch_opening(holes, hole, problems)
        if strip and len(holes) == 1:
            # Round the girth from the seam at the top to the middle of the heel's flat, either way.
            to_heel = math.pi * min(w, d) / 4 + abs(w - d) / 2
            x = holes[0].centroid.x
            minx, _, maxx, _ = outlines[0].bounds
            if min(abs(x - minx - to_heel), abs(maxx - x - to_heel)) > GORED_TOLERANCE * girth_of(w, d):
                problems.append("the opening at %.3f round the girth, the heel's middle at %.3f" % (x - minx, to_heel))
    elif holes:
        problems.append("%d holes, expected none" % len(holes))
    if len(values) > 4:
        check_gored_heels(outlines, w, values[4:8], problems)
    girth = 2 * abs(w - d) + math.pi * min(w, d)
    for p in outlines if strip else []:
        across = p.bounds[2] - p.bounds[0]
        if not near(across, girth, GORED_TOLERANCE):
            problems.append("a strip %.3f wide, the girth %.3f" % (across, girth))


def girth_of(w, d):
    return 2 * abs(w - d) + math.pi * min(w, d)


def check_branch_opening(holes, db, problems):
    """One ellipse of DB / sin 45 along the generators (y) by DB across, inscribed with the chords."""
    if len(holes) != 1:
        problems.append("%d openings, expected the branch's one" % len(holes))
        return
    across, along = size(holes[0])
    long_axis = db / math.sin(math.radians(45))
    if not (near(across, db, GORED_TOLERANCE) and near(along, long_axis, GORED_TOLERANCE)):
        problems.append("opening %.3f across by %.3f along, expected %.3f by %.3f" % (across, along, db, long_axis))
    exact = math.pi * long_axis * db / 4
    if not near(holes[0].area, exact, GORED_TOLERANCE):
        problems.append("opening area %.2f, expected %.2f" % (holes[0].area, exact))


def check_gored_heels(outlines, w, values, problems):
    """The gores apart, one part each, their generators along y: the longest of each is its heel."""
    r, a, l1, l2 = values
    g = len(outlines)
    h = math.radians(a / (g - 1) / 2)
    heels = sum(size(p)[1] for p in outlines)
    polygon = l1 + l2 + 2 * (g - 1) * (r + w) * math.tan(h)
    arc = l1 + l2 + (r + w) * math.radians(a)
    if not near(heels, polygon):
        problems.append("the heels %.6f long, the heel's polygon %.6f" % (heels, polygon))
    if abs(heels - arc) > (math.tan(h) / h - 1) * (r + w) * math.radians(a) + TOLERANCE:
        problems.append("the heels %.6f long, the heel's arc %.6f beyond the segment error" % (heels, arc))


def gored_leg_starts(m, r1, w1, r2, w2):
    """The start angles of two legs whose heels meet at the crotch: the triangle of the two bend centres
    and the crotch point, by the law of cosines."""
    t, d1, d2 = m + r1 + r2, r1 + w1, r2 + w2
    a1 = math.degrees(math.acos((t * t + d1 * d1 - d2 * d2) / (2 * t * d1)))
    a2 = math.degrees(math.acos((t * t + d2 * d2 - d1 * d1) / (2 * t * d2)))
    return a1, a2


def check_gored_legs(folder, outlines, model, values, problems):
    m, c = values[0], values[1]
    legs = [values[2:8], values[8:14]]
    starts = gored_leg_starts(m, legs[0][2], legs[0][0], legs[1][2], legs[1][0])
    gores = [int(leg[4]) for leg in legs]
    drawn = main_extension(outlines, m, m, c)
    if len(outlines) != 2 + sum(gores) + (1 if drawn else 0):
        problems.append("%d parts, expected two crotch surfaces, %s gores and the main's extension" %
                        (len(outlines), gores))
        return
    wanted = 0.0
    for (w, d, r, a, g, e), start in zip(legs, starts):
        h = math.radians((a - start) / (2 * int(g)))
        girth = 2 * abs(w - d) + math.pi * min(w, d)
        centre = r + w / 2
        wanted += (int(g) - 1) * 2 * math.tan(h) * girth * centre + math.tan(h) * girth * centre + girth * e
    # The crotch surfaces come first, then each leg's gores.
    found = sum(p.area for p in part_order(folder, outlines)[2:2 + sum(gores)])
    if not near(found, wanted, BREECHES_TOLERANCE):
        problems.append("the gores' area %.1f, the closed form %.1f" % (found, wanted))
    total = sum(p.area for p in outlines)
    faces = sum(plane_area(f) for f in model_faces(model)) - (0 if drawn else math.pi * m * c)
    if not near(total, faces, GORED_TOLERANCE):
        problems.append("the parts' area %.1f, the model's faces less the main's extension %.1f" % (total, faces))


def part_order(folder, outlines):
    """The outlines in the order of the parts in summary.txt, matched by their first island's area."""
    areas, in_part = [], False
    for line in summary_parts(folder):
        if line.startswith("part "):
            in_part = True
        elif line.startswith("  island") and in_part:
            areas.append(float(line.split(" area ")[1].split()[0]))
            in_part = False
    left = list(outlines)
    ordered = []
    for area in areas:
        if left:
            match = min(left, key=lambda p: abs(p.area - area))
            ordered.append(match)
            left.remove(match)
    return ordered + left


def main_extension(outlines, m1, m2, c):
    """The main's extension drawn as a part of its own (a round main), or None (declared to the job item)."""
    girth = 2 * abs(m1 - m2) + math.pi * min(m1, m2)
    return next((p for p in outlines if near(p.area, girth * c, GORED_TOLERANCE) and
                 near(size(p)[0], girth, GORED_TOLERANCE) and near(size(p)[1], c, GORED_TOLERANCE)), None)


def check_gored_breeches(folder, outlines, model, values, problems):
    parts, m1, m2, c = int(values[0]), values[1], values[2], values[3]
    if len(outlines) != parts:
        problems.append("%d parts, expected %d" % (len(outlines), parts))
        return
    girth = 2 * abs(m1 - m2) + math.pi * min(m1, m2)
    drawn = main_extension(outlines, m1, m2, c)
    wanted = sum(plane_area(f) for f in model_faces(model)) - (0 if drawn else girth * c)
    found = sum(p.area for p in outlines)
    if not near(found, wanted, GORED_TOLERANCE):
        problems.append("the parts' area %.1f, the model's faces%s %.1f" %
                        (found, "" if drawn else " less the main's extension", wanted))
    with open(os.path.join(folder, "summary.txt")) as f:
        strips = next(int(line.split()[1]) for line in f if line.startswith("strips "))
    if strips != 1:
        problems.append("%d extension strips, expected the main's one" % strips)
    check_crotch_connectors(folder, problems)


def part_references(folder):
    """Each part's set of the connector references its end paths (end 0: edge B) carry."""
    parts = []
    for line in summary_parts(folder):
        if line.startswith("part "):
            parts.append(set())
        elif line.startswith("    path") and " end 0 reference " in line and parts:
            parts[-1].add(int(line.split(" end 0 reference ")[1].split()[0]))
    return parts


def check_crotch_connectors(folder, problems):
    """A crotch surface's edge B is the main end's (reference 1) on the main's half and the main body's
    (reference 4) on the crotch's: no part carries the main end's connector along a crotch."""
    parts = part_references(folder)
    crotches = [refs for refs in parts if 1 in refs]
    if not crotches or any(4 not in refs for refs in crotches):
        problems.append("edge B connectors %s: the crotch's half does not change to the main's body" % crotches)


# The drawn legs stand on the diameter table's segment count, the closed form on a fine grid.
BREECHES_TOLERANCE = 2e-3


def breeches_leg_area(rm, sweep, r, offset, height, steps=400):
    """The ruled surface between the leg circle and its sector, point for point by quarter: the circle from
    +x over the top to -x and below back, the sector's arc from its +x end over its middle, then its two radii
    through the main's centre."""
    half = math.radians(sweep) / 2

    def arc(t):
        return (-rm * math.sin(t), 0.0, rm * math.cos(t))

    start, end = arc(-half), arc(half)

    def sector(u):
        q, f = min(int(u * 4), 3), u * 4 - min(int(u * 4), 3)
        if q == 0:
            return arc(-half + half * f)
        if q == 1:
            return arc(half * f)
        a, b = (end, (0.0, 0.0, 0.0)) if q == 2 else ((0.0, 0.0, 0.0), start)
        return tuple(a[i] + (b[i] - a[i]) * f for i in range(3))

    def circle(u):
        phi = 2 * math.pi * u
        return (r * math.cos(phi), height, offset + r * math.sin(phi))

    def triangle(p, q, s):
        u = [q[i] - p[i] for i in range(3)]
        v = [s[i] - p[i] for i in range(3)]
        c = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        return math.sqrt(sum(x * x for x in c)) / 2

    area, count = 0.0, 4 * steps
    for i in range(count):
        a0, a1 = circle(i / count), circle((i + 1) / count)
        b0, b1 = sector(i / count), sector((i + 1) / count)
        area += triangle(a0, a1, b1) + triangle(a0, b1, b0)
    return area


def check_breeches(outlines, values, problems):
    dm, h, cm, cl, pieces = values[0], values[1], values[2], values[3], int(values[4])
    legs = [(d, o) for d, o in zip(values[5:10], values[10:15]) if d > 0]
    strips = [p for p in outlines if near(p.area, size(p)[0] * size(p)[1])]
    expected = [(math.pi * d, cl) for d, _ in legs if cl > 0] + ([(math.pi * dm, cm)] if cm > 0 else [])
    boxes_match([size(p) for p in strips], expected, problems)
    outlines = [p for p in outlines if p not in strips]
    if len(outlines) != pieces * len(legs):
        problems.append("%d leg parts, expected %d legs of %d pieces" % (len(outlines), len(legs), pieces))
        return
    sweep = 360.0 / len(legs)
    wanted = sum(breeches_leg_area(dm / 2, sweep, d / 2, o, h) for d, o in legs)
    found = sum(p.area for p in outlines)
    if not near(found, wanted, BREECHES_TOLERANCE):
        problems.append("the legs' area %.1f, the ruled surfaces %.1f" % (found, wanted))


def bend_branch_generators(d_bend, rb, d, lb, side, steps=4000):
    """The generator lengths from the branch end to the torus of the bend (tube radius r about the circle
    of radius RB), at equal steps of the branch's girth."""
    r, p = d_bend / 2, d / 2
    out = []
    for i in range(steps):
        a = 2 * math.pi * (i + 0.5) / steps
        if side:
            # The branch stands up z over the bend's middle line; E the point's distance from the centre.
            e = math.hypot(rb + p * math.cos(a), p * math.sin(a))
            out.append(lb + r - math.sqrt(max(0.0, r * r - (e - rb) ** 2)))
        else:
            # Along the branch's axis from the heel line; y across the bend plane, x in it.
            x, y = p * math.cos(a), p * math.sin(a)
            m = math.sqrt((rb + math.sqrt(max(0.0, r * r - y * y))) ** 2 - x * x)
            out.append(r + rb + lb - m)
    return out


def check_bend_branch(outlines, values, problems):
    d_bend, rb, d, lb, side, pieces = values[0], values[1], values[2], values[3], int(values[4]), int(values[5])
    if len(outlines) != pieces:
        problems.append("%d parts, expected %d" % (len(outlines), pieces))
        return
    g = bend_branch_generators(d_bend, rb, d, lb, side)
    girth = math.pi * d
    wanted = girth * sum(g) / len(g)
    found = sum(p.area for p in outlines)
    if not near(found, wanted, BREECHES_TOLERANCE):
        problems.append("the branch's area %.1f, the generators' integral %.1f" % (found, wanted))
    if pieces > 1:
        return
    # The piece may lie a little turned: its smallest enclosing rectangle holds the girth and the generator.
    box = list(outlines[0].minimum_rotated_rectangle.exterior.coords)
    sides = sorted(math.dist(box[i], box[i + 1]) for i in range(2))
    longest, width = sides
    if not near(width, girth, BREECHES_TOLERANCE):
        problems.append("the branch %.3f wide, its girth %.3f" % (width, girth))
    if not near(longest, max(g), BREECHES_TOLERANCE):
        problems.append("the longest generator %.3f, expected %.3f" % (longest, max(g)))


def check_oval_breeches(folder, outlines, model, values, problems):
    parts, ends = int(values[0]), [values[1 + 3 * k:4 + 3 * k] for k in range(3)]
    if len(outlines) != parts:
        problems.append("%d parts, expected %d" % (len(outlines), parts))
        return
    collars = [(w, h, c) for w, h, c in ends if c > 0]
    runs = sum((2 * abs(w - h) + math.pi * min(w, h)) * c for w, h, c in collars)
    wanted = sum(plane_area(f) for f in model_faces(model)) - runs
    found = sum(p.area for p in outlines)
    if not near(found, wanted, GORED_TOLERANCE):
        problems.append("the parts' area %.1f, the model's legs %.1f" % (found, wanted))
    with open(os.path.join(folder, "summary.txt")) as f:
        lines = f.read().splitlines()
    strips = next(int(line.split()[1]) for line in lines if line.startswith("strips "))
    if strips != len(collars):
        problems.append("%d collar strips, expected %d" % (strips, len(collars)))
    titles = {line.split('"')[1] for line in lines if line.startswith("part ")}
    if titles != {"Left", "Right"}:
        problems.append("part titles %s, expected Left and Right" % sorted(titles))
    check_crotch_connectors(folder, problems)


def outlines_of(folder, problems):
    doc = audit(os.path.join(folder, "parts.dxf"), problems)
    entities = [e for e in doc.modelspace() if e.dxf.layer.upper() != "NT0"]
    rings, lines = chain_with_lines(entities, problems)
    outlines, holes = [], []
    for ring, _ in rings:
        polygon = Polygon(ring)
        if not polygon.is_valid:
            problems.append("a ring is not valid")
        (outlines if not ring_is_ccw(polygon.exterior) else holes).append(polygon)
    outlines.sort(key=lambda p: p.bounds[0])
    return outlines, holes, lines


def main():
    args = sys.argv[1:]
    same, kerf, hole = None, (None, 0.0), None
    if "--hole" in args:
        at = args.index("--hole")
        hole = float(args[at + 1])
        args = args[:at] + args[at + 2:]
    if "--same" in args:
        at = args.index("--same")
        same = args[at + 1]
        args = args[:at] + args[at + 2:]
    if "--kerf" in args:
        at = args.index("--kerf")
        kerf = (args[at + 1], float(args[at + 2]))
        args = args[:at] + args[at + 3:]
    folder, kind, values = args[0], args[1], [float(v) for v in args[2:]]
    problems = []
    model_doc = audit(os.path.join(folder, "model.dxf"), problems)
    problems += face_problems(model_doc)
    if not list(model_doc.modelspace().query("3DFACE")):
        problems.append("no model faces")
    outlines, holes, lines = outlines_of(folder, problems)
    if kind != "strips" and lines:
        problems.append("%d outlines end open" % len(lines))
    if kind == "cabinet":
        check_cabinet(outlines, model_doc, values, problems)
    elif kind == "ridge":
        check_ridge(outlines, holes, folder, values, problems)
    elif kind == "octagon":
        check_octagon(outlines, folder, values, problems)
    elif kind == "elbow":
        check_elbow(outlines, values, problems)
    elif kind == "strips":
        without = outlines_of(kerf[0], [])[0] if kerf[0] else None
        check_strips(outlines, lines, values, (without, kerf[1]), problems)
    elif kind == "pieces":
        check_pieces(outlines, values, problems)
    elif kind == "gored":
        check_gored(outlines, holes, model_doc, values, hole, problems)
    elif kind == "goredbreeches":
        check_gored_breeches(folder, outlines, model_doc, values, problems)
    elif kind == "goredlegs":
        check_gored_legs(folder, outlines, model_doc, values, problems)
    elif kind == "bendbranch":
        check_bend_branch(outlines, values, problems)
    elif kind == "ovalbreeches":
        check_oval_breeches(folder, outlines, model_doc, values, problems)
    elif kind == "breeches":
        check_breeches(outlines, values, problems)
    elif kind != "faces":
        problems.append("unknown kind %s" % kind)
    if same and summary_parts(folder) != summary_parts(same):
        problems.append("the parts differ from those of %s" % same)
    print("%s: %s, %d parts: %s" % (folder, kind, len(outlines), "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
