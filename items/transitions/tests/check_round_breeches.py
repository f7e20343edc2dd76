"""Checks what itemrun wrote for the round breeches against their surface worked out here, with libraries we
did not write: ezdxf reads parts.dxf and model.dxf and audits both clean; every face of the model closes;
shapely measures the parts chained from their entities (every ring closed and valid):

  breeches D0 D1 D2 D3 D4 L S A1 A2 FLUSH PATTERN N STRIPS
      the round breeches: the end centres laid out here again (legs of D1 and D2 tilted by A1 and A2, middle
      outlets of D3 and D4 when above 0, S apart along the crotch at y = L; FLUSH puts leg 1's outer side on
      the main's, pattern 86 leg 1's axis through the main's centre), the upper half's rings of N segments
      to a circle, and its surface triangle by triangle: the two halves each of that area (the triangles keep
      their true sides when laid flat), the second the first's mirror image; STRIPS more parts, the ends'
      extension strips
  radial UNIT D0 D1 D2 D3 D4 L S A1 A2 A3 A4 LEGS N STRIPS
      the breeches with LEGS radial legs (D4 and A4 unread for three): the crotch laid out here again from the
      chord of the smallest leg across a sector, the gap S square across each sector boundary, every leg's
      end circle through its two crotch points tilted out by its angle, the apex max(2 UNIT, D sin A) below
      y = L; the legs' outer arcs, the main's sectors and the legs' crotch arcs as rings of N segments to a
      circle, each leg turned to 270 - (k - 1) 360 / LEGS about y. Each outer panel (from the middle of a leg
      across the crotch to the middle of the next, down to the main) and each crotch panel (the fan from the
      crotch arcs to the apex) of the area of its triangles; STRIPS more parts

  crotch CROTCHES NOTCHED
      the two halves (the first two parts of summary.txt): with NOTCHED each half's CROTCHES crotch lines are
      plain paths with a notch at each end (notch, line, notch); without, seam paths with no notch

Usage: check_round_breeches.py FOLDER KIND VALUES..."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "round", "tests"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "programs",
                                "itemrun", "tests"))
from check_round_branches import mirror_problem  # noqa: E402
from check_round_caps import run_case  # noqa: E402

# The halves' outlines are fitted within 0.004 of the unit, which moves their areas by a few in 100000.
BREECHES_AREA_TOLERANCE = 1e-4
FIT_TOLERANCE = 0.004


def arc_points(radius, tilt, centre, n, start, end):
    """A circle's points from start to end (degrees, 0 at the top, both included) in the vertical plane along
    tilt, 360 / n apart."""
    points = []
    steps = round((end - start) % 360 / (360 / n)) or n
    for k in range(steps + 1):
        t = math.radians(start + k * 360 / n)
        c = math.radians(tilt)
        points.append((centre[0] + radius * math.sin(t) * math.cos(c), centre[1] + radius * math.sin(t) * math.sin(c),
                       centre[2] + radius * math.cos(t)))
    return points


def polar(p, r, a):
    return p[0] + r * math.cos(math.radians(a)), p[1] + r * math.sin(math.radians(a)), p[2]


def breeches_rings(d, length, gap, a1, a2, flush, pattern, n):
    r = [v / 2 for v in d]
    if flush:
        c1 = polar((-r[0], length - d[1] * math.sin(math.radians(a1)), 0.0), r[1], a1)
        k1 = polar(c1, r[1], a1)
    elif pattern == 86:
        c1 = polar((0.0, 0.0, 0.0), (length - r[1] * math.sin(math.radians(a1))) / math.cos(math.radians(a1)), a1 + 90)
        k1 = polar(c1, r[1], a1)
    else:
        e = 1.5 * gap + d[3] if r[3] > 0 and r[4] > 0 else max(r[3], r[4]) + gap if r[3] > 0 or r[4] > 0 \
            else 0.5 * gap
        k1 = (-e, length, 0.0)
        c1 = polar(k1, r[1], a1 + 180)
    middles = [k for k in (3, 4) if r[k] > 0]
    across = sum(d[k] for k in middles) + (len(middles) + 1) * gap
    k2 = (k1[0] + across, length, 0.0)
    c2 = polar(k2, r[2], -a2)
    ring_a = arc_points(r[1], a1, c1, n, 270, 90)
    left = k1[0] + gap
    for k in middles:
        ring_a += arc_points(r[k], 0, (left + r[k], length, 0.0), n, 270, 90)
        left += d[k] + gap
    ring_a += arc_points(r[2], -a2, c2, n, 270, 90)
    m = len(middles)
    ring_b = arc_points(r[0], 0, (0.0, 0.0, 0.0), n, 270, 360) + [(0.0, 0.0, r[0])] * (m + (m + 1) * n // 2) + \
        arc_points(r[0], 0, (0.0, 0.0, 0.0), n, 0, 90)
    return ring_a, ring_b


def triangle_area(p, q, s):
    u = [b - a for a, b in zip(p, q)]
    v = [b - a for a, b in zip(p, s)]
    return math.sqrt((u[1] * v[2] - u[2] * v[1]) ** 2 + (u[2] * v[0] - u[0] * v[2]) ** 2 +
                     (u[0] * v[1] - u[1] * v[0]) ** 2) / 2


def check_breeches(parts, values, problems):
    d = values[0:5]
    length, gap, a1, a2, flush, pattern, n, strips = values[5:]
    ring_a, ring_b = breeches_rings(d, length, gap, a1, a2, flush != 0, int(pattern), int(n))
    if len(ring_a) != len(ring_b):
        problems.append("breeches: rings of %d and %d points" % (len(ring_a), len(ring_b)))
        return
    area = sum(triangle_area(ring_a[i], ring_a[i + 1], ring_b[i]) +
               triangle_area(ring_b[i], ring_a[i + 1], ring_b[i + 1]) for i in range(len(ring_a) - 1))
    if len(parts.outlines) != 2 + int(strips):
        problems.append("breeches: %d parts, expected two halves and %d strips" % (len(parts.outlines), int(strips)))
        return
    halves = parts.outlines[:2]
    for half in halves:
        if abs(half.area - area) > BREECHES_AREA_TOLERANCE * area:
            problems.append("breeches: a half of area %.4f, expected %.4f" % (half.area, area))
    problems += mirror_problem(halves[0], halves[1], "breeches")


def turned_about_y(p, angle):
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    return p[0] * c + p[2] * s, p[1], p[2] * c - p[0] * s


def radial_rings(unit, d, length, gap, tilts, legs, n):
    r = [v / 2 for v in d]
    rmin = min(r[k] for k in range(1, legs + 1) if r[k] > 0)
    step = 360 / legs
    half = step / 2
    chord = 2 * rmin * math.sin(math.radians(half))
    h = chord / 2
    # In leg 1's frame (its sector about +x): the lower crotch point h below the middle plane and half the
    # gap inside the sector's lower boundary.
    boundary = math.radians(half)
    k_low = ((gap / 2 + h * math.cos(boundary)) / math.sin(boundary), length, -h)
    height = max(2 * unit, max(d[k] * math.sin(math.radians(tilts[k])) for k in range(1, legs + 1)))
    apex = (0.0, length - height, 0.0)
    ring_a, ring_b, ring_c = [], [], []
    steps = n // 2
    for k in range(1, legs + 1):
        a = 2 * math.degrees(math.asin(chord / (2 * r[k])))
        tilt = math.radians(tilts[k])
        across = (math.cos(tilt), -math.sin(tilt))
        offset = r[k] * math.cos(math.radians(a / 2))
        centre = (k_low[0] + offset * across[0], length + offset * across[1], 0.0)
        turn = 270 - (k - 1) * step

        def on_leg(t):
            t = math.radians(t)
            return (centre[0] + r[k] * math.cos(t) * across[0], centre[1] + r[k] * math.cos(t) * across[1],
                    r[k] * math.sin(t))
        for i in range(steps + 1):
            f = i / steps
            ring_a.append(turned_about_y(on_leg(180 + a / 2 + f * (360 - a)), turn))
            beta = math.radians(-half + f * 2 * half)
            ring_b.append(turned_about_y((r[0] * math.cos(beta), 0.0, r[0] * math.sin(beta)), turn))
            ring_c.append(turned_about_y(on_leg(180 + a / 2 - f * a), turn))
    rings = []
    for ring in (ring_a, ring_b, ring_c):
        ring = ring[n // 4:] + ring[:n // 4]
        rings.append(ring + ring[:1])
    return rings + [apex]


def check_radial(parts, values, problems):
    unit, d = values[0], values[1:6]
    length, gap = values[6:8]
    tilts = [0.0] + values[8:12]
    legs, n, strips = (int(v) for v in values[12:15])
    ring_a, ring_b, ring_c, apex = radial_rings(unit, d, length, gap, tilts, legs, n)
    m = n // 2 + 1
    wanted = []
    for k in range(legs):
        c, e = k * m, (k + 1) * m
        wanted.append(sum(triangle_area(ring_a[i], ring_a[i + 1], ring_b[i]) +
                          triangle_area(ring_b[i], ring_a[i + 1], ring_b[i + 1]) for i in range(c, e)))
        wanted.append(sum(triangle_area(ring_c[i], ring_c[i + 1], apex) for i in range(c, e)))
    if len(parts.outlines) != 2 * legs + strips:
        problems.append("radial: %d parts, expected %d panels and %d strips" % (len(parts.outlines), 2 * legs,
                                                                               strips))
        return
    found = sorted((p.area, p.length) for p in parts.outlines[:2 * legs])
    for (f, perimeter), w in zip(found, sorted(wanted)):
        # Fitting moves each stretch of the outline by at most 0.004 units.
        if abs(f - w) > FIT_TOLERANCE * unit * perimeter:
            problems.append("radial: a panel of area %.4f, expected %.4f" % (f, w))


def crotch_paths(folder):
    """The paths of the first two parts in summary.txt, as (header, elements) pairs per part."""
    halves = []
    with open(os.path.join(folder, "summary.txt")) as summary:
        for line in summary:
            line = line.strip()
            if line.startswith("part "):
                halves.append([])
            elif line.startswith("path ") and halves:
                header, _, elements = line.partition(": ")
                halves[-1].append((header, elements.split()))
    return halves[:2]


def check_crotch(parts, values, problems):
    crotches, notched = int(values[0]), bool(values[1])
    halves = crotch_paths(CASE_FOLDER[0])
    if len(halves) != 2:
        problems.append("crotch: %d halves in summary.txt" % len(halves))
        return
    for n, paths in enumerate(halves):
        plain = [elements for header, elements in paths if " none " in header]
        lines = [[e for e in elements if not e.startswith("mark")] for elements in plain]
        if notched:
            wanted = [e for e in lines if len(e) == 3 and e[0].startswith("notch") and e[1] == "line"
                      and e[2].startswith("notch")]
            if len(plain) != crotches or len(wanted) != crotches:
                problems.append("crotch: half %d has %d plain paths, %d notched at both ends, expected %d"
                                % (n + 1, len(plain), len(wanted), crotches))
        elif plain:
            problems.append("crotch: half %d has %d plain paths, expected none" % (n + 1, len(plain)))


CASE_FOLDER = [""]


def main():
    CASE_FOLDER[0] = sys.argv[1] if len(sys.argv) > 1 else ""
    return run_case({"breeches": check_breeches, "radial": check_radial, "crotch": check_crotch}, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
