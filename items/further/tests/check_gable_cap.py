"""Checks what itemrun wrote for the gable-top cap (1346) against its closed form, worked out here from the
dimensions the summary lists, with libraries we did not write: ezdxf reads and audits parts.dxf and
model.dxf, every model face must close (planar, a valid polygon), and shapely measures the rings chained
from the parts' entities. Two outlines: the cheek, W e + W G / 2 with G = (W/2) / tan(A/2), and the wrapper,
Dp (2 e + 2 h) with h = (W/2) / sin(A/2); both openings inside the wrapper, centred e + h + f / sin(A/2)
and e + h - f / sin(A/2) along it and g across, with the area of their rounded rectangles taken off.

Usage: check_gable_cap.py FOLDER"""

import math
import os
import sys

from shapely.geometry import Polygon

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audit, face_problems  # noqa: E402
from check_parts_dxf import chain_with_lines  # noqa: E402

NOT_GIVEN = 1000000.0


def near(a, b):
    return abs(a - b) <= 2e-3 + 3e-5 * max(abs(a), abs(b))


def parameters(folder):
    values = {}
    with open(os.path.join(folder, "summary.txt")) as f:
        for line in f:
            words = line.split()
            if line.startswith("  ") and len(words) >= 4 and words[2] in ("input", "hidden"):
                values[int(words[1])] = float(words[3])
    return values


def openings(v):
    """Each opening's sizes along the slope and the ridge, corner radius, distance f and place g."""
    W, Dp = v[0], v[1]
    result = []
    for first in (4, 10):
        a, b, c, f, g = (v[first + k] for k in range(5))
        if b == NOT_GIVEN:
            b, c = a, a / 2
        if c == NOT_GIVEN:
            c = 0
        elif c == NOT_GIVEN + 1:
            c = min(a, b) / 2
        c = min(c, min(a, b) / 2)
        result.append((a, b, c, W / 4 if f == NOT_GIVEN else f, Dp / 2 if g == NOT_GIVEN else g))
    return result


def main():
    folder = sys.argv[1]
    problems = []
    parts_doc = audit(os.path.join(folder, "parts.dxf"), problems)
    model_doc = audit(os.path.join(folder, "model.dxf"), problems)
    problems += face_problems(model_doc)
    if not list(model_doc.modelspace().query("3DFACE")):
        problems.append("the model has no faces")
    v = parameters(folder)
    W, Dp, A, e = v[0], v[1], v[2], v[3]
    half = math.radians(A / 2)
    G, h = (W / 2) / math.tan(half), (W / 2) / math.sin(half)
    rings, lines = chain_with_lines(list(parts_doc.modelspace()), problems)
    problems += ["an outline ends open at %s" % (line[-1],) for line in lines]
    polygons = [Polygon(ring) for ring, _ in rings]
    problems += ["ring %d is not valid" % n for n, p in enumerate(polygons) if not p.is_valid]
    outlines = [p for p in polygons if not any(o is not p and o.contains(p) for o in polygons)]
    holes = [p for p in polygons if p not in outlines]
    outlines.sort(key=lambda p: p.bounds[0])
    if len(outlines) != 2:
        problems.append("%d outlines, expected the cheek and the wrapper" % len(outlines))
    else:
        cheek, wrapper = outlines
        if not near(cheek.area, W * e + W * G / 2):
            problems.append("cheek area %.4f, expected %.4f" % (cheek.area, W * e + W * G / 2))
        expected = Dp * (2 * e + 2 * h)
        cut = 0.0
        for k, (a, b, c, f, g) in enumerate(openings(v)):
            if a <= 0 or b <= 0:
                continue
            cut += a * b - (4 - math.pi) * c * c
            x = e + h + (f if k == 0 else -f) / math.sin(half)
            centre = (wrapper.bounds[0] + x, wrapper.bounds[1] + g)
            if not any(near(hole.centroid.x, centre[0]) and near(hole.centroid.y, centre[1]) for hole in holes):
                problems.append("no opening %d centred %.4f along the wrapper and %.4f across" % (k + 1, x, g))
        net = wrapper.area - sum(hole.area for hole in holes)
        if not near(net, expected - cut):
            problems.append("wrapper area less openings %.4f, expected %.4f" % (net, expected - cut))
        if not all(wrapper.contains(hole) for hole in holes):
            problems.append("an opening is not inside the wrapper")
    print("%s: %d outlines, %d openings: %s" % (folder, len(outlines), len(holes), "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
