"""Checks what itemrun wrote for the round duct with a saddle end over a crossing pipe (1318) against its
outline worked out here from the dimensions in its summary, with libraries we did not write: ezdxf reads
and audits parts.dxf and model.dxf, shapely chains and measures the parts' outlines.

Frame: the duct's axis along +y from the plain end at the origin, the pipe's axis along x through
(0, L, 0). The two rings (the plain end and the saddle end, point for point) are built here from the
sectors of the duct's circle: the saddle over the pipe on the +x side, the first flat on -z, the saddle
on the -x side with the second flat, whole-degree steps in the first saddle sector.

- parts: one, two or four, each between two quarter points; every part's outline corners are, in order,
  the plain end's and the saddle end's points of its range (the seams at its ends), and the development is
  an isometry: every outline edge, every rung and one diagonal of every strip cell as long as in 3D
  (within 1e-6 of the size); the plain ends together as long as the duct's end girth, pi Db less what
  the flats' chords save, within the chord error of the segment count;
- the model: audited, no edge in more than two faces, open only at the plain end, the saddle end and the
  crossing pipe's two ends.

Usage: check_saddle_duct.py CASES_DIR CASE[:PIECES] ... [--segments S]"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "further", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audit  # noqa: E402
from check_further_fittings import outlines_of  # noqa: E402
from check_model_items import match_loops, open_loops, split_edges  # noqa: E402
from check_tray_models import face_corners, read_summary  # noqa: E402

ISOMETRY = 1e-6


def sind(a):
    return math.sin(math.radians(a))


def cosd(a):
    return math.cos(math.radians(a))


def segment_angle(R, h):
    return 2 * math.degrees(math.acos(max(-1.0, min(1.0, (R - h) / R))))


class Saddle:
    def __init__(self, p, o, S):
        self.Db, self.Dm, self.L, self.h3, self.h4 = p[0], p[1], p[2], p[3], p[4]
        self.R, self.r = self.Db / 2, self.Dm / 2
        self.S = S
        R, r = self.R, self.r
        self.A = 2 * math.degrees(math.asin(r / R))
        self.s3, self.s4 = segment_angle(R, self.h3), segment_angle(R, self.h4)
        self.e = segment_angle(R, R - r)
        self.g = (self.e - self.s3) / 2
        self.c = (360 - self.A - 2 * self.g - self.s3 - self.s4 - self.e) / 2
        self.pieces = {0: 1, 1: 2}.get(int(o[6]), 4)
        self.seams = int(o[0])

    def count(self, x):
        n = int(self.S * x / 360)
        return n + 1 if n % 2 else n

    def depth(self, theta):
        lateral = self.r * sind(theta)
        return self.R - math.sqrt(self.R ** 2 - lateral ** 2)

    def ring(self, y, saddle):
        """The ring's points and its quarter points' indexes."""
        R, r, L = self.R, self.r, y
        pts = []

        def on_pipe(x, yy, z):
            pts.append((x, yy if saddle else L, z))

        def on_duct(a, dz=0.0):
            pts.append((R * cosd(a), L, -R * sind(a) + dz))

        N1, N2, N3, N4, N5 = (self.count(x) for x in (self.A, self.g, self.c, self.s4, self.e))
        t1 = 180 // N1
        for k in range(N1 // 2):
            phi = k * t1
            # The pipe's circle about (R, L, 0) in the plane x = R, moved in by the depth.
            on_pipe(R - self.depth(phi), L + r * cosd(phi), -r * sind(phi))
        t2 = self.g / N2 if N2 else 0
        for k in range(N2 + 1):
            on_duct(self.A / 2 + k * t2)
        q2 = len(pts)
        pts.append((0.0, L, -(R - self.h3)))
        for k in range(N2 + 1):
            on_duct(self.A / 2 + self.g + self.s3 + k * t2)
        a = self.A / 2 + 2 * self.g + self.s3
        ch = 2 * R * sind(self.s4 / 2)
        hh = math.degrees(math.asin(min(1.0, ch / (2 * r)))) if ch > 0 else 0
        t3 = (90 - hh) / N3 if N3 else 0
        for k in range(1, N3):
            phi = k * t3
            on_pipe(-R + self.depth(phi + 90), L + r * sind(phi), -r * cosd(phi))
        a += self.c
        flat = len(pts)
        if N4 > 0:
            for k in range(N4 + 1):
                if saddle:
                    b = 270 - hh + k * 2 * hh / N4
                    pts.append((-(R - self.h4), L - r * sind(b), r * cosd(b)))
                else:
                    on_duct(a, k * ch / N4)
            a += self.s4
        q3 = flat + N4 // 2 if N4 else flat
        for k in range(N3 - 1 if N4 else N3, -1, -1):
            phi = k * t3
            on_pipe(-R + self.depth(270 - phi), L + r * sind(phi), r * cosd(phi))
        a += self.c
        q4 = len(pts) + N5 // 2
        if N5 > 0:
            for k in range(N5 + 1):
                on_duct(a + k * self.e / N5)
        for k in range(N1 // 2 - 1, -1, -1):
            phi = k * t1
            on_pipe(R - self.depth(360 - phi), L + r * cosd(phi), r * sind(phi))
        return pts, [0, q2, q3, q4]

    def ranges(self, quarters):
        q = quarters
        if self.pieces == 1:
            s = q[[0, 3, 2, 1][self.seams]]
            return [(s, s)]
        if self.pieces == 2:
            first = 0 if self.seams in (0, 2) else 3
            return [(q[first], q[(first + 2) % 4]), (q[(first + 2) % 4], q[first])]
        return [(q[k], q[(k + 1) % 4]) for k in range(4)]


def developed_corners(polygon):
    return list(polygon.exterior.coords)[:-1]


def piece_problems(outline, plain, saddle, span, size, problems, name):
    M = len(plain) - 1
    start, end = span
    m = (end - start) % M or M
    idx = [(start + k) % M for k in range(m + 1)]
    A = [plain[i] for i in idx]
    B = [saddle[i] for i in idx]
    # The piece round its outline: the seam at its start, the plain end, the far seam, the saddle end back.
    expected = [B[0]] + A + B[::-1][:-1]
    got = developed_corners(outline)
    if len(got) != len(expected):
        problems.append("%s: %d outline corners, expected %d" % (name, len(got), len(expected)))
        return None
    n = len(got)
    best = None
    for shift in range(n):
        for sense in (1, -1):
            flat = [got[(shift + sense * k) % n] for k in range(n)]
            error = max(abs(math.dist(flat[k], flat[(k + 1) % n]) - math.dist(expected[k], expected[(k + 1) % n]))
                        for k in range(n))
            if best is None or error < best[0]:
                best = (error, flat)
    error, flat = best
    if error > ISOMETRY * size:
        problems.append("%s: an outline edge differs from its 3D edge by %.3g" % (name, error))
        return None
    # flat: B[0], A[0] ... A[m], then B[m] ... B[1]: B[k] at n - k.
    fa = flat[1:m + 2]
    fb = [flat[0]] + [flat[n - k] for k in range(1, m + 1)]
    worst = 0.0
    for k in range(m + 1):
        worst = max(worst, abs(math.dist(fa[k], fb[k]) - math.dist(A[k], B[k])))
    for k in range(m):
        d1 = abs(math.dist(fa[k], fb[k + 1]) - math.dist(A[k], B[k + 1]))
        d2 = abs(math.dist(fa[k + 1], fb[k]) - math.dist(A[k + 1], B[k]))
        worst = max(worst, min(d1, d2))
    if worst > ISOMETRY * size:
        problems.append("%s: a rung or cell diagonal differs from 3D by %.3g" % (name, worst))
    return sum(math.dist(fa[k], fa[k + 1]) for k in range(m))


def model_problems(folder, duct, plain, saddle, problems):
    doc = audit(os.path.join(folder, "model.dxf"), problems)
    faces = [face_corners(e) for e in doc.modelspace().query("3DFACE") if e.dxf.layer == "0"]
    edges = split_edges(faces)
    problems += ["model: edge %s %s in %d faces" % (e[0], e[1], n) for e, n in edges.items() if n > 2][:5]
    found, loop_problems = open_loops(edges)
    problems += ["model: " + p for p in loop_problems]

    def loop_of(points):
        centre = tuple(sum(p[k] for p in points) / len(points) for k in range(3))
        distances = [math.dist(p, centre) for p in points]
        return centre, min(distances), max(distances)

    r = duct.r
    wanted = [loop_of(plain[:-1]), loop_of(saddle[:-1]), ((-duct.Db, duct.L, 0.0), r, r),
              ((duct.Db, duct.L, 0.0), r, r)]
    match_loops(found, wanted, problems, "model: ")


def check(folder, S):
    problems = []
    summary = read_summary(os.path.join(folder, "summary.txt"))
    p, o = summary["parameters"], summary["options"]
    if summary.get("valid") != 1:
        problems.append("the item is not valid")
    duct = Saddle(p, o, S)
    plain, quarters = duct.ring(0.0, False)
    saddle, _ = duct.ring(duct.L, True)
    # Where two sectors share their end point the ring repeats it: an edge of no length, drawn by nothing.
    keep = [i for i in range(len(plain))
            if i == 0 or math.dist(plain[i], plain[i - 1]) > 1e-9 or math.dist(saddle[i], saddle[i - 1]) > 1e-9]
    quarters = [sum(1 for i in keep if i <= q) - 1 for q in quarters]
    plain, saddle = [plain[i] for i in keep], [saddle[i] for i in keep]
    outlines, holes, _ = outlines_of(folder, problems)
    spans = duct.ranges(quarters)
    if len(outlines) != len(spans):
        problems.append("%d parts, expected %d" % (len(outlines), len(spans)))
    girth = 0.0
    for k, (outline, span) in enumerate(zip(outlines, spans)):
        length = piece_problems(outline, plain, saddle, span, duct.Db, problems, "part %d" % (k + 1))
        girth += length or 0.0
    # The end girth: pi Db less the flats' arcs taken by their chords, short by the chords' error.
    R = duct.R
    flats = sum(math.radians(s) * R - 2 * R * sind(s / 2) for s in (duct.s3, duct.s4))
    full = math.pi * duct.Db - flats
    step = math.radians(360 / max(S / 2, 1))
    if not (full * (1 - step * step / 24) - 1e-6 <= girth <= full + 1e-6 * duct.Db):
        problems.append("plain end girth %.4f, expected %.4f less the chords' error" % (girth, full))
    model_problems(folder, duct, plain, saddle, problems)
    print("%s: %d parts, girth %.3f of %.3f, %s" % (os.path.basename(folder), len(outlines), girth, full,
                                                    "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return not problems


def main():
    args = sys.argv[1:]
    S = 96
    if "--segments" in args:
        at = args.index("--segments")
        S = int(args[at + 1])
        args = args[:at] + args[at + 2:]
    if len(args) < 2:
        print(__doc__)
        return 2
    results = [check(os.path.join(args[0], name), S) for name in args[1:]]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
