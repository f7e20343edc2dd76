"""Checks what itemrun wrote for the rectangular breeches with a middle outlet (class 1227) with libraries we
did not write. ezdxf reads and audits parts.dxf and model.dxf; shapely takes the outlines, which must be
closed and valid. The shape is worked out here from the summary's values alone, in the cheek's plane with
the main end from O = (0, 0) to (W, 0), leg 2's throat centre at (-r2, s2) and leg 1's at (W + r1, s1):

- a straight heel runs on from H along the leg's side to the middle outlet's side; a curved heel is a circle through the outer corner H of the leg's end with its centre on the end's
  line; it passes through the crotch, which is (share, o) for a given offset, the heel circle of radius
  r + w cut at the share across otherwise, and with both legs and no middle outlet either (W w2 / (w1 +
  w2), L) for a given length or the meeting point of the two circles of radius r + w;
- the first cheek's heel arcs (centre and radius read from the drawing) end at that crotch within 1e-6 of
  the size, the middle outlet runs from the crotch's straight across Wm at height L (centred, or flush
  with a straight side when one leg is missing), and a missing leg 2 leaves a straight side of length L;
- each wrapper and strip is D wide and as long as the cheek edges it follows (arcs R theta, a straight
  heel with its extension);
- the parts are those the layout makes, in order (their titles);
- the model's faces are flat and it is open only round its ends (the open edges' length is theirs).

With --same-as OTHER, every outline must also match the other build's point for point (the breeches with
end depths and offsets, its ends all as deep as the main end, against the breeches with a middle outlet).

Usage: check_middle_breeches.py FOLDER [--same-as OTHER]"""

import argparse
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audit, face_problems  # noqa: E402
import check_rect_bodies  # noqa: E402
from check_rect_bodies import model_faces, open_edges, parts_of_summary, ring_polygon, rings  # noqa: E402

NOT_GIVEN = 1e6


def summary_values(folder):
    """Parameters by index as (value, shown value, hidden) and options by index."""
    dims, opts = {}, {}
    section = None
    with open(os.path.join(folder, "summary.txt")) as text:
        for line in text:
            if line.startswith("parameters"):
                section = "p"
                continue
            if line.startswith("options"):
                section = "o"
                continue
            if not line.startswith("  "):
                section = None
                continue
            if section == "p":
                m = re.match(r"  (?:[A-Z]+|-) (\d+) (\w+) (-?[\d.]+)(?: shows (-?[\d.]+))?", line)
                if m:
                    value = float(m.group(3))
                    shown = float(m.group(4)) if m.group(4) else value
                    dims[int(m.group(1))] = (value, shown, m.group(2) == "hidden")
            elif section == "o":
                m = re.match(r"  (\d+) kind (\d+) (-?[\d.]+)", line)
                if m:
                    opts[int(m.group(1))] = (float(m.group(3)), m.group(2) == "3")
    # Leg 2's straight not given is leg 1's, shown as such.
    if 13 in dims and dims[13][0] >= NOT_GIVEN:
        dims[13] = (dims[13][1],) + dims[13][1:]
    return dims, opts


def unit(angle):
    return math.cos(math.radians(angle)), math.sin(math.radians(angle))


def plus(p, q, k=1.0):
    return p[0] + k * q[0], p[1] + k * q[1]


def heel_through(H, u, K):
    """The circle tangent at H to the line across u (centre on H's line along u) through K."""
    d = (K[0] - H[0], K[1] - H[1])
    R = -(d[0] ** 2 + d[1] ** 2) / (2 * (d[0] * u[0] + d[1] * u[1]))
    return plus(H, u, -R), R


def circles_meet(c1, r1, c2, r2):
    """The upper meeting point of two circles."""
    d = math.dist(c1, c2)
    a = (d * d + r1 * r1 - r2 * r2) / (2 * d)
    h = math.sqrt(r1 * r1 - a * a)
    ex, ey = (c2[0] - c1[0]) / d, (c2[1] - c1[1]) / d
    p = (c1[0] + a * ex, c1[1] + a * ey)
    points = [(p[0] - h * ey, p[1] + h * ex), (p[0] + h * ey, p[1] - h * ex)]
    return max(points, key=lambda q: q[1])


def expected(dims, opts):
    """The crotches, heel circles and the middle outlet's place, from the values alone."""
    v = {n: (0.0 if hidden else value) for n, (value, shown, hidden) in dims.items()}
    W, Wm, w1, w2, L, o1, o2 = (v.get(n, 0.0) for n in (0, 2, 3, 4, 5, 6, 7))
    r1, r2, s1, s2 = v[8], v[9], v[12], v.get(13, 0.0)
    a1, a2 = dims[10][0], dims[11][0]
    option = lambda k: opts.get(k, (0.0, True))
    straight1 = option(6)[0] == 1 and not option(6)[1]
    length_given = L < NOT_GIVEN and not dims[5][2]
    given1 = o1 < NOT_GIVEN and not dims[6][2] and not straight1
    given2 = o2 < NOT_GIVEN and not dims[7][2] and not straight1
    C1, C2 = (W + r1, s1), (-r2, s2)
    legs = {}
    u1, u2 = unit(180 - a1), unit(a2)
    H1, H2 = plus(C1, u1, r1 + w1), plus(C2, u2, r2 + w2)
    share = (W - Wm) / 2 if w1 > 0 and w2 > 0 else W - Wm
    if w1 > 0 and w2 > 0 and Wm == 0:
        if length_given:
            K = (W * w2 / (w1 + w2), L)
            legs[1] = heel_through(H1, u1, K) + (K,)
            legs[2] = heel_through(H2, u2, K) + (K,)
        else:
            K = circles_meet(C1, r1 + w1, C2, r2 + w2)
            legs[1] = (C1, r1 + w1, K)
            legs[2] = (C2, r2 + w2, K)
        return legs, K[1], W, Wm, share
    straight2 = option(7)[0] == 1 and not option(7)[1]
    for leg, present, given, offset, C, r, w, H, u, across, straight, side in (
            (1, w1 > 0, given1, o1, C1, r1, w1, H1, u1, W - share, straight1, unit(270 - a1)),
            (2, w2 > 0, given2, o2, C2, r2, w2, H2, u2, share, straight2, unit(a2 - 90))):
        if not present:
            continue
        if straight:
            # The leg's heel side runs on straight from H to the middle outlet's side.
            t = (across - H[0]) / side[0]
            e = v[14] if leg == 1 else v[15]
            legs[leg] = (None, 0.0, plus(H, side, t), plus(H, unit(90 - a1 if leg == 1 else a2 + 90), e))
        elif given:
            K = (across, offset)
            legs[leg] = heel_through(H, u, K) + (K,)
        else:
            R = r + w
            K = (across, C[1] + math.sqrt(R * R - (across - C[0]) ** 2))
            legs[leg] = (C, R, K)
    return legs, L, W, Wm, share


def expected_titles(dims, opts):
    """The parts the layout makes: the cheeks, a throat wrapper per leg, then the heel strips beside the
    middle outlet (a straight side for a missing leg) or the crotch strip, in one piece or two."""
    width = lambda n: 0.0 if dims[n][2] else dims[n][0]
    leg1, leg2, middle = width(3) > 0, width(4) > 0, width(2) > 0
    titles = ["Cheek", "Other cheek"] + ["Throat 2"] * leg1 + ["Throat 1"] * leg2
    if middle:
        titles += ["First wrapper"] * leg1 + ["Second wrapper"] * leg2 + ["Back"] * (leg1 != leg2)
    elif leg1 and leg2:
        titles += ["Second wrapper", "First wrapper"] if opts.get(10, (0.0,))[0] == 1 else ["Side A"]
    return titles


def arcs_of(ring):
    return [entity for points, entity in ring if entity.dxftype() == "ARC"]


def same_outlines(found, other_folder, tolerance):
    """The outlines' points, in drawing order, against another build's (its parts.dxf read the same way)."""
    problems = []
    other = rings(audit(os.path.join(other_folder, "parts.dxf"), problems).modelspace(), problems)
    if len(other) != len(found):
        return problems + ["%d outlines, %s has %d" % (len(found), other_folder, len(other))]
    for number, (ring, theirs) in enumerate(zip(found, other), 1):
        mine = [p for piece, entity in ring for p in piece]
        their = [p for piece, entity in theirs for p in piece]
        if len(mine) != len(their) or any(math.dist(a, b) > tolerance for a, b in zip(mine, their)):
            problems.append("outline %d differs from %s's point for point" % (number, other_folder))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--same-as", help="another build whose parts must have the same outlines point for point")
    args = parser.parse_args()
    problems = []
    parts = audit(os.path.join(args.folder, "parts.dxf"), problems)
    model = audit(os.path.join(args.folder, "model.dxf"), problems)
    dims, opts = summary_values(args.folder)
    size = max(value for value, shown, hidden in dims.values() if value < NOT_GIVEN)
    tolerance = 1e-6 * size
    D = dims[1][0]
    # The drawing keeps six decimals of its coordinates: an arc's ends may stand a few 1e-6 off the next line's.
    check_rect_bodies.near = lambda a, b, t=tolerance: math.hypot(a[0] - b[0], a[1] - b[1]) <= t
    titles = parts_of_summary(args.folder)
    if titles != expected_titles(dims, opts):
        problems.append("parts %s, expected %s" % (titles, expected_titles(dims, opts)))
    found = rings(parts.modelspace(), problems)
    if len(found) != len(titles):
        print("\n".join(problems))
        print("%s: %d outlines for %d parts" % (args.folder, len(found), len(titles)))
        return 1
    polygons = [ring_polygon(ring) for ring in found]
    for title, polygon in zip(titles, polygons):
        if not polygon.is_valid:
            problems.append("part %r is not a valid outline" % title)

    legs, L, W, Wm, share = expected(dims, opts)
    cheek = found[0]
    points = [p for piece, entity in cheek for p in piece]
    bottom = min(p[1] for p in points)
    base = [p for p in points if abs(p[1] - bottom) <= tolerance]
    O = min(base, key=lambda p: p[0])
    if abs(max(p[0] for p in base) - O[0] - W) > tolerance:
        problems.append("the main end is not %.6f wide" % W)
    local = lambda p: (p[0] - O[0], p[1] - O[1])
    points = [local(p) for p in points]
    heel_lengths = {}
    for leg, (centre, R, K, *rest) in legs.items():
        if centre is None:
            if not any(math.dist(p, K) <= tolerance for p in points):
                problems.append("leg %d's straight heel does not reach the crotch (%.6f, %.6f)" % (leg, K[0], K[1]))
            # The heel and the extension in one straight edge.
            heel_lengths[leg] = math.dist(K, rest[0])
            continue
        # The drawn heel: an arc of the first cheek that ends at the crotch.
        heel = None
        for arc in arcs_of(cheek):
            c = local(tuple(arc.dxf.center)[:2])
            ends = [plus(c, unit(angle), arc.dxf.radius) for angle in (arc.dxf.start_angle, arc.dxf.end_angle)]
            if any(math.dist(e, K) <= tolerance for e in ends):
                if heel is None or math.dist(c, centre) < math.dist(heel[0], centre):
                    heel = (c, arc.dxf.radius, arc)
        if heel is None:
            problems.append("no heel arc of leg %d ends at the crotch (%.6f, %.6f)" % (leg, K[0], K[1]))
            continue
        c, radius, arc = heel
        if math.dist(c, centre) > tolerance or abs(radius - R) > tolerance:
            problems.append("leg %d's heel is centred at (%.6f, %.6f) r %.6f, expected (%.6f, %.6f) r %.6f"
                            % (leg, c[0], c[1], radius, centre[0], centre[1], R))
        for other, (centre2, R2, K2, *rest) in legs.items():
            if centre2 and abs(math.dist(K, centre2) - R2) > tolerance and math.dist(K, K2) <= tolerance:
                problems.append("the crotch misses leg %d's heel circle" % other)
        sweep = (arc.dxf.end_angle - arc.dxf.start_angle) % 360.0
        heel_lengths[leg] = radius * math.radians(sweep)
    # The middle outlet's edge (or the crotch when there is none) at height L.
    top = [p for p in points if abs(p[1] - L) <= tolerance and -tolerance <= p[0] <= W + tolerance]
    if Wm > 0:
        left = share if 2 in legs else 0.0
        if 1 not in legs:
            left = W - Wm if 2 in legs else 0.0
        if not any(abs(p[0] - left) <= tolerance for p in top) or \
                not any(abs(p[0] - left - Wm) <= tolerance for p in top):
            problems.append("the middle outlet does not run from %.6f to %.6f at height %.6f" % (left, left + Wm, L))
    if 2 not in legs:
        if not any(abs(p[0]) <= tolerance and abs(p[1] - L) <= tolerance for p in points):
            problems.append("no straight side of length %.6f at leg 2's place" % L)

    # Strips and wrappers: D wide, as long as the cheek's edges they follow.
    for title, polygon in list(zip(titles, polygons))[2:]:
        minx, miny, maxx, maxy = polygon.bounds
        if abs((maxy - miny) - D) > tolerance:
            problems.append("%s is %.6f wide, expected %.6f" % (title, maxy - miny, D))
    for title, leg in (("First wrapper", 1), ("Second wrapper", 2)):
        if title in titles and leg in heel_lengths and Wm > 0:
            centre, R, K = legs[leg][:3]
            e = 0.0 if centre is None else dims[14 if leg == 1 else 15][0]
            expected_length = (L - K[1]) + heel_lengths[leg] + e
            polygon = polygons[titles.index(title)]
            minx, miny, maxx, maxy = polygon.bounds
            if abs((maxx - minx) - expected_length) > tolerance:
                problems.append("%s is %.6f long, the cheek's heel side %.6f" % (title, maxx - minx, expected_length))
    if "Side A" in titles and len(heel_lengths) == 2:
        expected_length = heel_lengths[1] + heel_lengths[2] + dims[14][0] + dims[15][0]
        minx, miny, maxx, maxy = polygons[titles.index("Side A")].bounds
        if abs((maxx - minx) - expected_length) > tolerance:
            problems.append("the crotch strip is %.6f long, the heels %.6f" % (maxx - minx, expected_length))
    for title, leg in (("Throat 2", 1), ("Throat 1", 2)):
        if title in titles:
            r = dims[8 if leg == 1 else 9][0]
            a = dims[10 if leg == 1 else 11][0]
            s = dims[12 if leg == 1 else 13][0]
            e = dims[14 if leg == 1 else 15][0]
            mitred = opts.get(leg - 1, (0.0, False))[0] == 1
            corner = 2 * r * math.sin(math.radians(a / 2)) if mitred else r * math.radians(a)
            minx, miny, maxx, maxy = polygons[titles.index(title)].bounds
            if abs((maxx - minx) - (s + corner + e)) > tolerance:
                problems.append("%s is %.6f long, its throat %.6f" % (title, maxx - minx, s + corner + e))

    # The model is closed but for its ends: the open edges run round the main end, each leg's end and the
    # middle outlet, W x D, w x D and Wm x D.
    problems += face_problems(model)
    faces = model_faces(model)
    if not faces:
        problems.append("the model has no faces")
    open_length = sum(math.dist(a, b) for a, b in open_edges(faces))
    widths = [W] + [width for width, leg in ((dims[3][0], 1), (dims[4][0], 2)) if leg in legs] + [Wm] * (Wm > 0)
    ends = sum(2 * (width + D) for width in widths)
    if abs(open_length - ends) > tolerance * len(widths):
        problems.append("the model is open along %.6f, its ends %.6f" % (open_length, ends))
    if args.same_as:
        problems += same_outlines(found, args.same_as, tolerance)
    for problem in problems:
        print("%s: %s" % (args.folder, problem))
    if not problems:
        print("%s: crotches, heels, middle outlet, wrappers and strips: ok" % args.folder)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
