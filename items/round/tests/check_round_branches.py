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
  parts N
      N parts, each a valid ring

Usage: check_round_branches.py FOLDER KIND VALUES..."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_round_bends import expect_parts  # noqa: E402
from check_round_caps import Parts, open_case  # noqa: E402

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


def check_ymitre(parts, values, problems):
    w, d, l1, l2, a = values
    expect_parts(parts, mitred_y_pieces(w, d, l1, l2, a), problems, "ymitre")


def check_count(parts, values, problems):
    if len(parts.outlines) != int(values[0]):
        problems.append("%d parts, expected %d" % (len(parts.outlines), int(values[0])))


CHECKS = {"ymitre": check_ymitre, "parts": check_count}


def main():
    folder, kind = sys.argv[1], sys.argv[2]
    values = [float(v) for v in sys.argv[3:]]
    problems = []
    parts_doc, faces = open_case(folder, problems)
    parts = Parts(parts_doc, problems)
    CHECKS[kind](parts, values, problems)
    print("%s: %s, %d parts, %d model faces: %s" % (folder, kind, len(parts.outlines), faces,
                                                      "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
