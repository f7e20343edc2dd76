"""Checks what itemrun wrote for the round mains with skewed (1344), mitred (1261), tapered (1244) and inclined
(1245) branches against closed forms worked out here from the dimensions in the summary, with libraries we
did not write: ezdxf reads parts.dxf, shapely measures the rings chained from it.

- --skewed: each branch of length A0 at the angle a, skewed by t, stands at b = acos(x / A) with x = A0 cos a
  and A = sqrt(A0^2 + (x tan t)^2), turned round the main by its rotation + t; its position on the centre line
  moves to the surface by R / tan b - r / sin b. The blank (main in one piece: L x pi D), its openings on the
  meeting lines of those branches and the collars (one piece: pi d wide) are measured by
  check_collared_tees.py; the parts are counted: main pieces, collar pieces and --patches N patches.
- --mitred: the blank and the branches' openings (a straight branch of d at a, position P, offset o), when the
  main's seam lies at 0; two ends per branch (mode 3, then 1) and the reducer's joint 7 (mode 3) last; the
  blank's end edges carry the extensions on ends 1 and 2, with the reducer on 1 and the joint 7 (none), and
  the reducer's outlet its strip pi d2 by the second extension (also for the inclined branches' reducer).
- --tapered: the blank with one opening per flared piece, footprint d + 2 l tan t along the main from the
  position (centred: ((L - d) - 2 l tan t) / 2), centred round the girth at the piece's rotation, and a strip
  pi d by the extension per branch. The directly developed patterns (81, 379, 383, 384) give one part per
  piece, its outline's paths end 1, seam, end 3, seam, end 2, seam, end 3, seam, with the main's uncovered
  arc between its halves: two straight edges of one length the footprint apart (none where flush pieces
  meet); without offsets the outlines are together as long as both main ends' circles, every branch end and
  four sides l / cos t per piece; the extensions are strips round their ends; --joint-marks N: N marks in
  each joined part (where its halves meet the strip and each other at the branch end).
- --inclined: the angle is the opening length's (option 12 = 1: atan((opening - h) / 2 / l)) or the given
  one, held below the tangent 90 - atan(r / (R + l)) - acos(R / sqrt((R + l)^2 + r^2)) less 0.01; each opening
  is h + 2 l tan a along the main, centred on the position (centred: ((L - h) - 2 l tan a) / 2) and round the
  girth at its rotation; --collar-pieces N: N pieces per collar.
- every model closes: each face edge is shared by two faces but on the flat open ends and the rims where a
  branch stands on the main.

Usage: check_round_mains.py FOLDER (--skewed | --mitred | --tapered | --inclined) [--patches N]
                            [--collar-pieces N] [--joint-marks N]"""

import argparse
import math
import os
import re
import sys

import ezdxf
from shapely.geometry import Polygon

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "further", "tests"))
import check_collared_tees  # noqa: E402
from check_parts_dxf import chain, ring_is_ccw  # noqa: E402
from check_tray_models import read_summary  # noqa: E402

SPECIAL = 1e6
CHORD = 3e-3


def sind(a):
    return math.sin(math.radians(a))


def cosd(a):
    return math.cos(math.radians(a))


def tand(a):
    return math.tan(math.radians(a))


def rings_of(folder, problems):
    doc = ezdxf.readfile(os.path.join(folder, "parts.dxf"))
    problems += ["audit error: %s" % e.message for e in doc.audit().errors]
    rings = chain([e for e in doc.modelspace() if e.dxf.layer.upper() != "NT0"], problems)
    return [Polygon(r) for r in rings if not ring_is_ccw(r)], [Polygon(r) for r in rings if ring_is_ccw(r)]


def connectors(folder):
    """(mode, size) of each declared end, in order."""
    text = open(os.path.join(folder, "summary.txt")).read()
    block = text.split("\nconnectors ")[1].split("\nseams ")[0]
    return [(int(m), float(s)) for m, s in re.findall(r"mode (\d+) chosen \d+ size ([-\d.]+) x", block)]


def collared(folder, D, L, openings, collars, closed=True, end_values=None):
    """check_collared_tees.py on the folder: its exit code."""
    argv = [folder, "--main", repr(D), "--blank", repr(L)]
    if end_values:
        argv += ["--end-values", end_values]
    for o in openings:
        argv += ["--opening", ":".join(repr(v) for v in o)]
    if collars:
        argv += ["--collars", "%d:%r" % collars]
    if closed:
        argv.append("--closed-model")
    saved = sys.argv
    sys.argv = ["check_collared_tees.py"] + argv
    try:
        return check_collared_tees.main()
    finally:
        sys.argv = saved


def skewed(folder, s, args, problems):
    p, o = s["parameters"], s["options"]
    D, L = p[0], p[1]
    R = D / 2
    openings, diameters = [], []
    for k in (0, 1):
        i = 8 * k + 4
        d = p[i]
        if d <= 0:
            continue
        A0, a, t, P = p[i + 1], p[i + 2], p[i + 3], p[i + 4]
        x = A0 * cosd(a)
        A = math.hypot(A0, x * tand(t))
        b = math.degrees(math.acos(x / A))
        if P >= SPECIAL:
            P = (L - d / sind(a)) / 2
        else:
            P += R / tand(b) - (d / 2) / sind(b)
        openings.append((d, b, P, 0.0, p[i + 6] + t))
        diameters.append(d)
    seam = o[5] if o[5] < SPECIAL else openings[0][4] + (180 if o[5] == SPECIAL + 1 else 0)
    openings = [(d, b, P, off, turn - seam) for d, b, P, off, turn in openings]
    main_pieces, collar_pieces = int(o[0]), int(o[1])
    one = main_pieces == 1 and collar_pieces == 1 and len(set(diameters)) == 1
    code = collared(folder, D, L if main_pieces == 1 else 0, openings if main_pieces == 1 else [],
                    (collar_pieces * len(diameters), diameters[0]) if one else None)
    if code:
        problems.append("check_collared_tees found faults")
    outlines, _ = rings_of(folder, problems)
    seams = {seam} | {o[k] for k in range(2, 1 + main_pieces)} if main_pieces else set()
    expected = len(seams) + collar_pieces * len(diameters) + args.patches
    if len(outlines) != expected:
        problems.append("%d parts, expected %d" % (len(outlines), expected))


def mitred(folder, s, args, problems):
    p, o = s["parameters"], s["options"]
    D, L = p[0], p[1]
    openings = []
    for k in (0, 1):
        g = 8 * k + 4
        d = p[g]
        if d <= 0 or (s["pattern"] == 82 and k == 1):
            continue
        P = p[g + 3] if p[g + 3] < SPECIAL else (L - d / sind(p[g + 2])) / 2
        openings.append((d, p[g + 2], P, p[g + 4], p[g + 5]))
    seam_at_zero = s["pattern"] != 82 and o[5] == 0
    if s["pattern"] == 82:
        # The seam at the branch: its opening a notch in each long edge.
        openings = [(d, a, P, off, 0.0) for d, a, P, off, _ in openings]
        seam_at_zero = True
    # The blank's end edges carry the extensions; with the reducer its second end is the joint 7, without one.
    reducer = s["pattern"] == 892
    ends_carry = "1=%r,%s" % (p[2], "7=0" if reducer else "2=%r" % p[3])
    if collared(folder, D, L, openings if seam_at_zero else [], None, end_values=ends_carry):
        problems.append("check_collared_tees found faults")
    if reducer:
        reducer_outlet_strip(folder, p[20], p[3], problems)
    ends = connectors(folder)
    modes = [1, 1] + [3, 1] * len(openings) + ([3] if s["pattern"] == 892 else [])
    if [m for m, _ in ends] != modes:
        problems.append("ends of modes %s, expected %s" % ([m for m, _ in ends], modes))
    if s["pattern"] == 892 and (ends[1][1] != p[20] or ends[-1][1] != D):
        problems.append("the reducer's outlet %.4f and joint %.4f, expected %.4f and %.4f" % (
            ends[1][1], ends[-1][1], p[20], D))


def reducer_outlet_strip(folder, d2, e2, problems):
    """The reducer's outlet carries the main's second extension: a strip pi d2 round by e2."""
    outlines, _ = rings_of(folder, [])
    if not any(abs(o_.bounds[2] - o_.bounds[0] - math.pi * d2) < 1e-6 * d2 and abs(o_.bounds[3] - o_.bounds[1] - e2)
               < 1e-6 * d2 for o_ in outlines):
        problems.append("no outlet strip %.4f by %.4f" % (math.pi * d2, e2))


def opening_checks(outlines, holes, D, L, expected, problems):
    """expected: (start along, length along, turn) of each opening in the one-piece blank."""
    girth = math.pi * D
    blanks = [b for b in outlines if abs(b.bounds[2] - b.bounds[0] - L) < 1e-6 * L
              and abs(b.bounds[3] - b.bounds[1] - girth) < 1e-6 * girth]
    if len(blanks) != 1:
        problems.append("%d blanks of %.4f x %.4f" % (len(blanks), L, girth))
        return
    blank = blanks[0]
    x0, y0 = blank.bounds[0], blank.bounds[1]
    owned = [h for h in holes if blank.contains(h.centroid)]
    if len(owned) != len(expected):
        problems.append("%d openings, expected %d" % (len(owned), len(expected)))
        return
    for n, (start, length, turn) in enumerate(expected):
        cx, cy = x0 + start + length / 2, y0 + math.radians(turn) * D / 2
        near = [h for h in owned if abs(h.centroid.x - cx) < CHORD * D and abs(h.centroid.y - cy) < CHORD * D]
        if len(near) != 1:
            problems.append("opening %d: none centred at %.4f, %.4f (%s)" % (
                n, cx - x0, cy - y0, ", ".join("%.4f, %.4f" % (h.centroid.x - x0, h.centroid.y - y0) for h in owned)))
            continue
        along = near[0].bounds[2] - near[0].bounds[0]
        if abs(along - length) > 1e-6 * D:
            problems.append("opening %d: %.6f along the main, expected %.6f" % (n, along, length))


def tapered(folder, s, args, problems):
    p, o = s["parameters"], s["options"]
    pattern = s["pattern"]
    D = p[0]
    outlines, holes = rings_of(folder, problems)
    direct = pattern in (81, 379, 383, 384)
    twins = pattern in (379, 383)
    pieces = []
    for k in (0, 1):
        g = 11 * k + 4
        d = p[g]
        if d <= 0 or (k == 1 and pattern in (62, 63, 81, 98, 311, 379, 383, 384, 886)):
            continue
        pieces.append(g)
    g = pieces[0]
    d0, l0, t0 = p[g], p[g + 1], p[g + 3]
    L = 2 * l0 * tand(t0) + d0 if pattern == 81 else p[1]
    if direct:
        check_direct(folder, s, outlines, pieces, twins, L, problems, args)
        return
    # Each branch's extension is a strip pi d round by the extension.
    strips = [o_ for o_ in outlines if any(abs(o_.bounds[2] - o_.bounds[0] - math.pi * p[g]) < 1e-6 * p[g]
                                           and abs(o_.bounds[3] - o_.bounds[1] - p[g + 10]) < 1e-6 * p[g]
                                           for g in pieces)]
    if len(strips) != len(pieces):
        problems.append("%d extension strips pi d wide, expected %d" % (len(strips), len(pieces)))
    if pattern == 886:
        if len(outlines) != int(o[8]) + 1:
            problems.append("%d parts, expected %d branch pieces and a strip" % (len(outlines), int(o[8])))
        return
    expected = []
    for g in pieces:
        d, l, t = p[g], p[g + 1], p[g + 3]
        fp = d + 2 * l * tand(t)
        x = p[g + 7] if p[g + 7] < SPECIAL else ((L - d) - 2 * l * tand(t)) / 2
        expected.append((x, fp, p[g + 9] - o[6]))
    opening_checks(outlines, holes, D, L, expected, problems)
    if len(outlines) != 1 + (int(o[8]) + 1) * len(pieces):
        problems.append("%d parts, expected the main, %d pieces and a strip per branch" % (len(outlines), int(o[8])))


def path_references(folder):
    """The references of each part's outline paths, in order: the end's for a connector path, "s" a seam's."""
    text = open(os.path.join(folder, "summary.txt")).read()
    parts = []
    for part in re.split(r"\npart \d+ ", text)[1:]:
        parts.append(["s" if " seam " in line else int(re.search(r" reference (-?\d+)", line).group(1))
                      for line in part.splitlines() if line.startswith("    path ")])
    return parts


def check_direct(folder, s, outlines, pieces, twins, L, problems, args):
    """Each joined part: its halves round its two ends and the branch end, the main's uncovered arc between
    them; the extensions as strips."""
    p = s["parameters"]
    g = pieces[0]
    D, d, l = p[0], p[g], p[g + 1]
    taper = p[g + 3] if p[g + 3] else math.degrees(math.atan((L - d) / 2 / l))
    F = d + 2 * l * tand(taper)
    count = 2 if twins else 1
    e1 = p[2]
    e2 = p[3] if s["pattern"] not in (379, 383, 384) else e1

    def strip(o_, w, h):
        return abs(o_.bounds[2] - o_.bounds[0] - w) < 1e-6 * D and abs(o_.bounds[3] - o_.bounds[1] - h) < 1e-6 * D

    ends = [o_ for o_ in outlines if strip(o_, math.pi * D, e1) or strip(o_, math.pi * D, e2)]
    branch = [o_ for o_ in outlines if strip(o_, math.pi * d, p[g + 10])]
    joined = [o_ for o_ in outlines if o_ not in ends and o_ not in branch]
    if len(ends) != 2 or len(branch) != count:
        problems.append("%d main end strips and %d branch strips, expected 2 and %d" % (len(ends), len(branch), count))
    if len(joined) != count:
        problems.append("%d joined parts, expected %d" % (len(joined), count))
        return
    if args.joint_marks is not None:
        text = open(os.path.join(folder, "summary.txt")).read()
        for n, part in enumerate(re.split(r"\npart \d+ ", text)[1:count + 1]):
            if part.count("notch(") != args.joint_marks:
                problems.append("part %d: %d joint marks, expected %d" % (n + 1, part.count("notch("),
                                                                         args.joint_marks))
    for n, refs in enumerate(path_references(folder)[:count]):
        if refs != [1, "s", 3, "s", 2, "s", 3, "s"]:
            problems.append("part %d: outline paths %s, expected end 1, seam, end 3, seam, end 2, seam, end 3, seam"
                            % (n + 1, refs))
    gaps = []
    for n, part in enumerate(joined):
        # The uncovered arc: two straight edges of one length, parallel, F apart along the main.
        ring = list(part.exterior.coords)
        edges = [(ring[i], ring[i + 1]) for i in range(len(ring) - 1)]
        long = [e for e in edges if math.dist(*e) > 0.05 * D]
        pairs = [(a, b) for i, a in enumerate(long) for b in long[i + 1:]
                 if abs(math.dist(*a) - math.dist(*b)) < 1e-6 * D
                 and abs(parallel_distance(a, b) - F) < 1e-6 * D]
        gaps.append(len(pairs))
    # Flush pieces (383) meet on their flush side with no arc between: one part has no gap.
    if max(gaps) != 1 or sum(gaps) < (1 if s["pattern"] == 383 else count):
        problems.append("pairs of gap edges %.6f apart in the parts: %s" % (F, gaps))
    if all(abs(p[gg + 8]) < 1e-9 for gg in pieces) and s["pattern"] not in (383, 384):
        # Without offsets: both main ends' full circles, every piece's branch end and four sides l / cos t.
        expected = 2 * math.pi * D + count * (math.pi * d + 4 * l / cosd(taper))
        found = sum(o_.length for o_ in joined)
        if not 0 <= expected - found <= 3e-3 * expected:
            problems.append("outlines %.4f long, expected %.4f" % (found, expected))


def parallel_distance(a, b):
    """The distance between two parallel segments' lines (inf when they are not parallel)."""
    (ax, ay), (bx, by) = a[0], a[1]
    ux, uy = bx - ax, by - ay
    (cx, cy), (dx, dy) = b[0], b[1]
    vx, vy = dx - cx, dy - cy
    if abs(ux * vy - uy * vx) > 1e-6 * math.hypot(ux, uy) * math.hypot(vx, vy):
        return math.inf
    return abs((cx - ax) * uy - (cy - ay) * ux) / math.hypot(ux, uy)


def tangent_limit(R, r, l):
    return 90 - math.degrees(math.atan(r / (R + l))) - math.degrees(math.acos(R / math.hypot(R + l, r)))


def inclined(folder, s, args, problems):
    p, o = s["parameters"], s["options"]
    pattern = s["pattern"]
    D, L = p[0], p[1]
    R = D / 2
    outlines, holes = rings_of(folder, problems)
    expected, collars = [], 0
    for k in (0, 1):
        g = 6 * k + 6
        h, l = p[g - 2], p[g - 1]
        if h <= 0 or (k == 1 and pattern in (75, 751)):
            continue
        a = math.degrees(math.atan((p[17 + k] - h) / 2 / l)) if o[12] == 1 else p[g]
        limit = tangent_limit(R, h / 2, l)
        if a > limit:
            a = limit - 0.01
        if o[12] == 1 and abs(p[g] - a) > 1e-3:
            problems.append("branch %d: angle %.4f written back, expected %.4f" % (k + 1, p[g], a))
        fp = h + 2 * l * tand(a)
        x = p[g + 1] if p[g + 1] < SPECIAL else ((L - h) - 2 * l * tand(a)) / 2
        expected.append((x, fp, p[g + 2] - o[2]))
        collars += 1
    pieces = args.collar_pieces if args.collar_pieces is not None else int(o[1])
    main = int(o[0]) if pattern != 751 else 0
    # The reducer's pieces and its outlet's extension strip.
    reducer = int(o[0]) + 1 if pattern == 891 and o[0] else 0
    parts = main + pieces * collars + reducer
    if len(outlines) != parts:
        problems.append("%d parts, expected %d" % (len(outlines), parts))
    if main == 1 and o[2] < SPECIAL:
        opening_checks(outlines, holes, D, L, expected, problems)
    if pattern == 891 and main:
        reducer_outlet_strip(folder, p[19], p[3], problems)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    kind = parser.add_mutually_exclusive_group(required=True)
    for name in ("skewed", "mitred", "tapered", "inclined"):
        kind.add_argument("--" + name, action="store_true")
    parser.add_argument("--patches", type=int, default=0)
    parser.add_argument("--collar-pieces", type=int)
    parser.add_argument("--joint-marks", type=int)
    args = parser.parse_args()
    problems = []
    s = read_summary(os.path.join(args.folder, "summary.txt"))
    if s.get("valid") != 1:
        problems.append("the item is not valid")
    else:
        for name, check in (("skewed", skewed), ("mitred", mitred), ("tapered", tapered), ("inclined", inclined)):
            if getattr(args, name):
                check(args.folder, s, args, problems)
        # The model closes but for its flat open ends and the rims where a branch stands on the main (the
        # skewed and mitred ones are measured so by check_collared_tees.py).
        if args.tapered or args.inclined:
            problems += check_collared_tees.model_problems(args.folder, s["parameters"][0])
    print("%s: %s" % (args.folder, "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
