"""Checks what itemrun made of one catalogue row with libraries we did not write: ezdxf reads parts.dxf and
model.dxf and audits both clean, and every model face closes; the row develops its flat parts, each with a
closed outline (summary.txt lists each part's islands, closed or open cuts), and shapely finds every ring
chained from the parts' cut entities a valid polygon, as many rings as closed islands and no more open
chains than open cuts; an item that develops no part (a bought-in or model-only item) builds its model.

Each part is checked as what a machine cuts: the rings nest into outlines with the openings inside them,
each outline with its openings a valid Polygon(shell, holes) whose openings neither cross nor touch the
outline or each other; no ring is drawn twice, no point is where more than two cut edges meet, outlines
do not overlap, every open cut lies inside an outline, and there are as many outlines as the summary's
closed outer islands.

With --empty the row is one that makes nothing until the user adds to it in the job item window (sections,
a part to drive): its drawings hold no outline. With --fault the row has a known fault, which the check
must still find: it passes when it finds a problem, and fails once the row is clean (then the fault is
mended and the row's expectation goes).

Usage: check_catalogue_row.py FOLDER [--empty | --fault]"""

import os
import sys

from shapely.geometry import LineString, Polygon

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


# Rings nearer than this touch (the drawing keeps six decimals).
TOUCH = 1e-4
# A point where cut edges meet, to this many decimals.
JOINT_DECIMALS = 4
ISLAND_OUTER = 2


def outer_island_count(folder):
    """The closed outer islands summary.txt lists."""
    count = 0
    with open(os.path.join(folder, "summary.txt"), encoding="latin-1") as f:
        for line in f:
            words = line.split()
            if words[:1] == ["island"] and int(words[words.index("kind") + 1]) == ISLAND_OUTER and \
                    words[words.index("closed") + 1] == "1":
                count += 1
    return count


def crowded_joints(entities):
    """Points where more than two cut edges end."""
    from check_parts_dxf import entity_points
    ends = {}
    for entity in entities:
        if entity.dxftype() in ("POINT", "CIRCLE"):
            continue
        points = entity_points(entity)
        if not points:
            continue
        for point in (points[0], points[-1]):
            key = (round(point[0], JOINT_DECIMALS), round(point[1], JOINT_DECIMALS))
            ends[key] = ends.get(key, 0) + 1
    return sorted(point for point, count in ends.items() if count > 2)


def boxes_meet(a, b, room=TOUCH):
    return a[0] <= b[2] + room and b[0] <= a[2] + room and a[1] <= b[3] + room and b[1] <= a[3] + room


def box_holds(outer, inner):
    return outer[0] <= inner[0] + TOUCH and outer[1] <= inner[1] + TOUCH and inner[2] <= outer[2] + TOUCH and \
        inner[3] <= outer[3] + TOUCH


def cut_problems(rings, lines, entities, outer_islands):
    """The parts as a machine cuts them: rings nested into outlines with their openings."""
    problems = []
    polygons = [Polygon(ring) for ring, _ in rings]
    if not all(p.is_valid and p.area > 0 for p in polygons):
        return problems   # each ring's own fault is named already
    boxes = [p.bounds for p in polygons]
    order = sorted(range(len(polygons)), key=lambda i: -polygons[i].area)
    parent = {}
    for position, i in enumerate(order):
        for j in reversed(order[:position]):
            if box_holds(boxes[j], boxes[i]) and polygons[j].contains(polygons[i]):
                parent[i] = j
                break
    depth = {}
    for i in order:
        depth[i] = depth[parent[i]] + 1 if i in parent else 0
    shells = [i for i in order if depth[i] % 2 == 0]
    holes = {i: [k for k in order if parent.get(k) == i and depth[k] == depth[i] + 1] for i in shells}
    by_box = {}
    for i, box in enumerate(boxes):
        key = tuple(round(v, 3) for v in box)
        if key in by_box and polygons[by_box[key]].symmetric_difference(polygons[i]).area <= TOUCH * max(
                1.0, polygons[i].length):
            problems.append("ring %d is drawn twice (ring %d)" % (i, by_box[key]))
        by_box.setdefault(key, i)
    pieces = []
    for n, i in enumerate(shells):
        shell = polygons[i]
        inside = [polygons[k] for k in holes[i]]
        part = Polygon(shell.exterior.coords, [h.exterior.coords for h in inside])
        if not part.is_valid:
            problems.append("outline %d with its %d openings is not a valid polygon" % (n + 1, len(inside)))
        edge = shell.exterior
        for k, hole in zip(holes[i], inside):
            if hole.exterior.distance(edge) <= TOUCH:
                problems.append("opening (ring %d) touches or runs along outline %d" % (k, n + 1))
        for a in range(len(inside)):
            for b in range(a + 1, len(inside)):
                if boxes_meet(boxes[holes[i][a]], boxes[holes[i][b]]) and inside[a].distance(inside[b]) <= TOUCH:
                    problems.append("openings (rings %d, %d) of outline %d overlap or touch" % (
                        holes[i][a], holes[i][b], n + 1))
        for m, other in enumerate(pieces):
            if boxes_meet(boxes[i], boxes[shells[m]]) and part.distance(other) <= TOUCH:
                problems.append("outline %d crosses or touches outline %d" % (n + 1, m + 1))
        pieces.append(part)
    outlines = [(boxes[i], polygons[i].buffer(TOUCH)) for i in shells]
    for line in lines:
        cut = LineString(line) if len(line) > 1 else None
        if cut is not None and not any(boxes_meet(box, cut.bounds) and o.contains(cut) for box, o in outlines):
            problems.append("an open cut from %s lies outside every outline" % (tuple(round(v, 3) for v in line[0]),))
    joints = crowded_joints(entities)
    if joints:
        problems.append("%d points where more than two cut edges meet, first %s" % (len(joints), joints[0]))
    if rings and len(shells) != outer_islands:
        problems.append("%d outlines, the summary lists %d closed outer islands" % (len(shells), outer_islands))
    return problems


def folder_problems(folder, mode=""):
    """The check of one itemrun folder: its problems and a line that says what it found."""
    problems = []
    parts = summary_islands(folder)
    closed = sum(p[0] for p in parts)
    open_cuts = sum(p[1] for p in parts)
    model = audit(os.path.join(folder, "model.dxf"), problems)
    faces = len(list(model.modelspace().query("3DFACE")))
    problems += face_problems(model)
    doc = audit(os.path.join(folder, "parts.dxf"), problems)
    # Bend lines (layer NT0) are open lines inside a part, not outlines.
    entities = [e for e in doc.modelspace() if e.dxf.layer.upper() != "NT0"]
    rings, lines = chain_with_lines(entities, problems, skip_points=True)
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
    if mode != "--empty":
        problems += cut_problems(rings, lines, entities, outer_island_count(folder))
    return problems, "%s: %d parts, %d closed islands, %d open cuts, %d rings, %d model faces: %s" % (
        folder, len(parts), closed, open_cuts, len(rings), faces, "ok" if not problems else "FAILED")


def main():
    folder = sys.argv[1]
    mode = sys.argv[2] if len(sys.argv) > 2 else ""
    problems, verdict = folder_problems(folder, mode)
    print(verdict)
    for problem in problems[:20]:
        print("   ", problem)
    if mode == "--fault":
        print("the row's known fault is %s" % ("still there" if problems else "gone: take it off the list"))
        return 0 if problems else 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
