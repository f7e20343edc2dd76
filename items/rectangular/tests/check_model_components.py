"""Checks what itemrun wrote for the bought-in components shown as models only (the rectangular in-line
component 1325 and the plenum box 1326, and the round folder's grille box 1329, round in-line component
1330 and four-port body 1332) with libraries we did not write,
against closed forms of the dimensions the summary lists.

For every case folder:
- the item is valid, of no flat parts (the summary and parts.dxf, which ezdxf audits clean, hold none) and
  declares the ends its class gives it, with their sizes;
- ezdxf reads model.dxf and audits it clean;
- no face edge belongs to more than two faces, and where the class's faces close but for its open ends
  the edges of one face only form exactly those ends: each a loop about its centre whose farthest corner
  lies half the section's diagonal (a rectangle) or its radius (a circle) from it;
- the faces' box is the one worked out here.

Usage: check_model_components.py CASES_DIR CASE ..."""

import math
import os
import sys

import ezdxf

FURTHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "further", "tests")
sys.path.insert(0, FURTHER)
from check_model_items import box_problems, match_loop_ends, model_only_problems, open_loops, split_edges  # noqa: E402
from check_tray_models import face_corners, polygon, read_summary  # noqa: E402

TOLERANCE = 1e-3


class End:
    """An open end: its centre and the distance of its farthest corner from it (within slack either way)."""

    def __init__(self, centre, reach, slack=0.0):
        self.centre = centre
        self.reach = reach
        self.slack = slack

    def matches(self, centre, low, high):
        return (math.dist(centre, self.centre) < TOLERANCE and abs(self.reach - high) < self.slack + TOLERANCE
                and low > 0)

    def __repr__(self):
        return "end at %s reaching %.3f" % ([round(c, 3) for c in self.centre], self.reach)


def rectangle(centre, a, b):
    return End(centre, math.hypot(a, b) / 2)


def bearer_count(length, spacing, width):
    if spacing <= 0 or length <= 0:
        return 0
    x = length - spacing / 2
    n = int(x / spacing + 1)
    if x - (n - 1) * spacing < width:
        n -= 1
    return max(n, 0)


# ------------------------------------------------------------------------------------------------
# The classes: (open ends, or None when the faces are open otherwise; box or None; end sizes)


def model_1325(p, o, pattern):
    W, D, L = p[0], p[1], p[2]
    body = [rectangle((0, 0, 0), W, D), rectangle((L, 0, 0), W, D)]
    box = ([0, -W / 2, -D / 2], [L, W / 2, D / 2])
    ends = [(W, D), (W, D)]
    if pattern in (507, 514) and int(o.get(4, 1)) == 0:
        return [], None, ends
    if pattern != 877:
        return body, box, ends
    style = int(o.get(2, 0))
    if style == 0:
        # The mitred body leaves its top open, and with it the ends: one open outline.
        return None, box, ends
    if style == 2:
        return body, box, ends
    if style == 3:
        return None, box, ends
    rail, bw, bd, offset, spacing = p[3], p[4], p[5], p[6], p[7]
    z = D / 2 - offset - bd / 2
    n = bearer_count(L, spacing, bw)
    loops = []
    for k in range(n):
        x = spacing / 2 + k * spacing
        loops += [rectangle((x, -W / 2, z), bw, bd), rectangle((x, W / 2, z), bw, bd)]
    for side in (1, -1):
        y = side * (rail + W) / 2
        loops += [rectangle((0, y, 0), rail, D), rectangle((L, y, 0), rail, D)]
    low_z = min(-D / 2, z - bd / 2) if n else -D / 2
    high_z = max(D / 2, z + bd / 2) if n else D / 2
    return loops, ([0, -W / 2 - rail, low_z], [L, W / 2 + rail, high_z]), ends


def circle(centre, radius):
    return End(centre, radius)


def model_1329(p, o, pattern):
    W, D, H = p[0], p[1], p[2]
    style = int(o.get(0, 0)) if pattern != 503 else None
    if style == 3:
        H = -H
    n = 0 if pattern in (503, 996) else min(max(int(o.get(2, 3)), 0), 20)
    spigot = pattern == 996
    loops = [rectangle((D / 2, 0, H / 2), D, W), rectangle((D / 2, 0, -H / 2), D, W)]
    top = abs(H) / 2
    ends = [(W, D)]
    if spigot:
        d, E = p[3], p[4]
        ends.append((d, d))
        if E > 0:
            loops += [circle((D / 2, 0, H / 2), d / 2), circle((D / 2, 0, H / 2 + E), d / 2)]
            top = max(top, H / 2 + E)
    planes = {}
    if n and style in (0, 1):
        planes["y"] = [-W / 2 + k * W / (n + 1) for k in range(1, n + 1)]
    if n and style in (1, 2):
        planes["x"] = [k * D / (n + 1) for k in range(1, n + 1)]
    if style == 3:
        planes["slanted"] = n + 1
    # Blades touch the rims of the open top and bottom: their edges and the rims run together.
    return (loops if not planes else None), ([0, -W / 2, -abs(H) / 2], [D, W / 2, top]), ends, planes


def blade_planes(faces, W, D):
    """The blades' planes: faces standing across y or x strictly inside the box, and the slanted faces."""
    ys, xs, slanted = set(), set(), 0
    for f in faces:
        fx = {round(c[0], 4) for c in f}
        fy = {round(c[1], 4) for c in f}
        if len(fy) == 1 and abs(next(iter(fy))) < W / 2 - TOLERANCE:
            ys.add(next(iter(fy)))
        elif len(fx) == 1 and TOLERANCE < next(iter(fx)) < D - TOLERANCE:
            xs.add(next(iter(fx)))
        elif len(fx) == 2 and len({round(c[2], 4) for c in f}) == 2 and len(fy) == 2:
            slanted += 1
    return sorted(ys), sorted(xs), slanted


def union(boxes):
    return ([min(b[0][i] for b in boxes) for i in range(3)], [max(b[1][i] for b in boxes) for i in range(3)])


def along(x0, x1, y, z, w, h):
    """The box of a piece along x from x0 to x1 (either way), centred on (y, z), w across y, h along z."""
    return ([min(x0, x1), y - w / 2, z - h / 2], [max(x0, x1), y + w / 2, z + h / 2])


def spigot(centre, d):
    """A round spigot of size d: the size convention takes up to 1 % of it off or adds it (its allowance)."""
    return End(centre, d / 2, 0.01 * d / 2)


def model_1326(p, o, pattern):
    W, D, L, E1, M, B, T = (p[i] for i in range(7))
    round_pattern, collared = pattern in (509, 533), pattern in (533, 914)
    Wb, Db = W, (W if pattern == 509 else D)
    ds = W if pattern == 509 else 0
    if pattern == 533:
        ds = p[8]
        Wb, Db = W + p[8], D + p[8]
    Eo, Rr = (p[7], p[9]) if collared else (E1, E1)
    W2, T2, B2 = (p[10], p[11], p[12]) if pattern == 914 else (0, 0, 0)
    Tm = B if pattern == 501 else T
    S1, S2 = 2 * M + Wb, Tm + B + Db
    pz = S2 / 2 - (Db / 2 + B)
    boxes = [along(E1, E1 + L, 0, pz, S1 + W2, S2 + B2)]
    far = E1 + L
    loops = []
    if pattern == 509:
        xs = [0, E1, far, far + E1]
        boxes += [along(0, E1, 0, 0, ds, ds), along(far, far + E1, 0, 0, ds, ds)]
        loops = [spigot((x, 0, 0), ds) for x in xs] if E1 else []
    elif pattern == 533:
        end = Eo + E1 + L
        boxes += [along(0, E1, 0, 0, Wb, Db), along(far, far + Eo, 0, 0, Wb, Db),
                  along(-Rr, 0, 0, 0, ds, ds), along(end, end + Rr, 0, 0, ds, ds)]
        loops = [spigot((x, 0, 0), ds) for x in (0, -Rr, end, end + Rr)] if Rr else []
    elif pattern == 914:
        z, end = (T2 - B2) / 2, E1 + Eo + L
        boxes += [along(0, E1, 0, 0, Wb + W2, Db + B2 + T2), along(far, far + Eo, 0, 0, Wb + W2, Db + B2 + T2),
                  along(-Rr, 0, 0, z, Wb, Db), along(end, end + Rr, 0, z, Wb, Db)]
        loops = [rectangle((x, 0, z), Wb, Db) for x in (0, -Rr, end, end + Rr)] if Rr else []
    else:
        boxes += [along(0, E1, 0, 0, Wb, Db), along(far, far + E1, 0, 0, Wb, Db)]
        loops = [rectangle((x, 0, 0), Wb, Db) for x in (0, E1, far, far + E1)] if E1 else []
    if int(o.get(0, 0)) == 2:
        # The flange frames stand on the inlet face: only the box of the rest is checked.
        return None, None, [(ds, ds)] * 2 if round_pattern else [(W, D)] * 2
    ends = [(ds, ds)] * 2 if round_pattern else [(W, D)] * 2
    return loops, union(boxes), ends


def model_1330(p, o, pattern):
    d, E, L, c = p[0], p[1], p[2], p[3]
    given = int(o.get(1, 0)) != 0
    if pattern == 555:
        c = 0
    elif c >= 1e6:
        c = L
    if pattern in (522, 2522) and given:
        c = -c
    R = max(d, d + c) / 2
    upright = pattern == 530
    loops = ([] if upright else [spigot((0, 0, 0), d)]) + [spigot((L + 2 * E, 0, 0), d)]
    box = ([E if upright else 0, -R, -R], [L + 2 * E, R, R])
    if upright:
        # Turned up about y: x goes to z, z to -x.
        loops = [End((0, 0, l.centre[0]), l.reach, l.slack) for l in loops]
        box = ([-R, -R, box[0][0]], [R, R, box[1][0]])
    # Across the axis the sizes follow the convention's allowance (up to 1 % of d either way).
    slack = [0.005 * d] * 3
    slack[2 if upright else 0] = 0
    return loops, box + (slack,), [(d, d), (d, d)]


def drop_twins(found):
    """Two open loops alike (a casing's end ring and its end face's) close each other."""
    left = []
    for f in found:
        twin = next((g for g in left if math.dist(g[0], f[0]) < TOLERANCE and abs(g[1] - f[1]) < TOLERANCE
                     and abs(g[2] - f[2]) < TOLERANCE), None)
        if twin is not None:
            left.remove(twin)
        else:
            left.append(f)
    return left


def check(folder):
    summary = read_summary(os.path.join(folder, "summary.txt"))
    p, o = summary["parameters"], summary["options"]
    problems = model_only_problems(folder, summary)
    model = ezdxf.readfile(os.path.join(folder, "model.dxf"))
    # Faces without area (the zero-length end outlines' lofts) neither close nor open anything.
    faces = [f for f in (face_corners(e) for e in model.modelspace().query("3DFACE") if e.dxf.layer == "0")
             if polygon(f) is not None]

    cls = summary["class"]
    planes = {}
    if cls == 1325:
        loops, box, ends = model_1325(p, o, summary["pattern"])
    elif cls == 1326:
        loops, box, ends = model_1326(p, o, summary["pattern"])
    elif cls == 1329:
        loops, box, ends, planes = model_1329(p, o, summary["pattern"])
    elif cls == 1330:
        loops, box, ends = model_1330(p, o, summary["pattern"])
    elif cls == 1332:
        # Cones, ring, spokes and stem meet where their own rims lie: only shared edges are checked here.
        loops, box = None, None
        ends = [(p[0], p[0])] + [(p[0] if p[k] >= 1e6 else p[k],) * 2 for k in (1, 2, 3)]
    else:
        raise ValueError("class %d is not checked here" % cls)

    if cls == 1329:
        ys, xs, slanted = blade_planes(faces, p[0], p[1])
        for axis, got in (("y", ys), ("x", xs)):
            want = planes.get(axis, [])
            if len(got) != len(want) or any(abs(a - b) > TOLERANCE for a, b in zip(got, want)):
                problems.append("blades across %s at %s, expected %s" % (axis, got, [round(w, 4) for w in want]))
        # The box's own sides are no slanted faces; each slanted blade is one face (or two triangles).
        if planes.get("slanted", 0) and slanted not in (planes["slanted"], 2 * planes["slanted"]):
            problems.append("%d slanted blade faces, expected %d" % (slanted, planes["slanted"]))

    got_ends = summary["connectors"]
    if len(got_ends) != len(ends) or any(abs(a - c) > TOLERANCE or abs(b - d) > TOLERANCE
                                         for (a, b), (c, d) in zip(got_ends, ends)):
        problems.append("ends %s, expected %s" % (got_ends, ends))

    edges = split_edges(faces)
    problems += ["edge %s %s belongs to %d faces" % (e[0], e[1], n) for e, n in edges.items() if n > 2][:5]
    found, loop_problems = open_loops(edges)
    if cls == 1330:
        found = drop_twins(found)
    if loops is not None:
        problems += loop_problems
        match_loop_ends(found, loops, problems)

    if box is not None:
        if not faces:
            problems.append("no faces")
        else:
            problems += box_problems(faces, box, box[2] if len(box) > 2 else (0, 0, 0))
    elif loops == [] and faces:
        problems.append("%d faces where there should be none" % len(faces))

    print("%s: class %s, %d faces, %d open loops, %s" % (
        os.path.basename(folder), cls, len(faces), len(found), "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return not problems


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    results = [check(os.path.join(sys.argv[1], case)) for case in sys.argv[2:]]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
