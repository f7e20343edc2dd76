"""Checks the rectangular bend's parts and model that itemrun wrote, against closed forms worked out here
from the dimensions alone. ezdxf reads and audits parts.dxf and model.dxf; shapely measures the outlines
chained from the parts' entities (every ring closed and valid) and every model face must close.

The parts, in order: the two cheeks (or the one-piece cheeks), the throat wrapper, the heel strip (or two
strips meeting half way round the heel, or the heel panel), then one blank per splitter (none for a
record without blanks). Each part's box
and area are compared with the forms below; holes are found as the circles of the parts drawing.

Forms: g, s the larger and smaller width; the heel radius R = r + g - (g - s) / (sin A tan(A/2)) (at
180 degrees, where both vanish, its limit r + g - (g - s) / 2); m = tan(A/2) (R0 - R) and o = m +
(1 + cos A) |W - W2| / sin A (cot(A/2) at 180); h1 = m + e1, h2 = o + e2 when W > W2, else h1 = o + e1,
h2 = m + e2. The heel's arcs must meet their runs tangentially. The cheek is the outline from the inlet's heel corner: h1 along A + 270, the heel arc, h2
down, W2 back, e2 up, the throat arc, e1 at A + 90 and W along A.

Usage: check_bends.py FOLDER W W2 D A r e1 e2 [--heel R] [--extra O4] [--strips one|two|panel]
                      [--split] [--splitters P,...:T:F1:F2:C [--blankless]] [--holes N] [--rail X,Y:N]"""

import argparse
import math
import os
import sys

from shapely.geometry import Point, Polygon

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "programs",
                                "itemrun", "tests"))
from check_fitting_parts import audit, face_problems  # noqa: E402
from check_parts_dxf import chain, ring_is_ccw  # noqa: E402

TOLERANCE = 1e-4
STEP = 0.05


def sind(a):
    return math.sin(math.radians(a))


def cosd(a):
    return math.cos(math.radians(a))


def heel_radius(w, w2, r, a):
    g, s = max(w, w2), min(w, w2)
    if abs(a - 180) < 1e-12:
        return r + g - (g - s) / 2
    return r + g - (g - s) / (sind(a) * math.tan(math.radians(a / 2)))


def heel_runs(w, w2, a, heel, computed, e1, e2):
    cot = 0.0 if abs(a - 180) < 1e-12 else (1 + cosd(a)) / sind(a)
    m = math.tan(math.radians(a / 2)) * (computed - heel) if computed != heel else 0.0
    o = m + cot * abs(w - w2)
    return (m + e1, o + e2) if w > w2 else (o + e1, m + e2)


def arc(centre, radius, start, end):
    steps = max(2, int(abs(end - start) / STEP))
    return [(centre[0] + radius * cosd(start + (end - start) * i / steps),
             centre[1] + radius * sind(start + (end - start) * i / steps)) for i in range(steps + 1)]


def cheek(w, w2, a, r, heel, e1, e2, h1, h2, chord):
    def polar(p, length, angle):
        return (p[0] + length * cosd(angle), p[1] + length * sind(angle))
    start = (0.0, 0.0)
    p1 = polar(start, h1, a + 270)
    points = [start, p1]
    if heel > 0:
        centre = polar(p1, heel, a + 180)
        points += arc(centre, heel, a, 0)[1:]
    p3 = polar(points[-1], h2, 270)
    p4 = polar(p3, w2, 180)
    p5 = polar(p4, e2, 90)
    points += [p3, p4, p5]
    if r > 0:
        # A split throat wrapper folds at the chord's two ends: the cheek follows the chord.
        throat = arc((p5[0] - r, p5[1]), r, 0, a)
        points += [throat[-1]] if chord else throat[1:]
    points.append(polar(points[-1], e1, a + 90))
    return Polygon(points)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    for name in ("W", "W2", "D", "A", "r", "e1", "e2"):
        parser.add_argument(name, type=float)
    parser.add_argument("--heel", type=float)
    parser.add_argument("--extra", type=float, default=0.0)
    parser.add_argument("--strips", default="one")
    parser.add_argument("--split", action="store_true")
    parser.add_argument("--splitters")
    parser.add_argument("--blankless", action="store_true")
    parser.add_argument("--holes", type=int)
    parser.add_argument("--rail")
    args = parser.parse_args()
    problems = []
    parts = audit(os.path.join(args.folder, "parts.dxf"), problems)
    model = audit(os.path.join(args.folder, "model.dxf"), problems)

    w, w2, d, a, r, e1, e2 = args.W, args.W2, args.D, args.A, args.r, args.e1, args.e2
    computed = heel_radius(w, w2, r, a)
    heel = computed if args.heel is None else args.heel
    h1, h2 = heel_runs(w, w2, a, heel, computed, e1, e2)
    outline = cheek(w, w2, a, r, heel, e1, e2, h1, h2, args.split)
    if not outline.is_valid:
        problems.append("the cheek worked out here is not valid")
    minx, miny, maxx, maxy = outline.bounds
    throat = e1 + e2 + (2 * r * sind(a / 2) if args.split else r * math.radians(a))
    expected = []   # (width, height, area)
    if args.strips == "panel":
        # Both cheeks joined along the heel by the depth.
        expected.append((2 * (maxx - minx) + d, maxy - miny, 2 * outline.area + d * h1))
    else:
        expected += [(maxx - minx, maxy - miny, outline.area)] * 2
    expected.append((throat, d, throat * d))
    arc_length = heel * math.radians(a)
    if args.strips == "panel":
        expected.append((h1, d, h1 * d))
    elif heel > 0:
        along = arc_length + args.extra
        if args.strips == "two":
            expected += [(h1 + along / 2, d, (h1 + along / 2) * d), (h2 + along / 2, d, (h2 + along / 2) * d)]
        else:
            expected.append((h1 + h2 + along, d, (h1 + h2 + along) * d))
    else:
        length = h1 + h2 + args.extra
        expected.append((length, d, length * d))
    if args.splitters and not args.blankless:
        positions, t, f1, f2, clearance = args.splitters.split(":")
        t, f1, f2, clearance = float(t), float(f1), float(f2), float(clearance)
        for p in (float(v) for v in positions.split(",")):
            # The blade keeps its share of the widths: a heel of the blade's own widths about the throat.
            po = p if w2 >= w else w2 * p / w
            pi = p if w2 < w else w * p / w2
            radius = heel_radius(po, pi, r, a)
            s2, s1 = heel_runs(po, pi, a, radius, radius, 0, 0)
            s1 -= clearance
            s2 -= clearance
            start, end = 0.0, a
            if s1 < 0:
                start, s1 = math.degrees(math.asin(-s1 / radius)), 0.0
            if s2 < 0:
                end, s2 = a - math.degrees(math.asin(-s2 / radius)), 0.0
            length = radius * math.radians(end - start) + s1 + s2
            across = d - 2 * t
            expected.append((across + f2, length + f1, (across + f2) * length + across * f1))

    # A point of the cheek worked out here, where the drawing placed that cheek.
    def placed(drawn, x, y):
        return (x - minx + drawn.bounds[0], y - miny + drawn.bounds[1])

    rings = chain([e for e in parts.modelspace() if e.dxf.layer.upper() != "NT0"], problems)
    outlines, holes = [], []
    for number, ring in enumerate(rings):
        polygon = Polygon(ring)
        if not polygon.is_valid:
            problems.append("ring %d is not valid" % number)
        (holes if ring_is_ccw(ring) else outlines).append(polygon)
    outlines.sort(key=lambda p: p.bounds[0])
    if len(outlines) != len(expected):
        problems.append("%d parts, expected %d" % (len(outlines), len(expected)))
    for number, (polygon, (ew, eh, area)) in enumerate(zip(outlines, expected)):
        bx, by, bX, bY = polygon.bounds
        size = max(ew, eh, 1)
        if abs(bX - bx - ew) > TOLERANCE * size or abs(bY - by - eh) > TOLERANCE * size:
            problems.append("part %d is %.4f x %.4f, expected %.4f x %.4f" % (number, bX - bx, bY - by, ew, eh))
        if abs(polygon.area - area) > 1e-3 * size:
            problems.append("part %d: area %.4f, expected %.4f" % (number, polygon.area, area))
    if args.holes is not None and len(holes) != args.holes:
        problems.append("%d holes, expected %d" % (len(holes), args.holes))
    if args.splitters and holes:
        # Every hole of the first cheek lies on a blade: at the blade's radius about the throat's centre.
        first = outlines[0]
        throat_centre = placed(first, e1 * cosd(a + 270) + (w + r) * cosd(a + 180),
                               e1 * sind(a + 270) + (w + r) * sind(a + 180))
        radii = []
        for p in (float(v) for v in args.splitters.split(":")[0].split(",")):
            po = p if w2 >= w else w2 * p / w
            pi = p if w2 < w else w * p / w2
            radii.append(heel_radius(po, pi, r, a))
        for hole in holes:
            c = hole.centroid
            if not first.contains(c):
                continue
            distance = Point(throat_centre).distance(c)
            if w == w2 and not any(abs(distance - radius) < 1e-3 for radius in radii):
                problems.append("a hole at %.3f, %.3f lies on no blade" % (c.x, c.y))
    if args.rail:
        direction, count = args.rail.split(":")
        dx, dy = (float(v) for v in direction.split(","))
        # The rail runs from the throat's corner to the heel's: its holes lie on that line.
        first = outlines[0]
        corner = placed(first, e1 * cosd(a + 270) + (w + r) * cosd(a + 180) + r,
                        e1 * sind(a + 270) + (w + r) * sind(a + 180))
        on_rail = [h for h in holes if first.contains(h.centroid)]
        if len(on_rail) != int(count):
            problems.append("%d rail holes on the first cheek, expected %s" % (len(on_rail), count))
        for hole in on_rail:
            c = hole.centroid
            cross = (c.x - corner[0]) * dy - (c.y - corner[1]) * dx
            if abs(cross) > 1e-3 * math.hypot(dx, dy):
                problems.append("a rail hole at %.3f, %.3f is off the rail" % (c.x, c.y))
    if heel > 0:
        # The heel's arcs meet their runs tangentially: each line that ends at an arc's end runs across the
        # radius there.
        lines = [(tuple(e.dxf.start)[:2], tuple(e.dxf.end)[:2]) for e in parts.modelspace().query("LINE")]
        arcs = [e for e in parts.modelspace().query("ARC") if abs(e.dxf.radius - heel) < 1e-6]
        if len(arcs) < 2:
            problems.append("%d heel arcs drawn, expected one a cheek" % len(arcs))
        for arc_entity in arcs:
            cx, cy = arc_entity.dxf.center[0], arc_entity.dxf.center[1]
            for angle in (arc_entity.dxf.start_angle, arc_entity.dxf.end_angle):
                end = (cx + heel * cosd(angle), cy + heel * sind(angle))
                touching = [(a, b) for a, b in lines if math.dist(a, end) < 1e-4 or math.dist(b, end) < 1e-4]
                for a, b in touching:
                    along = (b[0] - a[0], b[1] - a[1])
                    length = math.hypot(*along)
                    if length > 1e-9 and abs(along[0] * cosd(angle) + along[1] * sind(angle)) > 1e-6 * length:
                        problems.append("a run meets the heel's arc at %.1f degrees off its tangent" % angle)
                if not touching:
                    problems.append("no run meets the heel's arc at %.3f, %.3f" % end)
    problems += face_problems(model)
    if not list(model.modelspace().query("3DFACE")):
        problems.append("the model has no faces")
    print("%s: %d parts, %d holes: %s" % (args.folder, len(outlines), len(holes), "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
