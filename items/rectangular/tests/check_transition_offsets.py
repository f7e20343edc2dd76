"""Checks what itemrun wrote for the rectangular transition with offsets in both planes (class 1238) with
libraries we did not write: ezdxf reads and audits parts.dxf and model.dxf (every face planar), shapely chains
the outlines, which must be closed and valid. Worked out here from the sizes the case states:

- four parts (each pass of --passes 2: eight): the two cheeks and the strips of side walls a and b;
- the strips wrap the cheeks' long edges: each strip is D1 wide where the depth does not change, and for a
  flat cheek (no depth change on that face) the two strips together are as long as the cheek's outline less
  its end edges W1 and W2;
- with --flat (neither face drops) each cheek is the plan: L long, and across it from the higher of W1 / 2
  and W1 / 2 - Ow down to the lower of -W1 / 2 and W1 / 2 - Ow - W2, Ow the width offset;
- together the parts are as large as the model's faces (within the model's tessellation of the heels),
  except with --crossing, where one wall's heel runs through the other (the warning the user accepted);
- the model is open only at its two end openings (W1 x D1 and W2 x D2, the model's lowest and highest y);
- the end edges W1, D1, W2 and D2 are edges of the model's faces and, developed, edges of the parts, equal
  within 1e-6 of the size.

Usage: check_transition_offsets.py FOLDER W1 D1 W2 D2 L OW [--flat] [--wraps] [--passes 2] [--crossing]"""

import argparse
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "transitions", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audited_outlines, model_faces, plane_area  # noqa: E402
from check_rect_bodies import open_away_from_ends  # noqa: E402

# Heels are chained as polylines in the drawing and as segments in the model.
LENGTH_TOLERANCE = 2e-4
TESSELLATION_TOLERANCE = 5e-3


def near(found, wanted, tolerance):
    return abs(found - wanted) <= tolerance * max(abs(wanted), 1.0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("sizes", type=float, nargs=6)
    parser.add_argument("--flat", action="store_true")
    parser.add_argument("--passes", type=int, default=1)
    parser.add_argument("--crossing", action="store_true")
    # The side walls wrap the flat walls' long edges (no other check of the plan).
    parser.add_argument("--wraps", action="store_true")
    args = parser.parse_args()
    W1, D1, W2, D2, L, Ow = args.sizes
    problems = []
    model, outlines, _ = audited_outlines(args.folder, problems)
    if len(outlines) != 4 * args.passes:
        problems.append("%d parts, expected %d" % (len(outlines), 4 * args.passes))
    elif args.passes == 1:
        # The strips are the two narrowest parts.
        by_width = sorted(outlines, key=lambda p: min(p.bounds[2] - p.bounds[0], p.bounds[3] - p.bounds[1]))
        strips, cheeks = by_width[:2], by_width[2:]
        strip_lengths = []
        for strip in strips:
            w, h = strip.bounds[2] - strip.bounds[0], strip.bounds[3] - strip.bounds[1]
            strip_lengths.append(max(w, h))
            if args.flat and not near(min(w, h), D1, LENGTH_TOLERANCE):
                problems.append("a strip %.4f wide, expected %.4f" % (min(w, h), D1))
        if args.flat or args.wraps:
            edges = cheeks[0].length - W1 - W2
            if not near(sum(strip_lengths), edges, LENGTH_TOLERANCE):
                problems.append("strips %.4f long together, the cheek's walls %.4f" % (sum(strip_lengths), edges))
        if args.flat:
            top, bottom = max(W1 / 2, W1 / 2 - Ow), min(-W1 / 2, W1 / 2 - Ow - W2)
            for cheek in cheeks:
                w, h = cheek.bounds[2] - cheek.bounds[0], cheek.bounds[3] - cheek.bounds[1]
                size = sorted((w, h))
                wanted = sorted((L, top - bottom))
                if not (near(size[0], wanted[0], LENGTH_TOLERANCE) and near(size[1], wanted[1], LENGTH_TOLERANCE)):
                    problems.append("a cheek %.4f x %.4f, the plan %.4f x %.4f" % (size[1], size[0], wanted[1],
                                                                                   wanted[0]))
        faces = model_faces(model)
        found = sum(p.area for p in outlines)
        wanted = sum(plane_area(c) for c in faces)
        if not args.crossing and not near(found, wanted, TESSELLATION_TOLERANCE):
            problems.append("the parts' area %.1f, the model's faces %.1f" % (found, wanted))
        size = max(W1, D1, W2, D2)
        model_edges = [math.dist(c[i], c[(i + 1) % len(c)]) for c in faces for i in range(len(c))]
        part_edges = []
        for outline in outlines:
            ring = list(outline.exterior.coords)
            part_edges += [math.dist(ring[i], ring[i + 1]) for i in range(len(ring) - 1)]
        for length in sorted({W1, D1, W2, D2}):
            for what, edges in (("model", model_edges), ("parts", part_edges)):
                if not any(abs(e - length) <= 1e-6 * size for e in edges):
                    problems.append("no edge of the %s is %.6f long" % (what, length))
        edge = open_away_from_ends(faces, 1)
        if edge:
            problems.append("the model is open along %s" % (edge,))
    for problem in problems:
        print("%s: %s" % (args.folder, problem))
    if not problems:
        print("%s: offset transition: ok" % args.folder)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
