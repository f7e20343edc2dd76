"""Checks what itemrun wrote for the fittings cut from cones (1302, 1316, 1265, 1255) with libraries we did not
write: ezdxf reads and audits parts.dxf and model.dxf, shapely chains and measures the outlines; every
closed form is worked out here from the case's dimensions, not taken from our code.

- every outline closed and valid, none left open; the model audited, no face edge in more than two faces,
  every edge of one face only on a closed loop, and the loops those of the fitting's open ends, stubs and
  saddles (open_ends);
- a concentric cone's sector: its arcs about the apex, summed over its pieces, pi D1 and pi D2 long, the
  radii apart by the slant height sqrt(L^2 + ((D1 - D2) / 2)^2) and its radial edges that long; a cone
  closing to a point: one arc pi D about an apex at the slant height;
- 1316 (:rings): the round and rectangular openings at the developed distance from the apex their
  position gives, and round the cone at the stated angles (first + i 360 / n, from the seam, either way
  round; those on the seam notch its edges instead of standing as holes);
- 1302 (:feet): each straight branch's opening (type 0, on the surface) from the far foot to the
  near foot along the slant, Ro - F / cos phi to Ro - P / cos phi from the apex, F = P + cos phi d / sin(phi
  + b);
- 1265: with :whole (the seam away from the branch) the eccentric cone's development (end 2's centre the
  offset above end 1's) as large as the cone's surface, summed here over 4000 strips between the two end
  circles, with the branch's opening a hole inside it; the strips pi D x E of the ends' extensions;
- 1255: the hood and inner cone as above, struts W x (added + Ls + added) with Ls from the law of sines,
  the stub pi D x L4; with :openings the third cone's slots and holes start a quarter step from the seam
  when exactly one of K and their count is even, else half a step (a third cone of equal diameters, a
  cylinder, in one piece: the openings along its girth, the offset up from its second end).

Usage: check_conical_mains.py CASES_DIR CASE[:rings|:feet|:openings|:whole] ..."""

import math
import os
import sys

import ezdxf
from shapely.geometry import LineString, Point

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "further", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_further_fittings import outlines_of  # noqa: E402
from check_model_items import open_loops  # noqa: E402
from check_tray_models import read_summary  # noqa: E402
from developed_branch_checks import audited_faces, report  # noqa: E402

REL = 1e-6


def entities(folder):
    doc = ezdxf.readfile(os.path.join(folder, "parts.dxf"))
    msp = doc.modelspace()
    arcs = [e for e in msp.query("ARC") if e.dxf.layer.upper() != "NT0"]
    lines = [e for e in msp.query("LINE") if e.dxf.layer.upper() != "NT0"]
    return arcs, lines


def sweep_of(arc):
    return (arc.dxf.end_angle - arc.dxf.start_angle) % 360 or 360


def arc_length(arc):
    return math.radians(sweep_of(arc)) * arc.dxf.radius


def line_length(line):
    return math.dist(line.dxf.start, line.dxf.end)


def near(a, b, rel=REL, floor=1e-6):
    return abs(a - b) <= max(rel * max(abs(a), abs(b)), floor)


def sector(arcs, lines, d1, d2, length, what, problems, radial=True):
    """The cone's arcs and edges; answers the outer arcs (their centres are the pieces' apexes)."""
    r1, r2 = max(d1, d2) / 2, min(d1, d2) / 2
    slant = math.hypot(length, r1 - r2)
    outer = r1 * slant / (r1 - r2)
    inner = outer - slant
    at_outer = [a for a in arcs if near(a.dxf.radius, outer)]
    total = sum(arc_length(a) for a in at_outer)
    if not near(total, math.pi * 2 * r1, 1e-6):
        problems.append("%s: outer arcs %.4f long about radius %.4f, expected pi D = %.4f"
                        % (what, total, outer, 2 * math.pi * r1))
    if inner > 0:
        at_inner = [a for a in arcs if near(a.dxf.radius, inner)]
        total = sum(arc_length(a) for a in at_inner)
        if not near(total, math.pi * 2 * r2, 1e-6):
            problems.append("%s: inner arcs %.4f long, expected pi D = %.4f" % (what, total, 2 * math.pi * r2))
        # Each piece's two arcs about one apex between the same two radii: its radial edges run the slant
        # height from arc to arc (an opening on a seam may notch them, a straight edge otherwise).
        for a in at_outer:
            mates = [b for b in at_inner if math.dist(a.dxf.center, b.dxf.center) <= 1e-6 * outer
                     and abs(math.remainder(a.dxf.start_angle - b.dxf.start_angle, 360)) < 1e-6
                     and abs(math.remainder(a.dxf.end_angle - b.dxf.end_angle, 360)) < 1e-6]
            if len(mates) != 1:
                problems.append("%s: a piece's outer arc without its inner arc about the same apex" % what)
        if radial and not any(near(line_length(e), slant) for e in lines):
            if not any(True for _ in holes_on_edges(lines, at_outer)):
                problems.append("%s: no radial edge of the slant height %.4f" % (what, slant))
    return at_outer, inner, outer


def holes_on_edges(lines, at_outer):
    """Radial edge pieces (pointing at an apex) shorter than the slant: an edge notched by an opening."""
    for line in lines:
        for arc in at_outer:
            c = arc.dxf.center
            a, b = line.dxf.start, line.dxf.end
            cross = (a[0] - c[0]) * (b[1] - c[1]) - (a[1] - c[1]) * (b[0] - c[0])
            if abs(cross) <= 1e-6 * arc.dxf.radius * max(line_length(line), 1e-9):
                yield line


def polar(point, centre):
    dx, dy = point[0] - centre[0], point[1] - centre[1]
    return math.hypot(dx, dy), math.degrees(math.atan2(dy, dx)) % 360


def round_angles(holes, arc, sweep_total, inner, expected_distance, problems, what):
    """Each hole's centroid: its distance from the apex and its angle round the cone from either edge."""
    centre = (arc.dxf.center[0], arc.dxf.center[1])
    found = []
    for hole in holes:
        c = hole.centroid
        rho, angle = polar((c.x, c.y), centre)
        if expected_distance is not None and not near(rho, expected_distance, 1e-4, 1e-3):
            problems.append("%s: an opening %.4f from the apex, expected %.4f" % (what, rho, expected_distance))
        offset = (angle - arc.dxf.start_angle) % 360
        found.append(offset / sweep_total * 360)
    return sorted(found)


def same_angles(found, expected, problems, what):
    expected = sorted(a % 360 for a in expected if abs(math.remainder(a, 360)) > 1e-6)
    other = sorted((360 - a) % 360 for a in expected)
    for candidate in (expected, other):
        if len(candidate) == len(found) and all(abs(math.remainder(f - e, 360)) < 1e-3 for f, e in zip(found, candidate)):
            return
    problems.append("%s: openings at %s degrees round the cone, expected %s" %
                    (what, ["%.3f" % a for a in found], ["%.3f" % a for a in expected]))


def strips_present(outlines, wanted, problems):
    boxes = [sorted((o.bounds[2] - o.bounds[0], o.bounds[3] - o.bounds[1])) for o in outlines]
    for w in wanted:
        w = sorted(w)
        if not any(near(b[0], w[0], 1e-6, 1e-5) and near(b[1], w[1], 1e-6, 1e-5) for b in boxes):
            problems.append("no part of %.4f x %.4f" % tuple(w))


def check_reducing_main(folder, summary, flags, problems):
    p, o = summary["parameters"], summary["options"]
    d1, d2, length = p[0], p[1], p[2]
    arcs, lines = entities(folder)
    outlines, holes, _ = outlines_of(folder, problems)
    at_outer, inner, outer = sector(arcs, lines, d1, d2, length, "main", problems)
    strips_present(outlines, [(math.pi * d, e) for d, e in ((d1, p[3]), (d2, p[4])) if e > 0], problems)
    phi = math.atan2((d1 - d2) / 2, length)
    if "rings" in flags and len(at_outer) == 1:
        arc = at_outer[0]
        start, count = 5, (len(p) - 5) // 5
        along_axis, near_edge = o.get(5, 0) == 1, o.get(6, 0) == 1
        remaining = [h for h in holes]
        for j in range(count):
            n = start + 5 * j
            kind = o[7 + j]
            size, second, position, number, first = p[n], p[n + 1], p[n + 2], int(p[n + 3]), p[n + 4]
            if kind not in (1, 2):
                continue
            along = position / math.cos(phi) if along_axis else position
            if near_edge:
                along += size / 2
            area = math.pi * size * size / 4 if kind == 1 else size * second
            mine = [h for h in remaining if near(h.area, area, 2e-3, 1e-3)]
            remaining = [h for h in remaining if h not in mine]
            found = round_angles(mine, arc, sweep_of(arc), inner, inner + along, problems, "ring %d" % (j + 1))
            same_angles(found, [first + i * 360.0 / number for i in range(number)], problems, "ring %d" % (j + 1))
    if "feet" in flags and len(at_outer) == 1:
        arc = at_outer[0]
        centre = (arc.dxf.center[0], arc.dxf.center[1])
        for i in range((len(p) - 5) // 8):
            n = 5 + 8 * i
            if o[n] != 0 or p[n + 5] != 0:
                continue
            d, b, foot = p[n], p[n + 3], p[n + 4]
            far = foot + math.cos(phi) * d / math.sin(phi + math.radians(b))
            want = (outer - far / math.cos(phi), outer - foot / math.cos(phi))
            best = None
            for hole in holes:
                radii = [polar(q, centre)[0] for q in hole.exterior.coords]
                got = (min(radii), max(radii))
                if best is None or abs(got[0] - want[0]) + abs(got[1] - want[1]) < abs(best[0] - want[0]) + abs(best[1] - want[1]):
                    best = got
            if best is None or abs(best[0] - want[0]) > 1e-3 * d or abs(best[1] - want[1]) > 1e-3 * d:
                problems.append("branch %d: opening from %s to %s from the apex, expected %.4f to %.4f"
                                % (i + 1, best and "%.4f" % best[0], best and "%.4f" % best[1], want[0], want[1]))
    return "main %.4f to %.4f over %.4f, %d openings" % (d1, d2, length, len(holes))


def check_cap(folder, summary, flags, problems):
    p, o = summary["parameters"], summary["options"]
    r0, h0, gap, r3, l4, r5, h6 = p[0] / 2, p[1], p[2], p[3] / 2, p[4], p[5] / 2, p[6]
    arcs, lines = entities(folder)
    outlines, holes, _ = outlines_of(folder, problems)
    three = summary.get("pattern") == 77
    if not three:
        for radius, height, what in ((r0, h0, "hood"), (r5, h6, "inner cone")):
            slant = math.hypot(radius, height)
            total = sum(arc_length(a) for a in arcs if near(a.dxf.radius, slant))
            if not near(total, 2 * math.pi * radius, 1e-6):
                problems.append("%s: arc %.4f about the slant height %.4f, expected pi D = %.4f"
                                % (what, total, slant, 2 * math.pi * radius))
        n = int(o.get(0, 0))
        wanted = [(2 * math.pi * r3, l4)] if r3 > 0 and l4 > 0 else []
        if n > 0:
            c1 = math.degrees(math.atan2(gap, r0 - r3))
            c2 = math.degrees(math.atan2(gap + h0 - h0 * r5 / r0, r5 - r3))
            a = p[8]
            if a >= 1e6 or a < c1 or a > c2:
                a = {1e6 + 1: c2, 1e6 + 2: c1}.get(a, (c1 + c2) / 2)
            beta = math.degrees(math.atan2(h0, r0))
            ar, br = math.radians(a), math.radians(beta)
            # Up at a to the gap's height, then on to the hood's slope: the triangle with the hood's line.
            ls = gap / math.sin(ar) + math.sin(br) * ((r0 - r3) - gap / math.tan(ar)) / math.sin(math.pi - ar - br)
            run = o[1] + ls + o[2]
            wanted += [(p[9], run)] * n
        strips_present(outlines, wanted, problems)
        rectangles = [w for w in wanted if w[0] == p[9]]
        boxes = [sorted((q.bounds[2] - q.bounds[0], q.bounds[3] - q.bounds[1])) for q in outlines]
        found = sum(1 for b in boxes if rectangles and near(b[0], min(rectangles[0]), 1e-6, 1e-5)
                    and near(b[1], max(rectangles[0]), 1e-6, 1e-5))
        if found != len(rectangles):
            problems.append("%d struts, expected %d" % (found, len(rectangles)))
    if "openings" in flags:
        k = int(o.get(3, 1)) or 1
        for count, kind in ((int(o.get(6, 0)), "slots"), (int(o.get(12, 0)), "holes")):
            if count < 1:
                continue
            step = 360.0 / count
            start = step / 4 if (k % 2 == 0) != (count % 2 == 0) else step / 2
            # The third cone: D0 to parameter 12 over parameter 11; its pieces' arcs about one apex.
            slant = math.hypot(p[11], (p[0] - p[12]) / 2)
            big, small = max(p[0], p[12]) / 2, min(p[0], p[12]) / 2
            size = o[4] if kind == "slots" else o[11]
            offset = (o[7] if kind == "slots" else o[13] + size / 2)
            round_area = math.pi * o[11] * o[11] / 4
            if big == small:
                # A cylinder: its girth along x from the seam, the openings the offset up from its second end.
                girth = math.pi * p[0]
                part = [q for q in outlines if near(q.bounds[2] - q.bounds[0], girth, 1e-6, 1e-4)
                        and near(q.bounds[3] - q.bounds[1], p[11], 1e-2, 0.5)
                        and any(q.contains(h.centroid) for h in holes)]
                if len(part) != 1:
                    problems.append("third cylinder: %d parts with its openings" % len(part))
                    continue
                inside = [h for h in holes if part[0].contains(h.centroid)]
                pick = [h for h in inside if (kind == "holes") == near(h.area, round_area, 2e-3)]
                box = part[0].bounds
                # From the second end's corner at the seam: the triangulated blank's second edge is not quite
                # level (it drifts by a few tenths over the girth), the openings are placed from the corner.
                x = box[0] + 1e-6 * girth
                base = LineString([(x, box[1] - 1), (x, box[3] + 1)]).intersection(part[0].exterior).bounds[1]
                for h in pick:
                    up = (h.bounds[1] - base) if kind == "slots" else (h.centroid.y - base)
                    if not near(up, offset, 1e-4, 1e-3):
                        problems.append("%s: an opening %.4f from the end, expected %.4f" % (kind, up, offset))
                found = sorted((h.centroid.x - part[0].bounds[0]) / girth * 360 for h in pick)
                same_angles(found, [start + i * step for i in range(count)], problems, kind)
                continue
            outer = big * slant / (big - small)
            mine = [a for a in arcs if near(a.dxf.radius, outer)]
            if len(mine) != 1:
                problems.append("third cone: %d outer arcs, expected one piece" % len(mine))
                continue
            # The openings of the third cone's part: its outline runs along the arc's middle.
            arc = mine[0]
            middle = math.radians(arc.dxf.start_angle + sweep_of(arc) / 2)
            at = Point(arc.dxf.center[0] + outer * math.cos(middle), arc.dxf.center[1] + outer * math.sin(middle))
            part = [q for q in outlines if q.exterior.distance(at) < 1e-4]
            inside = [h for h in holes if part and part[0].contains(h.centroid)]
            pick = [h for h in inside if (kind == "holes") == near(h.area, round_area, 2e-3)]
            found = round_angles(pick, mine[0], sweep_of(mine[0]), 0, None, problems, kind)
            same_angles(found, [start + i * step for i in range(count)], problems, kind)
    return "%d parts, %d openings" % (len(outlines), len(holes))


def eccentric_surface(d1, d2, length, offset, n=4000):
    """The lateral area of the cone between end 1's circle at the origin and end 2's at (L, offset, 0)."""
    total = 0.0
    for i in range(n):
        a, b = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
        ring = []
        for t in (a, b):
            ring.append(((0.0, d1 / 2 * math.sin(t), d1 / 2 * math.cos(t)),
                         (length, offset + d2 / 2 * math.sin(t), d2 / 2 * math.cos(t))))
        (p0, q0), (p1, q1) = ring
        for tri in ((p0, q0, p1), (p1, q0, q1)):
            u = [tri[1][k] - tri[0][k] for k in range(3)]
            v = [tri[2][k] - tri[0][k] for k in range(3)]
            c = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
            total += math.hypot(*c) / 2
    return total


def check_eccentric(folder, summary, flags, problems):
    p, o = summary["parameters"], summary["options"]
    d1, d2, length, offset = p[0], p[1], p[2], p[3]
    outlines, holes, _ = outlines_of(folder, problems)
    if int(o.get(0, 0)) == 0:
        return "no cone, %d parts" % len(outlines)
    strips_present(outlines, [(math.pi * d, e) for d, e in ((d1, p[4]), (d2, p[5])) if e > 0], problems)
    surface = eccentric_surface(d1, d2, length, offset)
    strip_areas = [math.pi * d * e for d, e in ((d1, p[4]), (d2, p[5])) if e > 0]
    cone = [q for q in outlines if not any(near(q.area, a, 1e-6) for a in strip_areas)]
    pieces = int(o[0])
    cone = sorted(cone, key=lambda q: -q.area)[:pieces]
    # The outline's own ring holds the opening inside it.
    flat = sum(q.area for q in cone)
    if "whole" in flags and not near(flat, surface, 1e-4):
        problems.append("cone pieces %.1f, the cone's surface %.1f" % (flat, surface))
    if "whole" in flags and len(holes) != 1:
        problems.append("%d openings, expected the branch's" % len(holes))
    return "cone %.4f to %.4f, %d pieces, %d openings" % (d1, d2, pieces, len(holes))


def open_ends(summary):
    """The model's open loops (all, and those not round): the main's two ends, each branch's end and its
    saddle on the main (not round), each opening's stub at its foot and top, the cap's rims and stub ends
    with its struts (flat quads touching the stub's rim) as one loop that is not round."""
    p, o = summary["parameters"], summary["options"]
    kind = summary.get("class")
    if kind == 1302:
        branches = sum(1 for i in range((len(p) - 5) // 8) if p[5 + 8 * i] > 0)
        return 2 + 2 * branches, branches
    if kind == 1316:
        stubs = sum(int(p[5 + 5 * j + 3]) for j in range((len(p) - 5) // 5) if p[5 + 5 * j] > 0)
        return 2 + 2 * stubs, 0
    if kind == 1265:
        return 4, 1
    if kind == 1255 and summary.get("pattern") != 77:
        return 4, 1 if int(o.get(0, 0)) > 0 else 0
    if kind == 1255:
        return 5, 0   # the hood's far end, the third cone's, the inner cone's rim and the stub's two ends
    return None


def check(folder, flags):
    problems = []
    summary = read_summary(os.path.join(folder, "summary.txt"))
    if summary.get("valid") != 1:
        problems.append("the item is not valid")
    outlines, _, open_lines = outlines_of(folder, problems)
    if open_lines:
        problems.append("%d outlines end open" % len(open_lines))
    _, edges = audited_faces(folder, problems)
    # The surfaces close: every edge of one face only runs round a loop (a duct's open end, a stub's foot, a
    # saddle, a strut's flat edge), none stops short.
    loops, loop_problems = open_loops(edges)
    problems += ["model: " + q for q in loop_problems]
    expected = open_ends(summary)
    if summary.get("valid") == 1 and expected is not None:
        rounded = sum(1 for _, low, high in loops if abs(high - low) <= 1e-3 * max(high, 1))
        found = (len(loops), len(loops) - rounded)
        if found != expected:
            problems.append("model: %d open loops, %d of them not round; expected %d and %d" % (found + expected))
    if summary.get("class") == 1255:
        what = check_cap(folder, summary, flags, problems)
    elif summary.get("class") == 1265:
        what = check_eccentric(folder, summary, flags, problems)
    else:
        what = check_reducing_main(folder, summary, flags, problems)
    return report(folder, what, problems)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        print(__doc__)
        sys.exit(2)
    cases = [a.split(":") for a in sys.argv[2:]]
    sys.exit(0 if all([check(os.path.join(sys.argv[1], c[0]), c[1:]) for c in cases]) else 1)
