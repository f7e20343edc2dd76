"""Checks what itemrun wrote for the angled rectangular branch (class 1248) with libraries we did not write.
ezdxf reads and audits parts.dxf and model.dxf; the outlines chained from the drawing must be closed and
valid (shapely), each put back where the summary says its island lies in its part. What is expected is
worked out here from the branch's shape:

- the opening on the plate is Lo = W / sin A long (W at 90 degrees) and D wide; the branch's long side is
  Lg = L + Lo cos A;
- the body's pieces (as many as asked) together are its four flat walls: (W + D)(L + Lg); the square
  pattern (--square: Lo = W, Lg = L) leans its level ends at A, its cheeks parallelograms L sin A high;
- the plate is Wp x Lp less the opening, whose centre lies the shift along and the offset across from the
  plate's centre (where the model stands the branch on its plate); split, its two halves tile it: their
  union is the plate less its opening and they do not overlap;
- the model's faces are flat and valid and hold the edges L, Lg, Lo, W and D (and Lp and Wp with a plate);
  standing on its base (--open-at-base) it is open only in the base plane;
- the summary shows the values given (--shown N=V).

Usage: check_angled_branches.py FOLDER W D L A Lp Wp OFFSET SHIFT --pieces N --plate none|whole|split
           [--collar] [--square] [--open-at-base] [--shown N=V ...]"""

import argparse
import math
import os
import re
import sys

from shapely.affinity import translate
from shapely.geometry import box
from shapely.ops import unary_union

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "transitions", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audit, face_problems, model_faces  # noqa: E402
from check_rect_bodies import model_faces as corner_faces, open_edges, ring_polygon, rings  # noqa: E402
from check_shoes import edge_problems, finish, shown_values  # noqa: E402


def summary_parts(folder):
    """Per part its islands as (kind, area, minx, miny)."""
    parts = []
    with open(os.path.join(folder, "summary.txt")) as text:
        for line in text:
            if line.startswith("part "):
                parts.append([])
            match = re.match(r"  island \d+ kind (\d) closed \d area (-?[\d.]+) length [\d.]+ extents (-?[\d.]+) "
                             r"(-?[\d.]+)", line)
            if match and parts:
                parts[-1].append((int(match.group(1)), float(match.group(2)), float(match.group(3)),
                                  float(match.group(4))))
    return parts


def placed_parts(folder, found, problems):
    """Each part as one shapely shape in its own coordinates: outlines less the openings inside them."""
    islands = summary_parts(folder)
    if sum(len(p) for p in islands) != len(found):
        problems.append("%d outlines drawn, the summary lists %d islands" % (len(found), sum(len(p) for p in islands)))
        return []
    shapes, i = [], 0
    for part in islands:
        outer, holes = [], []
        for kind, _, minx, miny in part:
            polygon = ring_polygon(found[i])
            i += 1
            if not polygon.is_valid:
                problems.append("an outline is not valid")
            polygon = translate(polygon, minx - polygon.bounds[0], miny - polygon.bounds[1])
            (outer if kind == 2 else holes).append(polygon)
        shape = unary_union(outer)
        for hole in holes:
            if not shape.contains(hole):
                problems.append("an opening does not lie inside its plate")
            shape = shape.difference(hole)
        shapes.append(shape)
    return shapes


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    for name in ("W", "D", "L", "A", "Lp", "Wp", "offset", "shift"):
        parser.add_argument(name, type=float)
    parser.add_argument("--pieces", type=int, required=True)
    parser.add_argument("--plate", choices=("none", "whole", "split"), required=True)
    parser.add_argument("--collar", action="store_true")
    parser.add_argument("--square", action="store_true")
    parser.add_argument("--open-at-base", action="store_true")
    parser.add_argument("--shown", nargs="*", default=[])
    args = parser.parse_args()
    W, D, L, A, Lp, Wp = args.W, args.D, args.L, args.A, args.Lp, args.Wp
    Lo = W if args.square else W / math.sin(math.radians(A))
    Lg = L if args.square else L + Lo * math.cos(math.radians(A))
    # The square pattern leans its ends, kept level, at A: its cheeks are parallelograms L sin A high.
    walls = 2 * (W * L * math.sin(math.radians(A)) + D * L) if args.square else (W + D) * (L + Lg)
    size = max(W, D, L, Lg, Lp, Wp)
    tolerance = 1e-6 * size
    problems = []
    parts = audit(os.path.join(args.folder, "parts.dxf"), problems)
    model = audit(os.path.join(args.folder, "model.dxf"), problems)
    shapes = placed_parts(args.folder, [r for r in rings(parts.modelspace(), problems)], problems)
    plates = {"none": 0, "whole": 1, "split": 2}[args.plate]
    if len(shapes) != args.pieces + plates:
        problems.append("%d parts, expected %d body pieces and %d plate parts" % (len(shapes), args.pieces, plates))
    elif shapes:
        body = sum(s.area for s in shapes[:args.pieces])
        if args.pieces and not args.collar and abs(body - walls) > tolerance * size:
            problems.append("the body's pieces are %.6f together, expected its walls' %.6f" % (body, walls))
        if plates:
            # Across along x from 0 to Wp, along down from 0 to -Lp; the branch the shift along and the offset
            # across (towards x = 0) from the centre.
            cx, cy = Wp / 2 - args.offset, -(Lp / 2 + args.shift)
            expected = box(0, -Lp, Wp, 0).difference(box(cx - D / 2, cy - Lo / 2, cx + D / 2, cy + Lo / 2))
            pieces = shapes[args.pieces:]
            whole = unary_union(pieces)
            if whole.symmetric_difference(expected).area > tolerance * size:
                problems.append("the plate is not Wp x Lp less the opening D x Lo at the branch (%.6f off)"
                                % whole.symmetric_difference(expected).area)
            if plates == 2 and pieces[0].intersection(pieces[1]).area > tolerance * size:
                problems.append("the plate's halves overlap")
    shown = shown_values(args.folder)
    for item in args.shown:
        n, value = item.split("=")
        if abs(shown.get(int(n), math.nan) - float(value)) > tolerance:
            problems.append("parameter %s shows %s, expected %s" % (n, shown.get(int(n)), value))
    problems += face_problems(model)
    faces = model_faces(model)
    if not faces:
        problems.append("the model has no faces")
    problems += edge_problems(faces, [L, Lg, Lo, W, D] + ([Lp, Wp] if plates else []), tolerance)
    if args.open_at_base and any(abs(p[1]) > tolerance for edge in open_edges(corner_faces(model)) for p in edge):
        problems.append("the model is open above its base plane")
    return finish(args.folder, problems, "body, plate and model")


if __name__ == "__main__":
    sys.exit(main())
