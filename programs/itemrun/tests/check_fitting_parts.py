"""Checks the parts and the model itemrun wrote for a fitting, with libraries we did not write. ezdxf reads
parts.dxf and model.dxf and audits both clean; shapely measures the outlines chained from the parts'
entities: every ring closed and valid; each part's outline (a clockwise ring) with the box and the area
less its openings that the case expects (an opening across the outline's edge counts for what lies
inside); the openings' centres, taken from the corner of their part's box.

With --faces, every face of the model closes: its corners (three, or four) lie in one plane and, laid flat
in that plane, bound a valid polygon of some area. A face collapsed to a line is the outline a run of no
length draws (a connector's place): it is counted apart, never as a face that closes.

With --apart N, the part holding the openings holds N of them, each inside its outline and no two of them
meeting (openings that cut into each other would cut the blank apart).

For a taper (--taper), each wall is a trapezoid between its collars: its slant (the run between the collars)
must be sqrt(S^2 + o^2) for the wall's offset o, and its four edges there (the two widths and the two
sloping edges) must equal the four edges of one of the model's faces within 1e-6 of the part's size.

Usage: check_fitting_parts.py FOLDER [--parts WxH,...] [--net AREA,...] [--holes PART:X:Y,...]
                              [--taper S:C1:C2:O0,O1,O2,O3] [--faces [COUNT]] [--apart N]"""

import argparse
import math
import os
import sys

import ezdxf
from shapely.geometry import LineString, Polygon, box
from shapely.ops import linemerge, unary_union

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_parts_dxf import chain, ring_is_ccw  # noqa: E402

TOLERANCE = 1e-6
AREA_TOLERANCE = 0.05


def audit(path, problems):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    problems += ["%s: audit error: %s" % (path, e.message) for e in auditor.errors]
    problems += ["%s: audit fix: %s" % (path, f.message) for f in auditor.fixes]
    return doc


def near(a, b, tolerance):
    return abs(a - b) <= tolerance


def pairs(text):
    return [tuple(float(v) for v in item.replace("X", "x").split("x")) for item in text.split(",")]


def model_faces(model):
    """The corners of every 3DFACE: three when the last two coincide, else four."""
    faces = []
    for face in model.modelspace().query("3DFACE"):
        corners = [tuple(face.dxf.get(name)) for name in ("vtx0", "vtx1", "vtx2", "vtx3")]
        if math.dist(corners[2], corners[3]) < 1e-12:
            corners = corners[:3]
        faces.append(corners)
    return faces


def face_edges(model):
    return [sorted(math.dist(c[i], c[(i + 1) % len(c)]) for i in range(len(c))) for c in model_faces(model)]


def face_problems(model):
    """Each face laid flat in its own plane: planar, and a valid polygon with an area."""
    problems = []
    for number, corners in enumerate(model_faces(model)):
        origin = corners[0]
        vectors = [tuple(c[k] - origin[k] for k in range(3)) for c in corners[1:]]
        u = vectors[0]
        normal = max((cross(u, v) for v in vectors[1:]), key=lambda n: math.hypot(*n))
        size = max(math.hypot(*v) for v in vectors)
        if math.hypot(*normal) <= 1e-12 * max(size, 1) ** 2:
            continue
        n = tuple(c / math.hypot(*normal) for c in normal)
        if any(abs(sum(v[k] * n[k] for k in range(3))) > TOLERANCE * max(size, 1) for v in vectors):
            problems.append("face %d is not planar" % number)
        ux = tuple(c / math.hypot(*u) for c in u)
        uy = cross(n, ux)
        flat = [(0.0, 0.0)] + [(sum(v[k] * ux[k] for k in range(3)), sum(v[k] * uy[k] for k in range(3)))
                               for v in vectors]
        polygon = Polygon(flat)
        if not polygon.is_valid or polygon.area <= 0:
            problems.append("face %d does not close into a valid polygon" % number)
    return problems


def plane_area(points):
    """The area of a plane polygon in space: half the length of the summed cross products."""
    total = [0.0, 0.0, 0.0]
    o = points[0]
    for a, b in zip(points[1:], points[2:]):
        c = cross([a[k] - o[k] for k in range(3)], [b[k] - o[k] for k in range(3)])
        total = [total[k] + c[k] for k in range(3)]
    return math.hypot(*total) / 2


def same_multiset(found, expected, what, problems, tolerance=TOLERANCE):
    """Each found value matches one expected value within the tolerance relative to it (at least 1)."""
    left = list(expected)
    for value in found:
        match = next((e for e in left if abs(value - e) <= tolerance * max(1.0, abs(e))), None)
        if match is None:
            problems.append("%s %.6f not expected (left: %s)" % (what, value, ["%.6f" % e for e in left]))
        else:
            left.remove(match)
    if left:
        problems.append("%s missing: %s" % (what, ["%.6f" % e for e in left]))


def audited_outlines(folder, problems):
    """Audits FOLDER's model.dxf (every face closing) and parts.dxf, and chains the parts' cut entities:
    the model's document, the outlines and the holes."""
    from check_parts_dxf import chain_with_lines
    model = audit(os.path.join(folder, "model.dxf"), problems)
    problems += face_problems(model)
    doc = audit(os.path.join(folder, "parts.dxf"), problems)
    entities = [e for e in doc.modelspace() if e.dxf.layer.upper() != "NT0"]
    rings, lines = chain_with_lines(entities, problems)
    if lines:
        problems.append("%d outlines end open" % len(lines))
    outlines, holes = outlines_and_holes(rings, problems)
    return model, outlines, holes


def part_gauges(folder):
    """Each part's gauge (its first job value) in summary.txt, in part order."""
    gauges = []
    with open(os.path.join(folder, "summary.txt")) as f:
        for line in f:
            if line.startswith("part "):
                words = line.split()
                gauges.append(int(words[words.index("jobValues") + 1]))
    return gauges


def report(folder, what, outlines, problems):
    """Prints the verdict and the problems; the exit code."""
    print("%s: %s, %d outlines: %s" % (folder, what, len(outlines), "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


def outlines_and_holes(rings, problems):
    """Shapely polygons of chained rings (as chain_with_lines gives them): outlines run clockwise, holes the
    other way; a ring that is not a valid polygon is a problem."""
    outlines, holes = [], []
    for ring, _ in rings:
        polygon = Polygon(ring)
        if not polygon.is_valid:
            problems.append("a ring is not valid")
        (outlines if not ring_is_ccw(polygon.exterior) else holes).append(polygon)
    return outlines, holes


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def trapezoid_edges(outline, c1, c2):
    """The widths at the two folds and the lengths of the two sloping edges between them."""
    minx, miny, maxx, maxy = outline.bounds
    x1, x2 = minx + c1, maxx - c2
    widths = [outline.intersection(LineString([(x, miny - 1), (x, maxy + 1)])).length for x in (x1, x2)]
    between = outline.exterior.intersection(box(x1, miny - 1, x2, maxy + 1))
    merged = linemerge(between) if between.geom_type != "LineString" else between
    pieces = list(merged.geoms) if hasattr(merged, "geoms") else [merged]
    pieces = [p for p in pieces if p.length > TOLERANCE]
    return sorted(widths + [p.length for p in pieces]), x2 - x1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--parts")
    parser.add_argument("--net")
    parser.add_argument("--holes")
    parser.add_argument("--taper")
    parser.add_argument("--faces", nargs="?", const=-1, type=int)
    parser.add_argument("--apart", type=int)
    args = parser.parse_args()
    problems = []
    parts_doc = audit(os.path.join(args.folder, "parts.dxf"), problems)
    model_doc = audit(os.path.join(args.folder, "model.dxf"), problems)

    # Bend lines (layer NT0) are open lines inside a part, not outlines.
    rings = chain([e for e in parts_doc.modelspace() if e.dxf.layer.upper() != "NT0"], problems)
    outlines, holes = [], []
    for number, ring in enumerate(rings):
        polygon = Polygon(ring)
        if not polygon.is_valid:
            problems.append("ring %d is not valid" % number)
        (holes if ring_is_ccw(ring) else outlines).append(polygon)
    outlines.sort(key=lambda p: p.bounds[0])
    # An opening belongs to the part whose run it lies across.
    owned = [[h for h in holes if o.bounds[0] <= h.centroid.x <= o.bounds[2]] for o in outlines]

    if args.parts:
        expected = pairs(args.parts)
        if len(expected) != len(outlines):
            problems.append("%d parts, expected %d" % (len(outlines), len(expected)))
        for number, (outline, (w, h)) in enumerate(zip(outlines, expected)):
            minx, miny, maxx, maxy = outline.bounds
            if not (near(maxx - minx, w, TOLERANCE * max(w, 1)) and near(maxy - miny, h, TOLERANCE * max(h, 1))):
                problems.append("part %d is %.6f x %.6f, expected %.6f x %.6f" % (number, maxx - minx, maxy - miny, w, h))
    if args.net:
        for number, (outline, area) in enumerate(zip(outlines, [float(v) for v in args.net.split(",")])):
            net = outline.difference(unary_union(owned[number])).area if owned[number] else outline.area
            if not near(net, area, AREA_TOLERANCE):
                problems.append("part %d: area less openings %.4f, expected %.4f" % (number, net, area))
    if args.holes:
        wanted = [tuple(float(v) for v in item.split(":")) for item in args.holes.split(",")]
        found = [(number, h.centroid.x - o.bounds[0], h.centroid.y - o.bounds[1])
                 for number, o in enumerate(outlines) for h in owned[number]]
        if len(found) != len(wanted):
            problems.append("%d openings, expected %d" % (len(found), len(wanted)))
        for part, x, y in wanted:
            if not any(int(part) == n and near(x, fx, 1e-6) and near(y, fy, 1e-6) for n, fx, fy in found):
                problems.append("no opening of part %d at %.6f, %.6f (found %s)" % (part, x, y, found))
    if args.apart is not None:
        holding = [(o, h) for o, h in zip(outlines, owned) if h]
        if len(holding) != 1 or len(holding[0][1]) != args.apart:
            problems.append("the openings %s, expected %d in one part" % ([len(h) for _, h in holding], args.apart))
        for outline, openings in holding:
            for i, a in enumerate(openings):
                if not outline.contains(a):
                    problems.append("an opening reaches out of its part")
                for b in openings[i + 1:]:
                    if a.intersects(b):
                        problems.append("two openings meet")
    if args.taper:
        slope, c1, c2, offsets = args.taper.split(":")
        slope, c1, c2 = float(slope), float(c1), float(c2)
        offsets = [float(v) for v in offsets.split(",")]
        faces = face_edges(model_doc)
        for number, (outline, offset) in enumerate(zip(outlines, offsets)):
            edges, slant = trapezoid_edges(outline, c1, c2)
            size = max(outline.bounds[2] - outline.bounds[0], outline.bounds[3] - outline.bounds[1])
            if not near(slant, math.hypot(slope, offset), TOLERANCE * size):
                problems.append("wall %d: slant %.6f, expected %.6f" % (number, slant, math.hypot(slope, offset)))
            if len(edges) != 4 or not any(
                    len(face) == 4 and all(near(a, b, TOLERANCE * size) for a, b in zip(edges, face)) for face in faces):
                problems.append("wall %d: no model face has the edges %s" % (number, ["%.6f" % e for e in edges]))
    if args.faces is not None:
        problems += face_problems(model_doc)
        count = len(list(model_doc.modelspace().query("3DFACE")))
        if count == 0 or (args.faces >= 0 and count != args.faces):
            problems.append("%d model faces" % count)
    print("%s: %d parts, %d openings, %d model faces: %s" % (args.folder, len(outlines), len(holes),
          len(list(model_doc.modelspace().query("3DFACE"))), "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
