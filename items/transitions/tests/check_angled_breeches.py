"""Checks what itemrun wrote for the rectangular breeches with two angled legs and a middle outlet (class
1300) with libraries we did not write: ezdxf reads and audits parts.dxf and model.dxf (every face closing),
shapely chains the outlines, which must be closed and valid. Worked out here from the sizes the case states:

- the main width W is shared: with the middle, the middle takes W less the legs' shares S1 and S2; without
  it but with both legs, leg 1 takes W - S2 when S1 is 0 or less, else leg 2 takes W - S1; then every
  share gives half the gap G to each neighbour;
- each outlet present brings four parts (two cheeks and two strips);
- each outlet's share is the width of its main end: an edge of the model's faces and, developed, an edge
  of the parts, within 1e-6 of the size;
- the summary declares a connector for the main end and each outlet, and one seam numbered one more than
  the outlets.

Usage: check_angled_breeches.py FOLDER W S2 S1 G [--no-leg1] [--no-middle]"""

import argparse
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audited_outlines, model_faces  # noqa: E402


def shares(W, S2, S1, G, leg1, middle):
    Sm = 0.0
    if middle:
        Sm = W - (S1 if leg1 else 0) - S2
    elif leg1:
        if S1 <= 0:
            S1 = W - S2
        else:
            S2 = W - S1
    neighbours = (1 if leg1 else 0) + 1
    result = {"leg 2": S2 - G / 2}
    if leg1:
        result["leg 1"] = S1 - G / 2
    if middle:
        result["middle"] = Sm - neighbours * G / 2
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("sizes", type=float, nargs=4)
    parser.add_argument("--no-leg1", action="store_true")
    parser.add_argument("--no-middle", action="store_true")
    args = parser.parse_args()
    W, S2, S1, G = args.sizes
    problems = []
    model, outlines, _ = audited_outlines(args.folder, problems)
    wanted = shares(W, S2, S1, G, not args.no_leg1, not args.no_middle)
    if len(outlines) != 4 * len(wanted):
        problems.append("%d parts, expected %d" % (len(outlines), 4 * len(wanted)))
    faces = model_faces(model)
    model_edges = [math.dist(c[i], c[(i + 1) % len(c)]) for c in faces for i in range(len(c))]
    part_edges = []
    for outline in outlines:
        ring = list(outline.exterior.coords)
        part_edges += [math.dist(ring[i], ring[i + 1]) for i in range(len(ring) - 1)]
    tolerance = 1e-6 * W
    for name, share in sorted(wanted.items()):
        for what, edges in (("model", model_edges), ("parts", part_edges)):
            if not any(abs(e - share) <= tolerance for e in edges):
                problems.append("%s's share %.6f is no edge of the %s" % (name, share, what))
    with open(os.path.join(args.folder, "summary.txt")) as f:
        summary = f.read()
    connectors = re.search(r"^connectors (\d+)$", summary, re.M)
    seam = re.search(r"^seams 1\n +1 index \d+ kind 0 number (\d+)", summary, re.M)
    if not connectors or int(connectors.group(1)) != 1 + len(wanted):
        problems.append("connectors: %s, expected %d" % (connectors and connectors.group(1), 1 + len(wanted)))
    if not seam or int(seam.group(1)) != 1 + len(wanted):
        problems.append("the seam's number: %s, expected %d" % (seam and seam.group(1), 1 + len(wanted)))
    for problem in problems:
        print("%s: %s" % (args.folder, problem))
    if not problems:
        print("%s: angled breeches, shares %s: ok" % (args.folder, ", ".join(
            "%s %.4f" % item for item in sorted(wanted.items()))))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
