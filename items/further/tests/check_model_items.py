"""Checks what itemrun wrote for the model-only items of the connection set (1352), the steel member (1355),
the hose (1333), the swept branch (1339), the round body with two legs (1342), the vessel (1358), the scroll casing (1359) and the pipe loop (1365) with libraries we did not write, against
closed forms of the dimensions the summary lists.

For every case folder:
- the item is valid (unless ":refused"), has no flat parts (summary and parts.dxf, which ezdxf audits clean,
  are empty) and declares the ends its class gives it, with their sizes;
- ezdxf reads model.dxf and audits it clean;
- its faces close: after faces without area are dropped and every face edge is cut where another face's
  corner lies on it (the member's end faces meet their flanges' sides there), no edge belongs to more than
  two faces, and the edges of one face only form closed loops: exactly the item's open duct ends and holes,
  each a loop about the centre and of the size worked out here (a circle of the duct's radius, the
  casing's mouth, a hole's ellipse or rectangle, the vessel's connection tube where it is cut against a
  dished end's facets);
- where the class's faces have a box of closed form (the member, the casing, the hose's straight path),
  the faces' box is that one.

With ":straight" the hose's path is the straight default one: its rings end at the measured length; with
":oval" the connection set's sections that are not round are flat ovals.

Usage: check_model_items.py CASES_DIR CASE[:straight][:oval] ..."""

import math
import os
import sys

import ezdxf

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_tray_models import cosd, face_corners, key, polygon, read_summary, sind, tand  # noqa: E402

TOLERANCE = 1e-3
NOT_GIVEN = 1e6


class Loop:
    """An expected open loop: its centre and the least and largest distance of its corners from it."""

    def __init__(self, centre, low, high=None):
        self.centre = centre
        self.low = low
        self.high = low if high is None else high

    def matches(self, centre, low, high, corners=None):
        return (math.dist(centre, self.centre) < TOLERANCE and abs(low - self.low) < TOLERANCE
                and abs(high - self.high) < TOLERANCE)

    def __repr__(self):
        return "loop at %s r %.3f..%.3f" % ([round(c, 3) for c in self.centre], self.low, self.high)


def circle(centre, radius):
    return Loop(centre, radius)


class DomeCut:
    """The open loop where a connection's tube meets a dished end: the tube is cut against the dome's facets,
    not the smooth dome, so its corners lie on the tube (radius r about the upright axis through axis_xy) and
    each on one of the end's facets, whose corners lie on the ellipsoid of radius R and height H about the
    vessel's axis at height base, bulging by sense (+1 up, -1 down)."""

    def __init__(self, axis_xy, r, R, H, base, sense):
        self.axis_xy, self.r, self.R, self.H, self.base, self.sense = axis_xy, r, R, H, base, sense
        self.facets = []

    def on_dome(self, c):
        z = (c[2] - self.base) * self.sense
        return z > -TOLERANCE and abs(math.hypot(math.hypot(c[0], c[1]) / self.R, z / self.H) - 1) * min(
            self.R, self.H) < TOLERANCE

    def take_facets(self, faces):
        self.facets = [q for q in (polygon(f) for f in faces) if q and all(self.on_dome(c) for c in q)]

    def on_facet(self, c):
        for q in self.facets:
            for a, b, d in ((q[0], q[i], q[i + 1]) for i in range(1, len(q) - 1)):
                # Inside the triangle seen along the axis, and on its plane there.
                det = (b[0] - a[0]) * (d[1] - a[1]) - (d[0] - a[0]) * (b[1] - a[1])
                if abs(det) < 1e-9:
                    continue
                u = ((c[0] - a[0]) * (d[1] - a[1]) - (d[0] - a[0]) * (c[1] - a[1])) / det
                v = ((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / det
                if u > -1e-6 and v > -1e-6 and u + v < 1 + 1e-6:
                    if abs(a[2] + u * (b[2] - a[2]) + v * (d[2] - a[2]) - c[2]) < TOLERANCE:
                        return True
        return False

    def matches(self, centre, low, high, corners=None):
        if not corners or len(corners) < 8 or math.dist(centre[:2], self.axis_xy) > TOLERANCE:
            return False
        return all(abs(math.dist(c[:2], self.axis_xy) - self.r) < TOLERANCE and self.on_facet(c) for c in corners)

    def __repr__(self):
        return "cut on the dome about %s r %.3f" % ([round(c, 3) for c in self.axis_xy], self.r)


# ------------------------------------------------------------------------------------------------
# The classes: (open loops, box or None, end sizes)


def model_1365(p, o):
    D, Lx, Hy, Oy, Ox, R5, R6, Hy2 = (p[i] for i in range(8))
    mode, f = int(o[0]), D / 2
    a = Ox - f if mode == 0 else 0 if mode == 2 else Lx / 2 - D - R5 - R6
    c = a if mode in (1, 3) else Lx - f - 2 * R5 - D - R6
    if mode == 0:
        B = (Lx + Ox, 0, 0)
        # The inlet run ends on the riser's axis, inside it; the riser's top at A is open.
        ends = [(0, 0, 0), (Ox, 0, 0), (Ox, Oy, 0), B]
    elif mode == 2:
        ends = [(0, 0, 0), (Lx, Hy - Hy2, 0)]
    else:
        ends = [(0, 0, 0), (Lx, 0, 0)]
    loops = [circle(e, f) for e in ends]
    if c <= 0:
        # No outlet run: the outlet end is the bend's end.
        loops[-1] = circle((ends[-1][0] - c, ends[-1][1], 0), f)
    return loops, None, [(D, D), (D, D)]


def model_1359(p, o):
    W, H, X, Y, Xo, Yo, R = (p[i] for i in range(7))
    turn = p.get(7, 0)
    a = X - Xo
    b = Y - a
    # The plan box (x from the far side to the mouth, y from the far side to the outer wall), turned 90 and
    # by the plan turn about the opening's centre; a mirrored casing is turned over about y first.
    low, high = (Xo - X, Yo - Y), (Xo, Yo)
    mouth = ((Xo, Yo - W / 2, -H / 2), math.hypot(W / 2, H / 2))
    if int(o.get(0, 0)) == 1:
        low, high = (-Xo, Yo - Y), (X - Xo, Yo)
        mouth = ((-Xo, Yo - W / 2, -H / 2), mouth[1])
    corners = [(x, y) for x in (low[0], high[0]) for y in (low[1], high[1])]
    turned = [(x * cosd(90 + turn) - y * sind(90 + turn), x * sind(90 + turn) + y * cosd(90 + turn)) for x, y in corners]
    mx, my, mz = mouth[0]
    centre = (mx * cosd(90 + turn) - my * sind(90 + turn), mx * sind(90 + turn) + my * cosd(90 + turn), mz)
    box = None
    if turn % 90 == 0:
        box = ([min(x for x, _ in turned), min(y for _, y in turned), -H],
               [max(x for x, _ in turned), max(y for _, y in turned), 0])
    # The mouth is a W x H rectangle: its corners all lie half its diagonal from its centre.
    loops = [Loop(centre, mouth[1])]
    # The inlet box and the spigot turn with the casing: turned over about y (about the middle of its
    # height) when mirrored, then turned in plan.
    mirrored = int(o.get(0, 0)) == 1

    def placed(x, y, z):
        if mirrored:
            x, z = -x, -H - z
        return (x * cosd(90 + turn) - y * sind(90 + turn), x * sind(90 + turn) + y * cosd(90 + turn), z)

    length, width, spigot = p.get(8, 0), p.get(9, 0), p.get(11, 0)
    Hb = p.get(10, 0) if int(o.get(1, 0)) == 1 else p.get(10, 0) - H - spigot
    if length and width and p.get(10, 0) and Hb > 0:
        # Open at its far end only, a rectangle of its width and height.
        loops.append(Loop(placed(0, -max(length, R / 2), -H - Hb / 2), math.hypot(width / 2, Hb / 2)))
        box = None
    if spigot > 0:
        # A round run on the opening, open at both ends.
        loops += [circle(placed(0, 0, 0), R / 2), circle(placed(0, 0, spigot), R / 2)]
        box = None
    return loops, box, [(W, H), (R, R)]


def model_1333(p, o, path_end):
    D, L = p[0], p[1]
    r = D / 2
    ratio = o[3]
    # The straight default path: rings from 0 to the measured length along x, plain and rib in turn.
    loops = [circle((0, 0, 0), r), None]
    box = ([0, -r * ratio, -r * ratio], [L, r * ratio, r * ratio]) if path_end else None
    return loops, box, [(D, D), (D, D)]



def model_1342(p, o):
    D1, D2, L, H1, H2 = p[0], p[1], p[2], p[3], p[4]
    arrangement, z1, z2 = int(o[0]), p[8], p[9]
    x = 0 if arrangement == 1 else p[5]
    reach = L - x - D2 / 2
    e = 0.2 * reach if p[6] == NOT_GIVEN else p[6]
    n = p[7] if arrangement == 2 else D1
    # Every pipe's two end rings as (centre, radius, axis); two rings alike close each other, as a leg's
    # end closes the neck's start. The body itself is closed by its discs.
    rings = []

    def pipe(start, d, length, axis):
        end = tuple(start[i] + length * axis[i] for i in range(3))
        rings.extend([(start, d / 2, axis), (end, d / 2, axis)])

    up, down, along = (0, 1, 0), (0, -1, 0), (1, 0, 0)
    if arrangement == 1:
        pipe((0, 0, z1), D1, H2, up)
        n = max(D1, D2)
    else:
        pipe((0, 0, 0), n, x + e if arrangement == 2 else x, along)
    pipe((x, H2, z2), D2, H2, down)
    if arrangement == 2:
        pipe((x, 0, z1), D1, H1, down)
    else:
        pipe((x, 0, 0), n, n / 2 + e, along)
        # The dome's open base.
        rings.append(((x, 0, 0), H1, None))
    open_rings = []
    for ring in rings:
        twin = next((r for r in open_rings if math.dist(r[0], ring[0]) < TOLERANCE and abs(r[1] - ring[1]) < TOLERANCE
                     and (r[2] is None) == (ring[2] is None)
                     and (r[2] is None or abs(abs(sum(a * b for a, b in zip(r[2], ring[2]))) - 1) < 1e-9)), None)
        if twin is not None:
            open_rings.remove(twin)
        else:
            open_rings.append(ring)
    # Two open rings about one centre across each other touch at two corners: one loop of edges.
    loops = []
    for c, r, _ in open_rings:
        if not any(l.matches(c, r, r) for l in loops):
            loops.append(circle(c, r))
    return loops, None, [(D1, D1), (D2, D2)]



def model_1339(p, o, pattern):
    D, d = p[0], p[1]
    R0, R1 = D / 2, d / 2
    main_run = pattern == 2882
    b = p[2] if main_run else R0 + p[2]
    A = p.get(7, 90) if main_run else 90
    c = b / tand(A / 2)
    P = (-c * sind(A), c * (1 - cosd(A)), 0.0)
    e = p.get(8, 0)
    end = (P[0] + e * cosd(180 - A), P[1] + e * sind(180 - A), 0.0)
    turned = int(o.get(0, 0)) == 1
    if main_run:
        start = b - p[4]
        ends = [(start - p[5], 0, 0), (start + p[3] + p[6], 0, 0)]
        # Unturned, the main is mirrored with the branch: it runs from the branch towards -x.
        if not turned:
            ends = [(-x, y, z) for x, y, z in ends]
    else:
        k = 0.5 if turned else 1.5
        # The main reaches further on the side the branch sweeps to; it is not turned with the branch.
        ends = [(-k * (c + R1), 0, 0), (-k * (c + R1) + 2 * (c + R1), 0, 0)]
    branch = [(0.0, 0.0, 0.0), end]
    if turned:
        branch = [(-x, y, -z) for x, y, z in branch]
    loops = [circle(q, R1) for q in branch] + [circle(q, R0) for q in ends]
    sizes = [(d, d), (D, D), (D, D), (p.get(9, 0), p.get(9, 0)), (p.get(14, 0), p.get(14, 0))] if main_run \
        else [(d, d), (D, D)]
    return loops, None, sizes



def model_1358(p, o):
    D, L, H2, H1 = p[0], p[1], p[2], p[3]
    R = D / 2
    count = max(0, (len(p) - 4) // 5)
    loops, ends = [], []
    for n in range(1, count + 1):
        b = 4 + 5 * (n - 1)
        d, length, position, rotation, offset = (p[b + i] for i in range(5))
        r = d / 2
        ends.append((d, d))
        place = position - NOT_GIVEN
        if place in (0, 1):
            start = place == 0
            height = H1 if start else H2
            rho = min(abs(offset), R)
            rise = height * math.sqrt(max(0.0, 1 - rho * rho / (R * R)))
            x = (H1 - rise) if start else (L - H2 + rise)
            phi = 270 - rotation
            y, z = offset * cosd(phi), offset * sind(phi)
            # Upright: (x, y, z) goes to (-z, y, x); the run points out of its end, its length on from where
            # its axis meets the smooth dome.
            far = (-z, y, x - length if start else x + length)
            if height > 0:
                # Its tube is cut against the dome's facets, which lie inside the smooth dome: the cut
                # follows the facets, not the point on the smooth dome the length is measured from.
                loops += [DomeCut((-z, y), r, R, height, H1 if start else L - H2, -1 if start else 1),
                          circle(far, r)]
            else:
                loops += [circle((-z, y, x), r), circle(far, r)]
            continue
        # On the shell: the branch's axis leaves the vessel's at the height of its centre, position + d/2,
        # in the direction 180 - rotation; its saddle's corners lie on the shell.
        axis = (cosd(180 - rotation), sind(180 - rotation))
        h = position + r
        loops.append(circle((axis[0] * (R + length), axis[1] * (R + length), h), r))
        corners = []
        for i in range(24):
            t = 360.0 * i / 24
            across, along = r * sind(t), r * cosd(t)
            out = math.sqrt(R * R - across * across)
            side = (-axis[1], axis[0])
            corners.append((axis[0] * out + side[0] * across, axis[1] * out + side[1] * across, h + along))
        centre = tuple(sum(c[k] for c in corners) / 24 for k in range(3))
        distances = [math.dist(c, centre) for c in corners]
        loops.append(Loop(centre, min(distances), max(distances)))
    return loops, None, ends


def member_holes(p, o):
    L, first, depth, across, along, pitch, count = p[2], p[14], p[15], p[16], p[17], p[18], p[19]
    if count == NOT_GIVEN:
        n = int((L - 2 * first) / pitch + 1) if 0 < pitch < NOT_GIVEN else 0
    else:
        n = int(count)
        if pitch == NOT_GIVEN:
            pitch = (L - 2 * first) / (n - 1) if n > 1 else 0
    return [first + k * pitch for k in range(max(n, 0))], depth, across, along


def model_1355(p, o):
    H, W, L, T, t = p[0], p[1], p[2], p[3], p[7] if p[7] != NOT_GIVEN else p[3]
    shape = int(o[0])
    if shape == 4:
        W = H
        return [], ([0, -H / 2, 0], [H, H / 2, L]), [(H, H), (H, H)]
    zs, depth, across, along = member_holes(p, o)
    d = H / 2 if depth == NOT_GIVEN else depth
    loops = []
    # The faces across x at the hole's depth: the web's two faces (or the one's and the angle's back).
    a = (W - t) / 2 if shape in (0, 5) else W - t
    if shape in (0, 5):
        planes = [a, W - a]
    elif shape in (1, 2):
        planes = [0, t]
    else:
        planes = [0, T, W - T, W]
    for k, z in enumerate(zs):
        for x in planes:
            if k % 2 == 0:
                loops.append(Loop((x, -d, z), min(across, along) / 2, max(across, along) / 2))
            else:
                loops.append(Loop((x, -d, z), math.hypot(across, along) / 2))
    front, back = p[8], p[9]
    box = None
    if int(o.get(1, 0)) == 1:
        # Turned to lie along x: the box is the member's, turned; only its loops are checked.
        pass
    elif all(p[i] == 0 for i in (8, 9, 10, 11)):
        box = ([0, -H, 0], [W, 0, L])
    elif p[10] == 0 and p[11] == 0:
        box = ([0, -H, -W / 2 * abs(tand(front))], [W, 0, L + W / 2 * abs(tand(back))])
    return loops, box, [(H, W), (H, W)]


def model_1352(p, o, flags):
    loops = []
    ends = []
    sections = len(p) // 9
    for s in range(sections):
        c = 9 * s
        size, depth, stub = p[c], p[c + 1], max(p[c + 2], 0)
        point = (p[c + 3], p[c + 4], p[c + 5])
        direction = (1, 0, 0)
        fixed = p[c + 6] - NOT_GIVEN
        if 0 <= fixed < 6:
            direction = [(1, 0, 0), (-1, 0, 0), (0, 0, 1), (0, 0, -1), (0, -1, 0), (0, 1, 0)][int(fixed)]
        else:
            ax, ay, az = p[c + 6], p[c + 7], p[c + 8]
            x, y, z = 1.0, 0.0, 0.0
            y, z = y * cosd(ax) - z * sind(ax), y * sind(ax) + z * cosd(ax)
            x, z = x * cosd(ay) + z * sind(ay), -x * sind(ay) + z * cosd(ay)
            x, y = x * cosd(az) - y * sind(az), x * sind(az) + y * cosd(az)
            direction = (x, y, z)
        # The summary shows a round section's hidden depth as 0, and its sections' shapes by the count of
        # their ends' corners: a flat oval's last corners on its flat sides are those of its half-rounds.
        round_section = depth == 0
        oval = "oval" in flags
        far = tuple(point[i] + stub * direction[i] for i in range(3))
        if stub > 0 and size > 0:
            if round_section:
                low = high = size / 2
            elif oval:
                big, small = max(size, depth), min(size, depth)
                low, high = math.hypot(big / 2 - small / 2, small / 2), big / 2
            else:
                low = high = math.hypot(size, depth) / 2
            loops += [Loop(point, low, high), Loop(far, low, high)]
        ends.append((size, size if round_section else depth))
    return loops, None, ends


# ------------------------------------------------------------------------------------------------
# The faces


def split_edges(faces):
    """Every face's edges counted, those of one face only cut where the ends of other such edges lie on
    them (a long edge facing a row of shorter ones): its pieces then count with the shorter edges."""
    edges = {}
    for q in (polygon(f) for f in faces):
        if q is None:
            continue
        for i in range(len(q)):
            edge = tuple(sorted((q[i], q[(i + 1) % len(q)])))
            edges[edge] = edges.get(edge, 0) + 1
    single = [e for e, n in edges.items() if n == 1]
    corners = sorted({c for e in single for c in e})
    for a, b in single:
        length = math.dist(a, b)
        inside = []
        for c in corners:
            if c in (a, b):
                continue
            # On the segment within the rounding of the corners.
            t = sum((c[k] - a[k]) * (b[k] - a[k]) for k in range(3)) / (length * length)
            if 0 < t < 1:
                foot = [a[k] + t * (b[k] - a[k]) for k in range(3)]
                if math.dist(foot, c) < 2e-4:
                    inside.append((t, c))
        if not inside:
            continue
        del edges[(a, b)]
        chain = [a] + [c for _, c in sorted(inside)] + [b]
        for u, v in zip(chain, chain[1:]):
            edge = tuple(sorted((u, v)))
            edges[edge] = edges.get(edge, 0) + 1
    return edges


def open_loops(edges, with_corners=False):
    adjacent = {}
    for (a, b), n in edges.items():
        if n == 1:
            adjacent.setdefault(a, []).append(b)
            adjacent.setdefault(b, []).append(a)
    problems = []
    odd = [p for p, ns in adjacent.items() if len(ns) % 2]
    if odd:
        problems.append("%d corners where an open edge stops short, the first at %s" % (len(odd), odd[0]))
    seen, loops = set(), []
    for start in adjacent:
        if start in seen:
            continue
        seen.add(start)
        stack, members = [start], []
        while stack:
            p = stack.pop()
            members.append(p)
            for q in adjacent[p]:
                if q not in seen:
                    seen.add(q)
                    stack.append(q)
        centre = tuple(sum(m[k] for m in members) / len(members) for k in range(3))
        distances = [math.dist(m, centre) for m in members]
        loops.append((centre, min(distances), max(distances)) + ((members,) if with_corners else ()))
    return loops, problems


def match_loops(found, wanted, problems, prefix=""):
    """Each wanted (centre, least, largest distance) to one found open loop; the wanted ones missing and the
    found ones left over are problems."""
    unmatched = list(found)
    for centre, low, high in wanted:
        hit = next((f for f in unmatched if math.dist(f[0], centre) < TOLERANCE and abs(f[1] - low) < TOLERANCE
                    and abs(f[2] - high) < TOLERANCE), None)
        if hit is None:
            problems.append("%sno open loop at %s r %.3f..%.3f" % (prefix, key(centre), low, high))
        else:
            unmatched.remove(hit)
    for centre, low, high in unmatched[:5]:
        problems.append("%san open loop at %s r %.3f..%.3f that is no end" % (prefix, key(centre), low, high))


def match_loop_ends(found, wanted, problems):
    """Each wanted end (an object that answers whether a found loop is it) to one found open loop; the wanted
    ones missing and the found ones left over are problems."""
    unmatched = list(found)
    for want in wanted:
        hit = next((f for f in unmatched if want.matches(*f)), None)
        if hit is None:
            problems.append("no open %s" % want)
        else:
            unmatched.remove(hit)
    for centre, low, high, *_ in unmatched[:5]:
        problems.append("an open loop at %s r %.3f..%.3f that is no end" % (key(centre), low, high))


def box_problems(faces, box, slack=(0, 0, 0)):
    """The faces' box against (low corner, high corner), each side allowed the slack."""
    got_low = [min(c[i] for f in faces for c in f) for i in range(3)]
    got_high = [max(c[i] for f in faces for c in f) for i in range(3)]
    if any(abs(a - b) > TOLERANCE + e for a, b, e in zip(got_low + got_high, box[0] + box[1], list(slack) * 2)):
        return ["box %s - %s, expected %s - %s" % (
            [round(c, 4) for c in got_low], [round(c, 4) for c in got_high],
            [round(c, 4) for c in box[0]], [round(c, 4) for c in box[1]])]
    return []


def model_only_problems(folder, summary):
    """What every item that builds a model only must show: valid, no flat part, both drawings audited clean
    and parts.dxf empty."""
    problems = []
    if summary.get("valid") != 1:
        problems.append("the item is not valid")
    if summary.get("parts") != 0:
        problems.append("%s flat parts" % summary.get("parts"))
    for name in ("parts.dxf", "model.dxf"):
        doc = ezdxf.readfile(os.path.join(folder, name))
        auditor = doc.audit()
        problems += ["%s audit error: %s" % (name, e.message) for e in auditor.errors]
        problems += ["%s audit fix: %s" % (name, f.message) for f in auditor.fixes]
        if name == "parts.dxf" and len(doc.modelspace()):
            problems.append("parts.dxf holds %d entities" % len(doc.modelspace()))
    return problems


def check(folder, flags):
    summary = read_summary(os.path.join(folder, "summary.txt"))
    p, o = summary["parameters"], summary["options"]
    problems = model_only_problems(folder, summary)
    model = ezdxf.readfile(os.path.join(folder, "model.dxf"))
    faces = [face_corners(e) for e in model.modelspace().query("3DFACE") if e.dxf.layer == "0"]

    cls = summary["class"]
    if cls == 1365:
        loops, box, ends = model_1365(p, o)
    elif cls == 1359:
        loops, box, ends = model_1359(p, o)
    elif cls == 1333:
        loops, box, ends = model_1333(p, o, "straight" in flags)
    elif cls == 1355:
        loops, box, ends = model_1355(p, o)
    elif cls == 1352:
        loops, box, ends = model_1352(p, o, flags)
    elif cls == 1342:
        loops, box, ends = model_1342(p, o)
    elif cls == 1358:
        loops, box, ends = model_1358(p, o)
    elif cls == 1339:
        loops, box, ends = model_1339(p, o, summary["pattern"])
    else:
        raise ValueError("class %d is not checked here" % cls)

    got_ends = summary["connectors"]
    if len(got_ends) != len(ends) or any(abs(a - c) > TOLERANCE or abs(b - d) > TOLERANCE
                                         for (a, b), (c, d) in zip(got_ends, ends)):
        problems.append("ends %s, expected %s" % (got_ends, ends))

    edges = split_edges(faces)
    problems += ["edge %s %s belongs to %d faces" % (e[0], e[1], n) for e, n in edges.items() if n > 2][:5]
    found, loop_problems = open_loops(edges, with_corners=True)
    problems += loop_problems
    for want in loops:
        if isinstance(want, DomeCut):
            want.take_facets(faces)
    if cls == 1333 and found:
        # The far end's ring: plain or rib, wherever the path ends.
        far = max(found, key=lambda f: math.dist(f[0], (0, 0, 0)))
        loops[1] = Loop(far[0], far[1], far[2])
        if "straight" in flags and abs(far[0][0] - p[1]) > TOLERANCE:
            problems.append("the hose ends at %s, not at its measured length %s" % (far[0], p[1]))
    match_loop_ends(found, loops, problems)
    if box is not None and faces:
        problems += box_problems(faces, box)

    print("%s: class %s, %d faces, %d open loops, %s" % (
        os.path.basename(folder), cls, len(faces), len(found), "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return not problems


def run_cases(check_case, usage):
    """The checker's command line: CASES_DIR CASE[:FLAG...] ...; each case checked with its flags."""
    if len(sys.argv) < 3:
        print(usage)
        return 2
    results = []
    for case in sys.argv[2:]:
        name, *flags = case.split(":")
        results.append(check_case(os.path.join(sys.argv[1], name), set(flags)))
    return 0 if all(results) else 1


def face_extents(folder):
    model = ezdxf.readfile(os.path.join(folder, "model.dxf"))
    corners = [c for e in model.modelspace().query("3DFACE") if e.dxf.layer == "0" for c in face_corners(e)]
    return [min(c[i] for c in corners) for i in range(3)], [max(c[i] for c in corners) for i in range(3)]


def mirrored(first, second):
    """The models of two cases mirror each other in x and match in y and z: --mirrored CASES_DIR A B."""
    (low_a, high_a), (low_b, high_b) = face_extents(first), face_extents(second)
    want_low = [-high_a[0], low_a[1], low_a[2]]
    want_high = [-low_a[0], high_a[1], high_a[2]]
    good = all(abs(a - b) <= TOLERANCE for a, b in zip(low_b + high_b, want_low + want_high))
    print("%s %s - %s, %s %s - %s: %s" % (os.path.basename(first), low_a, high_a, os.path.basename(second), low_b,
                                         high_b, "mirrored" if good else "NOT mirrored in x"))
    return good


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--mirrored":
        return 0 if mirrored(os.path.join(sys.argv[2], sys.argv[3]), os.path.join(sys.argv[2], sys.argv[4])) else 1
    return run_cases(check, __doc__)


if __name__ == "__main__":
    sys.exit(main())
