"""Checks a round branch fitting with collars that itemrun drew, against closed forms worked out here, with
libraries we did not write: ezdxf reads parts.dxf, shapely measures the rings chained from it.

- --blank LEN: one main blank of LEN x pi D for the main's diameter D (--main; none with LEN 0), a
  rectangle, its area less its openings equal to LEN x pi D less the areas of the exact openings below;
- --opening d:ANGLE:POSITION:OFFSET:TURN (repeatable): an opening in the blank whose every corner lies on
  the unrolled line where a branch of diameter d meets the main (the saddle checker of the branch taps),
  turned round the girth by TURN degrees from the seam, with its centroid at that line's centroid within
  the chord error (the blank begins at the main's end 1: the extensions ride on its end edges);
- --tap KIND:SIZES:ANGLE:POSITION:OFFSET:TURN (repeatable): as --opening, for the other collars, each
  worked out here from its surfaces: KIND shoe, reversed (a reversed shoe) or tapered with SIZES d:L (the
  branch diameter, its end's height above the main's top line); the branch's round end swept down to the
  main, each half along its own wall (a shoe's front upright, its heel at ANGLE; both walls of a tapered
  collar at ANGLE), the two flat side plates between them meeting the main in straight lines along it; a
  shoe may give its front wall's lean FRONT as a seventh value (90 upright); KIND lateral with
  d:l:o:L1 (ANGLE the branch's, no POSITION or OFFSET): the lateral branch's shoe collar worked out from
  the branch diameter, its length from the main's axis, its offset and the main's first length; KIND shaped
  with d:B:x1 (POSITION the branch's axis): the shaped branch's front straight down to the main and its heel
  from the mitre (from x1 below the end down to the branch's sides on the main) down the slope ANGLE;
  KIND rect (sub-kinds 0 and 1) or ellipse (sub-kind 2) with SIZES w:d:L (along, across, the walls' height
  above the top line), a rectangular collar whose sloped cheek leans by ANGLE from the square: the opening
  between the front's and back's lines on the main, footprint w + L tan ANGLE long; sub-kind 2's near edge
  where the sloped cheek's plane meets the main;
- --widen ALONG:ACROSS: the openings are widened (pattern 80's exact saddle): each is where a branch of
  elliptical section d + ALONG on the main's line by d + ACROSS round it, on the same axis, meets the main;
- --collars N:d: N collar pieces, each the girth pi d wide;
- --patch MX:MY: with the last opening, a patch part: the opening's box grown by MX along the main and MY
  round it, holding the opening;
- --end-values REF=VALUE,...: the main blank's end edges carry the extensions as their values, on the
  ends' references;
- --closed-model: the model's faces close: every edge only one face has belongs to a rim that is either flat
  (an open duct end) or lies on the main's surface (where a collar stands on the main, whose model is not
  cut), the main of diameter D along x;
- --taper T: the main's end taper: the main blank (the largest part) has its end-2 edge (its end-1 edge for a
  negative T) pi |T| shorter than the girth pi D, by pi |T| / 2 at each long edge, and the other end whole;
- --notched: with no --opening, the blank's openings over its edges are notches in it (else it is a rectangle);
- --connector-paths N:REF: N connector paths of the summary carry reference REF, and no other branch end
  (reference above 2) is tagged.

Usage: check_collared_tees.py FOLDER --main D [--blank LEN] [--closed-model] [--opening ...] [--widen A:B] [--collars N:d] [--patch MX:MY]
                              [--connector-paths N:REF] [--end-values REF=V,...] [--taper T] [--notched]"""

import argparse
import math
import os
import re
import sys

import ezdxf
from shapely.affinity import translate
from shapely.geometry import LineString, Point, Polygon, box

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_parts_dxf import chain, ring_is_ccw  # noqa: E402
from check_branch_taps import meeting_curve  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "..", "transitions", "tests"))
from check_rect_bodies import model_faces, open_edges  # noqa: E402

EXACT = 1e-6
CHORD_SHARE = 2.5e-3
# The openings are drawn through points of the meeting line, so each loses the segments of its chords: 0.29%
# of its area at the 48 points round the branch of the diameter table's default row.
AREA_SHARE = 4e-3


def numbers(text):
    return [float(v) for v in text.split(":")]


def widened_curve(D, d, along, across, angle, position, offset, steps=4000):
    """Where an elliptical branch, d + along by d + across, on the axis of a round one of d meets the main,
    unrolled: the generators of the round branch's checker with the two half-sizes apart."""
    R, a = D / 2, math.radians(angle)
    ra, rb = (d + along) / 2, (d + across) / 2
    far = position + (d + along / 2) / math.sin(a)
    points = []
    for i in range(steps + 1):
        t = 2 * math.pi * i / steps
        s = ra * (1 - math.cos(t))
        z = offset + rb * math.sin(t)
        run = (s * math.cos(a) + R - math.sqrt(max(R * R - z * z, 0.0))) / math.sin(a)
        points.append((far - s * math.sin(a) - run * math.cos(a), R * math.acos(max(-1.0, min(1.0, z / R)))))
    return LineString(points)


def expected_opening(D, e1, d, angle, position, offset, turn, widen=(0.0, 0.0)):
    """The exact line on the blank: along from the blank's end-1 edge, round from the seam's edge."""
    R = D / 2
    if widen != (0.0, 0.0):
        curve = widened_curve(D, d, widen[0], widen[1], angle, position, offset)
    else:
        curve = meeting_curve(D, d, angle, position, offset, steps=4000)
    shift = R * math.radians(turn - 90)
    return LineString([(x + e1, y + shift) for x, y in curve.coords])


def unrolled(points, D, turn):
    """Points (along, z across) on the main's surface onto the blank: the girth from the seam's edge."""
    R = D / 2
    shift = R * math.radians(turn - 90)
    return [(x, R * math.acos(max(-1.0, min(1.0, z / R))) + shift) for x, z in points]


def swept_tap_opening(D, kind, d, L, angle, position, offset, turn, front=90.0, steps=4000):
    """The line where a shoe or tapered collar meets the main: its round end (radius r, L above the main's top
    line; a shoe's end square to its front wall, which leans by FRONT) carried down each half's wall to the
    main; the side plates meet it in straight lines along the main. Local x from the far foot (0) back."""
    R, r = D / 2, d / 2
    a, h = math.radians(angle), math.radians(front if kind != "tapered" else 90.0)
    if kind == "tapered":
        footprint = d + 2 * L / math.tan(a)
        centre, across = (-footprint / 2, L), (-1.0, 0.0)
        far_direction = (math.cos(a), -math.sin(a))
    else:
        footprint = (d * math.sin(h) - L * math.cos(h)) + (L * math.sin(h) + d * math.cos(h)) / math.tan(a)
        across = (-math.sin(h), math.cos(h))
        centre = (L * math.cos(h) + r * across[0], L * math.sin(h) + r * across[1])
        far_direction = (-math.cos(h), -math.sin(h))
    near_direction = (-math.cos(a), -math.sin(a))

    def foot(t, direction):
        px, py = centre[0] - r * math.cos(t) * across[0], centre[1] - r * math.cos(t) * across[1]
        z = offset + r * math.sin(t)
        run = (py + R - math.sqrt(max(R * R - z * z, 0.0))) / -direction[1]
        return (px + run * direction[0], z)

    half = steps // 2
    points = [foot(-math.pi / 2 + math.pi * i / half, far_direction) for i in range(half + 1)]
    points += [foot(math.pi / 2 + math.pi * i / half, near_direction) for i in range(half + 1)]
    points.append(points[0])
    if kind == "reversed":
        points = [(-footprint - x, z) for x, z in points]
    return LineString(unrolled([(position + footprint + x, z) for x, z in points], D, turn))


def shaped_opening(D, d, B, x1, angle, position, turn, steps=4000):
    """The opening of the shaped branch (class 1331): a round branch of diameter d standing on the main with
    its axis at POSITION, its end B above the top line; its front half runs straight down to the main, its
    heel half down to the mitre (the plane from the heel wall x1 below the end to the branch's sides where
    they meet the main) and from the mitre down the slope ANGLE to the main."""
    R, r, a = D / 2, d / 2, math.radians(angle)
    s = R - math.sqrt(R * R - r * r)
    points = []
    for i in range(steps + 1):
        t = 2 * math.pi * i / steps
        x, z = position + r * math.cos(t), r * math.sin(t)
        if math.cos(t) < 0:
            mitre = (R - s) - (s + B - x1) * math.cos(t)
            x -= (mitre - math.sqrt(max(R * R - z * z, 0.0))) / math.tan(a)
        points.append((x, z))
    return LineString(unrolled(points, D, turn))


def lateral_opening(D, d, l, o, L1, angle, turn):
    """The lateral branch's shoe collar (class 1312's layout): the branch at ANGLE from the main's axis, l long
    from it and o along from the axes' meeting point at L1; the collar's front along the branch, its heel
    from the branch's far side to where the main meets it, its height the branch's length past the main."""
    R, r, m = D / 2, d / 2, math.radians(90 - angle)
    heel = math.degrees(math.atan2(r * math.cos(m) + l * math.sin(m) - R, o + l * math.cos(m) - r * math.sin(m)))
    height = l - R / math.sin(m) - r * math.cos(m) / math.sin(m)
    return swept_tap_opening(D, "shoe", d, height, heel, L1 - o, 0.0, turn, front=90 - angle)


def rectangular_tap_opening(D, kind, w, d, L, angle, position, offset, turn, steps=4000):
    """The opening of a rectangular saddle collar: between the angles where its front and back (offset +- d / 2
    across) meet the main, from the far foot back over the footprint; sub-kind 2's near edge is where the
    sloped cheek's plane, leaning by the angle, meets the main."""
    R, t = D / 2, math.tan(math.radians(angle))
    far = position + w + t * L
    z1, z2 = offset + d / 2, offset - d / 2
    near = [(position, z) for z in (z1, z2)]
    if kind == "ellipse":
        near = []
        for i in range(steps + 1):
            z = z1 + (z2 - z1) * i / steps
            near.append((position - t * (R - math.sqrt(max(R * R - z * z, 0.0))), z))
    points = [(far, z2), (far, z1)] + near + [(far, z2)]
    return LineString(unrolled(points, D, turn))


def rims(edges):
    """The open edges gathered into connected rims, each as its set of corner points."""
    parent = {}

    def find(p):
        while parent.setdefault(p, p) != p:
            parent[p] = parent[parent[p]]
            p = parent[p]
        return p

    for a, b in edges:
        parent[find(a)] = find(b)
    groups = {}
    for a, b in edges:
        groups.setdefault(find(a), set()).update((a, b))
    return list(groups.values())


def flat(points):
    """All points in one plane, within a millionth of the rim's size and the corners' rounding; the plane is
    the one of the widest triangle the rim's first point makes, which rounding tilts least."""
    points = list(points)
    size = max(math.dist(points[0], p) for p in points)
    best, normal = 0.0, None
    for i in range(1, len(points)):
        for j in range(i + 1, len(points)):
            u = [points[i][k] - points[0][k] for k in range(3)]
            v = [points[j][k] - points[0][k] for k in range(3)]
            n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
            if math.hypot(*n) > best:
                best, normal = math.hypot(*n), n
    if normal is None or best <= 1e-9 * size * size:
        return True
    n = [c / best for c in normal]
    return all(abs(sum((p[k] - points[0][k]) * n[k] for k in range(3))) <= 1e-6 * max(size, 1) + 3e-4 for p in points)


def model_problems(folder, D):
    doc = ezdxf.readfile(os.path.join(folder, "model.dxf"))
    problems = []
    for rim in rims(open_edges(model_faces(doc))):
        on_main = all(abs(math.hypot(p[1], p[2]) - D / 2) <= 1e-4 * max(D, 1) + 1e-4 for p in rim)
        if not on_main and not flat(rim):
            problems.append("the model is open along a rim of %d corners neither flat nor on the main" % len(rim))
    return problems


def end_span(outline, x):
    """The girth span of the outline's corners on the end edge at x."""
    ys = [p[1] for p in outline.exterior.coords if abs(p[0] - x) <= EXACT * max(abs(x), 1)]
    return (min(ys), max(ys)) if ys else (0.0, 0.0)


def taper_problems(outlines, D, taper):
    if not outlines:
        return ["no main blank"]
    blank = max(outlines, key=lambda o: o.area)
    minx, miny, maxx, maxy = blank.bounds
    girth, cut = math.pi * D, math.pi * abs(taper) / 2
    spans = {"end 1": end_span(blank, minx), "end 2": end_span(blank, maxx)}
    short = "end 2" if taper > 0 else "end 1"
    problems = []
    for name, (low, high) in spans.items():
        want = (miny + cut, maxy - cut) if name == short and taper != 0 else (miny, miny + girth)
        if abs(low - want[0]) > EXACT * girth or abs(high - want[1]) > EXACT * girth:
            problems.append("the blank's %s spans %.6f to %.6f, expected %.6f to %.6f" % (name, low, high, *want))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--e1", type=float, default=0)
    parser.add_argument("--blank")
    parser.add_argument("--main", type=float, default=0)
    parser.add_argument("--opening", action="append", default=[])
    parser.add_argument("--tap", action="append", default=[])
    parser.add_argument("--widen")
    parser.add_argument("--collars")
    parser.add_argument("--patch")
    parser.add_argument("--connector-paths")
    parser.add_argument("--end-values")
    parser.add_argument("--closed-model", action="store_true")
    parser.add_argument("--taper", type=float)
    parser.add_argument("--notched", action="store_true")
    args = parser.parse_args()
    problems = []
    doc = ezdxf.readfile(os.path.join(args.folder, "parts.dxf"))
    problems += ["audit error: %s" % e.message for e in doc.audit().errors]
    rings = chain([e for e in doc.modelspace() if e.dxf.layer.upper() != "NT0"], problems)
    outlines = [Polygon(r) for r in rings if not ring_is_ccw(r)]
    holes = [Polygon(r) for r in rings if ring_is_ccw(r)]

    blank = None
    D = args.main
    curves = []
    widen = tuple(numbers(args.widen)) if args.widen else (0.0, 0.0)
    for text in args.opening:
        d, angle, position, offset, turn = numbers(text)
        curves.append((d, expected_opening(D, args.e1, d, angle, position, offset, turn, widen), False))
    for text in args.tap:
        kind, *values = text.split(":")
        values = [float(v) for v in values]
        if kind in ("shoe", "reversed", "tapered"):
            d, L, angle, position, offset, turn, *front = values
            curve = swept_tap_opening(D, kind, d, L, angle, position + args.e1, offset, turn, *front)
        elif kind == "shaped":
            d, B, x1, angle, position, offset, turn = values
            curve = shaped_opening(D, d, B, x1, angle, position + args.e1, turn)
        elif kind == "lateral":
            d, l, o, L1, angle, turn = values
            curve = lateral_opening(D, d, l, o, L1 + args.e1, angle, turn)
        else:
            w, d, L, angle, position, offset, turn = values
            curve = rectangular_tap_opening(D, kind, w, d, L, angle, position + args.e1, offset, turn)
        # Sub-kind 2's near edge bulges into the opening: its chords cut a little more, not less.
        # Tolerances scale with the opening's length along the main: a long heel's chords shift its centroid.
        curves.append((max(d, Polygon(curve.coords).bounds[2] - Polygon(curve.coords).bounds[0]), curve,
                       kind == "ellipse"))
    if args.blank:
        length = float(args.blank)
        girth = math.pi * D
        blanks = [o for o in outlines if abs(o.bounds[3] - o.bounds[1] - girth) < EXACT * girth
                  and abs(o.bounds[2] - o.bounds[0] - length) < EXACT * max(length, 1)]
        if length == 0:
            if any(abs(o.bounds[3] - o.bounds[1] - girth) < EXACT * girth for o in outlines):
                problems.append("a main blank, expected none")
        elif len(blanks) != 1:
            problems.append("%d blanks of %.6f x %.6f" % (len(blanks), length, girth))
        else:
            blank = blanks[0]
    if blank is not None:
        # Only what lies on the blank is cut: an opening over a long edge is a notch there and its other
        # half a notch in the other long edge, one over an end a notch in it.
        minx, miny, maxx, maxy = blank.bounds
        rect = box(0, 0, maxx - minx, maxy - miny)
        owned = [Polygon([(x - minx, y - miny) for x, y in h.exterior.coords]) for h in holes
                 if blank.contains(h.centroid)]
        notches = translate(box(minx, miny, maxx, maxy).difference(blank), -minx, -miny)
        notches = [g for g in getattr(notches, "geoms", [notches]) if g.area > EXACT * rect.area]
        found = owned + notches
        pieces = []
        for d, curve, outside in curves:
            exact = Polygon(curve.coords)
            for shift in (0.0, D * math.pi, -D * math.pi):
                piece = translate(exact, 0, shift).intersection(rect)
                if piece.area > EXACT * exact.area:
                    pieces.append((d, piece, translate(curve, 0, shift), outside))
        if curves and len(found) != len(pieces):
            problems.append("%d openings and notches in the blank, expected %d" % (len(found), len(pieces)))
        elif not curves and bool(notches) != args.notched:
            problems.append("the blank is notched" if notches else "the blank has no notch")
        exact_area = outside_area = 0.0
        for number, (d, piece, curve, outside) in enumerate(pieces):
            exact_area += piece.area
            outside_area += piece.area if outside else 0.0
            near = [h for h in found if h.distance(piece.centroid) < d / 2]
            if len(near) != 1:
                problems.append("opening %d: %d openings near %.3f, %.3f" % (number, len(near), piece.centroid.x,
                                                                           piece.centroid.y))
                continue
            opening = near[0]
            worst = max(min(curve.distance(Point(c)), rect.exterior.distance(Point(c)))
                        for c in opening.exterior.coords)
            if worst > EXACT * d * 10:
                problems.append("opening %d: a corner lies %.9f off the meeting line" % (number, worst))
            if opening.centroid.distance(piece.centroid) > CHORD_SHARE * d:
                problems.append("opening %d: centroid %.4f, %.4f, expected %.4f, %.4f" % (
                    number, opening.centroid.x, opening.centroid.y, piece.centroid.x, piece.centroid.y))
        net = blank.area - sum(h.area for h in owned)
        expected = rect.area - exact_area
        if curves and not (-AREA_SHARE * outside_area - EXACT * blank.area <= net - expected
                           <= AREA_SHARE * (exact_area - outside_area) + EXACT * blank.area):
            problems.append("blank less openings %.4f, expected %.4f" % (net, expected))
        if not Polygon(translate(blank, -minx, -miny).exterior.coords, [h.exterior.coords for h in owned]).is_valid:
            problems.append("the blank with its openings is no valid polygon")

    if args.collars:
        count, d = numbers(args.collars)
        wide = [o for o in outlines if abs(o.bounds[2] - o.bounds[0] - math.pi * d) < EXACT * d]
        if len(wide) != int(count):
            problems.append("%d collar pieces %.6f wide, expected %d" % (len(wide), math.pi * d, int(count)))

    if args.patch:
        mx, my = numbers(args.patch)
        d, curve, _ = curves[-1] if curves else (None, None, None)
        if curve is None:
            problems.append("--patch needs an --opening")
        else:
            exact = Polygon(curve.coords)
            w = exact.bounds[2] - exact.bounds[0] + 2 * mx
            h = exact.bounds[3] - exact.bounds[1] + 2 * my
            found = [o for o in outlines if abs(o.bounds[2] - o.bounds[0] - w) < CHORD_SHARE * d
                     and abs(o.bounds[3] - o.bounds[1] - h) < CHORD_SHARE * d
                     and any(o.contains(hole) for hole in holes)]
            if len(found) < 1:
                problems.append("no patch of %.4f x %.4f round an opening" % (w, h))

    if args.connector_paths:
        count, reference = (int(v) for v in args.connector_paths.split(":"))
        summary = open(os.path.join(args.folder, "summary.txt")).read()
        refs = [int(r) for r in re.findall(r" connector \d+ end \d+ reference (\d+) ", summary)]
        if sum(1 for r in refs if r == reference) != count:
            problems.append("%d connector paths on %d, expected %d" % (
                sum(1 for r in refs if r == reference), reference, count))
        others = sorted(set(r for r in refs if r > 2 and r != reference))
        if others:
            problems.append("branch ends also on %s" % others)

    if args.end_values:
        wanted = [tuple(float(v) for v in pair.split("=")) for pair in args.end_values.split(",")]
        summary = open(os.path.join(args.folder, "summary.txt")).read()
        found = set()
        for part in re.split(r"\npart \d+ ", summary)[1:]:
            if part.startswith('"Round duct"'):
                found |= {(float(r), float(v)) for r, v in
                          re.findall(r" connector \d+ end \d+ reference (\d+) allowance \d+ selector \d+ value ([-\d.]+):",
                                     part)}
        if found != set(wanted):
            problems.append("the blank's ends carry %s, expected %s" % (sorted(found), sorted(wanted)))

    if args.taper is not None:
        problems += taper_problems(outlines, D, args.taper)

    if args.closed_model:
        problems += model_problems(args.folder, D)

    print("%s: %d parts, %d openings: %s" % (args.folder, len(outlines), len(holes), "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
