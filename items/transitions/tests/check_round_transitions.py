"""Checks what itemrun wrote for the round reducer, the oval transition and obliquely cut pipe, the conical
tap with an oblique cut and the dished end cap against closed forms worked out here, with libraries we did
not write: ezdxf reads parts.dxf and model.dxf and audits both clean; every face of the model closes;
shapely measures the parts chained from their entities (every ring closed and valid):

  valid
      at least one part, every ring closed and valid, the model's faces closed
  cone D1 D2 L [PIECES RINGS]
      a cone sector (cut into PIECES round and RINGS along the slant), as the round pieces' check has it (check_round_pieces.py): the slant s = sqrt(L^2 +
      (R1 - R2)^2), the inner radius Ri = s min / |R1 - R2|, the outer Ro = Ri + s, the sweep 360 max / Ro; the
      outer arcs pi max long, the inner pi min, the sector's area; in one ring, every piece an equal share
  surface D1 D2 L S1 S2 PIECES
      a body developed by triangulation between a round end D1 at the origin and D2 at (L, S1, S2): PIECES
      parts whose area lies between those of the two triangulations of the rings (each triangle laid flat
      keeps its three true sides, so the flat area is that of the triangles in space)
  rungs D1 D2 L S1 S2
      the same body's pieces, triangle side by triangle side: along each end the flat steps are the girth's
      (pi D / n), and every rung between the two ends whose two vertices the outline keeps, laid flat, is as
      long as the generator it stands for in space, from a point of the round D1 at the origin to the same
      point of D2 at (L, S1, S2)
  oblique D A L
      the obliquely cut pipe: one piece, a prism's surface: the perimeter of the n-gon of D across its
      generators (for the piece's n, a multiple of 4) times the axis L / cos A; both cut edges as long as the
      ellipse's n-gon, D / cos A by D; in the model both ends are
      ellipses D / cos A across y and D across z, end 1 about the origin and end 2 about (L, L tan A, 0)
  tap D W N F
      the conical tap cut square: the cone's piece, and with a flange F above 0 a plate (W + 2F) by (2N + 2F)
      holding one opening of W by 2N
  tapfoot D0 L PK XT DT LT N
      the dished end's tap (the last part): a round of DT standing up at XT from the axis of the dome (base
      D0, height L, knuckle PK, no collar), cut off by the dome below and level LT above its highest foot
      point; its developed piece as large as the triangles between its end circle and its foot, N segments,
      whose rungs are the tap's vertical generators (the top steps laid as the end's girth steps or as its
      chords: the piece lies between)
  gores COUNT TOP MERIDIAN SKIRT BASE HOLES MARKS
      the dished end's COUNT gores, each TOP across at the top (0: a point), BASE at the base, MERIDIAN +
      SKIRT high; HOLES openings on each gore, in pairs; MARKS point marks in the drawing

Usage: check_round_transitions.py FOLDER KIND VALUES..."""

import argparse
import math
import os
import sys

import ezdxf
from shapely.geometry import Polygon

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "round", "tests"))
from check_round_caps import run_case  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "programs",
                                "itemrun", "tests"))
from check_parts_dxf import chain, ring_is_ccw  # noqa: E402
from check_round_pieces import cone_problems  # noqa: E402

EXACT = 1e-6
# The flat outlines are fitted to a few thousandths of the unit: their lengths hold to a few in a million.
FIT = 1e-5


def near(a, b, tolerance=EXACT):
    return abs(a - b) <= tolerance * max(1.0, abs(b))


def check_cone(parts, values, problems, folder):
    """The round pieces' cone check, on the reducer's one sector."""
    doc = ezdxf.readfile(os.path.join(folder, "parts.dxf"))
    rings = chain(list(doc.modelspace()), problems)
    pieces, cuts = (int(v) for v in (values[3:] + [1, 1])[:2])
    problems += cone_problems(doc, rings, values[:3], argparse.Namespace(pieces=pieces, rings=cuts, full=False))
    if cuts == 1 and pieces > 1:
        # Cut at its seams only, every piece is the same share of the sector.
        sectors = [Polygon(r) for r in rings if not ring_is_ccw(r) and len(r) > 5]
        total = sum(p.area for p in sectors)
        problems += ["a piece of %.6f, the sector's share %.6f" % (p.area, total / pieces) for p in sectors
                     if abs(p.area - total / pieces) > 1e-6 * total]


def ring(diameter, centre, n):
    return [(centre[0], centre[1] + diameter / 2 * math.cos(2 * math.pi * k / n),
             centre[2] + diameter / 2 * math.sin(2 * math.pi * k / n)) for k in range(n + 1)]


def triangle_area(p, q, s):
    u = [b - a for a, b in zip(p, q)]
    v = [b - a for a, b in zip(p, s)]
    return math.sqrt((u[1] * v[2] - u[2] * v[1]) ** 2 + (u[2] * v[0] - u[0] * v[2]) ** 2 +
                     (u[0] * v[1] - u[1] * v[0]) ** 2) / 2


def check_surface(parts, values, problems, folder):
    D1, D2, L, S1, S2, pieces = values
    bodies = [p for p in parts.outlines if p.area > 0]
    if len(bodies) < int(pieces):
        problems.append("%d parts, expected at least %d pieces" % (len(bodies), int(pieces)))
        return
    flat = sum(p.area for p in bodies[:int(pieces)])
    found = False
    for n in range(24, 400, 4):
        a, b = ring(D1, (0.0, 0.0, 0.0), n), ring(D2, (L, S1, S2), n)
        one = sum(triangle_area(a[i], a[i + 1], b[i]) + triangle_area(b[i], a[i + 1], b[i + 1]) for i in range(n))
        other = sum(triangle_area(a[i], b[i + 1], b[i]) + triangle_area(a[i], a[i + 1], b[i + 1]) for i in range(n))
        low, high = min(one, other), max(one, other)
        if low * (1 - 1e-5) <= flat <= high * (1 + 1e-5):
            found = True
            break
    if not found:
        problems.append("the pieces cover %.4f, no triangulation of the rings gives it" % flat)


def vertices_by_step(line, step):
    """The polyline's vertices that stand a whole number of steps along it from its start, by that number
    (the builder joins strokes that run on within its tolerance, so not every step keeps its vertex)."""
    found, done = {0: line[0]}, 0.0
    for p, q in zip(line, line[1:]):
        done += math.dist(p, q)
        k = round(done / step)
        if abs(done / step - k) < 1e-4:
            found[k] = q
    return found


def check_rungs(parts, values, problems, folder):
    D1, D2, L, S1, S2 = values
    pieces = 0
    for outline in parts.outlines:
        coords = list(outline.exterior.coords)[:-1]
        if len(coords) < 8:
            continue
        m = len(coords)
        edges = sorted(range(m), key=lambda i: -math.dist(coords[i], coords[(i + 1) % m]))[:2]
        first, second = sorted(edges)
        side_a = [coords[i % m] for i in range(first + 1, second + 1)]
        side_b = [coords[i % m] for i in range(second + 1, first + m + 1)]
        length_a = sum(math.dist(p, q) for p, q in zip(side_a, side_a[1:]))
        length_b = sum(math.dist(p, q) for p, q in zip(side_b, side_b[1:]))
        if length_a < length_b:
            side_a, side_b, length_a, length_b = side_b, side_a, length_b, length_a
        step = min(math.dist(p, q) for p, q in zip(side_a, side_a[1:]))
        n = round(math.pi * D1 / step)
        count = round(length_a / step)
        if n % 4 or not near(count * step, length_a, FIT) or not near(length_b, count * math.pi * D2 / n, FIT):
            problems.append("a piece's ends are %.6f and %.6f long: not %d and %d girth steps of %d" %
                            (length_a, length_b, count, count, n))
            continue
        a = vertices_by_step(side_a, step)
        b = vertices_by_step(list(reversed(side_b)), math.pi * D2 / n)
        both = sorted(set(a) & set(b))
        flat = [(i, math.dist(a[i], b[i])) for i in both]

        def rung(t):
            return math.dist((0.0, D1 / 2 * math.cos(t), D1 / 2 * math.sin(t)),
                             (L, S1 + D2 / 2 * math.cos(t), S2 + D2 / 2 * math.sin(t)))

        best = min(max(abs(f - rung(2 * math.pi * (k + sign * i) / n)) for i, f in flat)
                   for k in range(n) for sign in (1, -1))
        print("    %d rungs of %d steps: at most %.6f off their generators" % (len(flat), count, best))
        if len(flat) < 3:
            problems.append("only %d of a piece's %d rungs keep both their ends" % (len(flat), count + 1))
        if best > FIT * max(D1, L):
            problems.append("a piece's rungs are up to %.9f off their generators in space" % best)
        pieces += 1
    if pieces == 0:
        problems.append("no piece laid out in girth steps")


def model_points(folder):
    doc = ezdxf.readfile(os.path.join(folder, "model.dxf"))
    return [tuple(v) for face in doc.modelspace().query("3DFACE") for v in face.wcs_vertices()]


def check_oblique(parts, values, problems, folder):
    D, A, L = values
    points = model_points(folder)
    for x, centre in ((0.0, 0.0), (L, L * math.tan(math.radians(A)))):
        end = [p for p in points if near(p[0], x)]
        if not end:
            problems.append("the model has no end at x = %.6f" % x)
            continue
        ys, zs = [p[1] for p in end], [p[2] for p in end]
        across, up = (max(ys) - min(ys)) / 2, (max(zs) - min(zs)) / 2
        if not (near((max(ys) + min(ys)) / 2, centre) and near(across, D / 2 / math.cos(math.radians(A)))
                and near(up, D / 2) and near((max(zs) + min(zs)) / 2, 0.0)):
            problems.append("the end at x = %.6f is %.6f by %.6f about y = %.6f, expected %.6f by %.6f about %.6f" %
                            (x, 2 * across, 2 * up, (max(ys) + min(ys)) / 2, D / math.cos(math.radians(A)), D,
                             centre))
    if len(parts.outlines) < 1:
        problems.append("no piece")
        return
    piece = parts.outlines[0]
    axis = L / math.cos(math.radians(A))
    n = next((n for n in range(24, 1000, 4) if near(piece.area, n * D * math.sin(math.pi / n) * axis, FIT)), 0)
    if not n:
        problems.append("the piece's area %.4f is no prism's of an n-gon of %.6f" % (piece.area, D))
        return
    # The cut edges: everything but the two seam edges, the generators, each axis long.
    coords = list(piece.exterior.coords)
    edges = [math.dist(p, q) for p, q in zip(coords, coords[1:])]
    seams = [e for e in edges if near(e, axis, FIT)]
    a, b = D / 2 / math.cos(math.radians(A)), D / 2
    ellipse = sum(math.dist((a * math.cos(2 * math.pi * k / n), b * math.sin(2 * math.pi * k / n)),
                            (a * math.cos(2 * math.pi * (k + 1) / n), b * math.sin(2 * math.pi * (k + 1) / n)))
                  for k in range(n))
    if len(seams) < 2 or not near(sum(edges) - sum(seams[:2]), 2 * ellipse, FIT):
        problems.append("the cut edges are %.6f long together, twice the ellipse's %.6f" %
                        (sum(edges) - sum(seams[:2]), 2 * ellipse))
    print("    oblique pipe: %d segments, area %.4f" % (n, piece.area))


def check_tap(parts, values, problems, folder):
    D, W, N, F = values
    plates = [k for k, holes in enumerate(parts.holes) if holes]
    # Cut square, the flange's face lies in the plane of the cut, y = 0.
    doc = ezdxf.readfile(os.path.join(folder, "model.dxf"))
    flange = [f for f in doc.modelspace().query("3DFACE") if all(near(v[1], 0.0) for v in f.wcs_vertices())]
    if bool(flange) != (F > 0):
        problems.append("%d faces in the plane of the cut, the flange %.6f wide" % (len(flange), F))
    if F <= 0:
        if plates:
            problems.append("a flange plate without a flange")
        return
    if len(plates) != 1:
        problems.append("%d plates with openings, expected one" % len(plates))
        return
    k = plates[0]
    width, height = parts.size(k)
    if not (near(width, W + 2 * F) and near(height, 2 * N + 2 * F)) and \
            not (near(height, W + 2 * F) and near(width, 2 * N + 2 * F)):
        problems.append("the plate is %.6f by %.6f, expected %.6f by %.6f" % (width, height, W + 2 * F, 2 * N + 2 * F))
    hole = parts.holes[k][0]
    if not near(hole.area, math.pi * W * N / 2, 2e-3):
        problems.append("the opening's area %.4f, the ellipse's %.4f" % (hole.area, math.pi * W * N / 2))


def heron(p, q, r):
    s = (p + q + r) / 2
    return math.sqrt(max(s * (s - p) * (s - q) * (s - r), 0.0))


def check_tapfoot(parts, values, problems, folder):
    D0, L, Pk, Xt, Dt, Lt, n = values
    n = int(n)
    # The dome worked out here again: the crown's radius from the knuckle's centre at a from the axis.
    a = D0 / 2 - Pk
    Pc = (a * a + L * L - Pk * Pk) / (2 * (L - Pk))
    J = a * Pc / (Pc - Pk)

    def height(x):
        return math.sqrt(Pk * Pk - (x - a) ** 2) if x > J else math.sqrt(Pc * Pc - x * x) - (Pc - L)

    r = Dt / 2
    top = height(Xt - r) + Lt
    ends, feet = [], []
    for i in range(n + 1):
        t = 2 * math.pi * i / n
        x, z = -(Xt - r * math.cos(t)), -r * math.sin(t)
        ends.append((x, top, z))
        feet.append((x, height(math.hypot(x, z)), z))
    areas = []
    for step in (math.pi * Dt / n, Dt * math.sin(math.pi / n)):
        areas.append(sum(heron(step, math.dist(ends[i], feet[i]), math.dist(feet[i], ends[i + 1])) +
                         heron(math.dist(feet[i], ends[i + 1]), math.dist(ends[i + 1], feet[i + 1]),
                               math.dist(feet[i], feet[i + 1])) for i in range(n)))
    piece = parts.outlines[-1].area if parts.outlines else 0
    if not (min(areas) * (1 - FIT) <= piece <= max(areas) * (1 + FIT)):
        problems.append("the tap's piece covers %.4f, its vertical generators %.4f to %.4f" % (piece, *sorted(areas)))


def check_gores(parts, values, problems, folder):
    count, top, meridian, skirt, base, holes, marks = values
    doc = ezdxf.readfile(os.path.join(folder, "parts.dxf"))
    points = len(doc.modelspace().query("POINT"))
    if points != int(marks):
        problems.append("%d point marks, expected %d" % (points, int(marks)))
    gores = [k for k, o in enumerate(parts.outlines) if near(parts.size(k)[1], meridian + skirt, 1e-5)]
    if len(gores) != int(count):
        problems.append("%d gores %.6f high, expected %d" % (len(gores), meridian + skirt, int(count)))
        return
    for k in gores:
        minx, miny, maxx, maxy = parts.outlines[k].bounds
        if not near(maxx - minx, base, 1e-5):
            problems.append("a gore %.6f across, its base %.6f" % (maxx - minx, base))
        if top > 0:
            coords = list(parts.outlines[k].exterior.coords)
            across = [abs(p[0] - q[0]) for p, q in zip(coords, coords[1:]) if near(p[1], maxy) and near(q[1], maxy)]
            if not any(near(a, top, 1e-5) for a in across):
                problems.append("no top edge of %.6f on a gore" % top)
        openings = len(parts.holes[k])
        if openings != int(holes):
            problems.append("a gore with %d holes, expected %d" % (openings, int(holes)))
        if openings % 2:
            problems.append("a gore with an odd number of holes")


def check_valid(parts, values, problems, folder):
    if not parts.outlines:
        problems.append("no parts")


CHECKS = {"valid": check_valid, "cone": check_cone, "surface": check_surface, "rungs": check_rungs, "oblique": check_oblique, "tap": check_tap,
          "gores": check_gores, "tapfoot": check_tapfoot}


def main():
    folder = sys.argv[1]
    checks = {kind: (lambda parts, values, problems, f=f: f(parts, values, problems, folder))
              for kind, f in CHECKS.items()}
    return run_case(checks, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
