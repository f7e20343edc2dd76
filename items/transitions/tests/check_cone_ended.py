"""Checks what itemrun wrote for the cone-ended round body (class 1273) with libraries we did not write:
ezdxf reads and audits parts.dxf and model.dxf, the outlines chained from the drawing must be closed and
valid polygons (shapely), and every piece is measured against its closed form worked out here from the
case's dimensions, not from the class's formulas:

- a cone-end piece has its outer arcs on the slant radius W / cos A and its inner arcs on (E1 / 2) / cos A;
  per half the outer arcs sweep 180 cos A degrees and are pi W long (split pieces summing to it);
- a far-end ring has arcs of radius W and E2 / 2, pi W per half;
- a body strip is pi W round per half (two strips of pi W / 2 when split) by the straight length L';
- a saddle strip on a round main of radius r: every point of its saddle edge is L' + r - sqrt(r^2 - (W sin
  t)^2) from the straight end, t the girth angle; with the main turned (--d0) the straight edges are d0 + L'
  long, d0 the saddle depth truncated to whole units.

Usage: check_cone_ended.py FOLDER --W W --length L' [--A A] [--E1 E1] [--E2 E2] [--split-first]
       [--split-second] [--main M] [--d0 D0] [--cones N] [--rings N] [--strips N] [--parts N]
       [--N SECTORS] [--apex] [--open-loops RADII] [--arched P --D D --split S] --unit U"""

import argparse
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audit  # noqa: E402
import check_rect_bodies  # noqa: E402
from check_rect_bodies import entity_length, model_faces, open_edges, parts_of_summary, ring_polygon, rings  # noqa: E402

# The drawing keeps six decimals: ends of arcs on irrational radii meet within a few 1e-6.
check_rect_bodies.near = lambda a, b, tolerance=1e-5: math.hypot(a[0] - b[0], a[1] - b[1]) <= tolerance


def kind_of(title):
    if title.startswith("Front face"):
        return "cone"
    if title.startswith("Back face"):
        return "ring"
    return "strip"


def half_of(title):
    """0 for the first half (left pieces, the first wrapper's side), 1 for the second."""
    if "left" in title or title in ("Second wrapper",) or title.startswith("Wrapper, left"):
        return 0
    return 1


def arcs(ring):
    return [e for _, e in ring if e.dxftype() == "ARC"]


def sweep(arc):
    return (arc.dxf.end_angle - arc.dxf.start_angle) % 360.0 or 360.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--W", type=float, required=True)
    parser.add_argument("--length", type=float, required=True)
    parser.add_argument("--A", type=float, default=0)
    parser.add_argument("--E1", type=float, default=0)
    parser.add_argument("--E2", type=float, default=0)
    parser.add_argument("--split-first", action="store_true")
    parser.add_argument("--split-second", action="store_true")
    parser.add_argument("--main", type=float)
    parser.add_argument("--d0", type=float)
    parser.add_argument("--cones", type=int)
    parser.add_argument("--rings", type=int)
    parser.add_argument("--strips", type=int)
    parser.add_argument("--parts", type=int, help="only the audits, the outlines, the model and the part count")
    parser.add_argument("--open-loops", default="", help="the radii of the model's open rims, s for a saddle rim")
    parser.add_argument("--arched", type=int, help="313, 316 or 318: the edge its closed form names")
    parser.add_argument("--D", type=float, default=0)
    parser.add_argument("--apex", action="store_true", help="a closed round cone: its apex measured")
    parser.add_argument("--N", type=int, help="834's sectors a half: each cone sector measured")
    parser.add_argument("--split", type=float, help="the split height of the half whose plate is cut")
    parser.add_argument("--main-span", type=float,
                        help="the main duct is in the model, its open ends this many W apart")
    parser.add_argument("--oval-span", type=float,
                        help="318: the flat-oval duct is in the model, its open ends this many W apart")
    parser.add_argument("--H1", type=float, help="834: the cone collar's height (its radius that of the opening)")
    parser.add_argument("--H2", type=float, help="834: the far collar's height (its radius that of the opening)")
    parser.add_argument("--unit", type=float, required=True)
    args = parser.parse_args()
    problems = []
    tolerance = 1e-6 * max(args.W, args.length, 1.0) * 10
    W, A = args.W, args.A
    parts_doc = audit(os.path.join(args.folder, "parts.dxf"), problems)
    model_doc = audit(os.path.join(args.folder, "model.dxf"), problems)
    check_model(model_doc, args, problems)
    if args.arched:
        check_arched_edge(parts_doc, args, problems)
    cut = [e for e in parts_doc.modelspace() if e.dxftype() in ("LINE", "ARC", "CIRCLE") and e.dxf.layer.upper() != "NT0"]
    found = rings(cut, problems)
    polygons = [ring_polygon(r) for r in found]
    for number, polygon in enumerate(polygons):
        if not polygon.is_valid:
            problems.append("outline %d is not valid" % number)
    titles = parts_of_summary(args.folder)
    if len(found) != len(titles):
        problems.append("%d outlines, %d parts in the summary" % (len(found), len(titles)))
    if args.parts is not None:
        if args.N:
            check_sectors(titles, found, args, problems)
        if len(titles) != args.parts:
            problems.append("%d parts, expected %d" % (len(titles), args.parts))
        print("%s: %d parts: %s" % (args.folder, len(titles), "ok" if not problems else "FAILED"))
        for problem in problems:
            print("   ", problem)
        return 1 if problems else 0
    counts = {"cone": 0, "ring": 0, "strip": 0}
    slant = W / math.cos(math.radians(A))
    outer_sweep = {0: 0.0, 1: 0.0}
    outer_length = {("cone", 0): 0.0, ("cone", 1): 0.0, ("ring", 0): 0.0, ("ring", 1): 0.0}
    girth = {0: 0.0, 1: 0.0}
    for title, ring, polygon in zip(titles, found, polygons):
        kind, half = kind_of(title), half_of(title)
        counts[kind] += 1
        if kind in ("cone", "ring"):
            outer = slant if kind == "cone" else W
            inner = (args.E1 / 2 if kind == "cone" else args.E2 / 2) * (outer / W)
            for arc in arcs(ring):
                r = arc.dxf.radius
                if abs(r - outer) <= tolerance:
                    outer_length[(kind, half)] += entity_length(arc)
                    if kind == "cone":
                        outer_sweep[half] += sweep(arc)
                elif not (inner > 0 and abs(r - inner) <= tolerance):
                    problems.append("%s: an arc of radius %.6f, expected %.6f or %.6f" % (title, r, outer, inner))
            continue
        minx, miny, maxx, maxy = polygon.bounds
        dims = sorted((maxx - minx, maxy - miny))
        if args.main is None:
            g = min(dims, key=lambda d: min(abs(d - math.pi * W), abs(d - math.pi * W / 2)))
            rest = dims[1] if g == dims[0] else dims[0]
            if abs(rest - args.length) > tolerance:
                problems.append("%s: %.6f long, expected %.6f" % (title, rest, args.length))
            girth[half] += g
            continue
        check_saddle(title, ring, polygon, args, problems, girth, half)
    for half in (0, 1):
        if counts["cone"]:
            if abs(outer_sweep[half] - 180 * math.cos(math.radians(A))) > 1e-6:
                problems.append("half %d: the cone sweeps %.9f, expected %.9f" %
                                (half, outer_sweep[half], 180 * math.cos(math.radians(A))))
            if abs(outer_length[("cone", half)] - math.pi * W) > tolerance:
                problems.append("half %d: the cone's outer arcs are %.6f, expected %.6f" %
                                (half, outer_length[("cone", half)], math.pi * W))
        if counts["ring"] and abs(outer_length[("ring", half)] - math.pi * W) > tolerance:
            problems.append("half %d: the ring's outer arcs are %.6f" % (half, outer_length[("ring", half)]))
        if counts["strip"] and abs(girth[half] - math.pi * W) > tolerance * 10:
            problems.append("half %d: the strips go %.6f round, expected %.6f" % (half, girth[half], math.pi * W))
    for kind, expected in (("cone", args.cones), ("ring", args.rings), ("strip", args.strips)):
        if expected is not None and counts[kind] != expected:
            problems.append("%d %s pieces, expected %d" % (counts[kind], kind, expected))
    print("%s: %s: %s" % (args.folder, counts, "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


def check_sectors(titles, found, args, problems):
    """834: each cone sector on radii divided by cos A, sweeping 180 / N x cos A degrees."""
    k = math.cos(math.radians(args.A))
    radii = [args.W / k] + ([args.E1 / 2 / k] if args.E1 > 0 else [])
    cones = 0
    for title, ring in zip(titles, found):
        if not title.startswith("Cone sector"):
            continue
        cones += 1
        for arc in arcs(ring):
            if not any(abs(arc.dxf.radius - r) < 1e-5 for r in radii):
                problems.append("%s: an arc of radius %.6f, expected one of %s" % (title, arc.dxf.radius, radii))
            if abs(sweep(arc) - 180.0 / args.N * k) > 1e-6:
                problems.append("%s: an arc sweeping %.9f, expected %.9f" % (title, sweep(arc), 180.0 / args.N * k))
    if cones != 2 * args.N:
        problems.append("%d cone sectors, expected %d" % (cones, 2 * args.N))


def check_arched_edge(doc, args, problems):
    """316 with D = M / 2: the bottom centre-line edge L' + M / 2; 313 whose plate split crosses the opening
    (D - s < E2 / 2): split edges W - (E2 / 2) sin(beta), cos(beta) = (D - s) / (E2 / 2); 318: the top
    centre-line edge L' + W."""
    W, L = args.W, args.length
    if args.arched == 316:
        want = L + args.main / 2
    elif args.arched == 313:
        e = args.E2 / 2
        beta = math.acos((args.D - args.split) / e)
        want = W - e * math.sin(beta)
    else:
        want = L + W
    lines = [math.dist(tuple(e.dxf.start)[:2], tuple(e.dxf.end)[:2]) for e in doc.modelspace().query("LINE")]
    if not any(abs(x - want) < 1e-5 for x in lines):
        problems.append("no edge of %.6f among the lines" % want)


def loops_of(edges):
    """The open edges chained into loops; None when a corner has not exactly two of them."""
    neighbours = {}
    for a, b in edges:
        neighbours.setdefault(a, []).append(b)
        neighbours.setdefault(b, []).append(a)
    if any(len(n) != 2 for n in neighbours.values()):
        return None
    loops, seen = [], set()
    for start in neighbours:
        if start in seen:
            continue
        loop, previous, current = [start], None, start
        seen.add(start)
        while True:
            following = [n for n in neighbours[current] if n != previous]
            nxt = following[0]
            if nxt == start:
                break
            loop.append(nxt)
            seen.add(nxt)
            previous, current = current, nxt
        loops.append(loop)
    return loops


def solids_of(faces):
    """The faces grouped into pieces that share corners."""
    parent = list(range(len(faces)))

    def root(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    owner = {}
    for i, face in enumerate(faces):
        for c in face:
            k = tuple(round(v, 4) for v in c)
            if k in owner:
                parent[root(i)] = root(owner[k])
            else:
                owner[k] = i
    groups = {}
    for i, face in enumerate(faces):
        groups.setdefault(root(i), []).append(face)
    return list(groups.values())


def apex_found(faces, slant):
    """A closed cone: a corner shared by many faces, every other corner of those faces on the rim, at the
    slant from it; with the rim's radius W this puts the apex W tan A off the cone end's plane."""
    shared = {}
    for face in faces:
        for corner in {tuple(round(v, 6) for v in c) for c in face}:
            shared.setdefault(corner, []).append(face)
    for apex, around in shared.items():
        if len(around) < 8:
            continue
        others = {tuple(round(v, 6) for v in c) for face in around for c in face} - {apex}
        if all(abs(math.dist(apex, c) - slant) < 1e-4 for c in others):
            return True
    return False


def check_model(doc, args, problems):
    """The faces close but at the open rims; a round rim is a plane circle of its radius (wherever the model
    was turned), the cone's slant edges are (W - e1) / cos A long, and a closed cone meets in one apex."""
    faces = model_faces(doc)
    if not faces:
        problems.append("the model has no faces")
        return
    expected = [v for v in args.open_loops.split(",") if v]
    if args.main_span:
        expected += [str(args.main / 2)] * 2
    if args.oval_span:
        # With no depth the other duct is round: its ends are circles of radius W.
        expected += ["s", "s"] if args.D > 0 else [str(args.W)] * 2
    # Each solid apart: where the body closes against the main its rim runs along the main's own edges.
    loops = []
    for group in solids_of(faces):
        group_loops = loops_of(open_edges(group))
        if group_loops is None:
            loops = None
            break
        loops += group_loops
    if loops is None:
        problems.append("the open model edges do not form rims")
        return
    if len(loops) != len(expected):
        problems.append("%d open rims, expected %d" % (len(loops), len(expected)))
        return
    radii, centres = [], []
    for loop in loops:
        # The middle of the rim's box: its points are not evenly spaced round the arched section, but they
        # include the four quarter points, and the model is only ever turned by quarter turns.
        centre = [(min(p[k] for p in loop) + max(p[k] for p in loop)) / 2 for k in range(3)]
        distances = [math.dist(p, centre) for p in loop]
        radii.append((max(distances) - min(distances) < 1e-3, sum(distances) / len(distances)))
        centres.append(centre)
    all_rims = list(zip(radii, centres, loops))
    for want in expected:
        if want == "s":
            match = [i for i, (round_, _) in enumerate(radii) if not round_]
        else:
            match = [i for i, (round_, r) in enumerate(radii) if round_ and abs(r - float(want)) < 1e-3]
        if not match:
            problems.append("no open rim of radius %s among %s" % (want, radii))
        else:
            radii.pop(match[0])
    if args.main_span:
        check_main_duct(all_rims, args, problems)
    if args.oval_span:
        check_oval_duct(all_rims, args, problems)
    if args.H1 is not None or args.H2 is not None:
        check_collar_rims(all_rims, args, problems)
    if args.apex and not apex_found(faces, args.W / math.cos(math.radians(min(args.A, 75)))):
        problems.append("no apex W / cos A from the cone end's rim")
    slant = (args.W - args.E1 / 2) / math.cos(math.radians(min(args.A, 75)))
    edges = [math.dist(f[i], f[(i + 1) % 4]) for f in faces for i in range(4)]
    if not any(abs(e - slant) < 1e-6 * max(args.W, 1) for e in edges):
        problems.append("no model edge of the cone's slant %.6f" % slant)


def check_main_duct(rims, args, problems):
    """The main's two open ends are plane circles of radius M / 2 the span apart, and the body's saddle rim
    lies on that cylinder: every rim point M / 2 from the axis through the two ends' centres."""
    g = args.main / 2
    ends = [c for (round_, r), c, _ in rims if round_ and abs(r - g) < 1e-3]
    saddles = [loop for (round_, _), _, loop in rims if not round_]
    if len(ends) < 2 or not saddles:
        problems.append("the main duct's ends or the saddle rim are missing")
        return
    a, b = ends[0], ends[1]
    span = math.dist(a, b)
    if abs(span - args.main_span * args.W) > 1e-6 * max(span, 1):
        problems.append("the main duct's ends are %.6f apart, expected %.6f" % (span, args.main_span * args.W))
    axis = [(b[k] - a[k]) / span for k in range(3)]
    for loop in saddles:
        for p in loop:
            d = [p[k] - a[k] for k in range(3)]
            along = sum(d[k] * axis[k] for k in range(3))
            off = math.sqrt(max(0.0, sum(v * v for v in d) - along * along))
            if abs(off - g) > 1e-6 * max(g, 1) * 10:
                problems.append("saddle rim point %s is %.6f from the main's axis, not %.6f" % (p, off, g))
                return


def check_oval_duct(rims, args, problems):
    """318's flat oval: two plane ends of 2W + D by 2W the span apart, and the body's V rim on its surface,
    W from the flat's middle line (D long, across the axis)."""
    W, D = args.W, args.D
    ends, rest = [], []
    for (round_, _), centre, loop in rims:
        if round_ and D > 0:
            continue
        size = sorted(max(p[k] for p in loop) - min(p[k] for p in loop) for k in range(3))
        if abs(size[0]) < 1e-6 and abs(size[1] - 2 * W) < 1e-3 and abs(size[2] - 2 * W - D) < 1e-3:
            wide = max(range(3), key=lambda k: max(p[k] for p in loop) - min(p[k] for p in loop))
            ends.append((centre, wide))
        else:
            rest.append(loop)
    if len(ends) != 2 or len(rest) != 1:
        problems.append("expected the oval's two ends of %g by %g and the body's rim" % (2 * W + D, 2 * W))
        return
    (a, wide), (b, _) = ends
    span = math.dist(a, b)
    if abs(span - args.oval_span * W) > 1e-6 * max(span, 1):
        problems.append("the oval's ends are %.6f apart, expected %.6f" % (span, args.oval_span * W))
    axis = [(b[k] - a[k]) / span for k in range(3)]
    across = [1.0 if k == wide else 0.0 for k in range(3)]
    for p in rest[0]:
        d = [p[k] - a[k] for k in range(3)]
        along = sum(d[k] * axis[k] for k in range(3))
        d = [d[k] - along * axis[k] for k in range(3)]
        s = max(-D / 2, min(D / 2, sum(d[k] * across[k] for k in range(3))))
        off = math.dist(d, [s * across[k] for k in range(3)])
        if abs(off - W) > 1e-6 * W * 10:
            problems.append("rim point %s is %.6f from the oval's middle line, not %.6f" % (p, off, W))
            return


def check_collar_rims(rims, args, problems):
    """834's collars: the two open rims, of the openings' radii, lie as far apart as the straight length,
    the cone's depth at the collar's radius and the two collar heights together."""
    e1, e2 = args.E1 / 2, args.E2 / 2
    slope = math.radians(min(args.A, 75))
    gap = args.length + (args.W - e1) * math.tan(slope) + (args.H1 or 0) + (args.H2 or 0)
    ends = [c for (round_, r), c, _ in rims if round_ and (abs(r - e1) < 1e-3 or abs(r - e2) < 1e-3)]
    if len(ends) != 2:
        problems.append("expected the two collar rims, found %d" % len(ends))
        return
    if abs(math.dist(ends[0], ends[1]) - gap) > 1e-6 * gap * 10:
        problems.append("the collar rims are %.6f apart, expected %.6f" % (math.dist(ends[0], ends[1]), gap))


def check_saddle(title, ring, polygon, args, problems, girth, half):
    """The strip runs along x (its straight end at one side), round the girth along y."""
    W, r, L = args.W, args.main / 2, args.length
    minx, miny, maxx, maxy = polygon.bounds
    g = maxy - miny
    girth[half] += g
    points = list(polygon.exterior.coords)[:-1]
    # The straight end is the side of the box whose points all share one x.
    left = [p for p in points if abs(p[0] - minx) < 1e-6]
    right = [p for p in points if abs(p[0] - maxx) < 1e-6]
    straight_at_right = len(right) >= len(left) and len(right) == 2
    end = maxx if straight_at_right else minx
    turned = args.d0 is not None
    if turned and not (args.split_first or args.split_second):
        lines = [e for _, e in ring if e.dxftype() == "LINE"]
        along_x = [abs(e.dxf.end[0] - e.dxf.start[0]) for e in lines if abs(e.dxf.end[1] - e.dxf.start[1]) < 1e-6]
        # The edge the saddle does not reach into keeps d0 + L'.
        longest = min(along_x, key=lambda x: abs(x - (args.d0 + L))) if along_x else 0
        if abs(longest - (args.d0 + L)) > 1e-6:
            problems.append("%s: straight edges %.6f, expected d0 + L' = %.6f" % (title, longest, args.d0 + L))
    start = 90.0 if turned else 0.0
    for x, y in points:
        along = abs(x - end)
        if along < L - 1e-6 or abs(y - miny) < 1e-6 or abs(y - maxy) < 1e-6:
            continue
        ok = False
        for from_edge in (y - miny, maxy - y):
            t = math.radians(start) + from_edge / W
            offset = r - math.sqrt(r * r - (W * math.sin(t)) ** 2)
            ok = ok or abs(along - (L + offset)) <= 1e-6 * max(L, W) * 10
        if not ok:
            problems.append("%s: the saddle point (%.6f, %.6f) is %.6f from the straight end" % (title, x, y, along))
            break


if __name__ == "__main__":
    sys.exit(main())
