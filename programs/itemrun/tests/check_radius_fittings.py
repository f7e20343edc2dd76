"""Checks the radius elbows, S-offsets, angled transitions, curved-seat fittings and radiused boots itemrun
developed against closed forms computed here from the case's dimensions: ezdxf reads parts.dxf, shapely
measures its outlines, and every developed edge, arc and bend line is compared with the length, radius or
sweep the geometry gives it.

Usage: check_radius_fittings.py FOLDER KIND KEY=VALUE ...
  elbow      W1 D1 W2 D2 A r b c d form (0 arc, 1 chord, 2 tangents) [heel]: the throat strip's run, the heel
             strip's run, the flat cheek's arcs (radii R and r) or the sloped cheek's edges at their 3D lengths
  offset     W1 D1 W2 D2 L c1 c2 e f rA rB equal: each wall's arcs against the offset and the run, the second
             arc shortened to R - r (short=1), no arcs (arcs=0), a straight cheek's box
  transition W1 D1 W2 D2 L A E1 E2 X Y B swap mirrored: every wall's sides and collars at their 3D lengths, its
             bend line the chosen diagonal, none for plane walls
  seat       W Lg T E F G H K flip: the seat arcs, the runs s + K, every ring step a developed edge
  boot       W D L a b off e t o0: the flat points F1 to F10 on the body's outline, the outlet, the strip's run"""

import bisect
import math
import os
import sys

import ezdxf
from shapely.geometry import LinearRing, Polygon

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_parts_dxf import chain  # noqa: E402

# Of a part's size: developed lengths are kept to this share.
SHARE = 1e-6


class Part:
    def __init__(self, outline):
        self.outline = outline
        self.holes, self.lines, self.arcs, self.bends = [], [], [], []

    def size(self):
        minx, miny, maxx, maxy = self.outline.bounds
        return max(maxx - minx, maxy - miny)


def read_parts(folder, problems):
    doc = ezdxf.readfile(os.path.join(folder, "parts.dxf"))
    auditor = doc.audit()
    problems += ["audit: %s" % e.message for e in auditor.errors]
    entities = list(doc.modelspace())
    rings = chain([e for e in entities if e.dxf.layer.upper() != "NT0"], problems)
    outlines, holes = [], []
    for ring in rings:
        polygon = Polygon(ring)
        if not polygon.is_valid:
            problems.append("a ring is not valid")
        (holes if LinearRing(ring).is_ccw else outlines).append(polygon)
    parts = [Part(o) for o in sorted(outlines, key=lambda p: p.bounds[0])]

    def owner(x):
        for part in parts:
            if part.outline.bounds[0] - 1e-6 <= x <= part.outline.bounds[2] + 1e-6:
                return part
        return None

    for hole in holes:
        part = owner(hole.centroid.x)
        if part:
            part.holes.append(hole)
    for e in entities:
        kind = e.dxftype()
        if kind == "LINE":
            a, b = e.dxf.start, e.dxf.end
            part = owner((a[0] + b[0]) / 2)
            if part is None:
                continue
            length = math.hypot(b[0] - a[0], b[1] - a[1])
            (part.bends if e.dxf.layer.upper() == "NT0" else part.lines).append(length)
        elif kind == "ARC":
            part = owner(e.dxf.center[0] + e.dxf.radius * math.cos(math.radians(e.dxf.start_angle)))
            if part:
                part.arcs.append((e.dxf.radius, (e.dxf.end_angle - e.dxf.start_angle) % 360))
    return parts


def near(a, b, tolerance):
    return abs(a - b) <= tolerance


def expect(problems, ok, text):
    if not ok:
        problems.append(text)


def same_lengths(problems, part, expected, what):
    """The part's outline lines are the expected lengths (any order, zero lengths left out)."""
    drawn = sorted(v for v in part.lines if v > 1e-9)
    wanted = sorted(v for v in expected if v > 1e-9)
    tolerance = SHARE * part.size()
    if len(drawn) != len(wanted) or any(not near(a, b, tolerance) for a, b in zip(drawn, wanted)):
        problems.append("%s: lines %s, expected %s" % (what, ["%.6f" % v for v in drawn], ["%.6f" % v for v in wanted]))


def holds_lengths(problems, part, expected, what):
    tolerance = SHARE * part.size()
    for length in expected:
        if length > 1e-9 and not any(near(length, v, tolerance) for v in part.lines):
            problems.append("%s: no line of %.6f" % (what, length))


def dist(p, q):
    return math.dist(p, q)


def polar(c, r, a):
    return (c[0] + r * math.cos(math.radians(a)), c[1] + r * math.sin(math.radians(a)))


# ------------------------------------------------------------------------------------------------------------
# The radius elbow: throat of an arc, a chord or two tangents; heel radius and straights from the widths.

def elbow(parts, v, problems):
    w1, d1, w2, d2, a, r, b, c, d = (v[k] for k in ("W1", "D1", "W2", "D2", "A", "r", "b", "c", "d"))
    form = int(v["form"])
    expect(problems, len(parts) == 4, "%d parts, expected 4" % len(parts))
    if len(parts) != 4:
        return
    half = math.radians(a / 2)
    if form == 2:
        r = r / math.tan(half)
    throat = 2 * r * math.tan(half) if form == 2 else 2 * r * math.sin(half) if form == 1 else r * math.radians(a)
    larger, smaller = max(w1, w2), min(w1, w2)
    computed = r + larger - (larger - smaller) / (2 * math.sin(half) ** 2)
    heel = v.get("heel", -1)
    R = computed if heel < 0 else heel
    m = 0 if R == computed else math.tan(half) * (computed - R)
    o = m + abs(w1 - w2) / math.tan(half)
    e2, e1 = (c + m, o + b) if w2 > w1 else (c + o, m + b)
    h1, h2 = e1 - b, e2 - c
    bend = R * math.radians(a)
    run = lambda p: p.outline.bounds[2] - p.outline.bounds[0]   # noqa: E731
    if d == 0 and d1 - d - d2 == 0:
        expect(problems, near(run(parts[2]), b + throat + c, 1e-6 * run(parts[2])),
               "throat strip runs %.6f, expected %.6f" % (run(parts[2]), b + throat + c))
        expect(problems, near(run(parts[3]), b + h1 + bend + h2 + c, 1e-6 * run(parts[3])),
               "heel strip runs %.6f, expected %.6f" % (run(parts[3]), b + h1 + bend + h2 + c))
        radii = sorted(radius for radius, sweep in parts[0].arcs)
        wanted = sorted([R, r] if form == 0 else [R])
        expect(problems, len(radii) == len(wanted) and all(near(x, y, 1e-5) for x, y in zip(radii, wanted)),
               "flat cheek's arcs %s, expected %s" % (radii, wanted))
        return
    # A sloped cheek: every straight edge at its 3D length. Plan of the top face (end 1 along +y from y = -b,
    # the throat centre r beyond (-W1/2, 0) along -x); depths in proportion along the throat and the heel.
    H = bend + max(h1, 0) + max(h2, 0)
    for bottom in (0, 1):
        drop = (d1 - d - d2) if bottom else d
        sign = 1 if bottom else -1
        z0 = -d1 / 2 if bottom else d1 / 2
        zt = lambda share: z0 + sign * drop * share   # noqa: E731
        zh = lambda s: zt(s / H if H else 0)           # noqa: E731
        tc = (-w1 / 2 - r, 0)
        t0, t1 = (-w1 / 2, 0), polar(tc, r, a)
        te1, te2 = (-w1 / 2, -b), polar(t1, c, a + 90)
        hc = (w1 / 2 - R, h1)
        he1, hc1, has = (w1 / 2, -b), (w1 / 2, min(h1, 0)), (w1 / 2, h1)
        hae = polar(hc, R, a)
        hc2, he2 = polar(hae, max(h2, 0), a + 90), polar(hae, h2 + c, a + 90)
        p3 = lambda p, z: (p[0], p[1], z)              # noqa: E731
        T = [p3(te1, zt(0)), p3(t0, zt(0)), None, p3(t1, zt(1)), p3(te2, zt(1))]
        if form == 2:
            T[2] = p3((t0[0], r * math.tan(half)), zt(0.5))
        elif form == 1:
            T[2] = p3(((t0[0] + t1[0]) / 2, (t0[1] + t1[1]) / 2), zt(0.5))
        Hp = [p3(he1, zh(0)), p3(hc1, zh(0)), p3(has, zh(max(h1, 0))), p3(hae, zh(max(h1, 0) + bend)),
              p3(hc2, zh(H)), p3(he2, zh(H))]
        expected = [dist(T[0], Hp[0]), dist(Hp[0], Hp[1]), dist(Hp[1], Hp[2]), dist(Hp[3], Hp[4]), dist(Hp[4], Hp[5]),
                    dist(Hp[5], T[4]), dist(T[4], T[3]), dist(T[1], T[0])]
        if form != 0:
            expected += [dist(T[3], T[2]), dist(T[2], T[1])]
        same_lengths(problems, parts[bottom], expected, "cheek %d" % bottom)


# ------------------------------------------------------------------------------------------------------------
# The radius offset: each wall's two arcs against its offset and the run.

def offset(parts, v, problems):
    w1, w2, L, c1, c2, e = (v[k] for k in ("W1", "W2", "L", "c1", "c2", "e"))
    unit = v.get("unit", 25)
    R = L - c1 - c2
    walls = {"A": e, "B": w2 + e - w1}
    expect(problems, len(parts) == 4, "%d parts, expected 4" % len(parts))
    if not parts:
        return
    arcs = parts[0].arcs
    if v.get("arcs", 1) == 0:
        expect(problems, not arcs, "cheek has arcs %s" % arcs)
    if v.get("box"):
        minx, miny, maxx, maxy = parts[0].outline.bounds
        expect(problems, near(maxx - minx, L, 1e-6 * L) and near(maxy - miny, w1, 1e-6 * L),
               "straight cheek is %.6f x %.6f" % (maxx - minx, maxy - miny))
    if v.get("short"):
        wanted = R - v["rA"]
        expect(problems, any(near(radius, wanted, 1e-5) for radius, sweep in arcs),
               "no arc shortened to R - r = %.6f in %s" % (wanted, arcs))
    if v.get("closed", 0):
        # Each wall whose S is curved: two of the cheek's arcs of one sweep meet its offset and the run.
        tolerance = 0.0004 * unit
        for name, x in walls.items():
            if x == 0:
                continue
            fits = any(near(s1, s2, 1e-6) and near((1 - math.cos(math.radians(s1))) * (r1 + r2), abs(x), tolerance)
                       and near(math.sin(math.radians(s1)) * (r1 + r2), R, tolerance)
                       for i, (r1, s1) in enumerate(arcs) for j, (r2, s2) in enumerate(arcs) if i < j)
            expect(problems, fits,
                   "wall %s: no two arcs reach the offset %.4f over the run %.4f (%s)" % (name, x, R, arcs))


# ------------------------------------------------------------------------------------------------------------
# The angled transition: corners from the dimensions, walls 1, 3, 2, 4 laid out along their diagonals.

def transition(parts, v, problems):
    if v.get("mirrored"):
        w2, d2, w1, d1 = (v[k] for k in ("W1", "D1", "W2", "D2"))
        x, y, b = -v["X"], (d1 - d2) / 2, 0
    else:
        w1, d1, w2, d2 = (v[k] for k in ("W1", "D1", "W2", "D2"))
        x, y, b = v["X"], v["Y"], v["B"]
    L, A, E1, E2 = v["L"], v["A"], v["E1"], v["E2"]
    ca, sa = math.cos(math.radians(A)), math.sin(math.radians(A))
    cb, sb = math.cos(math.radians(b)), math.sin(math.radians(b))
    g = L + w1 / 2 * ca
    C = [None, (0, 0, 0), (0, 0, -d1), (w1 * ca, -w1 * sa, -d1), (w1 * ca, -w1 * sa, 0), (g, -x, -y)]
    C.append((g, -x - d2 * sb, -y - d2 * cb))
    C.append((C[6][0], C[6][1] - w2 * cb, C[6][2] + w2 * sb))
    C.append((g, -x - w2 * cb, -y + w2 * sb))
    corners = {1: (1, 2, 6, 5), 3: (3, 4, 8, 7), 2: (4, 1, 5, 8), 4: (2, 3, 7, 6)}
    k = {n: 0 for n in corners}
    if b != 0:
        k = {n: 1 if b > 0 else 2 for n in corners}
    elif A != 90:
        k[2] = 0 if y == 0 else 1 if y < 0 else 2
        vv = d1 - d2 - y
        k[4] = 0 if vv == 0 else 1 if vv > 0 else 2
    if v.get("swap"):
        k = {n: 3 - c if c else 0 for n, c in k.items()}
    expect(problems, len(parts) == 4, "%d parts, expected 4" % len(parts))
    for part, n in zip(parts, (1, 3, 2, 4)):
        q = [C[i] for i in corners[n]]
        sides = [dist(q[0], q[1]), dist(q[1], q[2]), dist(q[2], q[3]), dist(q[3], q[0])]
        same_lengths(problems, part, sides + [E1, E1, E2, E2], "wall %d" % n)
        if k[n] == 0:
            expect(problems, not part.bends, "plane wall %d has bend lines %s" % (n, part.bends))
        else:
            diagonal = dist(q[1], q[3]) if k[n] == 1 else dist(q[0], q[2])
            expect(problems, len(part.bends) == 1 and near(part.bends[0], diagonal, SHARE * part.size()),
                   "wall %d: bend lines %s, expected the diagonal %.6f" % (n, part.bends, diagonal))


# ------------------------------------------------------------------------------------------------------------
# The fitting on a curved seat: rings on circles of radius R1 (first face) and R2, T apart.

def seat(parts, v, problems):
    T, E, F, G, K = (v[k] for k in ("T", "E", "F", "G", "K"))
    flip = v.get("flip", 0)
    n = int(v.get("n", 48))
    R1, R2 = (G, G + T) if flip else (G + T, G)
    expect(problems, len(parts) == 3, "%d parts, expected 3" % len(parts))
    if len(parts) != 3:
        return
    a1 = math.degrees(math.asin(F / R1))
    a2 = math.degrees(math.asin(min(1, F / R2)))
    radii = sorted(radius for radius, sweep in parts[0].arcs)
    wanted = sorted([R1] + ([R2] if a2 < 90 - 1e-9 else []))
    expect(problems, len(radii) == len(wanted) and all(near(x, y, 1e-5) for x, y in zip(radii, wanted)),
           "corner piece's arcs %s, expected %s" % (radii, wanted))
    s = R1 * math.radians(90 - a1)
    expect(problems, sum(1 for length in parts[2].lines if near(length, s + K, SHARE * parts[2].size())) == 2,
           "the body has no two runs s + K = %.6f" % (s + K))

    def ring(radius, z0, sign, mirror):
        points = [(E + 2 * F if mirror else 0, 0, z0)]
        for i in range(n + 1):
            t = math.radians(90.0 * i / n)
            u, w = (1 - math.cos(t)) * F, math.sin(t) * F
            a = math.asin(min(1, u / radius))
            z = z0 + sign * (1 - math.cos(a)) * radius
            points.append(((E + 2 * F - w) if mirror else w, u, z))
        return [dist(points[i], points[i + 1]) for i in range(1, len(points) - 1)]

    sign = 1 if flip else -1
    holds_lengths(problems, parts[0], ring(R1, 0, sign, False), "corner piece, first face")
    holds_lengths(problems, parts[0], ring(R2, -T, sign, False), "corner piece, second face")
    holds_lengths(problems, parts[2], ring(R1, 0, sign, True), "body, second corner")
    expect(problems, all(length > 0.0004 * v.get("unit", 25) for p in parts for length in p.lines),
           "a line of no length")


# ------------------------------------------------------------------------------------------------------------
# The radiused boot: 3D points of the cheeks and the inner wall, and their flat images.

def boot(parts, v, problems):
    W, D, L, a, b, off, e, t, o0 = (v[k] for k in ("W", "D", "L", "a", "b", "off", "e", "t", "o0"))
    c, k = D - b - off, L - W
    lt = W * math.pi / 2 + k
    s = lambda u: u / lt          # noqa: E731
    P = {1: (0, 0, 0), 2: (W, 0, 0), 3: (W, k, -s(k) * off), 5: (0, L, -off), 6: (0, 0, -D), 7: (W, 0, -D),
         8: (W, k, -D + s(k) * c), 10: (0, L, -off - b)}
    q = k + W * math.pi / 4
    P[13] = (W * math.cos(math.pi / 4), k + W * math.sin(math.pi / 4), -s(q) * off)
    P[14] = (P[13][0], P[13][1], -D + s(q) * c)
    d = lambda i, j: dist(P[i], P[j])   # noqa: E731

    def angle(opposite, b_, c_):
        if b_ * c_ == 0:   # a side of no length: the point coincides with its neighbour, any angle will do
            return 0
        return math.degrees(math.acos((b_ * b_ + c_ * c_ - opposite * opposite) / (2 * b_ * c_)))

    a1, a2 = math.degrees(math.atan2(L, off)), math.degrees(math.atan2(L, c))
    u1, u2 = angle(d(6, 8), d(7, 6), d(7, 8)), angle(d(6, 14), d(7, 6), d(7, 14))
    u3, u4 = angle(d(1, 3), d(2, 1), d(2, 3)), angle(d(1, 13), d(2, 1), d(2, 13))
    cs = lambda x: (math.cos(math.radians(x)), math.sin(math.radians(x)))   # noqa: E731
    Fl = {1: (W * cs(a2)[1], 0), 2: (0, W * cs(a2)[0])}
    Fl[3] = (Fl[2][0] + d(7, 8) * cs(u1 + a2 - 90)[0], Fl[2][1] + d(7, 8) * cs(u1 + a2 - 90)[1])
    Fl[4] = (Fl[2][0] + d(7, 14) * cs(u2 + a2 - 90)[0], Fl[2][1] + d(7, 14) * cs(u2 + a2 - 90)[1])
    Fl[5] = (Fl[1][0] + L * cs(a2)[0] / cs(a2)[1], L)
    Fl[6] = (Fl[1][0] + D, 0)
    Fl[7] = (Fl[6][0] + W * cs(a1)[1], W * cs(a1)[0])
    Fl[8] = (Fl[7][0] - d(2, 3) * cs(u3 + a1 - 90)[0], Fl[7][1] + d(2, 3) * cs(u3 + a1 - 90)[1])
    Fl[10] = (Fl[6][0] - L * cs(a1)[0] / cs(a1)[1], L)
    expect(problems, len(parts) == 2, "%d parts, expected 2" % len(parts))
    if len(parts) != 2:
        return
    # The body was moved onto the drawing: some corner of it is F6, and the other points lie where F6 puts them.
    vertices = list(parts[0].outline.exterior.coords)
    # Sorted by x, so that only the vertices within the tolerance in x are measured against a point.
    by_x = sorted(vertices)
    xs = [v[0] for v in by_x]

    def is_vertex(p):
        first = bisect.bisect_left(xs, p[0] - 1e-5)
        last = bisect.bisect_right(xs, p[0] + 1e-5)
        return any(math.dist(p, y) < 1e-5 for y in by_x[first:last])

    shift = None
    for x in vertices:
        candidate = (x[0] - Fl[6][0], x[1] - Fl[6][1])
        if all(is_vertex((Fl[i][0] + candidate[0], Fl[i][1] + candidate[1])) for i in (1, 2, 3, 5, 7, 8, 10)):
            shift = candidate
            break
    expect(problems, shift is not None, "F1 to F10 are not the body's corners: %s" % {i: Fl[i] for i in Fl})
    if shift is None:
        return
    opening = t > 0 and a > 0
    expect(problems, len(parts[0].holes) == (1 if opening else 0), "%d openings in the body" % len(parts[0].holes))
    if opening and parts[0].holes:
        hx0, hy0, hx1, hy1 = parts[0].holes[0].bounds
        top = Fl[5][1] + shift[1] - t
        expect(problems, near(hx1 - hx0, b, 1e-6) and near(hy1 - hy0, a, 1e-6) and near(hy1, top, 1e-6),
               "the opening is %.6f x %.6f up to %.6f" % (hx1 - hx0, hy1 - hy0, hy1))
    strip = parts[1].outline.bounds
    side = a > 0 and not opening
    run = W * math.pi / 2 + o0 + k + (o0 if side else 0) + e
    expect(problems, near(strip[2] - strip[0], run, 1e-6 * run),
           "outer wall runs %.6f, expected %.6f" % (strip[2] - strip[0], run))


def main():
    folder, kind = sys.argv[1], sys.argv[2]
    values = {}
    for item in sys.argv[3:]:
        key, value = item.split("=")
        values[key] = float(value)
    problems = []
    parts = read_parts(folder, problems)
    checks = {"elbow": elbow, "offset": offset, "transition": transition, "seat": seat, "boot": boot}
    checks[kind](parts, values, problems)
    print("%s: %s, %d parts: %s" % (folder, kind, len(parts), "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
