"""Checks what itemrun wrote for the cable tray fittings (classes 1338, 1348, 1349, 1350, 1351, 1356) with
libraries we did not write, against closed forms of the dimensions the summary lists.

For every case folder:
- the item is valid, has no flat parts (summary and parts.dxf empty), and declares its ends with the sizes
  its class gives them;
- ezdxf reads model.dxf and audits it clean; its faces (layer 0) close: after faces without area are
  dropped, no edge belongs to more than two faces, and the edges that belong to one face only (the open
  ends and the open top) meet in pairs at every corner, so no face edge stops short of its neighbour's;
- the faces' bounding box is the one worked out here from the dimensions (arcs tessellated in 24 steps,
  as the scratch database asks);
- with ":ends", one mark per end on layer ENDS at the end's point, its first axis along the end's width;
  without it, no mark at all;
- with ":same=OTHER", the faces are those of case OTHER in the same order, but for faces without area, which
  a model with connector solids leaves out (the end marks add nothing else).

Usage: check_tray_models.py CASES_DIR CASE[:ends][:same=OTHER] ..."""

import math
import os
import sys

import ezdxf

SEGMENTS = 24
TOLERANCE = 1e-4
NOT_GIVEN = 1e6


# ------------------------------------------------------------------------------------------------
# Points: tuples (x, y, z); angles in degrees


def cosd(a):
    return math.cos(math.radians(a))


def sind(a):
    return math.sin(math.radians(a))


def tand(a):
    return math.tan(math.radians(a))


def add(p, q):
    return (p[0] + q[0], p[1] + q[1], p[2] + q[2])


def sub(p, q):
    return (p[0] - q[0], p[1] - q[1], p[2] - q[2])


def lift(p, dz):
    return (p[0], p[1], p[2] + dz)


def polar(p, r, a):
    return (p[0] + r * cosd(a), p[1] + r * sind(a), p[2])


def direction(a):
    return (cosd(a), sind(a), 0.0)


def rotate(p, ax, ay, az, about=(0.0, 0.0, 0.0)):
    """About x, then y, then z, right-handed, about a centre."""
    x, y, z = sub(p, about)
    y, z = y * cosd(ax) - z * sind(ax), y * sind(ax) + z * cosd(ax)
    x, z = x * cosd(ay) + z * sind(ay), -x * sind(ay) + z * cosd(ay)
    x, y = x * cosd(az) - y * sind(az), x * sind(az) + y * cosd(az)
    return add((x, y, z), about)


def vector_angle(dy, dx):
    if abs(dx) < 0.01:
        return 90.0 if dy > 0 else 270.0 if dy < 0 else 0.0
    return math.degrees(math.atan2(dy, dx)) % 360


# ------------------------------------------------------------------------------------------------
# The pieces' corners


def bar(o, w, h, length, az=0.0, ay=0.0, ax=0.0, cut1=90.0, cut2=90.0):
    """A straight piece from o along +x, w across y and h along z, its ends cut, then turned about o."""
    t0 = polar(lift(o, h / 2), (w / 2) / cosd(cut1 - 90), cut1 + 180)
    t1 = polar(t0, w / cosd(cut1 - 90), cut1)
    t3 = polar(lift(add(o, (length, 0, 0)), h / 2), (w / 2) / cosd(cut2 - 90), cut2 + 180)
    t2 = polar(t3, w / cosd(cut2 - 90), cut2)
    corners = [t0, t1, t2, t3] + [lift(p, -h) for p in (t0, t1, t2, t3)]
    return [rotate(p, ax, ay, az, o) for p in corners]


def bar_between(a, b, w, h):
    """A rod between two points; none between one point and itself (its faces have no area)."""
    if math.dist(a, b) < 1e-9:
        return []
    return bar(a, w, h, math.dist(a, b), vector_angle(b[1] - a[1], b[0] - a[0]))


def bend(o, w, h, r, extension, angle, turn=0.0, heel=0):
    """A rectangular bend about the vertical through o (radii r to r + w) with its two extensions."""
    points = []
    for i in range(SEGMENTS + 1):
        a = angle * i / SEGMENTS
        for radius in (r, r + w):
            for z in (h / 2, -h / 2):
                points.append(polar(lift(o, z), radius, a))
    if heel != 0:
        alpha = angle / 4 if heel == 1 else angle / 2
        for a in (alpha, angle - alpha):
            for z in (h / 2, -h / 2):
                points.append(polar(lift(o, z), (r + w) / cosd(alpha), a))
    points += bar(polar(o, w / 2 + r, angle), w, h, extension, angle + 90)
    points += bar(add(o, (w / 2 + r, 0, 0)), w, h, extension, 270)
    return [rotate(p, 0, 0, turn, o) for p in points]


def wire_grid(o, w, h, length, wire, along, across, ax=0.0, ay=0.0, az=0.0, middle=False):
    """The basket's box: its frames are spread about (length - wire) / 2, so the first may stand out of the
    start by up to half a wire."""
    start = polar(o, length / 2, az + 180) if middle else o
    frames = int((length - wire) / along + 1)
    first = ((length - wire) - (frames - 1) * along) / 2 - wire / 2 if frames >= 1 else 0
    low = min(0.0, first)
    corners = [add(start, (x, y, z)) for x in (low, length) for y in (-w / 2, w / 2) for z in (-h / 2, h / 2)]
    return [rotate(p, ax, ay, az, start) for p in corners]


# ------------------------------------------------------------------------------------------------
# The classes: (points of the model's faces for its box, ends as (point, first axis))


class Values:
    def __init__(self, parameters, options):
        self.p = parameters
        self.o = options

    def __getitem__(self, n):
        return self.p[n]

    def option(self, k):
        return int(self.o[k])


def rung_block(v, first):
    return dict(t=v[first], rw=v[first + 1], rh=v[first + 2], rd=v[first + 3], f=v[first + 1] / 2 + v[first + 4])


def flat_end(at, angle):
    return (at, direction(angle))


def model_1348(v):
    W, D, A, R, E = v[0], v[1], v[2], v[3], v[4]
    rb = rung_block(v, 5)
    wire, along, across = v[10], v[11], v[12]
    n, construction = v.option(0), v.option(1)
    origin = (0.0, 0.0, 0.0)

    def outlet(r):
        return polar(polar(origin, r, A), E, A + 90)

    points = []
    if construction in (0, 2):
        points += bend(origin, W, D, R, E, A, 0, v.option(3))
    elif construction == 1:
        t = rb["t"]
        points += bend(origin, t, D, R - t, E, A) + bend(origin, t, D, R + W, E, A)
        zr = -(rb["rd"] - D / 2 + rb["rh"] / 2)
        points += bar((R, -(E - rb["f"]), zr), rb["rw"], rb["rh"], W)
        points += bar(lift(polar(polar(origin, R, A), E - rb["f"], A + 90), zr), rb["rw"], rb["rh"], W, A)
        for i in range(1, n - 1):
            a = i * A / (n - 1)
            points += bar(lift(polar(origin, R, a), zr), rb["rw"], rb["rh"], W, a)
    elif construction == 3:
        length = (R + W / 2) * tand(A / 2) + E
        points += wire_grid((R + W / 2, -E, 0), W, D, length, wire, along, across, az=90)
        points += wire_grid(outlet(R + W / 2), W, D, length, wire, along, across, az=A + 270)
    elif construction == 4:
        short = along + wire
        points += wire_grid((R + W / 2, -E, 0), W, D, short, wire, along, across, az=90)
        points += wire_grid(outlet(R + W / 2), W, D, short, wire, along, across, az=A + 270)
        outer, inner = (R + W, -E + short, 0.0), (R, -E + short, 0.0)
        outer_last = polar(outlet(R + W), short, A + 270)
        inner_last = polar(outer_last, W, A + 180)

        def rods(o_to, i_to):
            return (bar_between(outer, o_to, wire, wire) + bar_between(inner, i_to, wire, wire)
                    + bar_between(lift(outer, D / 2), lift(o_to, D / 2), wire, wire))

        for i in range(1, n - 1):
            a = i * A / (n - 1)
            points += wire_grid(polar(origin, R + W / 2, a), W, D, short, wire, along, across, az=a + 90, middle=True)
            s = polar(polar(origin, R + W, a), short / 2, a + 270)
            t = polar(s, W, a + 180)
            points += rods(s, t)
            outer, inner = polar(s, short, a + 90), polar(t, short, a + 90)
        points += rods(outer_last, inner_last)
    ends = [flat_end((R + W / 2, -E, 0.0), 180), flat_end(outlet(R + W / 2), A)]
    sizes = [(W, D), (W, D)]
    return points, ends, sizes


def model_1349(v, pattern):
    W, D, R, E = v[0], v[1], v[3], v[4]
    W2 = W if v[2] >= NOT_GIVEN else v[2]
    rb = rung_block(v, 5)
    wire, along, across = v[10], v[11], v[12]
    construction = v.option(0)
    turned = pattern != 879
    x2 = 2 * R + W2
    inlet, outlet, branch = (-E, R + W / 2, 0.0), (x2 + E, R + W / 2, 0.0), (R + W2 / 2, -E, 0.0)
    points = []
    if construction == 1:
        t, h = rb["t"], rb["rd"] - D / 2 + rb["rh"] / 2
        points += bend((0, 0, 0), t, D, R - t, E, 90) + bend((x2, 0, 0), t, D, R - t, E, 90, 90)
        points += bar((-E, R + W + t / 2, 0), t, D, 2 * (E + R) + W2)
        c45 = cosd(45)
        points += bar((R * c45, R * c45, -h), rb["rw"], rb["rh"], 2 * R * (1 - c45) + W2, cut1=135, cut2=45)
        for x in (R, R + W2):
            points += bar((x, R * c45, -h), rb["rw"], rb["rh"], (1 - c45) * R + W, 90)
        points += bar((R, -(E - rb["f"]), -h), rb["rw"], rb["rh"], W2)
        points += bar((-(E - rb["f"]), R, -h), rb["rw"], rb["rh"], W, 90)
        points += bar((x2 + E - rb["f"], R, -h), rb["rw"], rb["rh"], W, 90)
    elif construction == 3:
        points += wire_grid(inlet, W, D, 2 * (E + R) + W2, wire, along, across)
        points += wire_grid(branch, W2, D, E + R, wire, along, across, az=90)
    else:
        for x in (0.0, x2):
            for y in (R, R + W):
                for z in (D / 2, -D / 2):
                    points.append((x, y, z))
        for i in range(SEGMENTS + 1):
            for z in (D / 2, -D / 2):
                points.append(polar((0, 0, z), R, 90 * i / SEGMENTS))
                points.append(polar((x2, 0, z), R, 90 + 90 * i / SEGMENTS))
        points += bar((R + W2 / 2, 0, 0), W2, D, E, 270)
        points += bar((0, R + W / 2, 0), W, D, E, 180) + bar((x2, R + W / 2, 0), W, D, E)
    ends = [flat_end(inlet, 90), flat_end(outlet, 270)]
    if turned:
        turn = 270 if v.option(2) == 1 else 90
        points = [rotate(p, turn, 0, 0, inlet) for p in points]
        # The branch's mark tilts with the end before the whole turns.
        axis = rotate(rotate(direction(180), 0, 90, 0), turn, 0, 0)
        ends.insert(0, (rotate(branch, turn, 0, 0, inlet), axis))
        sizes = [(D, W), (D, W), (D, W2)]
    else:
        ends.insert(0, flat_end(branch, 180))
        sizes = [(W, D), (W, D), (W2, D)]
    # Declared in the order 1, 2, 3; the branch's mark is made first.
    return points, [ends[1], ends[2], ends[0]], sizes


def model_1351(v):
    W1, D1, W2, L = v[0], v[1], v[2], v[4]
    D2 = D1 if v[14] >= NOT_GIVEN else v[14]
    rb = rung_block(v, 6)
    wire, along, across = v[11], v[12], v[13]
    which, construction, calculated = v.option(0), v.option(1), v.option(2) == 1
    o = (W1 - W2) / 2 if which == 0 else W1 - W2
    if calculated:
        a, S, r = vector_angle(L, o), 0.0, L
    else:
        a, S = v[3], v[5]
        r = tand(a) * o
    n = L - r - S
    s = math.hypot(r, o)
    k = o if which != 1 else 0.0
    narrow = (-W1 / 2 + W2 / 2 + k, L, -(D1 - D2) / 2)
    points = []
    if construction == 1:
        t = rb["t"]
        for side in (1, 2):
            h = -(90 - a) / 2 if side == 1 else (90 - a) / 2
            at = ((-1 if side == 1 else 1) * (W1 + t) / 2, 0.0, 0.0)
            slopes = which != 1 if side == 1 else which != 2
            pieces = ([(S, 90, 90, 90 + h), (s, a if side == 1 else 180 - a, 90 - h, 90 - h), (n, 90, 90 + h, 90)]
                      if slopes else [(L, 90, 90, 90)])
            for length, heading, c1, c2 in pieces:
                points += bar(at, t, D1, length, heading, cut1=c1, cut2=c2)
                at = polar(at, length, heading)
        zr = -(rb["rd"] - D1 / 2 + rb["rh"] / 2)
        points += bar((-W1 / 2, rb["f"], zr), rb["rw"], rb["rh"], W1)
        points += bar((-W1 / 2 + k, L - rb["f"], zr), rb["rw"], rb["rh"], W2)
    elif construction == 3:
        points += wire_grid((0, 0, 0), W1, D1, r / 2 + S, wire, along, across, az=90)
        points += wire_grid((narrow[0], L, 0), W2, D2, r / 2 + n, wire, along, across, az=270)
    else:
        for x, y in ((-W1 / 2, S), (W1 / 2, S), (-W1 / 2 + k, S + r), (-W1 / 2 + k + W2, S + r)):
            for z in (D1 / 2, -D1 / 2):
                points.append((x, y, z))
        points += bar((0, S, 0), W1, D1, S, 270)
        points += bar((-W1 / 2 + k + W2 / 2, S + r, -(D1 - D2) / 2), W2, D2, n, 90)
    return points, [flat_end((0.0, 0.0, 0.0), 180), flat_end(narrow, 0)], [(W1, D1), (W2, D2)]


def model_1350(v):
    W, D, A, P, E = v[0], v[1], v[2], v[3], v[4]
    rb = rung_block(v, 5)
    n, construction, up = v.option(0), v.option(1), v.option(2) == 1
    b = P - E / tand(A / 2) if P > 0 else 0.0
    step = A / (n - 1)
    half = step / 2
    rc = D / 2 + b
    m = tand(half) * rc
    j = rc / cosd(half)
    origin = (0.0, 0.0, 0.0)
    points = []
    if construction == 1:
        t = rb["t"]
        for z in ((W + t) / 2, -(W + t) / 2):
            points += bar((rc, -E, z), D, t, E + m, 90, cut1=90, cut2=90 + half)
            for k in range(1, n):
                last = k == n - 1
                points += bar(lift(polar(origin, j, (k - 1) * step + half), z), D, t, E + m if last else 2 * m,
                              k * step + 90, cut1=90 - half, cut2=90 if last else 90 + half)
        e = D - rb["rd"] - rb["rh"] / 2 if up else rb["rh"] / 2 + rb["rd"]
        r = b + e
        points += bar((r, -(E - rb["f"]), W / 2), rb["rw"], rb["rh"], W, 0, 90, 0)
        points += bar(lift(polar(polar(origin, r, A), E - rb["f"], A + 90), W / 2), rb["rw"], rb["rh"], W, 0, 90,
                      180 - A)
        for k in range(1, n - 1):
            points += bar(lift(polar(origin, r, k * step), W / 2), rb["rw"], rb["rh"], W, 0, 90, 180 - k * step)
    elif construction in (0, 2):
        points += bend(origin, D, W, b, E, A, 0, 2 if b == 0 else 0)
    box = (0, 0, -1) if not up else (0, 0, 1)
    ends = [((rc, -E, 0.0), box), (polar(polar(origin, rc, A), E, A + 90), (0, 0, 1) if not up else (0, 0, -1))]
    if not up:
        points = [rotate(p, 0, 0, 180) for p in points]
        ends = [(rotate(p, 0, 0, 180), rotate(axis, 0, 0, 180)) for p, axis in ends]
    return points, ends, [(W, D), (W, D)]


def model_1356(v):
    W, D, L, S, E = v[0], v[1], v[2], v[3], v[4]
    wire, along, across = v[5], v[6], v[7]
    construction = v.option(1)
    c = L - 2 * E
    g = q = 0.0
    b, f = abs(S), math.hypot(c, D - abs(S))
    if b > 0 and not (D > f or c < 0):
        e = math.degrees(math.atan2(D - abs(S), c))
        h = 90 - math.degrees(math.acos(D / f)) - e
        q, g = h / 2, D * tand(h / 2)
    if S < 0:
        q = -q
    s = vector_angle(S, c - g)
    length = math.hypot(c - g, S)
    j1 = (E + g / 2, 0.0, 0.0)
    j2 = polar(j1, length, s)
    points = []
    if construction in (0, 2):
        points += bar((0, 0, 0), D, W, E + g / 2, cut2=90 + q)
        points += bar(j1, D, W, length, s, cut1=90 - q, cut2=90 - q)
        points += bar(j2, D, W, g / 2 + E, cut1=90 + q)
    elif construction == 1:
        m1 = polar(j1, g / 2, s)
        m2 = add(polar(m1, length - g / 2, s), (g / 2, 0, 0))
        points += wire_grid((0, 0, 0), W, D, E, wire, along, across, ax=270)
        points += wire_grid(m1, W, D, length - g, wire, along, across, ax=270, az=s)
        points += wire_grid(m2, W, D, E, wire, along, across, ax=270)
        slope_end = polar(sub(m2, (g / 2, 0, 0)), g / 2, s + 180)
        for z in (W / 2, -W / 2):
            points += bar_between((E, 0, z), lift(m1, z), wire, wire)
            points += bar_between(lift(m2, z), lift(slope_end, z), wire, wire)
    ends = [((0.0, 0.0, 0.0), (0, 0, -1)), ((L, S, 0.0), (0, 0, 1))]
    return points, ends, [(W, D), (W, D)]


def model_1338(v):
    W, D, R, E = v[0], v[1], v[2], v[3]
    rb = rung_block(v, 4)
    construction = v.option(1)
    k = W / 2 + R
    g = math.sqrt(2) * k
    origin = (0.0, 0.0, 0.0)
    points = []
    for a in (0, 90, 180, 270):
        centre = polar(origin, g, a + 225)
        if construction == 1:
            t = rb["t"]
            zr = -(rb["rd"] - D / 2 + rb["rh"] / 2)
            points += bend(centre, t, D, R - t, E, 90, a)
            points += bar(lift(polar(polar(centre, R, a), E - rb["f"], a - 90), zr), rb["rw"], rb["rh"], W, a)
            points += bar(lift(polar(centre, R, a + 45), zr), rb["rw"], rb["rh"], W + 2 * R * (1 - cosd(45)), a)
        else:
            for i in range(SEGMENTS + 1):
                for z in (D / 2, -D / 2):
                    points.append(lift(polar(centre, R, a + 90 * i / SEGMENTS), z))
            p0 = lift(polar(centre, R, a), D / 2)
            mouth = lift(polar(p0, W / 2, a), -D / 2)
            points += bar(mouth, W, D, E, a - 90)
    if construction == 1:
        reach = g - R
        zr = -(rb["rd"] - D / 2 + rb["rh"] / 2)
        points += bar(lift(polar(origin, reach, 135), zr), rb["rw"], rb["rh"], 2 * reach, -45)
        points += bar(lift(polar(origin, reach, 225), zr), rb["rw"], rb["rh"], 2 * reach, 45)
    ends = [flat_end(polar(origin, k + E, a + 270), a + 180) for a in (0, 90, 180, 270)]
    return points, ends, [(W, D)] * 4


def expected(summary):
    v = Values(summary["parameters"], summary["options"])
    cls, pattern = summary["class"], summary["pattern"]
    if cls == 1348:
        return model_1348(v)
    if cls == 1349:
        return model_1349(v, pattern)
    if cls == 1351:
        return model_1351(v)
    if cls == 1350:
        return model_1350(v)
    if cls == 1356:
        return model_1356(v)
    if cls == 1338:
        return model_1338(v)
    raise ValueError("class %d is no tray fitting" % cls)


# ------------------------------------------------------------------------------------------------
# What itemrun wrote


def read_summary(path):
    summary = {"parameters": {}, "options": {}, "connectors": []}
    section = None
    with open(path) as text:
        for line in text:
            words = line.split()
            if not words:
                continue
            if words[0] in ("class", "pattern", "parts"):
                summary[words[0]] = int(words[1])
            elif words[0] == "validate":
                summary["valid"] = int(words[1])
            elif words[0] in ("parameters", "options", "connectors", "seams"):
                section = words[0]
            elif words[0] == "strips":
                section = None
            elif line.startswith("  ") and section == "parameters":
                summary["parameters"][int(words[1])] = float(words[3])
            elif line.startswith("  ") and section == "options":
                summary["options"][int(words[0])] = float(words[3])
            elif line.startswith("  ") and section == "connectors":
                summary["connectors"].append((float(words[10]), float(words[12])))
    return summary


def face_corners(entity):
    return [tuple(entity.dxf.get(name)) for name in ("vtx0", "vtx1", "vtx2", "vtx3")]


def key(p):
    return tuple(round(c, 4) + 0.0 for c in p)


def polygon(corners):
    """The face's distinct corners in order, or None for a face without area."""
    points = []
    for c in corners:
        k = key(c)
        if not points or points[-1] != k:
            points.append(k)
    while len(points) > 1 and points[0] == points[-1]:
        points.pop()
    if len(points) < 3:
        return None
    normal = [0.0, 0.0, 0.0]
    for i in range(len(points)):
        a, b = points[i], points[(i + 1) % len(points)]
        normal[0] += (a[1] - b[1]) * (a[2] + b[2])
        normal[1] += (a[2] - b[2]) * (a[0] + b[0])
        normal[2] += (a[0] - b[0]) * (a[1] + b[1])
    return points if math.hypot(*normal) > 1e-6 else None


def closure_problems(faces):
    edges = {}
    for corners in faces:
        points = polygon(corners)
        if points is None:
            continue
        for i in range(len(points)):
            edge = tuple(sorted((points[i], points[(i + 1) % len(points)])))
            edges[edge] = edges.get(edge, 0) + 1
    problems = ["edge %s %s belongs to %d faces" % (e[0], e[1], n) for e, n in edges.items() if n > 2]
    degree = {}
    for (a, b), n in edges.items():
        if n == 1:
            degree[a] = degree.get(a, 0) + 1
            degree[b] = degree.get(b, 0) + 1
    odd = sorted(p for p, d in degree.items() if d % 2)
    if odd:
        problems.append("%d corners where an open edge stops short, the first at %s" % (len(odd), odd[0]))
    return problems[:5]


def check(folder, flags):
    problems = []
    summary = read_summary(os.path.join(folder, "summary.txt"))
    if summary.get("valid") != 1:
        problems.append("the item is not valid")
    if summary.get("parts") != 0:
        problems.append("%s flat parts" % summary.get("parts"))
    parts = ezdxf.readfile(os.path.join(folder, "parts.dxf"))
    if len(parts.modelspace()):
        problems.append("parts.dxf holds %d entities" % len(parts.modelspace()))
    points, ends, sizes = expected(summary)
    if len(summary["connectors"]) != len(sizes) or any(
            abs(a - c) > TOLERANCE or abs(b - d) > TOLERANCE
            for (a, b), (c, d) in zip(summary["connectors"], sizes)):
        problems.append("ends %s, expected %s" % (summary["connectors"], sizes))

    model = ezdxf.readfile(os.path.join(folder, "model.dxf"))
    auditor = model.audit()
    problems += ["audit error: %s" % e.message for e in auditor.errors]
    problems += ["audit fix: %s" % f.message for f in auditor.fixes]
    faces = [face_corners(e) for e in model.modelspace().query("3DFACE") if e.dxf.layer == "0"]
    marks = [face_corners(e) for e in model.modelspace().query("3DFACE") if e.dxf.layer == "ENDS"]
    if not faces:
        problems.append("no faces")
    problems += closure_problems(faces)

    got_low = [min(c[i] for f in faces for c in f) for i in range(3)] if faces else [0, 0, 0]
    got_high = [max(c[i] for f in faces for c in f) for i in range(3)] if faces else [0, 0, 0]
    want_low = [min(p[i] for p in points) for i in range(3)]
    want_high = [max(p[i] for p in points) for i in range(3)]
    if any(abs(a - b) > TOLERANCE for a, b in zip(got_low + got_high, want_low + want_high)):
        problems.append("box %s - %s, expected %s - %s" % (
            [round(c, 4) for c in got_low], [round(c, 4) for c in got_high],
            [round(c, 4) for c in want_low], [round(c, 4) for c in want_high]))

    if "ends" in flags:
        if len(marks) != len(ends):
            problems.append("%d end marks, expected %d" % (len(marks), len(ends)))
        for number, (mark, (at, axis)) in enumerate(zip(marks, ends), 1):
            got_axis = sub(mark[2], mark[1])
            if math.dist(mark[0], at) > TOLERANCE or math.dist(got_axis, axis) > TOLERANCE:
                problems.append("end %d at %s along %s, expected at %s along %s" % (
                    number, key(mark[0]), key(got_axis), key(at), key(axis)))
    elif marks:
        problems.append("%d end marks with connector solids off" % len(marks))

    if "same" in flags:
        other = ezdxf.readfile(os.path.join(os.path.dirname(folder), flags["same"], "model.dxf"))
        theirs = [face_corners(e) for e in other.modelspace().query("3DFACE") if e.dxf.layer == "0"]
        # Connector solids leave out the faces collapsed to a line, which show nothing.
        def shown(face_list):
            return [[key(c) for c in f] for f in face_list if polygon(f) is not None]

        if shown(faces) != shown(theirs):
            problems.append("the faces differ from those of %s" % flags["same"])

    print("%s: class %s, %d faces, %d end marks, %s" % (
        os.path.basename(folder), summary.get("class"), len(faces), len(marks), "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return not problems


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    results = []
    for case in sys.argv[2:]:
        name, *rest = case.split(":")
        flags = {}
        for flag in rest:
            word, _, value = flag.partition("=")
            flags[word] = value
        results.append(check(os.path.join(sys.argv[1], name), flags))
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
