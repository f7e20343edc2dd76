"""Checks what itemrun wrote for the rectangular shoe take-off (class 1222) with libraries we did not write.
ezdxf reads and audits parts.dxf and model.dxf; the outlines chained from the drawing must be closed and
valid (shapely). What is expected is worked out here from the shoe's shape, not from the class:

- a cheek is the outlet edge W on top, the back edge L, the base W + b on the duct and the heel rising from
  the base's far end: a straight line to the foot of the straight part c, or a quarter circle of radius b
  about the corner b above the base's end (then b = L - c); the other cheek is the first's mirror image;
- in one piece, the two cheeks (heels outward) with the back D x L between them;
- the back strip is D x L, the heel strip D x (c + the heel's length);
- the model's faces are flat and valid, it stands L high, is open only on the duct wall, and its edges hold the cheek's edges W, W + b, L,
  c and the straight heel's slope, within 1e-6 of the size;
- the summary shows parameters 3 to 5 (the heel's calculated or fallback value) as given, and the parts
  carry the number of notches given.

Usage: check_shoes.py FOLDER W D L c b straight|radiused [--one-piece] [--shown N=V ...] [--notches N]"""

import argparse
import math
import os
import re
import sys

from shapely.affinity import scale, translate
from shapely.geometry import Polygon, box
from shapely.ops import unary_union

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "transitions", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audit, face_problems, model_faces  # noqa: E402
from check_rect_bodies import model_faces as corner_faces, open_edges, parts_of_summary, ring_polygon, rings  # noqa: E402

# Arcs are compared in chords: the drawn and the expected outline differ by less than this share.
CHORD_SHARE = 1e-3


def shown_values(folder):
    """The summary's parameter values by index, as it shows them (a special value by what it shows)."""
    found = {}
    with open(os.path.join(folder, "summary.txt")) as text:
        for line in text:
            match = re.match(r"  (?:[A-Z]+|-) (\d+) \w+ (-?[\d.]+)(?: shows (-?[\d.]+))?", line)
            if match:
                found[int(match.group(1))] = float(match.group(3) or match.group(2))
    return found


def edge_problems(faces, wanted, tolerance):
    """A problem for each length in wanted that no edge of the model's faces has."""
    edges = [math.dist(f[i], f[(i + 1) % len(f)]) for f in faces for i in range(len(f))]
    return ["no model edge is %.6f long" % length for length in wanted
            if faces and not any(abs(e - length) <= tolerance for e in edges)]


def finish(folder, problems, what):
    """Prints the problems, or that what was checked is ok; the exit code."""
    for problem in problems:
        print("%s: %s" % (folder, problem))
    if not problems:
        print("%s: %s: ok" % (folder, what))
    return 1 if problems else 0


def cheek(W, L, c, b, straight):
    """The cheek with its outlet on top, its back edge on the right at x = W and its heel on the left."""
    if straight:
        return Polygon([(0, 0), (W, 0), (W, -L), (-b, -L), (0, -c)])
    # The quarter circle of radius b about (-b, -L + b), from the base's end up to the straight part.
    arc = [(-b + b * math.cos(math.radians(a / 10)), -L + b - b * math.sin(math.radians(a / 10)))
           for a in range(900, -1, -1)]
    return Polygon([(0, 0), (W, 0), (W, -L)] + arc + [(0, -c)])


def heel_length(L, c, b, straight):
    return math.hypot(b, L - c) if straight else math.pi * b / 2


def same_shape(found, expected, share):
    """found moved onto expected's bounding box corner; their difference no larger than share x area."""
    moved = translate(found, expected.bounds[0] - found.bounds[0], expected.bounds[1] - found.bounds[1])
    return moved.symmetric_difference(expected).area <= share * expected.area


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    for name in ("W", "D", "L", "c", "b"):
        parser.add_argument(name, type=float)
    parser.add_argument("heel", choices=("straight", "radiused"))
    parser.add_argument("--one-piece", action="store_true")
    parser.add_argument("--shown", nargs="*", default=[])
    parser.add_argument("--notches", type=int)
    args = parser.parse_args()
    W, D, L, c, b = args.W, args.D, args.L, args.c, args.b
    straight = args.heel == "straight"
    size = max(W, D, L, W + b)
    tolerance = 1e-6 * size
    share = 1e-9 if straight else CHORD_SHARE
    problems = []
    parts = audit(os.path.join(args.folder, "parts.dxf"), problems)
    model = audit(os.path.join(args.folder, "model.dxf"), problems)
    titles = parts_of_summary(args.folder)
    found = [ring_polygon(ring) for ring in rings(parts.modelspace(), problems)]
    expected_titles = ["Back", "Heel"] if args.one_piece else ["Cheek", "Other cheek", "Back", "Heel"]
    if titles != expected_titles or len(found) != len(expected_titles):
        print("%s: parts %s, %d outlines, expected %d" % (args.folder, titles, len(found), len(expected_titles)))
        return 1
    for title, polygon in zip(titles, found):
        if not polygon.is_valid:
            problems.append("%s is not a valid outline" % title)
    one = cheek(W, L, c, b, straight)
    if args.one_piece:
        other = translate(scale(one, -1, 1, origin=(W, 0)), D)
        expected = unary_union([one, box(W, -L, W + D, 0), other])
        if not same_shape(found[0], expected, share):
            problems.append("the one-piece shoe is not both cheeks about the back (area %.6f, expected %.6f)"
                            % (found[0].area, expected.area))
        strips = [(found[1], heel_length(L, c, b, straight) + c, "heel")]
    else:
        mirrored = scale(one, -1, 1)
        if not same_shape(found[0], one, share) and not same_shape(found[0], mirrored, share):
            problems.append("the cheek is not W %g, L %g, c %g, b %g with a %s heel (area %.6f, expected %.6f)"
                            % (W, L, c, b, args.heel, found[0].area, one.area))
        if not same_shape(scale(found[1], -1, 1), found[0], 1e-9 if straight else share):
            problems.append("the second cheek is not the first's mirror image")
        strips = [(found[2], L, "back"), (found[3], heel_length(L, c, b, straight) + c, "heel")]
    for polygon, length, name in strips:
        minx, miny, maxx, maxy = polygon.bounds
        long_side, short_side = max(maxx - minx, maxy - miny), min(maxx - minx, maxy - miny)
        if abs(short_side - D) > tolerance or abs(long_side - length) > max(tolerance, share * length):
            problems.append("the %s strip is %.6f x %.6f, expected %.6f x %.6f" % (name, long_side, short_side,
                                                                                 length, D))
    shown = shown_values(args.folder)
    for item in args.shown:
        n, value = item.split("=")
        if n not in ("3", "4", "5") or abs(shown.get(int(n), math.nan) - float(value)) > tolerance:
            problems.append("parameter %s shows %s, expected %s" % (n, shown.get(int(n)), value))
    if args.notches is not None:
        with open(os.path.join(args.folder, "summary.txt")) as text:
            notches = text.read().count("notch(")
        if notches != args.notches:
            problems.append("the parts carry %d notches, expected %d" % (notches, args.notches))
    problems += face_problems(model)
    faces = model_faces(model)
    ys = [p[1] for f in faces for p in f]
    if not faces:
        problems.append("the model has no faces")
    elif abs(max(ys) - min(ys) - L) > tolerance:
        problems.append("the model stands %.6f high, expected L = %.6f" % (max(ys) - min(ys), L))
    elif any(abs(p[1] - min(ys)) > tolerance for edge in open_edges(corner_faces(model)) for p in edge):
        problems.append("the model is open above the duct wall")
    wanted = [W, W + b, L, D] + ([c] if c > tolerance else []) + ([math.hypot(b, L - c)] if straight else [])
    problems += edge_problems(faces, wanted, tolerance)
    return finish(args.folder, problems, "cheeks, strips and model")


if __name__ == "__main__":
    sys.exit(main())
