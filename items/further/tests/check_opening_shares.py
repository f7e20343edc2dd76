"""Checks the openings a main's pieces carry against the same fitting's openings in another seam layout, with
libraries we did not write: ezdxf reads and audits parts.dxf and model.dxf (every model face closing),
shapely measures. An opening a seam passes through is cut at the piece's edge into shares, one on each
piece: each share's cut contour runs from the piece's edge back to it, closed there along the edge by an uncut
stretch (layer NT0, which the chaining leaves out). Every share must end on its piece's outline and lie
within it, every whole opening inside an outline, and the openings and shares together must cover as much as
the whole openings of the other case (WHOLE, where every opening lies within a piece) within 0.1%.

Usage: check_opening_shares.py FOLDER WHOLE_FOLDER OPENINGS"""

import math
import os
import sys

from shapely.geometry import Point, Polygon

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audit, face_problems, outlines_and_holes  # noqa: E402
from check_parts_dxf import chain_with_lines  # noqa: E402

AREA_SHARE = 0.001
ON_EDGE = 1e-3


def openings(folder, problems):
    """The outlines, the whole openings and the shares (each closed along its piece's edge)."""
    model = audit(os.path.join(folder, "model.dxf"), problems)
    problems += face_problems(model)
    doc = audit(os.path.join(folder, "parts.dxf"), problems)
    rings, lines = chain_with_lines([e for e in doc.modelspace() if e.dxf.layer.upper() != "NT0"], problems)
    outlines, holes = outlines_and_holes(rings, problems)
    shares = []
    for line in lines:
        ends = [Point(line[0]), Point(line[-1])]
        pieces = [o for o in outlines if all(o.exterior.distance(end) <= ON_EDGE for end in ends)]
        if not pieces:
            problems.append("an open contour from %s to %s ends on no piece's edge" % (line[0], line[-1]))
            continue
        share = Polygon(line)
        if not share.is_valid or not share.area > 0:
            problems.append("a share closed along its edge is no polygon")
            continue
        if not any(o.buffer(ON_EDGE).contains(share) for o in pieces):
            problems.append("a share leaves its piece")
        shares.append(share)
    for hole in holes:
        if not any(o.contains(hole) for o in outlines):
            problems.append("an opening lies outside every piece")
    return outlines, holes, shares


def main():
    folder, whole_folder, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    problems = []
    _, holes, shares = openings(folder, problems)
    whole_problems = []
    _, whole, whole_shares = openings(whole_folder, whole_problems)
    if whole_problems or whole_shares or len(whole) != count:
        problems.append("the whole case %s is no reference: %d openings, %d shares, %s" %
                        (whole_folder, len(whole), len(whole_shares), whole_problems))
    expected = sum(h.area for h in whole)
    got = sum(h.area for h in holes) + sum(s.area for s in shares)
    if not math.isclose(got, expected, rel_tol=AREA_SHARE):
        problems.append("openings and shares cover %.6f, the whole openings %.6f" % (got, expected))
    # Each opening is there, whole or in at least two shares.
    if len(holes) + len(shares) / 2 < count:
        problems.append("%d openings and %d shares for %d openings" % (len(holes), len(shares), count))
    print("%s: %d openings, %d shares, covering %.4f of %.4f: %s" % (
        folder, len(holes), len(shares), got, expected, "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
