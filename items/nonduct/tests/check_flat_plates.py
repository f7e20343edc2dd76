"""Checks what itemrun wrote for a flat plate against the closed form of its shape, worked out here from the
dimensions the summary lists, with libraries we did not write. ezdxf reads and audits parts.dxf and
model.dxf; shapely measures the rings chained from the part's entities. A ring inside an even number of
others is an outline, inside an odd number a hole: every ring closed and valid, no two outlines or two holes
overlapping, every hole inside an outline, and the outlines' area less the holes' equal to the closed form.
The summary must list every outline island as closed and clockwise (a positive area) and every hole as
closed and counter-clockwise; an outline that holds a line runs clockwise in the drawing too (arcs and
circles carry no direction there). Every face the model has must close (outline models have none).

Usage: check_flat_plates.py FOLDER KIND [--holes N] [--outlines N] [--no-hole-places] [--touching] [--rejoin]
       [--edge-allowances A0,A1] [--model-holes]
(--touching: the outlines are pieces of one plate, side by side in the drawing, which may share edges.
--rejoin: the ring flange's segments, each turned so that its later cut edge lies at 180 degrees, are
moved back from their places in the drawing, turned back and joined: one ring, no gaps, its holes.
--edge-allowances A0,A1: pattern 204's pieces, each radial edge with a flap as wide as the allowance of the
seam side the summary tags it with, compared piece by piece with the sector and flaps; their areas added.
--model-holes: the model drawn as the shop's check of the part (itemrun --model-circles writes its circles to
model.dxf): every circle off the model's centre stands where the part has a hole, at the same distance and
angle from its centre, and every hole has one.)
  four         the base A, sides B and C at alpha and beta: the quadrilateral's shoelace area
  polygon      n sides D with corners r: n D^2 / (4 tan(pi/n)) - n r^2 tan(pi/n) + pi r^2
  disc         pi (R^2 - r^2), the hole's centre e from the disc's: sqrt((x - R)^2 + (R - y)^2)
  rings        the rings' annuli less floor(360 / alpha) bolt holes each
  rounded      W H - (4 - pi) r^2
  tray         the cross W H + 2 f H + 2 g W less the holes and the bolt holes
  lug          the base's two tangents to the round top and the round over them, less the hole
  sector       (a / 360) pi ((r + w)^2 - r^2)
  tab          the T's head and tab, less the chamfers, with the fillets, less nx ny holes
  link         the two round ends' hull by their outer tangents, less the holes
  frame        L W - (4 - pi) rc^2 - l w less the rows' holes, counted and placed from the corner holes
  bracket      the five edges (pattern 126's from the distance to the incline), cut square to the rows M
               past their last holes by shapely, less 2 n holes (n with G 0)
  edge_bracket the corner style's outline, cut and inclined rows as the bracket's, less the edge rows
  angled       pattern 129's P by H cut square to each side's rows past their last holes, 130's outline as
               given, less both sides' rows
  scroll       the side plate by Green's theorem over its edges and the arcs' centres (the quarter arcs G / 2
               about the centre, the cut-off touching the innermost), less the inlet and bolts; with
               Sw, the strip Sw by the curved edge, the bottom and top edges and option 0, its length
               also against the side plate's edge as shapely measures it
  flange       the annulus less round holes and curved slots (2 h L + pi h^2 each), its segments' share
  saddle       the rectangle with its shoulders less the cradle's circular segment, found by meeting the
               45-degree line with the circle, less the fixing holes and the bolts within the arc and plate
Each kind also says where its holes' centres lie, from the lower left corner of the part's box; every one
must be a hole's centroid (--no-hole-places: a part whose round reaches past its base, so the box moves)."""

import argparse
import math
import os
import sys

from shapely.geometry import Polygon

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audit, face_problems  # noqa: E402
from check_parts_dxf import chain_with_lines, ring_is_ccw  # noqa: E402

# The summary keeps four decimals of each dimension (inches converted from millimetres lose digits there),
# the drawing six.
RELATIVE = 3e-5
ABSOLUTE = 2e-3


def near(a, b):
    return abs(a - b) <= ABSOLUTE + RELATIVE * max(abs(a), abs(b))


def read_summary(folder):
    with open(os.path.join(folder, "summary.txt")) as f:
        lines = f.read().splitlines()
    values, options, islands, fields = {}, {}, [], {}
    section = None
    for line in lines:
        words = line.split()
        if not words:
            continue
        if words[0] in ("parameters", "options", "parts") and len(words) == 2:
            section = words[0]
            continue
        if words[0] in ("pattern", "units"):
            fields[words[0]] = words[1]
        if section == "parameters" and line.startswith("  ") and len(words) >= 4:
            values[int(words[1])] = float(words[3])
        elif section == "options" and line.startswith("  ") and words[1] == "kind":
            options[int(words[0])] = float(words[3])
        elif words[0] == "island":
            islands.append((int(words[3]), int(words[5]), float(words[7])))
        elif words[0] == "part":
            fields.setdefault("seam_sides", []).append([])
        elif words[0] == "path" and "seam" in words and "seam_sides" in fields:
            fields["seam_sides"][-1].append(int(words[words.index("side") + 1]))
    return values, options, islands, fields


def polygon_area(points):
    return 0.5 * abs(sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])))


def circle(r):
    return math.pi * r * r


def four(v, o, fields):
    A, B, C, alpha, beta = (v[i] for i in range(5))
    p1 = (-A, 0.0)
    p2 = (p1[0] + B * math.cos(math.radians(alpha)), B * math.sin(math.radians(alpha)))
    turn = math.radians(alpha + beta + 180)
    p3 = (p2[0] + C * math.cos(turn), p2[1] + C * math.sin(turn))
    return polygon_area([(0.0, 0.0), p1, p2, p3]), []


def polygon(v, o, fields):
    D, r, n = v[0], v[1], int(v[2])
    t = math.tan(math.pi / n)
    return n * D * D / (4 * t) - n * r * r * t + math.pi * r * r, []


def disc(v, o, fields):
    R, r = v[0] / 2, v[1] / 2
    x = v[2] if fields.get("pattern") != "205" else R
    y = v[3] if fields.get("pattern") != "205" else R
    return circle(R) - circle(r), [(R + (x - R), R + (R - y))] if r > 0 else []


def rings(v, o, fields):
    area, holes, previous = 0.0, [], 0.0
    largest = max(v[4 * g] for g in range(3)) / 2
    for g in (2, 1, 0):
        outer, hole, pitch, inner = (v[4 * g + k] / (2 if k in (0, 3) else 1) for k in range(4))
        area += circle(outer) - circle(inner)
        previous = inner if inner > 0 else previous
        if outer > 0 and hole > 0:
            count = math.floor(360 / pitch + 1e-9)
            area -= count * circle(hole / 2)
            # Midway across the ring, at pitch, 2 pitch ... about the centre.
            p = (outer + previous) / 2
            holes += [(largest + p * math.cos(math.radians(k * pitch)), largest + p * math.sin(math.radians(k * pitch)))
                      for k in range(1, count + 1)]
        previous = outer if outer > 0 else previous
    return area, holes


def rounded(v, o, fields):
    W, H, r = v[0], v[1], v[2]
    return W * H - (4 - math.pi) * r * r, []


def tray(v, o, fields):
    W, H, f = v[0], v[1], v[2]
    cover = fields.get("pattern") == "833"
    g = v.get(15, f) if cover else f
    if cover and int(o.get(0, 0)) == 0:
        W, H = W - 2 * f, H - 2 * g
    area = W * H + 2 * f * H + 2 * g * W
    holes = []
    for k in range(4):
        r = v[3 + 3 * k] / 2
        if r <= 0:
            continue
        area -= circle(r)
        x = v[4 + 3 * k] if not (cover and k == 0) else W / 2
        y = v[5 + 3 * k] if not (cover and k == 0) else H / 2
        holes.append((f + x, g + H - y))
    if cover:
        count = int(v[18])
        area -= count * circle(v[17] / 2)
    return area, holes


def tangent_point(base, centre, radius, side):
    """Where the line from the point base touches the circle, on the given side (+1 left of the line from
    base to centre, -1 right)."""
    dx, dy = centre[0] - base[0], centre[1] - base[1]
    k = math.hypot(dx, dy)
    reach = math.sqrt(k * k - radius * radius)
    turn = side * math.asin(radius / k)
    heading = math.atan2(dy, dx) + turn
    return base[0] + reach * math.cos(heading), base[1] + reach * math.sin(heading)


def lug(v, o, fields):
    L, B, R, h = v[0], v[1], v[2], v[3]
    centre = (B / 2, L - R)
    t1 = tangent_point((0.0, 0.0), centre, R, 1)
    t2 = tangent_point((B, 0.0), centre, R, -1)
    # The round from t1 over the top to t2: its sector about the centre, plus the polygon to the base.
    a1 = math.atan2(t1[1] - centre[1], t1[0] - centre[0])
    a2 = math.atan2(t2[1] - centre[1], t2[0] - centre[0])
    sweep = (a1 - a2) % (2 * math.pi)
    area = polygon_area([(0.0, 0.0), t1, centre, t2, (B, 0.0)]) + 0.5 * R * R * sweep
    return area - circle(h), [(B / 2, L - R)] if h > 0 else []


def sector(v, o, fields):
    r, a, w = v[0], v[1], v[2]
    return a / 360 * math.pi * ((r + w) ** 2 - r * r), []


def tab(v, o, fields):
    L, B, Rw, Tl, Hh, Gx, Gy, Px, Py, d = (v[i] for i in range(10))
    nx, ny, Rf, Cl = max(0, int(v[10])), max(0, int(v[11])), v[12], v[13]
    c = Cl / math.sqrt(2)
    area = (L + B + Rw) * Hh - c * c + B * Tl + 2 * Rf * Rf * (1 - math.pi / 4) - nx * ny * circle(d / 2)
    top = Hh + Tl
    holes = [(Gx + i * Px, top - Gy - j * Py) for i in range(nx) for j in range(ny)] if d > 0 else []
    return area, holes


def link(v, o, fields):
    r0, r1, h0, h1, L = v[0] / 2, v[1] / 2, v[2] / 2, v[3] / 2, v[4]
    theta = math.acos((r0 - r1) / L)
    s, c = math.sin(theta), math.cos(theta)
    # Each side: the quadrilateral between the centres and the tangent points; the sectors at the ends.
    side = polygon_area([(0.0, 0.0), (r0 * s, -r0 * c), (r1 * s, -L - r1 * c), (0.0, -L)])
    area = 2 * side + r0 * r0 * (math.pi - theta) + r1 * r1 * theta
    # The box's lower left corner lies at (-max(r0, r1), -L - r1) from the first centre.
    m = max(r0, r1)
    holes = [(m, L + r1)] if h0 > 0 else []
    if h1 > 0:
        holes.append((m, r1))
    return area - circle(h0) - circle(h1), holes


def row_places(start, angle, count, end, inner, corners):
    """Along one side from its corner hole: with corners every hole but the far corner's (the next row's
    first), else the inner holes only."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    steps = [0.0]
    for i in range(1, count - 1):
        steps.append(steps[-1] + (end if i == 1 or i == count - 1 else inner))
    if not corners:
        steps = [end + k * inner for k in range(count - 2)]
    return [(start[0] + t * c, start[1] + t * s) for t in steps] if count > (1 if corners else 2) else []


def frame_rows(length, corner, end, option, table):
    """A side's count and pitches: the option's count, or pattern 220's from the smallest pitch."""
    b = length - 2 * corner
    if table:
        gaps = math.floor(b / end + 1e-9)
        count = 2 if gaps == 0 else gaps + 1
        return count, b / (count - 1), b / (count - 1)
    count = int(option)
    if count > 3:
        return count, end, (b - 2 * end) / (count - 3)
    if count in (2, 3):
        return count, b / (count - 1), 0.0
    return count, end, 0.0


def frame(v, o, fields):
    L, W, l, w, ox, oy, e1, e2, c1, c2 = (v[i] for i in range(10))
    rc = v.get(10, 0.0)
    if l <= 0 or w <= 0:
        l = w = 0
    table = fields.get("pattern") == "220"
    N1, e1, g1 = frame_rows(L, c1, e1, o.get(0, 0), table)
    N2, e2, g2 = frame_rows(W, c2, e2, o.get(1, 0), table)
    r = o[2] / 2
    corners = int(o.get(3, 0)) != 1
    places = []
    if r > 0:
        for start, angle, count, end, inner in (((c1, W - c2), 0, N1, e1, g1), ((L - c1, W - c2), 270, N2, e2, g2),
                                                ((L - c1, c2), 180, N1, e1, g1), ((c1, c2), 90, N2, e2, g2)):
            places += row_places(start, angle, count, end, inner, corners)
    return L * W - (4 - math.pi) * rc * rc - l * w - len(places) * circle(r), places


def inclined_rows(plate, v, o):
    """The bracket's plate cut square to its rows M past their last holes (when M > r), and the rows' holes:
    the area less the holes, and their places."""
    from shapely import affinity
    from shapely.geometry import box
    A, B, C, D, E, F, G = (v[i] for i in range(7))
    d, M, n = v[11], v[12], int(o[0])
    r = d / 2
    a = math.atan2(D, C)
    ca, sa = math.cos(a), math.sin(a)
    R = (-A, -B)
    if M > r:
        reach = E + (n - 1) * F + M
        big = 10 * (abs(A) + abs(B) + plate.length + reach)
        keep = affinity.rotate(box(-big, -big, 0, big), a, origin=(0, 0), use_radians=True)
        keep = affinity.translate(keep, R[0] + reach * ca, R[1] + reach * sa)
        plate = plate.intersection(keep)
    rows = [G / 2, -G / 2] if G != 0 else [0.0]
    places = [(R[0] + (E + k * F) * ca - g * sa, R[1] + (E + k * F) * sa + g * ca) for g in rows for k in range(n)]
    places = places if r > 0 else []
    return plate.area - len(places) * circle(r), places


def bracket(v, o, fields):
    A, B, C, D, H = v[0], v[1], v[2], v[3], v[7]
    a = math.atan2(D, C)
    if fields.get("pattern") == "126":
        # Parameter 10 is the reference point's distance from the incline, parameter 8 the total height.
        K = (v[10] - (A * math.sin(a) - B * math.cos(a))) / math.sin(a)
        J = (H - K) * math.tan(a)
        T = v[8]
    else:
        K, J, T = v[10], v[9], v[8] + v[9]
    return inclined_rows(Polygon([(0, 0), (0, T), (H, T), (H, J), (K, 0)]), v, o)


def edge_bracket(v, o, fields):
    H, T = v[7], v[8]
    style = int(o.get(1, 0))
    Lv, Lh = (T, H) if style == 1 else (v[9], v[10])
    ky, kx = T - Lv, H - Lh
    corner = [(kx, 0), (0, ky)]
    if style == 2:
        corner = [(kx, 0), (kx - v[13], ky - v[14]), (0, ky)]
    area, places = inclined_rows(Polygon([(0, T), (H, T), (H, 0)] + corner), v, o)
    re = o[2] / 2
    rows = []
    if int(o[3]) > 0 and re > 0:
        rows += [(H - o[6] - k * o[4], o[5]) for k in range(int(o[3]))]
    if int(o[7]) > 0 and re > 0:
        rows += [(o[9], T - o[10] - k * o[8]) for k in range(int(o[7]))]
    return area - len(rows) * circle(re), places + rows


def angled(v, o, fields):
    from shapely import affinity
    from shapely.geometry import box
    X, Y, P = v[0], v[1], v[2]
    r = o[2] / 2
    given = fields.get("pattern") == "130"
    u = -1 if given else 1
    R = (X, Y) if given else (X, -Y)
    side = [[v[4 + 8 * s + k] for k in range(6)] + [int(o[s])] for s in (0, 1)]
    dirs = []
    for s, (run, rise, first, pitch, spacing, edge, count) in enumerate(side):
        a = math.atan2(u * rise, run)
        dirs.append((-math.cos(a), math.sin(a)) if s == 0 else (math.cos(a), math.sin(a)))
    if given:
        T, Hl, Hr, Cx0, Cy0 = (v[i] for i in range(20, 25))
        H = Hl + Cy0
        plate = Polygon([(0, 0), (0, Hl), (Cx0, H), (Cx0 + T, H), (P, Hr), (P, 0)])
    else:
        plate = box(0, 0, P, v[3])
        for s, (run, rise, first, pitch, spacing, edge, count) in enumerate(side):
            if edge > r:
                # Square to the side's rows, the edge distance past the last hole.
                reach = first + (count - 1) * pitch + edge
                big = 10 * (P + v[3] + abs(Y) + reach)
                a = math.atan2(dirs[s][1], dirs[s][0])
                keep = affinity.rotate(box(-big, -big, 0, big), a, origin=(0, 0), use_radians=True)
                plate = plate.intersection(affinity.translate(keep, R[0] + reach * dirs[s][0], R[1] + reach * dirs[s][1]))
    places = []
    for s, (run, rise, first, pitch, spacing, edge, count) in enumerate(side):
        c, sn = dirs[s]
        offsets = [spacing / 2, -spacing / 2] if spacing != 0 else [0.0]
        places += [(R[0] + (first + k * pitch) * c - g * sn, R[1] + (first + k * pitch) * sn + g * c)
                   for g in offsets for k in range(count)]
    places = places if r > 0 else []
    return plate.area - len(places) * circle(r), places


def green_arc(centre, radius, start, sweep):
    """The signed area term (1/2 the integral of x dy - y dx) of an arc, its angles in radians."""
    end = start + sweep
    cx, cy = centre
    return 0.5 * (radius * radius * sweep + radius * cx * (math.sin(end) - math.sin(start))
                  - radius * cy * (math.cos(end) - math.cos(start)))


def scroll(v, o, fields):
    A, B, C, Do, Ri, Rb, G, d, n, Sw = (v[i] for i in range(10))
    n = int(n)
    r1, r2, r3, r4 = A - G / 2, A - 1.5 * G, A - 2.5 * G, A - 3.5 * G
    # The quarter arcs' centres step round the scroll's centre by G / 2 each way; the cut-off circle lies B
    # below the bottom edge and touches the innermost arc from outside.
    O = (-C, -A)
    c1, c2, c3, c4 = ((O[0] + G / 2, O[1] + G / 2), (O[0] - G / 2, O[1] + G / 2), (O[0] - G / 2, O[1] - G / 2),
                      (O[0] + G / 2, O[1] - G / 2))
    cb_y = -Do - B
    cb = (c4[0] + math.sqrt((B + r4) ** 2 - (cb_y - c4[1]) ** 2), cb_y)
    touch = math.atan2(cb[1] - c4[1], cb[0] - c4[0])
    half = math.pi / 2
    arcs = [(cb, B, half, (touch + math.pi) - half), (c4, r4, touch, -touch), (c3, r3, 2 * math.pi, -half),
            (c2, r2, 3 * half, -half), (c1, r1, math.pi, -half)]
    lines = [((0, 0), (0, -Do)), ((0, -Do), (cb[0], -Do)), ((c1[0], c1[1] + r1), (0, 0))]
    signed = sum(green_arc(*arc) for arc in arcs) + sum(0.5 * (a[0] * b[1] - b[0] * a[1]) for a, b in lines)
    curved = sum(abs(arc[3]) * arc[1] for arc in arcs)
    rb = d / 2
    area = abs(signed) - (circle(Ri) if Ri > 0 else 0) - (n * circle(rb) if rb > 0 else 0)
    # Places from the side plate's box: left at the second arc's far side, bottom at the third's.
    left, bottom = c2[0] - r2, c3[1] - r3
    width = -left
    mirrored = int(o.get(1, 0)) == 1
    def place(x, y):
        return (width - (x - left) if mirrored else x - left, y - bottom)
    places = [place(*O)] if Ri > 0 else []
    if rb > 0:
        places += [place(O[0] + Rb * math.cos(math.radians(90 + k * 360 / n)), O[1] + Rb * math.sin(math.radians(90 + k * 360 / n)))
                   for k in range(n)]
    strip = curved + (cb[0] * -1) + (C - G / 2) + o.get(0, 0)
    if Sw > 0 and strip > 0:
        area += Sw * strip
    return area, places


def flange(v, o, fields):
    """The annulus less its holes (a curved slot of centre line L and half width h: 2 h L + pi h^2), the
    share of the segments developed; pattern 204's pieces have no holes."""
    Ro, Ri = v[0] / 2, v[1] / 2
    pattern = fields.get("pattern")
    s = int(o.get(0, 1)) if pattern != "218" else 0
    developed = o.get(1, 1e6)
    m = s if s < 2 or developed >= 1e6 or pattern in ("215", "218") else min(s, int(developed))
    share = m / s if s >= 2 else 1.0
    area = math.pi * (Ro * Ro - Ri * Ri) * share
    if pattern == "204":
        # Each radial edge's flap: (Ro - Ri) by its seam side's allowance.
        allowances = fields.get("allowances", [0, 0])
        return area + sum((Ro - Ri) * (allowances[a] + allowances[b]) for a, b in fields["seam_sides"]), []
    holes = 0.0
    for k in (0, 1):
        P, h = v.get(2 + 4 * k, 0) / 2, v.get(3 + 4 * k, 0) / 2
        N = int(v.get(4 + 4 * k, 0))
        if N <= 0 or P <= 0 or h <= 0:
            continue
        L = v.get(10 + k, 1e6)
        L = h if L >= 1e6 or L < h else L
        each = circle(h) if L == h else 2 * h * L + circle(h)
        holes += N * share * each
    return area - holes, []


def piece_204(v, o, sides, allowances):
    """One of pattern 204's pieces as drawn: the annular sector of sa = 360 / s about (-Ri, 0), its start
    edge on the x axis and its end edge at sa, with a flap on each radial edge as wide as its seam side's
    allowance (sides: the end edge's, then the start edge's), square to the edge it folds along."""
    from shapely.geometry import Point
    from shapely.ops import unary_union
    Ro, Ri = v[0] / 2, v[1] / 2
    sa = math.radians(360 / int(o[0]))
    de, ds = (allowances[side] for side in sides)
    cx, K = -Ri, 4 * Ro

    def at(r, along, out=0.0):
        # r along the ray at angle along from the centre, then out to its outer side (clockwise travel's left).
        return (cx + r * math.cos(along) - out * math.sin(along), r * math.sin(along) + out * math.cos(along))

    wedge = Polygon([(cx, 0), at(K, 0), at(K, sa / 2), at(K, sa)]) if sa < math.pi else Polygon(
        [(cx - K, 0), (cx + K, 0), (cx + K, K), (cx - K, K)])
    annulus = Point(cx, 0).buffer(Ro, 512)
    if Ri > 0:
        annulus = annulus.difference(Point(cx, 0).buffer(Ri, 512))
    flaps = [Polygon([at(Ri, sa), at(Ro, sa), at(Ro, sa, de), at(Ri, sa, de)]),
             Polygon([at(Ri, 0), at(Ro, 0), at(Ro, 0, -ds), at(Ri, 0, -ds)])]
    return unary_union([annulus.intersection(wedge)] + [f for f in flaps if f.area > 0])


def offset_pieces(folder, outlines, v, o, fields):
    """Each of pattern 204's pieces moved back from its place (its box against its part's extents) against
    the piece its seam sides give: the two shapes cover each other but for the arcs' chords."""
    with open(os.path.join(folder, "summary.txt")) as f:
        extents = [[float(x) for x in line.split()[-4:]] for line in f if " kind 2 " in line and "island" in line]
    problems = []
    from shapely import affinity
    for i, (outline, box, sides) in enumerate(zip(sorted(outlines, key=lambda p: p.bounds[0]), extents,
                                                  fields["seam_sides"])):
        shape = affinity.translate(outline, box[0] - outline.bounds[0], box[1] - outline.bounds[1])
        expected = piece_204(v, o, sides, fields["allowances"])
        apart = shape.symmetric_difference(expected).area
        if apart > 1e-4 * expected.area:
            problems.append("piece %d (sides %s) lies %.4f apart from its sector and flaps" % (i + 1, sides, apart))
    return problems


def saddle(v, o, fields):
    from shapely.geometry import Point
    W, Hc, Hs, Rc, d1, a1, b1, Rp = (v[i] for i in range(8))
    np_, d2, phi0 = int(v[8]), v[9], v[10]
    centre = (W / 2, Hc + Rc)
    # The shoulder from the top-left corner at 45 degrees meets the cradle circle first at t.
    u = (math.sqrt(0.5), math.sqrt(0.5))
    q = (0 - centre[0], Hs - centre[1])
    b = u[0] * q[0] + u[1] * q[1]
    t = -b - math.sqrt(b * b - (q[0] ** 2 + q[1] ** 2 - Rc * Rc))
    left = (t * u[0], Hs + t * u[1])
    phi = math.atan2(centre[0] - left[0], centre[1] - left[1])
    right = (W - left[0], left[1])
    outline = [(0, 0), (0, Hs), left, right, (W, Hs), (W, 0)]
    area = polygon_area(outline) - 0.5 * Rc * Rc * (2 * phi - math.sin(2 * phi))
    plate = Polygon(outline).difference(Point(centre).buffer(Rc, 256))
    places = [(a1, b1), (W - a1, b1)] if d1 > 0 else []
    area -= len(places) * circle(d1 / 2)
    if d2 > 0:
        for i in range(np_):
            at = (360 / np_ * i + phi0) % 360
            p = (centre[0] + Rp * math.cos(math.radians(at)), centre[1] + Rp * math.sin(math.radians(at)))
            if abs(at - 270) < math.degrees(phi) and Point(p).buffer(d2 / 2).within(plate):
                places.append(p)
                area -= circle(d2 / 2)
    return area, places


KINDS = {"four": four, "polygon": polygon, "disc": disc, "rings": rings, "rounded": rounded, "tray": tray,
         "lug": lug, "sector": sector, "tab": tab, "link": link, "frame": frame, "bracket": bracket, "edge_bracket": edge_bracket, "saddle": saddle, "flange": flange, "scroll": scroll, "angled": angled}


def rejoin_segments(folder, outlines, holes, v, o, fields):
    """The segments moved back from their places side by side (each outline's box against its part's
    extents in the summary), turned back about the centre by theta - 180 (theta the later cut, 1.5 common
    steps of the segments and holes from 0 plus a segment per part) and joined."""
    from shapely import affinity
    from shapely.ops import unary_union
    with open(os.path.join(folder, "summary.txt")) as f:
        extents = [[float(x) for x in line.split()[-4:]] for line in f if " kind 2 " in line and "island" in line]
    s, N = int(o[0]), int(v[4])
    sa = 360 / s
    c0 = 360 / math.lcm(s, N) * 1.5 if N > 0 else 0
    pieces = []
    for i, (outline, box) in enumerate(zip(sorted(outlines, key=lambda p: p.bounds[0]), extents)):
        dx, dy = outline.bounds[0] - box[0], outline.bounds[1] - box[1]
        shape = outline.difference(unary_union([h for h in holes if outline.contains(h)] or [Polygon()]))
        shape = affinity.translate(shape, -dx, -dy)
        pieces.append(affinity.rotate(shape, c0 + (i + 1) * sa - 180, origin=(0, 0)))
    # Cut edges meet within the drawing's six decimals.
    ring = unary_union([p.buffer(1e-4) for p in pieces]).buffer(-1e-4)
    # Slivers of no area where the buffered edges met are not pieces of the ring.
    if ring.geom_type == "MultiPolygon":
        kept = [g for g in ring.geoms if g.area > 1e-9 * ring.area]
        ring = kept[0] if len(kept) == 1 else ring
    problems = []
    if ring.geom_type != "Polygon":
        return ["the segments do not join into one ring (%s)" % ring.geom_type]
    openings = 1 + sum(int(v.get(4 + 4 * k, 0)) for k in (0, 1) if v.get(3 + 4 * k, 0) > 0)
    if len(ring.interiors) != openings:
        problems.append("the joined ring has %d openings, expected %d" % (len(ring.interiors), openings))
    outside = Polygon(ring.exterior).area
    if not near(outside, math.pi * (v[0] / 2) ** 2):
        problems.append("the joined ring's outside encloses %.4f, the circle %.4f" % (outside, math.pi * (v[0] / 2) ** 2))
    expected, _ = flange(v, o, fields)
    if not near(ring.area, expected):
        problems.append("the joined ring's area %.4f, the annulus less its holes %.4f" % (ring.area, expected))
    return problems


def model_hole_problems(folder, outlines, holes):
    """The model's circles away from its centre against the part's holes about the part's centre: (distance,
    angle) pairs, the same set within the drawing's six decimals."""
    import ezdxf
    circles = [e for e in ezdxf.readfile(os.path.join(folder, "model.dxf")).modelspace().query("CIRCLE")
               if e.dxf.layer.upper() == "CIRCLES"]
    if not circles or not outlines:
        return ["the model has no circles in model.dxf (run with --model-circles)"]

    def polar(x, y):
        angle = math.degrees(math.atan2(y, x)) % 360
        return (round(math.hypot(x, y), 3), round(angle, 3) % 360)

    outer = max(outlines, key=lambda p: p.area)
    cx, cy = outer.centroid.x, outer.centroid.y
    part = sorted(polar(h.centroid.x - cx, h.centroid.y - cy) for h in holes if outer.contains(h))
    part = [p for p in part if p[0] > 1e-3]
    model = sorted(polar(c.dxf.center.x, c.dxf.center.y) for c in circles)
    model = [p for p in model if p[0] > 1e-3]
    if len(model) != len(part):
        return ["the model draws %d holes, the part cuts %d" % (len(model), len(part))]
    return ["a model hole at %s, the part's at %s" % (m, p) for m, p in zip(model, part)
            if abs(m[0] - p[0]) > 2e-3 or min(abs(m[1] - p[1]), 360 - abs(m[1] - p[1])) > 2e-3]


def nesting(polygons):
    """For each ring, how many others contain it."""
    return [sum(1 for j, other in enumerate(polygons) if j != i and other.contains(p)) for i, p in enumerate(polygons)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("kind", choices=sorted(KINDS))
    parser.add_argument("--holes", type=int)
    parser.add_argument("--outlines", type=int, default=1)
    parser.add_argument("--no-hole-places", action="store_true")
    parser.add_argument("--touching", action="store_true")
    parser.add_argument("--rejoin", action="store_true")
    parser.add_argument("--edge-allowances", help="the seam's allowances of sides 0 and 1 (A0,A1)")
    parser.add_argument("--model-holes", action="store_true")
    args = parser.parse_args()
    problems = []
    parts_doc = audit(os.path.join(args.folder, "parts.dxf"), problems)
    model_doc = audit(os.path.join(args.folder, "model.dxf"), problems)
    problems += face_problems(model_doc)
    values, options, islands, fields = read_summary(args.folder)
    if args.edge_allowances:
        fields["allowances"] = [float(x) for x in args.edge_allowances.split(",")]

    for number, (kind, closed, area) in enumerate(islands):
        if not closed:
            problems.append("island %d is not closed" % (number + 1))
        if kind == 2 and not area > 0:
            problems.append("outline island %d runs counter-clockwise (area %.4f)" % (number + 1, area))
        if kind == 1 and not area < 0:
            problems.append("hole island %d runs clockwise (area %.4f)" % (number + 1, area))

    rings, lines = chain_with_lines(list(parts_doc.modelspace()), problems)
    problems += ["an outline ends open at %s" % (line[-1],) for line in lines]
    polygons = [Polygon(ring) for ring, _ in rings]
    for number, p in enumerate(polygons):
        if not p.is_valid:
            problems.append("ring %d is not valid (not simple)" % number)
    depth = nesting(polygons)
    outlines = [p for p, d in zip(polygons, depth) if d % 2 == 0]
    holes = [p for p, d in zip(polygons, depth) if d % 2 == 1]
    for (ring, directed), d in zip(rings, depth):
        if d % 2 == 0 and directed and ring_is_ccw(ring):
            problems.append("an outline runs counter-clockwise in the drawing")
    if len(outlines) != args.outlines:
        problems.append("%d outlines, expected %d" % (len(outlines), args.outlines))
    # Rings nest (a smaller ring lies in a larger one's hole); rings that do not must stay apart.
    for group, name in ((outlines, "outlines"), (holes, "holes")):
        for i in range(len(group)):
            for j in range(i + 1, len(group)):
                a, b = group[i], group[j]
                # Pieces of one plate cut apart (--touching) share their cut edges and nothing more.
                if args.touching and name == "outlines" and a.intersection(b).area <= ABSOLUTE * a.length:
                    continue
                if a.intersects(b) and not (a.contains(b) or b.contains(a)):
                    problems.append("two %s meet (%d and %d)" % (name, i, j))
    for number, hole in enumerate(holes):
        if not any(o.contains(hole) for o in outlines):
            problems.append("hole %d is not inside an outline" % number)
    for hole in holes:
        for ring in outlines:
            if ring.exterior.intersects(hole.exterior):
                problems.append("a hole touches an outline")

    if args.kind == "scroll" and len(outlines) == 2:
        # The strip is the rectangle; as long as the side plate's edge (measured) without the outlet.
        # The side plate's rim has thousands of points: the rotated rectangle of that would take seconds.
        strip, plate = sorted(outlines, key=lambda p: len(p.exterior.coords))
        if not near(strip.minimum_rotated_rectangle.area, strip.area):
            problems.append("the strip is no rectangle")
        sides = sorted(math.dist(a, b) for a, b in zip(strip.exterior.coords, strip.exterior.coords[1:]))
        edge = plate.exterior.length - values[3] + options.get(0, 0)
        if not near(sides[-1], edge):
            problems.append("strip %.4f long, the side plate's edge %.4f" % (sides[-1], edge))
    if args.rejoin:
        problems += rejoin_segments(args.folder, outlines, holes, values, options, fields)
    if args.model_holes:
        problems += model_hole_problems(args.folder, outlines, holes)
    if args.edge_allowances:
        problems += offset_pieces(args.folder, outlines, values, options, fields)
    expected, places = KINDS[args.kind](values, options, fields)
    net = sum(o.area for o in outlines) - sum(h.area for h in holes)
    if not near(net, expected):
        problems.append("area less holes %.6f, expected %.6f" % (net, expected))
    if args.holes is not None and len(holes) != args.holes:
        problems.append("%d holes, expected %d" % (len(holes), args.holes))
    if places and not args.no_hole_places and polygons:
        minx = min(p.bounds[0] for p in outlines)
        miny = min(p.bounds[1] for p in outlines)
        centres = [(h.centroid.x - minx, h.centroid.y - miny) for h in holes]
        for x, y in places:
            if not any(near(x, cx) and near(y, cy) for cx, cy in centres):
                problems.append("no hole centred at %.4f, %.4f (found %s)" % (x, y, centres[:8]))

    print("%s: %d outlines, %d holes, area less holes %.4f (expected %.4f): %s" % (
        args.folder, len(outlines), len(holes), net, expected, "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
