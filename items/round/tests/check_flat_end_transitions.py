"""Checks what itemrun wrote for the rectangular-to-round boot against closed forms worked out here, with
libraries we did not write: ezdxf reads parts.dxf and model.dxf and audits both clean; every face of the
model closes; shapely measures the parts chained from their entities (every ring closed and valid):

  boot W D d E1 E2 N
      the right-angle boot: half angle theta = asin(D / d) of the chord D on the round end of radius r = d / 2,
      sagitta r (1 - cos theta). Two parts. The body: its outline runs W, D, W and then the developed major
      arc, N chords of the circle, each 2 r sin(sweep / 2N) for the sweep 360 - 2 theta, their sum within the
      chord error of r (2 pi - 2 theta); its area that of the warped surface, the triangles from the near
      corners to the arc's chords and the one between both corners and the arc's bottom, worked out in 3D
      (the collar E1 is the straight sides' allowance, not drawn). The plate over the chord: D wide, E1
      high, its lower edge the minor arc 2 theta r long, its area D E1 less the circular segment
      r^2 (2 theta - sin 2 theta) / 2. The spigot's strip pi d x E2 from the job item (none for E2 = 0).
  flatend D L H PIECES SEAM
      the round duct with one flattened end: the chord H below the top of the circle of R = D / 2 subtends
      a = 2 acos((R - H) / R) and is 2 sqrt(R^2 - (R - H)^2) long. PIECES parts (seams at SEAM and, for two,
      SEAM + 180; a seam inside the flat moves to its middle at 90). Their outlines together run the round
      end pi D, the flattened end R (2 pi - a) and the chord, and two edges along each seam: L on the circle,
      sqrt(L^2 + H^2) from the chord's middle to the top of the round end; their areas add up to the
      cylinder's R (2 pi - a) L and the flat's warped surface, worked out here in 3D from fine fans of
      triangles from the chord's two ends to the round end's arc over the flat.

  rounded W1 D1 R1 W2 D2 R2 E1 E2 PIECES
      the transition between two rounded-rectangle ends (a radius beyond half the smaller side rounds it
      whole): PIECES parts, together as large as the model's loft, which is the area of every face of
      model.dxf less the two extensions' straight runs, each its end's girth 2 (W + D) - 8 r + 2 pi r times
      its length, within the tessellation of the model; the outlines together at least both girths long.
  rectround W D d E1 E2 PIECES
      the rectangular-to-round transition: PIECES parts and, for E2 above 0, the round end's strip pi d x E2;
      the pieces together as large as the model's loft (every face
      of model.dxf less the rectangular extension's 2 (W + D) E1 and the round one's, a prism of the model's
      segments round d, E2 long); the outlines together at least as long as both ends, 2 (W + D) + pi d.

Usage: check_flat_end_transitions.py FOLDER KIND VALUES..."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "programs",
                                "itemrun", "tests"))
import ezdxf  # noqa: E402
from check_fitting_parts import model_faces, plane_area as face_area  # noqa: E402
from check_round_caps import run_case  # noqa: E402

# Arcs are chained as polylines: lengths and areas fall short by a little.
ARC_TOLERANCE = 2e-4
TRUE_LENGTH_TOLERANCE = 1e-6


def near(found, wanted, tolerance):
    return abs(found - wanted) <= tolerance * max(abs(wanted), 1.0)


def triangle_area(a, b, c):
    u = [b[k] - a[k] for k in range(3)]
    v = [c[k] - a[k] for k in range(3)]
    cross = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    return math.sqrt(sum(x * x for x in cross)) / 2


def boot_surface(w, d, diameter, n):
    """The warped body in 3D: the rectangle in y = 0 about the origin, the round end in x = w / 2 about
    (w / 2, -r cos theta, 0). Its area and the chords of the developed arc."""
    r = diameter / 2
    theta = math.asin(d / diameter)
    cy = -r * math.cos(theta)
    sweep = 2 * math.pi - 2 * theta
    arc = []
    for i in range(n + 1):
        phi = -theta - sweep * i / n
        arc.append((w / 2, cy + r * math.cos(phi), r * math.sin(phi)))
    near_corner, far_corner = (-w / 2, 0.0, -d / 2), (-w / 2, 0.0, d / 2)
    area = triangle_area(near_corner, far_corner, arc[n // 2])
    for i in range(n):
        corner = near_corner if i < n // 2 else far_corner
        area += triangle_area(corner, arc[i], arc[i + 1])
    chords = [math.dist(arc[i], arc[i + 1]) for i in range(n)]
    return area, chords


def check_boot(parts, values, problems):
    w, d, diameter, e1, e2, n = values
    n = int(n)
    r = diameter / 2
    theta = math.asin(d / diameter)
    wanted_parts = 3 if e2 > 0 else 2
    if len(parts.outlines) != wanted_parts:
        problems.append("boot: %d parts, expected %d" % (len(parts.outlines), wanted_parts))
        return
    # The body is the largest part, the plate the one as wide as the chord, the strip the spigot's.
    body = max(parts.outlines, key=lambda p: p.area)
    rest = [p for p in parts.outlines if p is not body]
    plate = min(rest, key=lambda p: abs((p.bounds[2] - p.bounds[0]) - d))
    if e2 > 0:
        strip = [p for p in rest if p is not plate][0]
        size = sorted((strip.bounds[2] - strip.bounds[0], strip.bounds[3] - strip.bounds[1]))
        if not (near(size[1], math.pi * diameter, TRUE_LENGTH_TOLERANCE) and near(size[0], e2, TRUE_LENGTH_TOLERANCE)):
            problems.append("boot: the spigot's strip is %.6f x %.6f, expected %.6f x %.6f"
                            % (size[1], size[0], math.pi * diameter, e2))
    segment = r * r * (2 * theta - math.sin(2 * theta)) / 2
    minx, miny, maxx, maxy = plate.bounds
    if not (near(maxx - minx, d, TRUE_LENGTH_TOLERANCE) and near(maxy - miny, e1, TRUE_LENGTH_TOLERANCE)):
        problems.append("boot: the plate is %.6f x %.6f, expected %.6f x %.6f" % (maxx - minx, maxy - miny, d, e1))
    if not near(plate.area, d * e1 - segment, ARC_TOLERANCE):
        problems.append("boot: the plate's area %.3f, expected %.3f" % (plate.area, d * e1 - segment))
    plate_arc = plate.length - 2 * e1 - d
    if not near(plate_arc, 2 * theta * r, ARC_TOLERANCE):
        problems.append("boot: the plate's arc %.3f, expected %.3f" % (plate_arc, 2 * theta * r))
    area, chords = boot_surface(w, d, diameter, n)
    girth = sum(chords)
    arc = r * (2 * math.pi - 2 * theta)
    # The chord error of N segments: the polygon falls short of the arc by about arc (delta^2 / 24).
    delta = (2 * math.pi - 2 * theta) / n
    if not abs(girth - arc) <= arc * delta * delta / 12:
        problems.append("boot: the developed round edge %.3f is not within the chord error of %.3f" % (girth, arc))
    # The collar stands out as the straight sides' allowance, not drawn into the outline.
    wanted_length = 2 * w + d + girth
    wanted_area = area
    if not near(body.length, wanted_length, TRUE_LENGTH_TOLERANCE):
        problems.append("boot: the body's outline %.6f, expected %.6f" % (body.length, wanted_length))
    if not near(body.area, wanted_area, TRUE_LENGTH_TOLERANCE):
        problems.append("boot: the body's area %.6f, expected %.6f (surface %.6f)" % (body.area, wanted_area, area))


# Curves of 48 segments fall short of their length by about (2 pi / 48)^2 / 24.
CHORD_TOLERANCE = 2e-3


def flat_surface(r, h, length, steps=4000):
    """The warped surface over the flat, from the chord at x = 0 to the arc at x = length: the fans from the
    chord's two ends to the arc's halves and the triangle between both ends and the arc's top."""
    if h <= 0:
        return 0.0
    half = math.acos((r - h) / r)
    chord_start = (0.0, r * math.cos(math.pi / 2 - half), r - h)
    chord_end = (0.0, r * math.cos(math.pi / 2 + half), r - h)
    top = (length, 0.0, r)

    def arc_point(angle):
        return (length, r * math.cos(angle), r * math.sin(angle))

    area = triangle_area(chord_start, top, chord_end)
    for corner, a0, a1 in ((chord_start, math.pi / 2 - half, math.pi / 2), (chord_end, math.pi / 2, math.pi / 2 + half)):
        for i in range(steps):
            area += triangle_area(corner, arc_point(a0 + (a1 - a0) * i / steps),
                                  arc_point(a0 + (a1 - a0) * (i + 1) / steps))
    return area


def check_flatend(parts, values, problems):
    diameter, length, h, pieces, seam = values
    r = diameter / 2
    a = 2 * math.acos((r - h) / r)
    chord = 2 * math.sqrt(max(r * r - (r - h) ** 2, 0.0))

    def in_flat(angle):
        return abs((angle - 90 + 180) % 360 - 180) < math.degrees(a) / 2 - 1e-9

    seams = [90.0 if in_flat(seam) else seam % 360]
    if pieces == 2:
        second = (seams[0] + 180) % 360
        seams.append(90.0 if in_flat(second) else second)
    if len(parts.outlines) != int(pieces):
        problems.append("flatend: %d parts, expected %d" % (len(parts.outlines), int(pieces)))
        return
    rung = [math.hypot(length, h) if s == 90.0 and h > 0 else length for s in seams]
    wanted_length = 2 * sum(rung) + math.pi * diameter + r * (2 * math.pi - a) + chord
    wanted_area = r * (2 * math.pi - a) * length + flat_surface(r, h, length)
    found_length = sum(p.length for p in parts.outlines)
    found_area = sum(p.area for p in parts.outlines)
    if not near(found_length, wanted_length, CHORD_TOLERANCE):
        problems.append("flatend: outlines %.3f long, expected %.3f" % (found_length, wanted_length))
    if not near(found_area, wanted_area, CHORD_TOLERANCE):
        problems.append("flatend: area %.1f, expected %.1f" % (found_area, wanted_area))
    if pieces == 2:
        # Cut half a girth apart: each piece spans about half of the round end.
        for p in parts.outlines:
            minx, miny, maxx, maxy = p.bounds
            if not max(maxx - minx, maxy - miny) < math.pi * diameter * 0.75:
                problems.append("flatend: a piece %.3f x %.3f spans more than half the girth"
                                % (maxx - minx, maxy - miny))


# The model's loft and runs stand on fewer segments than the flat pattern.
TESSELLATION_TOLERANCE = 5e-3


def rounded_girth(w, d, r):
    r = min(r, min(w, d) / 2)
    return 2 * (w + d) - 8 * r + 2 * math.pi * r


def check_rounded(parts, values, problems, model):
    w1, d1, r1, w2, d2, r2, e1, e2, pieces = values
    if len(parts.outlines) != int(pieces):
        problems.append("rounded: %d parts, expected %d" % (len(parts.outlines), int(pieces)))
        return
    g1, g2 = rounded_girth(w1, d1, r1), rounded_girth(w2, d2, r2)
    loft = sum(face_area(c) for c in model_faces(model)) - g1 * e1 - g2 * e2
    found = sum(p.area for p in parts.outlines)
    if not near(found, loft, TESSELLATION_TOLERANCE):
        problems.append("rounded: developed area %.1f, the model's loft %.1f" % (found, loft))
    length = sum(p.length for p in parts.outlines)
    if length < (g1 + g2) * (1 - CHORD_TOLERANCE):
        problems.append("rounded: outlines %.3f long, shorter than both girths %.3f" % (length, g1 + g2))


def check_rectround(parts, values, problems, model):
    w, d, diameter, e1, e2, pieces = values
    wanted_parts = int(pieces) + (1 if e2 > 0 else 0)
    if len(parts.outlines) != wanted_parts:
        problems.append("rectround: %d parts, expected %d" % (len(parts.outlines), wanted_parts))
        return
    body = list(parts.outlines)
    if e2 > 0:
        # The round end's extension is the job item's strip: pi d x E2.
        def strip_error(p):
            size = sorted((p.bounds[2] - p.bounds[0], p.bounds[3] - p.bounds[1]))
            return abs(size[1] - math.pi * diameter) + abs(size[0] - e2)
        strip = min(body, key=strip_error)
        if strip_error(strip) > TRUE_LENGTH_TOLERANCE * math.pi * diameter:
            problems.append("rectround: no strip of %.6f x %.6f among the parts" % (math.pi * diameter, e2))
        body.remove(strip)
    faces = model_faces(model)
    loft = sum(face_area(c) for c in faces) - 2 * (w + d) * e1 - math.pi * diameter * e2
    found = sum(p.area for p in body)
    if not near(found, loft, TESSELLATION_TOLERANCE):
        problems.append("rectround: developed area %.1f, the model's loft %.1f" % (found, loft))
    ends = 2 * (w + d) + math.pi * diameter
    length = sum(p.length for p in body)
    if length < ends * (1 - CHORD_TOLERANCE):
        problems.append("rectround: outlines %.3f long, shorter than both ends %.3f" % (length, ends))


CHECKS = {"boot": check_boot, "flatend": check_flatend}
MODEL_CHECKS = {"rounded": check_rounded, "rectround": check_rectround}


def main():
    if len(sys.argv) > 2 and sys.argv[2] in MODEL_CHECKS:
        model = ezdxf.readfile(os.path.join(sys.argv[1], "model.dxf"))
        check = MODEL_CHECKS[sys.argv[2]]
        return run_case({sys.argv[2]: lambda parts, values, problems: check(parts, values, problems, model)},
                        sys.argv)
    return run_case(CHECKS, sys.argv)

if __name__ == "__main__":
    sys.exit(main())
