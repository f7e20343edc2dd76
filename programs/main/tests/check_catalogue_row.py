"""Checks what itemrun made of one catalogue row with libraries we did not write: ezdxf reads parts.dxf and
model.dxf and audits both clean, and every model face closes; the row develops its flat parts, each with a
closed outline (summary.txt lists each part's islands, closed or open cuts), and shapely finds every ring
chained from the parts' cut entities a valid polygon, as many rings as closed islands and no more open
chains than open cuts; an item that develops no part (a bought-in or model-only item) builds its model.

With --empty the row is one that makes nothing until the user adds to it in the job item window (sections,
a part to drive): its drawings hold no outline. With --fault the row has a known fault, which the check
must still find: it passes when it finds a problem, and fails once the row is clean (then the fault is
mended and the row's expectation goes).

Usage: check_catalogue_row.py FOLDER [--empty | --fault]"""

import os
import sys

from shapely.geometry import Polygon

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "itemrun", "tests"))
from check_fitting_parts import audit, face_problems  # noqa: E402
from check_parts_dxf import chain_with_lines  # noqa: E402


def summary_islands(folder):
    """For every part of summary.txt, its closed and its open islands."""
    parts = []
    with open(os.path.join(folder, "summary.txt"), encoding="latin-1") as f:
        for line in f:
            words = line.split()
            if line.startswith("part "):
                parts.append([0, 0])
            elif words[:1] == ["island"] and parts:
                parts[-1][0 if words[words.index("closed") + 1] == "1" else 1] += 1
    return parts


def main():
    folder = sys.argv[1]
    mode = sys.argv[2] if len(sys.argv) > 2 else ""
    problems = []
    parts = summary_islands(folder)
    closed = sum(p[0] for p in parts)
    open_cuts = sum(p[1] for p in parts)
    model = audit(os.path.join(folder, "model.dxf"), problems)
    faces = len(list(model.modelspace().query("3DFACE")))
    problems += face_problems(model)
    doc = audit(os.path.join(folder, "parts.dxf"), problems)
    # Bend lines (layer NT0) are open lines inside a part, not outlines.
    rings, lines = chain_with_lines([e for e in doc.modelspace() if e.dxf.layer.upper() != "NT0"], problems,
                                    skip_points=True)
    for number, (ring, _) in enumerate(rings):
        polygon = Polygon(ring)
        if not polygon.is_valid or polygon.area <= 0:
            problems.append("ring %d is not a valid polygon" % number)
    if mode == "--empty":
        if rings or closed or faces:
            problems.append("an empty row drew %d rings and %d model faces" % (len(rings), faces))
    elif not parts and faces == 0:
        problems.append("no flat part and no model")
    for number, (closed_islands, _) in enumerate(parts):
        if closed_islands == 0 and mode != "--empty":
            problems.append("part %d has no closed outline" % (number + 1))
    if len(rings) < closed:
        problems.append("%d rings chain from parts.dxf, %d closed islands" % (len(rings), closed))
    if len(lines) > open_cuts:
        problems.append("%d chains end open, %d open cuts" % (len(lines), open_cuts))
    print("%s: %d parts, %d closed islands, %d open cuts, %d rings, %d model faces: %s" % (
        folder, len(parts), closed, open_cuts, len(rings), faces, "ok" if not problems else "FAILED"))
    for problem in problems[:20]:
        print("   ", problem)
    if mode == "--fault":
        print("the row's known fault is %s" % ("still there" if problems else "gone: take it off the list"))
        return 0 if problems else 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
