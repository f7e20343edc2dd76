"""Checks what itemrun wrote for the flat-oval straight, the sections on one sheet and the end caps against
closed forms worked out here, with libraries we did not write: ezdxf reads parts.dxf and model.dxf and
audits both clean; every face of the model closes (its corners lie in one plane and, laid flat, bound a
valid polygon); shapely measures the parts chained from their entities (every ring closed and valid, an
outline clockwise and its openings counter-clockwise inside it) against the class's closed form:

  oval W H L PIECES SEAM [SECTION A1 A2]
      a flat-oval straight: the girth 2 (max - min) + pi min cut into PIECES (1, 2, 4) round the girth, at
      the ends of the half-rounds (e, e + f, 2e + f) for SEAM 0 and at the quarters otherwise; with a
      SECTION the run is cut into whole usable lengths (the section less both allowances) and a remainder
  sections D T A S1 S2 ...
      sections on one sheet with the cutting tool's width T: a blank pi D + A across (A the two sides of
      the seam), a cross cut (an open line across it) half a tool width past each section but the last
      with a length, the outline the sections and the tool widths between them long
  plate W D M1 M2 Q1 Q2 K1 K2 HOLE
      the perforated plate D x W (pattern 127 lies D along x); K not given (-1) counts trunc((size - 2m)
      / q + 1) holes; the grid's holes all lie inside the plate, M1 and M2 from its edges
  cap W D
      a flat plate or blank W x D with no openings
  hip W D T ANGLE S
      the hipped cap: the run e = T / tan(ANGLE), at most W / 2; one slope part with a ridge (or two
      triangles when W / 2 <= e) and two hips, each of the area its closed form gives
  roundcap D RIM Y SPIGOT [X Y D COLLAR ...]
      the round cap's disc of D with one spigot hole of SPIGOT at Y from the disc's edge (0: none) and
      four-spigot holes at (x, y) of diameter d from the disc's centre; the strips the job item makes of
      the rim (pi D x RIM, none for 0) and of each four-spigot's collar (pi d x COLLAR)
  ovalcap W H L ONE S
      the flat-oval cap: the plate (flanges of L on its straight sides unless ONE), and the rim strips of
      L: one all round of S + 2 (W - H) + pi H, or two of pi H / 2 + 2 S; none for L = 0

Usage: check_round_caps.py FOLDER KIND VALUES..."""

import math
import os
import sys

from shapely.geometry import Point, Polygon

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "programs",
                                "itemrun", "tests"))
from check_fitting_parts import audit, face_problems  # noqa: E402
from check_parts_dxf import chain_with_lines, ring_is_ccw  # noqa: E402

TOLERANCE = 1e-6
AREA_TOLERANCE = 0.05


class Parts:
    """The outlines (rings inside no other ring) left to right, each with the openings inside it and its
    own open lines. A ring drawn with lines must run clockwise as an outline, counter-clockwise as an
    opening."""

    def __init__(self, doc, problems):
        rings, lines = chain_with_lines(list(doc.modelspace()), problems, skip_points=True)
        polygons = []
        for number, (ring, directed) in enumerate(rings):
            polygon = Polygon(ring)
            if not polygon.is_valid:
                problems.append("ring %d is not valid" % number)
            polygons.append((polygon, directed, ring_is_ccw(ring)))
        outlines, holes = [], []
        for number, (polygon, directed, ccw) in enumerate(polygons):
            inside = any(other.contains(polygon) for k, (other, _, _) in enumerate(polygons) if k != number)
            if directed and ccw != inside:
                problems.append("ring %d runs %s" % (number, "counter-clockwise" if ccw else "clockwise"))
            (holes if inside else outlines).append(polygon)
        self.outlines = sorted(outlines, key=lambda p: p.bounds[0])
        self.holes = [[h for h in holes if o.contains(h)] for o in self.outlines]
        self.lines = [[line for line in lines if o.bounds[0] - TOLERANCE <= min(p[0] for p in line)
                       and max(p[0] for p in line) <= o.bounds[2] + TOLERANCE] for o in self.outlines]

    def size(self, n):
        minx, miny, maxx, maxy = self.outlines[n].bounds
        return maxx - minx, maxy - miny


def near_value(a, b, scale=1.0):
    return abs(a - b) <= TOLERANCE * max(scale, 1.0)


def expect_sizes(parts, sizes, problems, what):
    """The parts' boxes, in any order, within the tolerance."""
    found = sorted(parts.size(n) for n in range(len(parts.outlines)))
    wanted = sorted(sizes)
    if len(found) != len(wanted):
        problems.append("%s: %d parts, expected %d" % (what, len(found), len(wanted)))
        return
    for (fw, fh), (w, h) in zip(found, wanted):
        if not (near_value(fw, w, w) and near_value(fh, h, h)):
            problems.append("%s: a part of %.6f x %.6f, expected %.6f x %.6f" % (what, fw, fh, w, h))


def check_oval(parts, values, problems):
    width, height, length, pieces, seam = values[:5]
    smaller, larger = min(width, height), max(width, height)
    e, f = math.pi * smaller / 2, larger - smaller
    girth = 2 * f + 2 * e
    if pieces == 1:
        girths = [girth]
    elif pieces == 2:
        girths = [girth / 2] * 2
    elif seam == 0:
        girths = [e, f, e, f]
    else:
        girths = [girth / 4] * 4
    lengths = [length]
    if len(values) > 5:
        section, a1, a2 = values[5:8]
        usable = section - a1 - a2
        count = int(length / usable)
        lengths = [usable] * count + ([length - usable * count] if length - usable * count > TOLERANCE else [])
    expect_sizes(parts, [(l, g) for l in lengths for g in girths], problems, "oval")


def check_sections(parts, values, problems):
    diameter, tool, seam, sections = values[0], values[1], values[2], values[3:]
    girth = math.pi * diameter + seam
    positive = [i for i, s in enumerate(sections) if s > 0]
    last = positive[-1] if positive else 0
    cuts, x = [], 0.0
    for i in positive:
        if i == last:
            break
        x += sections[i] + (tool / 2 if not cuts else tool)
        cuts.append(x)
    outline = sections[last] + (tool / 2 if cuts else 0) + x
    expect_sizes(parts, [(outline, girth)], problems, "sections")
    if not parts.outlines:
        return
    left = parts.outlines[0].bounds[0]
    found = sorted((min(p[0] for p in line) - left, line) for line in parts.lines[0])
    if len(found) != len(cuts):
        problems.append("sections: %d cross cuts, expected %d" % (len(found), len(cuts)))
    for (at, line), wanted in zip(found, cuts):
        xs = [p[0] for p in line]
        ys = [p[1] for p in line]
        if not (near_value(at, wanted, outline) and near_value(max(xs) - min(xs), 0, outline)
                and near_value(max(ys) - min(ys), girth, girth)):
            problems.append("sections: a cross cut at %.6f (%.6f long), expected at %.6f across %.6f"
                            % (at, max(ys) - min(ys), wanted, girth))


def check_plate(parts, values, problems):
    width, depth, m1, m2, q1, q2, k1, k2, hole = values
    if k1 < 0:
        k1 = math.trunc((depth - 2 * m1) / q1 + 1)
    if k2 < 0:
        k2 = math.trunc((width - 2 * m2) / q2 + 1)
    expect_sizes(parts, [(depth, width)], problems, "plate")
    if len(parts.outlines) != 1:
        return
    holes = parts.holes[0]
    wanted = int(k1 * k2) if hole > 0 else 0
    if len(holes) != wanted:
        problems.append("plate: %d holes, expected %d" % (len(holes), wanted))
    minx, miny, maxx, maxy = parts.outlines[0].bounds
    inner = Polygon([(minx + m1 - hole / 2, miny + m2 - hole / 2), (maxx, miny + m2 - hole / 2), (maxx, maxy),
                     (minx + m1 - hole / 2, maxy)]).buffer(TOLERANCE)
    for h in holes:
        if not parts.outlines[0].contains(h) or not inner.contains(h):
            problems.append("plate: a hole at %.4f, %.4f lies off the plate or inside its margins"
                            % (h.centroid.x - minx, h.centroid.y - miny))
        if abs(h.area - math.pi * hole * hole / 4) > AREA_TOLERANCE * hole:
            problems.append("plate: a hole of area %.4f, expected diameter %.4f" % (h.area, hole))


def check_cap(parts, values, problems):
    expect_sizes(parts, [tuple(values[:2])], problems, "cap")
    if any(parts.holes):
        problems.append("cap: openings in a plain plate")


def check_hip(parts, values, problems):
    width, depth, rise, angle, skirt = values
    s, c = math.sin(math.radians(angle)), math.cos(math.radians(angle))
    run = 0.0 if c <= 1e-12 else width / 2 if s <= 0 else rise * c / s
    run = min(run, width / 2)
    slope = math.hypot(rise, depth / 2)
    hip = depth * math.hypot(run, rise) / 2 + depth * skirt
    if width / 2 > run:
        areas = [2 * (width - run) * slope + 2 * width * skirt]
    else:
        areas = [run * slope + width * skirt] * 2
    areas += [hip, hip]
    found = sorted(o.area for o in parts.outlines)
    if len(found) != len(areas):
        problems.append("hip: %d parts, expected %d" % (len(found), len(areas)))
        return
    for a, b in zip(found, sorted(areas)):
        if abs(a - b) > AREA_TOLERANCE:
            problems.append("hip: a part of area %.4f, expected %.4f" % (a, b))


def check_roundcap(parts, values, problems):
    diameter, rim, y, spigot = values[:4]
    r = diameter / 2
    spigots = [tuple(values[k:k + 4]) for k in range(4, len(values), 4)]
    strips = [(math.pi * diameter, rim)] if rim > 0 else []
    strips += [(math.pi * d, collar) for _, _, d, collar in spigots]
    expect_sizes(parts, [(diameter, diameter)] + strips, problems, "roundcap")
    discs = [n for n, o in enumerate(parts.outlines) if near_value(parts.size(n)[0], diameter, diameter)
             and near_value(parts.size(n)[1], diameter, diameter)]
    if len(discs) != 1:
        return
    disc = parts.outlines[discs[0]]
    centre = disc.centroid
    if abs(disc.area - math.pi * r * r) > AREA_TOLERANCE * diameter:
        problems.append("roundcap: a disc of area %.4f, expected %.4f" % (disc.area, math.pi * r * r))
    wanted = [(0.0, spigot / 2 + y - r, spigot)] if spigot > 0 else []
    wanted += [(x, yy, d) for x, yy, d, _ in spigots]
    holes = parts.holes[discs[0]]
    if len(holes) != len(wanted):
        problems.append("roundcap: %d holes, expected %d" % (len(holes), len(wanted)))
    for x, yy, d in wanted:
        at = Point(centre.x + x, centre.y + yy)
        if not any(h.centroid.distance(at) <= 1e-3 and abs(h.area - math.pi * d * d / 4) <= AREA_TOLERANCE * d
                   for h in holes):
            problems.append("roundcap: no hole of %.4f at %.4f, %.4f from the centre" % (d, x, yy))


def check_ovalcap(parts, values, problems):
    width, height, rim, one, overlap = values
    flanges = 0 if one or rim <= 0 else rim
    sizes = [(width, height + 2 * flanges)]
    if rim > 0:
        if one:
            sizes.append((overlap + 2 * (width - height) + math.pi * height, rim))
        else:
            sizes += [(math.pi * height / 2 + 2 * overlap, rim)] * 2
    expect_sizes(parts, sizes, problems, "ovalcap")
    plates = [o for n, o in enumerate(parts.outlines) if near_value(parts.size(n)[0], width, width)
              and near_value(parts.size(n)[1], sizes[0][1], width)]
    plate = plates[0] if plates else None
    r, flat = height / 2, width - height
    area = flat * height + math.pi * r * r + 2 * flat * flanges
    if plate is not None and abs(plate.area - area) > AREA_TOLERANCE * width:
        problems.append("ovalcap: a plate of area %.4f, expected %.4f" % (plate.area, area))


CHECKS = {"oval": check_oval, "sections": check_sections, "plate": check_plate, "cap": check_cap,
          "hip": check_hip, "roundcap": check_roundcap, "ovalcap": check_ovalcap}


def open_case(folder, problems):
    """A case's two drawings audited, the model's faces checked: the parts drawing and the face count."""
    parts_doc = audit(os.path.join(folder, "parts.dxf"), problems)
    model_doc = audit(os.path.join(folder, "model.dxf"), problems)
    problems += face_problems(model_doc)
    faces = len(list(model_doc.modelspace().query("3DFACE")))
    if faces == 0:
        problems.append("the model has no faces")
    return parts_doc, faces


def run_case(checks, argv):
    """The case in argv (FOLDER KIND VALUES...) audited, its parts chained and checked by checks[KIND]; the
    exit code."""
    folder, kind = argv[1], argv[2]
    values = [float(v) for v in argv[3:]]
    problems = []
    parts_doc, faces = open_case(folder, problems)
    parts = Parts(parts_doc, problems)
    checks[kind](parts, values, problems)
    print("%s: %s, %d parts, %d model faces: %s" % (folder, kind, len(parts.outlines), faces,
                                                      "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


def main():
    return run_case(CHECKS, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
