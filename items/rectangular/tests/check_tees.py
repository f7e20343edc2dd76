"""Checks the bullhead tee's parts and model that itemrun wrote, against closed forms worked out here from
the dimensions alone. ezdxf reads and audits parts.dxf and model.dxf; shapely measures the outlines
chained from the parts' entities (every ring closed and valid); every model face must close.

The cheek, from the inlet's left corner: S1 up, the throat of side 1 (radius R1 about (-R1, S1)), E1 left,
W1 up, E1 right, the heel's straight by (A, -B) with A = R1 + R2 + W0 and B = S1 + W1 + R1 - S2 - R2 - W2,
E2 right, W2 down, E2 left, the throat of side 2 (about (W0 + R2, S2)), S2 down and W0 back. The parts
in order: the two cheeks (or the one-piece body: both cheeks joined along the level heel by the depth),
the two throat wrappers (S + R pi/2 + E by D), the heel wrapper (E1 + sqrt(A^2 + B^2) + E2 by D).

Usage: check_tees.py FOLDER W0 W1 W2 D R1 R2 S1 S2 E1 E2 [--body] [--extra N]"""

import argparse
import math
import os
import sys

from shapely.geometry import Polygon

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "programs",
                                "itemrun", "tests"))
from check_fitting_parts import audit, face_problems  # noqa: E402
from check_parts_dxf import chain, ring_is_ccw  # noqa: E402

STEP = 0.05


def quarter(centre, radius, start, end):
    if radius <= 0:
        return [centre]
    steps = max(2, int(abs(end - start) / STEP))
    return [(centre[0] + radius * math.cos(math.radians(start + (end - start) * i / steps)),
             centre[1] + radius * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    for name in ("W0", "W1", "W2", "D", "R1", "R2", "S1", "S2", "E1", "E2"):
        parser.add_argument(name, type=float)
    parser.add_argument("--body", action="store_true")
    parser.add_argument("--extra", type=int, default=0)
    a = parser.parse_args()
    problems = []
    parts = audit(os.path.join(a.folder, "parts.dxf"), problems)
    model = audit(os.path.join(a.folder, "model.dxf"), problems)

    run = a.R1 + a.R2 + a.W0
    rise = a.S1 + a.W1 + a.R1 - a.S2 - a.R2 - a.W2
    points = [(0.0, 0.0)] + quarter((-a.R1, a.S1), a.R1, 0, 90)
    points += [(-a.R1 - a.E1, a.S1 + a.R1), (-a.R1 - a.E1, a.S1 + a.R1 + a.W1), (-a.R1, a.S1 + a.R1 + a.W1)]
    points += [(a.W0 + a.R2, a.S2 + a.R2 + a.W2), (a.W0 + a.R2 + a.E2, a.S2 + a.R2 + a.W2),
               (a.W0 + a.R2 + a.E2, a.S2 + a.R2)]
    points += quarter((a.W0 + a.R2, a.S2), a.R2, 90, 180) + [(a.W0, 0.0)]
    cheek = Polygon(points)
    minx, miny, maxx, maxy = cheek.bounds
    heel = a.E1 + math.hypot(run, rise) + a.E2
    throat1 = a.S1 + a.R1 * math.pi / 2 + a.E1
    throat2 = a.S2 + a.R2 * math.pi / 2 + a.E2
    if a.body:
        if abs(rise) > 1e-9:
            problems.append("a one-piece body needs a level heel")
        expected = [(maxx - minx, 2 * (maxy - miny) + a.D, 2 * cheek.area + a.D * heel)]
    else:
        expected = [(maxx - minx, maxy - miny, cheek.area)] * 2
    expected += [(throat1, a.D, throat1 * a.D), (throat2, a.D, throat2 * a.D)]
    if not a.body:
        expected.append((heel, a.D, heel * a.D))

    rings = chain([e for e in parts.modelspace() if e.dxf.layer.upper() != "NT0"], problems)
    outlines = []
    for number, ring in enumerate(rings):
        polygon = Polygon(ring)
        if not polygon.is_valid:
            problems.append("ring %d is not valid" % number)
        if not ring_is_ccw(ring):
            outlines.append(polygon)
    outlines.sort(key=lambda p: p.bounds[0])
    if len(outlines) != len(expected) + a.extra:
        problems.append("%d parts, expected %d" % (len(outlines), len(expected) + a.extra))
    for number, (polygon, (w, h, area)) in enumerate(zip(outlines, expected)):
        bx, by, bX, bY = polygon.bounds
        size = max(w, h, 1)
        # Strips lie along x; the body and the cheeks as drawn.
        if not (abs(bX - bx - w) < 1e-4 * size and abs(bY - by - h) < 1e-4 * size):
            problems.append("part %d is %.4f x %.4f, expected %.4f x %.4f" % (number, bX - bx, bY - by, w, h))
        if abs(polygon.area - area) > 1e-3 * size:
            problems.append("part %d: area %.4f, expected %.4f" % (number, polygon.area, area))
    problems += face_problems(model)
    if not list(model.modelspace().query("3DFACE")):
        problems.append("the model has no faces")
    print("%s: %d parts: %s" % (a.folder, len(outlines), "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
