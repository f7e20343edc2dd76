"""Checks what itemrun wrote for the round stub with its plate (1237) against closed forms worked out here
from the dimensions in its summary, with libraries we did not write: ezdxf reads and audits parts.dxf and
model.dxf, shapely measures the parts' outlines.

Frame: the main's axis along x through the origin (a flat face: the plane y = 0), the stub's axis from the
origin at the angle a in the xy plane. Its axis from the origin to its end is L + R / sin a on a main, plus
r / tan a in the surface convention (":surface") and on the face of pattern 16; L on the angled face (24).

- parts: the stub's pieces (none for seam count 0), then the plate (one piece or two halves), then the end
  extension's strip; the pieces together pi d wide at their straight end (the end girth), every corner
  of the cut edge as far from that end as the stub's side line at that girth is long in 3D (the
  development is an isometry: within 1e-6 of the size); the plate W x H with the opening's area cut out,
  its halves' areas summing to that; the opening's area within the chords of the closed form;
- the model: audited, every face planar and valid, no edge in more than two faces, and open only at the
  stub's end (a circle of radius r square to its axis), along the cut (every corner on both the stub and
  the main or face) and round the plate (its four corners).

Usage: check_round_stub.py CASES_DIR CASE[:surface] ..."""

import math
import os
import sys

from shapely.geometry import Polygon

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audit, face_problems  # noqa: E402
from check_further_fittings import outlines_of  # noqa: E402
from check_model_items import open_loops, split_edges  # noqa: E402
from check_tray_models import face_corners, read_summary  # noqa: E402

ISOMETRY = 1e-6
MODEL_TOLERANCE = 1e-3


class Stub:
    def __init__(self, p, o, pattern, surface):
        self.face = pattern in (16, 24)
        self.D = 0.0 if self.face else p[0]
        self.d, self.L, self.a = p[1], p[2], math.radians(p[3])
        self.r, self.R = self.d / 2, self.D / 2
        s, cot = math.sin(self.a), math.cos(self.a) / math.sin(self.a)
        if pattern == 24:
            self.axis = self.L
        elif self.face:
            self.axis = self.L + self.r * cot
        else:
            self.axis = (self.L + (self.r * cot if surface else 0)) + self.R / s
        self.u = (math.cos(self.a), s, 0.0)
        self.n = (-s, math.cos(self.a), 0.0)
        self.extension = 0.0 if pattern == 16 else p[8]

    def foot(self, theta):
        """How far along the axis the side line at theta meets the main or face."""
        s = math.sin(self.a)
        across = self.r * math.cos(theta) * math.cos(self.a)
        if self.face:
            return -across / s
        return (math.sqrt(self.R ** 2 - (self.r * math.sin(theta)) ** 2) - across) / s

    def side_line(self, theta):
        return self.axis - self.foot(theta)

    def size(self):
        return max(self.axis, self.d, self.D)


def fitted_error(corners, stub):
    """The largest difference between a corner's distance from the end and the 3D side line at its girth,
    for the phase and sense (the seam's place, a mirrored piece) that fit best."""
    best = None
    for sense in (1, -1):
        for tenth in range(3600):
            phase = math.radians(tenth / 10)
            worst = max(abs(g - stub.side_line(phase + sense * s / stub.r)) for s, g in corners)
            if best is None or worst < best[0]:
                best = (worst, sense, phase)
    worst, sense, phase = best
    step = math.radians(0.1)
    for _ in range(60):
        for candidate in (phase - step, phase + step):
            w = max(abs(g - stub.side_line(candidate + sense * s / stub.r)) for s, g in corners)
            if w < worst:
                worst, phase = w, candidate
        step /= 2
    return worst


def cut_edge_problems(pieces, stub, problems):
    """Each piece on its own (a stretch of the girth, perhaps mirrored): every corner's distance from the
    straight end against the 3D side line at its girth; the pieces' ends together pi d."""
    girth = math.pi * stub.d
    width = sum(p.bounds[2] - p.bounds[0] for p in pieces)
    if abs(width - girth) > ISOMETRY * stub.size():
        problems.append("the pieces are %.9f wide at their end, expected pi d = %.9f" % (width, girth))
    for number, piece in enumerate(pieces):
        minx, miny, maxx, maxy = piece.bounds
        coords = list(piece.exterior.coords)
        # The straight end: the one edge across the piece's whole width.
        ends = [a[1] for a, b in zip(coords, coords[1:])
                if abs(a[1] - b[1]) < 1e-9 and abs(abs(a[0] - b[0]) - (maxx - minx)) < 1e-9]
        if len(ends) != 1:
            problems.append("piece %d has %d straight ends" % (number + 1, len(ends)))
            continue
        corners = [(x - minx, abs(y - ends[0])) for x, y in coords[:-1] if abs(y - ends[0]) > 1e-9]
        worst = fitted_error(corners, stub)
        if worst > ISOMETRY * stub.size():
            problems.append("piece %d: a cut corner lies %.3g from the 3D side line's length" % (number + 1, worst))


def opening_area(stub, n=20000):
    """The opening unrolled onto the main (a flat face: the ellipse), by many points of its closed form."""
    if stub.face:
        return math.pi * stub.r * stub.r / math.sin(stub.a)
    points = []
    for k in range(n):
        theta = 2 * math.pi * k / n
        t = stub.foot(theta)
        x = t * stub.u[0] + stub.r * math.cos(theta) * stub.n[0]
        z = stub.r * math.sin(theta)
        points.append((x, stub.R * math.asin(z / stub.R)))
    return Polygon(points).area


def model_problems(folder, stub, plate, p, problems):
    doc = audit(os.path.join(folder, "model.dxf"), problems)
    problems += face_problems(doc)
    faces = [face_corners(e) for e in doc.modelspace().query("3DFACE") if e.dxf.layer == "0"]
    if not faces:
        problems.append("no model faces")
        return
    edges = split_edges(faces)
    problems += ["edge %s %s belongs to %d faces" % (e[0], e[1], n) for e, n in edges.items() if n > 2][:5]
    problems += open_loops(edges)[1]
    members = {}
    for (a, b), count in edges.items():
        if count == 1:
            members.setdefault(a, set()).add(b)
            members.setdefault(b, set()).add(a)
    groups, seen = [], set()
    for start in members:
        if start in seen:
            continue
        seen.add(start)
        stack, group = [start], []
        while stack:
            c = stack.pop()
            group.append(c)
            for q in members[c] - seen:
                seen.add(q)
                stack.append(q)
        groups.append(group)
    end = tuple(stub.u[k] * (stub.axis + stub.extension) for k in range(3))
    found = {"end": 0, "cut": 0, "plate": 0}
    for group in groups:
        centre = tuple(sum(c[k] for c in group) / len(group) for k in range(3))
        low, high = min(math.dist(c, centre) for c in group), max(math.dist(c, centre) for c in group)
        on_stub = all(abs(math.dist(c, [sum(c[j] * stub.u[j] for j in range(3)) * stub.u[k] for k in range(3)])
                          - stub.r) < MODEL_TOLERANCE for c in group)
        if math.dist(centre, end) < MODEL_TOLERANCE and abs(low - stub.r) < MODEL_TOLERANCE and \
                abs(high - stub.r) < MODEL_TOLERANCE:
            found["end"] += 1
        elif on_stub and all((abs(c[1]) < MODEL_TOLERANCE) if stub.face else
                             abs(math.hypot(c[1], c[2]) - stub.R) < MODEL_TOLERANCE for c in group):
            found["cut"] += 1
        elif plate and len(group) == 4:
            cx = 0.0 if stub.face else stub.R / math.tan(stub.a)
            y = 0.0 if stub.face else stub.R
            w, h, o1, o2 = p[4], p[5], p[6], p[7]
            want = sorted((cx - o1 + i * w / 2, y, o2 + j * h / 2) for i in (-1, 1) for j in (-1, 1))
            got = sorted(group)
            if all(math.dist(a, b) < MODEL_TOLERANCE for a, b in zip(got, want)):
                found["plate"] += 1
            else:
                problems.append("the plate's corners are %s, expected %s" % (got, want))
        else:
            problems.append("an open loop at %s r %.3f..%.3f that is no end, cut or plate" % (centre, low, high))
    wanted = {"end": 1, "cut": 1, "plate": 1 if plate else 0}
    if found != wanted:
        problems.append("open loops %s, expected %s" % (found, wanted))


def check(folder, flags):
    problems = []
    summary = read_summary(os.path.join(folder, "summary.txt"))
    p, o, pattern = summary["parameters"], summary["options"], summary["pattern"]
    if summary.get("valid") != 1:
        problems.append("the item is not valid")
    stub = Stub(p, o, pattern, "surface" in flags)
    seams, plate = int(o[0]), int(o[1])
    outlines, holes, lines = outlines_of(folder, problems)
    if lines:
        problems.append("%d outlines end open" % len(lines))
    strips = 1 if stub.extension > 0 and seams else 0
    expected = seams + (plate if p[4] and p[5] else 0) + strips
    if len(outlines) != expected:
        problems.append("%d parts, expected %d" % (len(outlines), expected))
    else:
        if seams:
            cut_edge_problems(outlines[:seams], stub, problems)
        plates = outlines[seams:seams + plate]
        if plates:
            whole = p[4] * p[5]
            exact = opening_area(stub)
            if plate == 1:
                if len(holes) != 1:
                    problems.append("%d openings in the plate" % len(holes))
                else:
                    chords = 1 - math.sin(2 * math.pi / 24) * 24 / (2 * math.pi)
                    if not exact * (1 - chords) <= holes[0].area <= exact * (1 + ISOMETRY):
                        problems.append("opening area %.4f, expected %.4f within the chords" % (holes[0].area,
                                                                                             exact))
                    net = plates[0].area - holes[0].area
                    if abs(plates[0].area - whole) > ISOMETRY * whole:
                        problems.append("plate area %.4f, expected %.4f" % (plates[0].area, whole))
                    flags.add("net=%.9f" % net)
            else:
                halves = sum(q.area for q in plates)
                if holes:
                    problems.append("%d openings left in the halves" % len(holes))
                low = whole - exact
                high = whole - exact * (1 - (1 - math.sin(2 * math.pi / 24) * 24 / (2 * math.pi)))
                if not low * (1 - ISOMETRY) <= halves <= high * (1 + ISOMETRY):
                    problems.append("the halves' areas sum to %.4f, expected W H less the opening %.4f" % (
                        halves, low))
                for q in plates:
                    if abs((q.bounds[2] - q.bounds[0]) - p[4] / 2) > ISOMETRY * p[4]:
                        problems.append("a half %.6f wide, expected %.6f" % (q.bounds[2] - q.bounds[0], p[4] / 2))
                flags.add("halves=%.9f" % halves)
    model_problems(folder, stub, plate != 0 and p[4] > 0 and p[5] > 0, p, problems)
    print("%s: pattern %s, %d parts, %s" % (os.path.basename(folder), pattern, len(outlines),
                                            "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return problems, flags


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    results, nets = [], {}
    for case in sys.argv[2:]:
        name, *flags = case.split(":")
        problems, found = check(os.path.join(sys.argv[1], name), set(flags))
        results.append(not problems)
        for flag in found:
            if "=" in flag:
                key, value = flag.split("=")
                nets.setdefault(name.replace("_halves", ""), {})[key] = float(value)
    # A plate in two halves keeps the area of the same plate in one piece less its opening.
    for name, values in nets.items():
        if "net" in values and "halves" in values and abs(values["net"] - values["halves"]) > 1e-6 * values["net"]:
            print("%s: the halves' %.6f differ from the whole plate less its opening %.6f" % (
                name, values["halves"], values["net"]))
            results.append(False)
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
