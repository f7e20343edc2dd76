"""Checks what itemrun wrote for a directly drawn rectangular body (classes 1267, 1274, 1275) with libraries
we did not write. ezdxf reads parts.dxf and model.dxf and audits both clean; the parts' outlines, chained
from the drawing's lines and arcs, must be closed and valid (shapely). The part titles in summary.txt say
which panel each outline is and which strip wraps it.

Each wrapper strip must be exactly as long as the panel outline it is folded round: its long edge (the
strip is as wide as the depth) against the panel's perimeter less the edges no strip covers (the centre
line or the diameter the panel is joined on, the cut of a split piece, and the half of an opening the
outline was notched by). Both faces' panels of a piece must wrap the same length.

Options add closed forms: the panels' areas and the strips' lengths as given, or worked out here for
semicircle halves of radius W (each panel a half disc of pi W^2 / 2, each strip pi W long) and for the
half-round body of radius R, straight S, point angle A and split P (-1 none); the holes each strip has;
and for the model, that its faces close (every edge shared by two faces; only the rims of openings, and a
seam strip, stay open) and how far it reaches along y.

Usage: check_rect_bodies.py FOLDER --unit U --depth D [--kind body|half-round] [--openings R,...]
           [--panel-areas A,...] [--strip-lengths L,...] [--semicircles W] [--half-round R,S,A,P]
           [--strip-holes N] [--closed] [--seam-x X] [--model-max-y Y]"""

import argparse
import bisect
import math
import os
import re
import sys

from shapely.geometry import Polygon

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "programs",
                                "itemrun", "tests"))
from check_fitting_parts import audit  # noqa: E402
from check_parts_dxf import entity_points  # noqa: E402

CLOSE = 1e-6


def near(a, b, tolerance=CLOSE):
    return math.hypot(a[0] - b[0], a[1] - b[1]) <= tolerance


def entity_length(entity):
    if entity.dxftype() == "LINE":
        return math.dist(tuple(entity.dxf.start)[:2], tuple(entity.dxf.end)[:2])
    if entity.dxftype() == "ARC":
        sweep = (entity.dxf.end_angle - entity.dxf.start_angle) % 360.0 or 360.0
        return entity.dxf.radius * math.radians(sweep)
    return 2 * math.pi * entity.dxf.radius


def rings(entities, problems):
    """Outlines in drawing order: each a list of (points, entity) pieces that follow one another."""
    found, current = [], []
    for entity in entities:
        points = entity_points(entity)
        if points is None:
            problems.append("unexpected entity %s" % entity.dxftype())
            continue
        if current:
            end = current[-1][0][-1]
            if near(end, points[0]):
                current.append((points, entity))
            elif near(end, points[-1]):
                current.append((points[::-1], entity))
            elif len(current) == 1 and near(current[0][0][0], points[0]):
                current = [(current[0][0][::-1], current[0][1]), (points, entity)]
            elif len(current) == 1 and near(current[0][0][0], points[-1]):
                current = [(current[0][0][::-1], current[0][1]), (points[::-1], entity)]
            else:
                problems.append("an outline ends open at %s" % (end,))
                current = [(points, entity)]
        else:
            current = [(points, entity)]
        first, last = current[0][0][0], current[-1][0][-1]
        if (len(current) > 1 or len(points) > 2) and near(first, last):
            found.append(current)
            current = []
    if current:
        problems.append("an outline ends open at %s" % (current[-1][0][-1],))
    return found


def ring_polygon(ring):
    points = [p for piece, _ in ring for p in piece[:-1]]
    return Polygon(points)


def parts_of_summary(folder):
    titles = []
    with open(os.path.join(folder, "summary.txt")) as text:
        for line in text:
            match = re.match(r'part \d+ "(.*)" ', line)
            if match:
                titles.append(match.group(1))
    return titles


class Panel:
    """Which edges of an outline no strip covers: vertical lines on one side of its box, horizontal lines at
    its top or bottom, and arcs of the openings' radii centred on that side."""

    def __init__(self, title, x_side, y_side):
        self.title, self.x_side, self.y_side = title, x_side, y_side


def piece_of(title):
    """(face, side, state) of a panel title; face None for a strip, whose first and second wrappers are the
    whole right and left halves'."""
    face = "near" if title.startswith("Front face") else "far" if title.startswith("Back face") else None
    if title == "First wrapper":
        return None, "right", "whole"
    if title == "Second wrapper":
        return None, "left", "whole"
    side = "left" if "left" in title else "right"
    state = "upper" if "upper piece" in title else "lower" if "lower piece" in title else "whole"
    return face, side, state


def panel_of(title, kind):
    face, side, state = piece_of(title)
    if kind == "half-round" and side == "right":
        return Panel(title, None, "max")                       # the half-disc: its diameter on top
    # The near face's left pieces and the far face's right pieces are mirrored: the centre line (or the
    # diameter the rectangle is joined on) is on the box's right there.
    x_side = "max" if (face == "near") == (side == "left") else "min"
    y_side = {"upper": "min", "lower": "max"}.get(state)
    return Panel(title, x_side, y_side)


def wrapped_length(ring, panel, openings):
    xs = [p[0] for piece, _ in ring for p in piece]
    ys = [p[1] for piece, _ in ring for p in piece]
    side_x = None if panel.x_side is None else (max(xs) if panel.x_side == "max" else min(xs))
    side_y = None if panel.y_side is None else (max(ys) if panel.y_side == "max" else min(ys))
    total = 0.0
    for piece, entity in ring:
        a, b = piece[0], piece[-1]
        if entity.dxftype() == "LINE":
            if side_x is not None and abs(a[0] - side_x) < CLOSE and abs(b[0] - side_x) < CLOSE:
                continue
            if side_y is not None and abs(a[1] - side_y) < CLOSE and abs(b[1] - side_y) < CLOSE:
                continue
        elif entity.dxftype() == "ARC" and side_x is not None and abs(entity.dxf.center[0] - side_x) < CLOSE and any(
                abs(entity.dxf.radius - r) < CLOSE for r in openings):
            continue   # the opening's half that notches the outline (a corner is never as large as an opening)
        total += entity_length(entity)
    return total


def model_faces(doc):
    faces = []
    for face in doc.modelspace().query("3DFACE"):
        corners = [tuple(face.dxf.get(name)) for name in ("vtx0", "vtx1", "vtx2", "vtx3")]
        faces.append(corners)
    return faces


def key(point):
    return tuple(round(v, 4) for v in point)


def open_edges(faces):
    """Edges that only one face has, each edge first cut at the corners of other faces that lie on it."""
    corners = {key(c): c for face in faces for c in face}
    by_key = sorted(corners.values())
    xs = [c[0] for c in by_key]
    counts = {}
    for face in faces:
        ring = [face[i] for i in range(4) if i == 0 or key(face[i]) != key(face[i - 1])]
        if len(ring) > 1 and key(ring[0]) == key(ring[-1]):
            ring = ring[:-1]
        for i in range(len(ring)):
            a, b = ring[i], ring[(i + 1) % len(ring)]
            length = math.dist(a, b)
            if length < 1e-6:
                continue
            inside = []
            # Only corners within the tolerance of the edge's box can lie on it: those in its x range first.
            low = [min(a[k], b[k]) - 1e-5 for k in range(3)]
            high = [max(a[k], b[k]) + 1e-5 for k in range(3)]
            for c in by_key[bisect.bisect_left(xs, low[0]):bisect.bisect_right(xs, high[0])]:
                if not (low[1] <= c[1] <= high[1] and low[2] <= c[2] <= high[2]):
                    continue
                t = sum((c[k] - a[k]) * (b[k] - a[k]) for k in range(3)) / (length * length)
                if 1e-9 < t < 1 - 1e-9:
                    foot = [a[k] + t * (b[k] - a[k]) for k in range(3)]
                    if math.dist(foot, c) < 1e-5:
                        inside.append((t, c))
            stops = [a] + [c for _, c in sorted(inside)] + [b]
            for p, q in zip(stops, stops[1:]):
                edge = tuple(sorted((key(p), key(q))))
                if edge[0] != edge[1]:
                    counts[edge] = counts.get(edge, 0) + 1
    return [edge for edge, count in counts.items() if count < 2]


def open_away_from_ends(faces, axis):
    """The first open edge that does not lie on one of the two end openings, the faces' lowest and highest
    coordinate along axis (0 x, 1 y); None when the model is open only there."""
    along = [c[axis] for face in faces for c in face]
    low, high = min(along), max(along)
    for edge in open_edges(faces):
        if not all(abs(p[axis] - low) < 1e-4 or abs(p[axis] - high) < 1e-4 for p in edge):
            return edge
    return None


def on_opening(edge, radii):
    """Both ends on one circle of an opening's radius about a point of the centre line x = 0."""
    (x1, y1, _), (x2, y2, _) = edge
    for r in radii:
        if abs(x1) > r + 1e-3:
            continue
        rest = math.sqrt(max(r * r - x1 * x1, 0))
        for centre in (y1 - rest, y1 + rest):
            if abs(math.hypot(x2, y2 - centre) - r) < 1e-3:
                return True
    return False


def half_round_forms(r, s, angle, p):
    """Panel areas (near face, then far face) and strip lengths of the half-round body."""
    q = math.tan(math.radians(angle)) * r
    d = math.hypot(q, r)
    disc = math.pi * r * r / 2
    if p <= 0:
        face, strips = [disc, 2 * r * s + r * q], [math.pi * r, 2 * d + 2 * s]
    elif q > 0:
        face, strips = [disc, r * s + r * q / 2, r * s + r * q / 2], [math.pi * r, d + s, d + s]
    else:
        face = [disc] + [a for a in (p * s, (2 * r - p) * s) if a > 0]
        strips = [math.pi * r, p + s, 2 * r - p + s]
    return face + face, strips


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--unit", type=float, required=True)
    parser.add_argument("--depth", type=float, required=True)
    parser.add_argument("--kind", default="body")
    parser.add_argument("--openings", default="")
    parser.add_argument("--panel-areas", default="")
    parser.add_argument("--strip-lengths", default="")
    parser.add_argument("--semicircles", type=float)
    parser.add_argument("--half-round")
    parser.add_argument("--strip-holes", type=int)
    parser.add_argument("--closed", action="store_true")
    parser.add_argument("--seam-x", type=float)
    parser.add_argument("--model-max-y", type=float)
    args = parser.parse_args()
    problems = []
    tolerance = 0.01 * args.unit
    openings = [float(v) for v in args.openings.split(",") if v]
    parts_doc = audit(os.path.join(args.folder, "parts.dxf"), problems)
    model_doc = audit(os.path.join(args.folder, "model.dxf"), problems)

    found = rings(list(parts_doc.modelspace()), problems)
    for number, ring in enumerate(found):
        if not ring_polygon(ring).is_valid:
            problems.append("outline %d is not valid" % number)
    polygons = [ring_polygon(ring) for ring in found]
    outer = [i for i, p in enumerate(polygons) if not any(j != i and polygons[j].contains(p) for j in range(len(polygons)))]
    outer.sort(key=lambda i: polygons[i].bounds[0])
    titles = parts_of_summary(args.folder)
    if len(outer) != len(titles):
        problems.append("%d outlines, %d parts in the summary" % (len(outer), len(titles)))

    panels, wraps, strip_lengths = [], [], []
    for index, title in enumerate(titles):
        if index >= len(outer):
            break
        face, side, state = piece_of(title)
        if face is None:
            minx, miny, maxx, maxy = polygons[outer[index]].bounds
            if abs(maxx - minx - args.depth) > tolerance:
                problems.append("strip %d is %.6f wide, expected the depth %.6f" % (index, maxx - minx, args.depth))
            strip_lengths.append((side, state, maxy - miny))
            holes = sum(1 for j, p in enumerate(polygons) if j != outer[index] and polygons[outer[index]].contains(p))
            if args.strip_holes is not None and holes != args.strip_holes:
                problems.append("strip %d has %d holes, expected %d" % (index, holes, args.strip_holes))
        else:
            panels.append((face, side, state, title))
            wraps.append(wrapped_length(found[outer[index]], panel_of(title, args.kind), openings))
    # Each strip against the panels of its piece on both faces.
    for side, state, length in strip_lengths:
        matched = [(title, wrap) for (face, s, t, title), wrap in zip(panels, wraps) if (s, t) == (side, state)]
        # A strip without a panel (a split that leaves nothing on one side) is checked by its length alone.
        if len(matched) != 2 and not (not matched and (args.strip_lengths or args.half_round)):
            problems.append("the %s %s strip has %d panels" % (side, state, len(matched)))
        for title, wrap in matched:
            if abs(wrap - length) > tolerance:
                problems.append("the %s %s strip is %.6f long, panel %s wraps %.6f" % (side, state, length, title, wrap))

    areas = [float(v) for v in args.panel_areas.split(",") if v]
    lengths = [float(v) for v in args.strip_lengths.split(",") if v]
    if args.semicircles:
        areas = [math.pi * args.semicircles ** 2 / 2] * len(panels)
        lengths = [math.pi * args.semicircles] * len(strip_lengths)
    if args.half_round:
        areas, lengths = half_round_forms(*[float(v) for v in args.half_round.split(",")])
    if areas:
        for number, area in enumerate(areas):
            got = polygons[outer[number]].area if number < len(outer) else 0
            if abs(got - area) > 0.05 * args.unit * args.unit:
                problems.append("panel %d: area %.4f, expected %.4f" % (number, got, area))
    if lengths:
        if len(lengths) != len(strip_lengths):
            problems.append("%d strips, expected %d" % (len(strip_lengths), len(lengths)))
        for number, length in enumerate(lengths):
            got = strip_lengths[number][2] if number < len(strip_lengths) else 0
            if abs(got - length) > tolerance:
                problems.append("strip %d: length %.6f, expected %.6f" % (number, got, length))

    faces = model_faces(model_doc)
    if args.closed:
        if not faces:
            problems.append("the model has no faces")
        loose = open_edges(faces)
        if args.seam_x is not None:
            loose = [e for e in loose if not all(abs(p[0] - args.seam_x) < 0.1 + 1e-3 for p in e)]
        loose = [e for e in loose if not on_opening(e, openings)]
        if loose:
            problems.append("%d model edges belong to one face only, e.g. %s" % (len(loose), loose[:3]))
    if args.model_max_y is not None:
        top = max((c[1] for face in faces for c in face), default=None)
        if top is None or abs(top - args.model_max_y) > tolerance:
            problems.append("the model reaches y %s, expected %.6f" % (top, args.model_max_y))

    print("%s: %d parts, %d strips, %d model faces: %s" % (args.folder, len(titles), len(strip_lengths), len(faces),
                                                         "ok" if not problems else "FAILED"))
    for (face, side, state, title), length in zip(panels, wraps):
        print("    %s wraps %.6f" % (title, length))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
