"""Checks what itemrun wrote for the Y-pieces against their geometry worked out here, with libraries we did
not write: ezdxf reads parts.dxf and model.dxf and audits both clean; every face of the model closes;
shapely measures the parts chained from their entities (every ring closed and valid) against the pieces
developed here from the legs' generators:

  ymitre W D L1 L2 A
      the mitred Y-piece of a W x D section (W = D: round; W across the Y's plane, D upright, a stadium
      otherwise): an inlet along +Y up to the origin and two legs leaving it at 90 -+ A. Each leg is the
      duct between its square end, t2 + L2 out along its axis (t2 = W / 2 tan(90 - A)), and the crotch plane
      x = 0 or the joint plane with the inlet, whichever it meets last; the inlet runs t1 + L1 (t1 = W / 2
      tan(A / 2)) up to the first of the two joint planes. Every piece spans the section's girth; its
      height is its longest generator (its square end is straight) and its area their integral round the girth.
  yopposed D L1 L2 X Y SEAMS PIECES
      the round Y-piece with opposed outlets: branches rise from the origin at theta = atan((Y - L1) / (X -
      L2)) to elbows k = g / 2 + len + t out (len their run, t the inlet joint's reach, g = D tan(theta / 2)
      the elbow's spread), where each turns into +-X and runs its straight L2 past the mitre; the inlet runs
      t + L1 up to the joint planes. PIECES 5: the inlet, two branches and two outlets, each piece the
      girth wide; PIECES 3: the inlet and two drawn halves, each a blank of the branch and its outlet end to
      end, SEAMS wider, the right one the left one's mirror image
  parts N
      N parts, each a valid ring
  openings N M
      N parts, M openings over all of them, each inside the part it is cut in
  across D R A N K DB B H0
      the gored bend (throat radius R, angle A, N gores) with the branch of DB at B to the inlet's axis
      standing across the heel joint of gores K and K + 1: N + 1 parts and no opening. The branch's
      generators come down from its end to where they meet either gore's cylinder (the later hit); its axis
      is so long that the shorter of its two walls in the bend's plane stands H0. The transition's area is
      the integral of those lengths round the branch; each of the two gores at the joint is the plain gore
      (pi D times its middle length) less the area of its own cylinder inside the branch and between its
      mitres, measured generator by generator round the gore
  reducingtee D1 D2 L K D A P PARTS
      the reducing tee: PARTS parts and one opening, inside its main piece, whose perimeter is the length of
      the line where the branch of D meets the main. The main runs along +x from D1 to D2 over L, its
      sections circles whose centres fall so that its top line drops by K; the branch leans at A to the
      main's axis, its far generator standing on the top line P along it from the start plus the footprint
      D / sin(A + s) (s the top line's slope; P -1: centred on the top line). The meeting line is traced
      generator by generator round the branch: each generator meets the main where the circle of its x
      holds it.
  taperedtee D1 D2 L SEAM PARTS [D B FOOT TURN]...
      the tee on a tapered main: PARTS parts, an opening for each branch, inside the main's sector (the cone
      of D1 to D2 over L unrolled about its apex, at the origin). A branch of D leans at B to the main's
      axis, its near foot FOOT along the axis from the first end, turned TURN about the axis; the main's
      seam lies at SEAM about the axis. Each opening is as long round as the line where its branch meets
      the cone (traced generator by generator), its nearest and farthest points from the apex are the
      branch's far and near feet, and it stands as far from the sector's radial edges as the branch stands
      round the girth from the seam, shrunk by the sector's sweep over 360 (the sector found by its own symmetry and outer radius).

  offsettee D1 D2 L SEAM PARTS [D B FOOT TURN OFFSET]...
      the same tee with each branch's axis moved OFFSET sideways off the plane through the main's axis (the
      branch end moved with it): each opening is as long round as the line where the offset branch meets the
      cone, traced generator by generator here, its nearest and farthest points from the apex and its width
      round the sector are the traced line's, and its middle stands off the sector's edges as far as the
      traced line's middle stands round the girth from the seam, shrunk by sweep over 360.

Usage: check_round_branches.py FOLDER KIND VALUES..."""

import math
import os
import sys

from shapely import affinity

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_round_bends import expect_parts  # noqa: E402
from check_round_caps import run_case  # noqa: E402

# Samples round the girth for the integrals.
BRANCH_STEPS = 20000


def stadium(w, d, steps):
    """Points (across, up) of a W x D section with round ends of the smaller size, evenly spaced by arc
    length, and the girth."""
    rho = min(w, d) / 2
    fw, fd = max(w - d, 0), max(d - w, 0)
    girth = 2 * (fw + fd) + 2 * math.pi * rho
    points = [stadium_point((k + 0.5) / steps * girth, fw, fd, rho) for k in range(steps)]
    return points, girth


def stadium_point(s, fw, fd, rho):
    """The point at arc length s round a stadium, from the top of its upper flat's left end."""
    quarter = math.pi * rho / 2
    pieces = [("line", fw, (-fw / 2, fd / 2 + rho), (1, 0)),
              ("arc", quarter, (fw / 2, fd / 2), 90),
              ("line", fd, (fw / 2 + rho, fd / 2), (0, -1)),
              ("arc", quarter, (fw / 2, -fd / 2), 0),
              ("line", fw, (fw / 2, -fd / 2 - rho), (-1, 0)),
              ("arc", quarter, (-fw / 2, -fd / 2), 270),
              ("line", fd, (-fw / 2 - rho, -fd / 2), (0, 1)),
              ("arc", quarter, (-fw / 2, fd / 2), 180)]
    for kind, length, start, extra in pieces:
        if s <= length or (kind, extra) == ("arc", 180):
            if kind == "line":
                return start[0] + extra[0] * s, start[1] + extra[1] * s
            # Arcs run clockwise from their start angle.
            a = math.radians(extra) - s / rho
            return start[0] + rho * math.cos(a), start[1] + rho * math.sin(a)
        s -= length
    raise ValueError(s)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def mitred_y_pieces(w, d, l1, l2, a):
    r = w / 2
    t2, t1 = r * math.tan(math.radians(90 - a)), r * math.tan(math.radians(a / 2))
    section, girth = stadium(w, d, BRANCH_STEPS)
    up = (0.0, 0.0, 1.0)
    inlet_axis = (0.0, 1.0, 0.0)
    pieces = []
    legs = []
    for side in (1, -1):
        u = (side * math.sin(math.radians(a)), math.cos(math.radians(a)), 0.0)
        legs.append(u)
    joints = [tuple(p + q for p, q in zip(inlet_axis, u)) for u in legs]
    for u, joint in zip(legs, joints):
        across = (-u[1], u[0], 0.0)
        lengths = []
        for x, z in section:
            c = tuple(x * p + z * q for p, q in zip(across, up))
            cut = max(-c[0] / u[0], -dot(c, joint) / dot(u, joint))
            lengths.append(t2 + l2 - cut)
        pieces.append(lengths)
    lengths = []
    across = (1.0, 0.0, 0.0)
    for x, z in section:
        c = tuple(x * p + z * q for p, q in zip(across, up))
        start = (c[0], c[1] - (t1 + l1), c[2])
        lengths.append(min(-dot(start, joint) / dot(inlet_axis, joint) for joint in joints))
    pieces.append(lengths)
    return [(girth, max(g), sum(g) * girth / len(g)) for g in pieces]


def generators(section, base, across, axis, start, stop):
    """Where each generator of the section (centred on base, on the line along axis) leaves the last of the
    start planes it crosses and meets the first of the stop planes, each plane a point on it and its normal:
    (from, to) along the axis, from base."""
    up = (0.0, 0.0, 1.0)
    found = []
    for x, z in section:
        c = tuple(b + x * p + z * q for b, p, q in zip(base, across, up))

        def cut(plane):
            at, normal = plane
            return dot(tuple(a - b for a, b in zip(at, c)), normal) / dot(axis, normal)
        found.append((max(cut(p) for p in start), min(cut(p) for p in stop)))
    return found


def opposed_y(d, l1, l2, x, y):
    """The generators of the inlet, the right branch and the right outlet (the left ones mirror them)."""
    r = d / 2
    dx, dy = x - l2, y - l1
    theta = math.atan2(dy, dx)
    run = math.hypot(dx, dy)
    t = r * math.tan((math.pi / 2 - theta) / 2)
    g = d * math.tan(theta / 2)
    k = g / 2 + run + t
    u = (math.cos(theta), math.sin(theta), 0.0)
    elbow = (k * u[0], k * u[1], 0.0)
    origin = (0.0, 0.0, 0.0)
    joint = (u[0], u[1] + 1, 0.0)
    joint_left = (-u[0], u[1] + 1, 0.0)
    mitre = (math.cos(theta / 2), math.sin(theta / 2), 0.0)
    section, girth = stadium(d, d, BRANCH_STEPS)
    inlet = generators(section, origin, (1.0, 0.0, 0.0), (0.0, 1.0, 0.0), [((0.0, -(t + l1), 0.0), (0.0, 1.0, 0.0))],
                       [(origin, joint), (origin, joint_left)])
    branch = generators(section, origin, (-u[1], u[0], 0.0), u, [(origin, (1.0, 0.0, 0.0)), (origin, joint)],
                        [(elbow, mitre)])
    outlet_end = (elbow[0] + g / 2 + l2, elbow[1], 0.0)
    outlet = generators(section, elbow, (0.0, 1.0, 0.0), (1.0, 0.0, 0.0), [(elbow, mitre)],
                        [(outlet_end, (1.0, 0.0, 0.0))])
    return girth, inlet, branch, outlet


def piece(girth, found, extra=0.0):
    """The flat piece of generators laid side by side: its box and area."""
    lengths = [b - a for a, b in found]
    return (girth + extra, max(b for _, b in found) - min(a for a, _ in found),
            sum(lengths) * girth / len(lengths))


def check_yopposed(parts, values, problems):
    d, l1, l2, x, y, seams, count = values
    girth, inlet, branch, outlet = opposed_y(d, l1, l2, x, y)
    if int(count) == 5:
        wanted = [piece(girth, inlet)] + [piece(girth, branch)] * 2 + [piece(girth, outlet)] * 2
        expect_parts(parts, wanted, problems, "yopposed")
        return
    # A half: branch and outlet end to end along each generator, the seams at the top of the section,
    # where the generators run the axes' lengths.
    whole = [(b1 - a1) + (b2 - a2) for (a1, b1), (a2, b2) in zip(branch, outlet)]
    half = (girth + seams, max(whole), sum(whole) * girth / len(whole) + seams * whole[0])
    expect_parts(parts, [piece(girth, inlet), half, half], problems, "yopposed")
    if len(parts.outlines) == 3:
        problems += mirror_problem(parts.outlines[1], parts.outlines[2], "yopposed")


def mirror_problem(first, second, what):
    mirrored = affinity.scale(first, -1, 1, origin=(0, 0))
    mirrored = affinity.translate(mirrored, second.bounds[0] - mirrored.bounds[0],
                                  second.bounds[1] - mirrored.bounds[1])
    if mirrored.symmetric_difference(second).area > 1e-6 * second.area:
        return ["%s: the second half is not the first one's mirror image" % what]
    return []


def check_ymitre(parts, values, problems):
    w, d, l1, l2, a = values
    expect_parts(parts, mitred_y_pieces(w, d, l1, l2, a), problems, "ymitre")


def check_count(parts, values, problems):
    if len(parts.outlines) != int(values[0]):
        problems.append("%d parts, expected %d" % (len(parts.outlines), int(values[0])))


def check_openings(parts, values, problems):
    """The part count, the opening count over all parts, and every opening inside the part it is cut in."""
    check_count(parts, values, problems)
    count = sum(len(parts.holes[n]) for n in range(len(parts.outlines)))
    if count != int(values[1]):
        problems.append("%d openings, expected %d" % (count, int(values[1])))
    for n, outline in enumerate(parts.outlines):
        for hole in parts.holes[n]:
            if not outline.buffer(1e-6).contains(hole):
                problems.append("part %d: an opening reaches outside its outline" % n)


def check_leaning(parts, values, problems):
    """Pattern 899's branch strip (the part besides the main without an opening): its inlet edge follows the saddle of the
    branch of Db leaning at A on the main of Dm, so it dips as far as the generators run down to the main,
    worked out here generator by generator."""
    dm, db, angle = values
    rm, r = dm / 2, db / 2
    d = (math.cos(math.radians(angle)), math.sin(math.radians(angle)))
    across = (-d[1], d[0])
    depths = []
    for i in range(3600):
        t = 2 * math.pi * i / 3600
        y = rm + r * math.cos(t) * across[1] + 10 * dm * d[1]
        z = r * math.sin(t)
        # (y - s d.y)^2 + z^2 = rm^2, the first hit going down the generator
        a, b, c = d[1] ** 2, -2 * y * d[1], y * y + z * z - rm * rm
        depths.append((-b - math.sqrt(b * b - 4 * a * c)) / (2 * a))
    wanted = max(depths) - min(depths)
    # The main, drawn first (leftmost), holds the branch's opening, cut as a notch where it reaches the seam.
    strips = [o for n, o in enumerate(parts.outlines) if n > 0 and not parts.holes[n]]
    if len(strips) != 1:
        problems.append("leaning: %d parts besides the main without an opening, expected the one strip" % len(strips))
        return
    points = list(strips[0].exterior.coords)
    top = max(p[1] for p in points)
    edge = [p[1] for p in points if p[1] < top - 1e-6]
    if abs(max(edge) - min(edge) - wanted) > 1e-3 * db:
        problems.append("leaning: the inlet edge dips %.4f, expected %.4f" % (max(edge) - min(edge), wanted))


def across_joint(d, r, a, n, k, db, b, h0, steps=20000):
    """The transition's area, its shortest generator and the areas of gores K and K + 1."""
    rad = math.radians
    h = a / (2.0 * (n - 1))
    big, rho, rb = r + d / 2.0, d / 2.0, db / 2.0
    centre = (big, 0.0, 0.0)

    def along(angle):
        return (math.cos(rad(angle)), math.sin(rad(angle)), 0.0)

    def add(p, q, s=1.0):
        return tuple(x + s * y for x, y in zip(p, q))

    def square_to(w, u):
        return add(w, u, -dot(w, u))

    def gore_axis(g):
        return along(90.0 - (2 * g - 2) * h)

    def gore_middle(g):
        return add(centre, along(180.0 - (2 * g - 2) * h), big)

    joint = add(centre, along(180.0 - (2 * k - 1) * h), (r + d) / math.cos(rad(h)))
    u, side, up = along(180.0 - b), along(270.0 - b), (0.0, 0.0, 1.0)

    def upper_hit(offset, g):
        axis = gore_axis(g)
        w0 = square_to(add(add(joint, offset), gore_middle(g), -1.0), axis)
        uu = square_to(u, axis)
        qa, qb, qc = dot(uu, uu), 2 * dot(w0, uu), dot(w0, w0) - rho * rho
        disc = qb * qb - 4 * qa * qc
        return (-qb + math.sqrt(disc)) / (2 * qa) if disc >= 0 else -1e300

    def base(offset):
        return min(upper_hit(offset, k), upper_hit(offset, k + 1))

    walls = [base(tuple(s * rb * x for x in side)) for s in (1, -1)]
    axis_length = h0 + max(walls)
    lengths = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        lengths.append(axis_length - base(add(add((0, 0, 0), side, rb * math.cos(t)), up, rb * math.sin(t))))
    transition = sum(lengths) * rb * 2 * math.pi / steps

    def hole(g):
        axis, out = gore_axis(g), along(90.0 - (2 * g - 2) * h + 90.0)
        total = 0.0
        for i in range(steps):
            phi = rad(-90.0 + 180.0 * (i + 0.5) / steps)
            p0 = add(add(gore_middle(g), out, rho * math.cos(phi)), up, rho * math.sin(phi))
            w0, a1 = square_to(add(p0, joint, -1.0), u), square_to(axis, u)
            qa, qb, qc = dot(a1, a1), 2 * dot(w0, a1), dot(w0, w0) - rb * rb
            disc = qb * qb - 4 * qa * qc
            if disc <= 0:
                continue
            t1, t2 = sorted(((-qb - math.sqrt(disc)) / (2 * qa), (-qb + math.sqrt(disc)) / (2 * qa)))
            ends = []
            for mitre in (180.0 - (2 * g - 1) * h, 180.0 - (2 * g - 3) * h):
                m, rel = along(mitre), add(p0, centre, -1.0)
                ends.append(-(rel[0] * m[1] - rel[1] * m[0]) / (axis[0] * m[1] - axis[1] * m[0]))
            total += max(0.0, min(t2, max(ends)) - max(t1, min(ends))) * rho * math.pi / steps
        return total

    full = math.pi * d * 2 * big * math.tan(rad(h))
    return transition, min(lengths), full, full - hole(k), full - hole(k + 1)


def check_across(parts, values, problems):
    d, r, a, n, k, db, b, h0 = values
    check_openings(parts, [n + 1, 0], problems)
    transition, shortest, full, gore_k, gore_next = across_joint(d, r, a, int(n), int(k), db, b, h0)
    if abs(shortest - h0) > 1e-6 * h0:
        problems.append("across: the shortest generator is %.4f, not the collar height" % shortest)
    areas = [o.area for o in parts.outlines]
    for what, wanted, tolerance in (("the transition", transition, 2e-3 * transition),
                                    ("gore %d" % k, gore_k, 1e-2 * (full - gore_k)),
                                    ("gore %d" % (k + 1), gore_next, 1e-2 * (full - gore_next))):
        if not any(abs(area - wanted) <= tolerance for area in areas):
            problems.append("across: no part of %s's area %.4f (areas %s)" %
                            (what, wanted, ", ".join("%.4f" % area for area in areas)))


def reducing_tee_meeting_length(d1, d2, length, k, d, a, p):
    """The length of the line where the branch meets the reducing main, and the far foot along the top."""
    r1, r2, r = d1 / 2, d2 / 2, d / 2
    tilt = math.atan2(k, length)
    footprint = d / math.sin(math.radians(a) + tilt)
    side = length / math.cos(tilt)
    if p < 0:
        p = (side - footprint) / 2
    far = p + footprint
    fx, fy = far * math.cos(tilt), r1 - far * math.sin(tilt)
    ux, uy = math.cos(math.radians(a)), math.sin(math.radians(a))
    nx, ny = -uy, ux
    drop = (r1 - r2 - k) / length
    taper = (r2 - r1) / length
    points = []
    for j in range(BRANCH_STEPS + 1):
        theta = 2 * math.pi * j / BRANCH_STEPS
        bx = fx + r * nx - r * math.cos(theta) * nx
        by = fy + r * ny - r * math.cos(theta) * ny
        bz = r * math.sin(theta)
        # (y - drop x)^2 + z^2 - (r1 + taper x)^2 along b + t u: a quadratic in t.
        py, qy = by - drop * bx, uy - drop * ux
        pr, qr = r1 + taper * bx, taper * ux
        qa = qy * qy - qr * qr
        qb = 2 * (py * qy - pr * qr)
        qc = py * py + bz * bz - pr * pr
        if abs(qa) < 1e-12:
            t = -qc / qb
        else:
            root = math.sqrt(max(0.0, qb * qb - 4 * qa * qc))
            t = min(((-qb + root) / (2 * qa), (-qb - root) / (2 * qa)), key=abs)
        points.append((bx + t * ux, by + t * uy, bz))
    total = sum(math.dist(points[j], points[j + 1]) for j in range(BRANCH_STEPS))
    return total, far, side


def check_reducing_tee(parts, values, problems):
    d1, d2, length, k, d, a, p, count = values
    check_openings(parts, [count, 1], problems)
    wanted, far, side = reducing_tee_meeting_length(d1, d2, length, k, d, a, p)
    if far > side:
        problems.append("reducingtee: the branch runs past the main's end")
    for n in range(len(parts.outlines)):
        for hole in parts.holes[n]:
            got = hole.exterior.length
            # The opening is a polygon of the branch's segments: its chords fall short of the curve by about
            # (pi / n)^2 / 6 of it, under a per cent for every row of the diameter table.
            if abs(got - wanted) > 0.01 * wanted:
                problems.append("reducingtee: the opening's girth edge is %.4f, the meeting line %.4f" %
                                (got, wanted))


class TaperedMain:
    """The main's sector of a tee on a tapered main, found among the parts: the one part with openings, its
    apex (the drawing lays the sector out anywhere: it is symmetric about the line through its apex, and its
    outer arc's middle stands Ro from the apex) and its radial edges' angles, which must sweep the cone's
    sweep. Also checks the part count and one opening a branch of `width` values."""

    def __init__(self, kind, parts, values, width, problems):
        d1, d2, length, self.seam, count = values[:5]
        self.branches = [values[j:j + width] for j in range(5, len(values), width)]
        check_openings(parts, [count, len(self.branches)], problems)
        r1, r2 = d1 / 2, d2 / 2
        self.s = math.atan2(r1 - r2, length)
        self.apex = r1 / math.tan(self.s)
        sweep = 360 * r1 / (self.apex / math.cos(self.s))
        self.k = sweep / 360
        mains = [n for n in range(len(parts.outlines)) if parts.holes[n]]
        self.main = None
        if len(mains) != 1:
            problems.append("%s: %d parts carry openings, expected the main alone" % (kind, len(mains)))
            return
        self.main = mains[0]
        minx, miny, maxx, maxy = parts.outlines[self.main].bounds
        self.ax, self.ay = minx + self.apex / math.cos(self.s), (miny + maxy) / 2
        edges = [self.angle(p) for p in parts.outlines[self.main].exterior.coords]
        self.low, self.high = min(edges), max(edges)
        if abs((self.high - self.low) - sweep) > 1e-6 * sweep:
            problems.append("%s: the main sweeps %.6f, the cone %.6f" % (kind, self.high - self.low, sweep))

    def angle(self, p):
        return math.degrees(math.atan2(p[1] - self.ay, p[0] - self.ax)) % 360

    def rho(self, p):
        return math.hypot(p[0] - self.ax, p[1] - self.ay)


def check_tapered_tee(parts, values, problems):
    d1, d2, length = values[:3]
    sector = TaperedMain("taperedtee", parts, values, 4, problems)
    if sector.main is None:
        return
    branches, seam, s, apex, k, main = sector.branches, sector.seam, sector.s, sector.apex, sector.k, sector.main
    r1, r2 = d1 / 2, d2 / 2
    angle, rho_of, low, high = sector.angle, sector.rho, sector.low, sector.high
    found = []
    for d, b, foot, turn in branches:
        footprint = math.cos(s) * d / math.sin(s + math.radians(b))
        far = foot + footprint
        # The meeting line on the symmetric cone: its top line falls by r1 - r2 over L.
        wanted, _, _ = reducing_tee_meeting_length(d1, d2, length, r1 - r2, d, b, foot / math.cos(s))
        near_rho, far_rho = (apex - foot) / math.cos(s), (apex - far) / math.cos(s)
        girth = (turn - seam) % 360
        best = None
        for hole in parts.holes[main]:
            if any(hole is taken for taken, _ in found):
                continue
            ring = hole.exterior.coords
            rho = [rho_of(p) for p in ring]
            if abs(min(rho) - far_rho) < 1e-4 * d1 and abs(max(rho) - near_rho) < 1e-4 * d1:
                best = hole
                break
        if best is None:
            problems.append("taperedtee: no opening from %.4f to %.4f off the apex (branch at %g)" %
                            (far_rho, near_rho, turn))
            continue
        if abs(best.exterior.length - wanted) > 0.01 * wanted:
            problems.append("taperedtee: the opening of the branch at %g is %.4f round, the meeting line %.4f" %
                            (turn, best.exterior.length, wanted))
        ring = list(best.exterior.coords)
        generator = angle(min(ring, key=rho_of))
        off_edge = min(generator - low, high - generator)
        if abs(off_edge - k * min(girth, 360 - girth)) > 0.01:
            problems.append("taperedtee: the opening of the branch at %g stands %.4f degrees off the edge, "
                            "expected %.4f" % (turn, off_edge, k * min(girth, 360 - girth)))
        found.append((best, (turn, generator)))
    found = [place for _, place in found]
    for j in range(len(found)):
        for i in range(j):
            apart = abs(found[j][1] - found[i][1])
            girth = (found[j][0] - found[i][0]) % 360
            if abs(apart - k * min(girth, 360 - girth)) > 0.01 and abs(apart - k * max(girth, 360 - girth)) > 0.01:
                problems.append("taperedtee: the openings of the branches at %g and %g lie %.4f degrees apart" %
                                (found[i][0], found[j][0], apart))


def cone_offset_meeting_line(d1, d2, length, d, b, foot, offset):
    """The line where a branch of d, leaning at b to the cone's axis, its far generator on the top line at
    the far foot in the plane through the axis, then moved offset sideways, meets the cone of d1 to d2 over
    length: points (x along the axis, girth angle in degrees from the top, distance from the apex)."""
    r1, r2, r = d1 / 2, d2 / 2, d / 2
    taper = (r1 - r2) / length
    s = math.atan(taper)
    bb = math.radians(b)
    ux, uy = math.cos(bb), math.sin(bb)
    far = foot + math.cos(s) * d / math.sin(s + bb)
    ax, ay = far - r * uy, r1 - taper * far + r * ux
    apex = r1 / taper
    points = []
    for j in range(BRANCH_STEPS + 1):
        theta = 2 * math.pi * j / BRANCH_STEPS
        # Round the branch axis: across it in the axis plane, then sideways.
        px, py = ax + r * math.cos(theta) * uy, ay - r * math.cos(theta) * ux
        pz = offset + r * math.sin(theta)
        # Down p - t u until y^2 + z^2 = (r1 - taper x)^2: the first crossing below the branch end.
        qa = uy * uy - taper * taper * ux * ux
        qb = -2 * (py * uy + (r1 - taper * px) * taper * ux)
        qc = py * py + pz * pz - (r1 - taper * px) ** 2
        roots = [-qc / qb] if abs(qa) < 1e-12 else \
            [(-qb + sign * math.sqrt(qb * qb - 4 * qa * qc)) / (2 * qa) for sign in (1, -1)
             if qb * qb - 4 * qa * qc >= 0]
        roots = [t for t in roots if t >= 0 and r1 - taper * (px - t * ux) > 0]
        if not roots:
            return None
        t = min(roots)
        x, y = px - t * ux, py - t * uy
        points.append((x, y, pz, math.degrees(math.atan2(pz, y)), (apex - x) / math.cos(s)))
    return points


def check_offset_tee(parts, values, problems):
    d1, d2, length = values[:3]
    sector = TaperedMain("offsettee", parts, values, 5, problems)
    if sector.main is None:
        return
    branches, seam, k, main = sector.branches, sector.seam, sector.k, sector.main
    angle, ax, ay, low, high = sector.angle, sector.ax, sector.ay, sector.low, sector.high
    taken = []
    for d, b, foot, turn, offset in branches:
        line = cone_offset_meeting_line(d1, d2, length, d, b, foot, offset)
        if line is None:
            problems.append("offsettee: the branch at %g misses the cone" % turn)
            continue
        wanted = sum(math.dist(line[j][:3], line[j + 1][:3]) for j in range(len(line) - 1))
        near, far = max(p[4] for p in line), min(p[4] for p in line)
        low_phi, high_phi = min(p[3] for p in line), max(p[3] for p in line)
        # The opening's vertices stand on the branch's segments, the traced extremes between them.
        tolerance = 5e-3 * d + 1e-4 * d1
        best = None
        for hole in parts.holes[main]:
            if any(hole is other for other in taken):
                continue
            rho = [math.hypot(p[0] - ax, p[1] - ay) for p in hole.exterior.coords]
            if abs(min(rho) - far) < tolerance and abs(max(rho) - near) < tolerance:
                best = hole
                break
        if best is None:
            problems.append("offsettee: no opening from %.4f to %.4f off the apex (branch at %g)" % (far, near, turn))
            continue
        taken.append(best)
        if abs(best.exterior.length - wanted) > 0.01 * wanted:
            problems.append("offsettee: the opening of the branch at %g is %.4f round, the meeting line %.4f" %
                            (turn, best.exterior.length, wanted))
        angles = [angle(p) for p in best.exterior.coords]
        width, wanted_width = max(angles) - min(angles), k * (high_phi - low_phi)
        if abs(width - wanted_width) > 0.01 * wanted_width + 0.02:
            problems.append("offsettee: the opening of the branch at %g is %.4f degrees wide, the line %.4f" %
                            (turn, width, wanted_width))
        middle = (max(angles) + min(angles)) / 2
        off_edge = min(middle - low, high - middle)
        shift = (high_phi + low_phi) / 2
        # Turns and the seam count the same way round: a branch moved towards +z stands its shift short
        # of its turn, as the main's seam at the first branch does.
        girth = (turn - shift - seam) % 360
        expected = k * min(girth, 360 - girth)
        if abs(off_edge - expected) > 0.005 * wanted_width + 0.02:
            problems.append("offsettee: the opening of the branch at %g stands %.4f degrees off the edge, "
                            "expected %.4f" % (turn, off_edge, expected))


CHECKS = {"ymitre": check_ymitre, "yopposed": check_yopposed, "parts": check_count, "openings": check_openings,
          "leaning": check_leaning, "across": check_across,
          "reducingtee": check_reducing_tee, "taperedtee": check_tapered_tee,
          "offsettee": check_offset_tee}


def main():
    return run_case(CHECKS, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
