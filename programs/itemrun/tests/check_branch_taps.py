"""Checks a straight round branch tap that itemrun drew (fitting 99103), against the closed form of two
cylinders, with libraries we did not write: ezdxf reads parts.dxf, shapely measures what it chained.

The branch of diameter d stands at the angle on a main of diameter D, at the position (the near foot on the
main's top line) and the offset across it; its far foot lies a footprint d / sin(angle) further on. A
generator of the branch at the angle t round it (t = 0 at its far wall) starts s = r (1 - cos t) from the
far wall and lies z = offset + r sin t across the main; from the plane square to the branch through the far
foot it runs (s cos a + R - sqrt(R^2 - z^2)) / sin a down to the main, and the branch end lies L above that
plane. So:
- the stub's pieces, laid side by side, are together the girth pi d wide (the end edge), and with one piece
  every point of its saddle edge lies L plus its generator's run from the end edge, at the girth place
  x = r t from the seam (either way round): the development keeps every generator's true length;
- every corner of the opening in the main's blank (the last part) lies on the curve where the two cylinders
  meet, unrolled: along the main at the foot of its generator, round it at R acos(z / R) from the main's
  +z side (the branch on top); and that curve keeps within the chord error of the opening's outline.

Usage: check_branch_taps.py FOLDER D:d:L:ANGLE:POSITION:OFFSET [--pieces N]"""

import argparse
import math
import os
import sys

import ezdxf
from shapely.geometry import LineString, Point, Polygon

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_parts_dxf import chain, ring_is_ccw  # noqa: E402

# Points that the tap computed exactly; the curve's chords, a fine fraction of the branch.
EXACT = 1e-6
CHORD_SHARE = 2.5e-3


def generator(D, d, angle, offset, t):
    """(s, z, run): the generator at t round the branch."""
    R, r = D / 2, d / 2
    a = math.radians(angle)
    s = r * (1 - math.cos(t))
    z = offset + r * math.sin(t)
    run = (s * math.cos(a) + R - math.sqrt(max(R * R - z * z, 0.0))) / math.sin(a)
    return s, z, run


def meeting_curve(D, d, angle, position, offset, steps=20000):
    """The unrolled line where branch and main meet, on the main's blank."""
    R = D / 2
    a = math.radians(angle)
    far = position + d / math.sin(a)
    points = []
    for i in range(steps + 1):
        s, z, run = generator(D, d, angle, offset, 2 * math.pi * i / steps)
        x = far - s * math.sin(a) - run * math.cos(a)
        points.append((x, R * math.acos(max(-1.0, min(1.0, z / R)))))
    return LineString(points)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("branch")
    parser.add_argument("--pieces", type=int, default=1)
    args = parser.parse_args()
    D, d, L, angle, position, offset = (float(v) for v in args.branch.split(":"))
    problems = []
    doc = ezdxf.readfile(os.path.join(args.folder, "parts.dxf"))
    problems += ["audit error: %s" % e.message for e in doc.audit().errors]
    rings = chain(list(doc.modelspace()), problems)
    outlines = sorted((Polygon(r) for r in rings if not ring_is_ccw(r)), key=lambda p: p.bounds[0])
    holes = [Polygon(r) for r in rings if ring_is_ccw(r)]
    if len(outlines) != args.pieces + 1:
        problems.append("%d parts, expected %d pieces and the main" % (len(outlines), args.pieces))
    else:
        pieces, blank = outlines[:-1], outlines[-1]
        girth = sum(p.bounds[2] - p.bounds[0] for p in pieces)
        if abs(girth - math.pi * d) > EXACT * d:
            problems.append("the pieces are %.9f wide together, the girth is %.9f" % (girth, math.pi * d))
        if args.pieces == 1:
            problems += stub_problems(pieces[0], D, d, L, angle, offset)
        openings = [h for h in holes if blank.contains(h.centroid)]
        if len(openings) != 1:
            problems.append("%d openings in the main's blank" % len(openings))
        else:
            problems += opening_problems(openings[0], blank, D, d, angle, position, offset)
    print("%s: %s" % (args.folder, "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


def stub_problems(piece, D, d, L, angle, offset):
    minx, miny, maxx, maxy = piece.bounds
    points = list(piece.exterior.coords)[:-1]
    # The end edge is the straight edge across the whole girth, at the top or at the bottom.
    def spans(y):
        xs = [p[0] for p in points if abs(p[1] - y) < EXACT]
        return xs and max(xs) - min(xs) > math.pi * d - EXACT * d
    if spans(maxy) == spans(miny):
        return ["no straight end edge across the girth"]
    end = maxy if spans(maxy) else miny
    r = d / 2
    errors = []
    for sign in (1, -1):
        worst = 0.0
        for x, y in points:
            if abs(y - end) < EXACT:
                continue
            t = sign * (x - minx) / r
            worst = max(worst, abs(abs(y - end) - (L + generator(D, d, angle, offset, t)[2])))
        errors.append(worst)
    if min(errors) > EXACT * d:
        return ["a saddle point lies %.9f off its generator's length" % min(errors)]
    return []


def opening_problems(opening, blank, D, d, angle, position, offset):
    problems = []
    minx, miny = blank.bounds[0], blank.bounds[1]
    curve = meeting_curve(D, d, angle, position, offset)
    corners = [(x - minx, y - miny) for x, y in list(opening.exterior.coords)[:-1]]
    worst = max(curve.distance(Point(c)) for c in corners)
    if worst > EXACT * d:
        problems.append("an opening corner lies %.9f off the meeting line" % worst)
    outline = LineString([(x - minx, y - miny) for x, y in opening.exterior.coords])
    spread = max(outline.distance(Point(c)) for c in curve.coords[::10])
    if spread > CHORD_SHARE * d:
        problems.append("the meeting line strays %.6f from the opening" % spread)
    return problems


if __name__ == "__main__":
    sys.exit(main())
