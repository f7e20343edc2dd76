"""Checks what itemrun wrote for the rectangular breeches with end depths and offsets (class 1290) when its
ends differ from the main end, with libraries we did not write: ezdxf reads and audits parts.dxf and
model.dxf, shapely takes the outlines, which must be closed and valid. The shape is worked out here from
the summary's values alone, the main end from O = (0, 0, 0) to (W, 0, 0) with its back face at z = -D:

- the crotch of each leg lies at the height of the offset shown (leg 2's across at (W - Wm) / 2 + p with
  both legs, leg 1's the middle outlet's width further) on a line from the main end's depth to the middle
  outlet's; the heel is the circle tangent to the leg end's line at its outer corner H through the crotch;
- each cheek has a heel arc as long as the heel in space (its sweep with the rise between the leg end's
  depth and the crotch's) whose chord is the true distance from the crotch to H, and, unless mitred or
  given by its tangent, a throat arc as long as the throat in space;
- each throat wrapper and heel strip has the corners of the tapered strip that follows those edges: D or
  Dm wide at one end, d at the leg end, the throat and heel lengths along, shifted by the depth offsets;
- a straight side (one leg) is s1 plus the true length of the rest of the side, and the middle outlet's
  extension;
- the model's faces are flat and it is open only round its ends (2 (w + d) each).

Usage: check_end_breeches.py FOLDER"""

import math
import os
import sys

from shapely.geometry import Point

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audit, face_problems  # noqa: E402
import check_rect_bodies  # noqa: E402
from check_rect_bodies import entity_length, model_faces, open_edges, parts_of_summary, ring_polygon, rings  # noqa: E402
from check_middle_breeches import NOT_GIVEN, circles_meet, expected_titles, heel_through, plus, summary_values, unit  # noqa: E402


def values(dims, opts):
    """The working values by symbol, as the item reads them."""
    v = {n: (0.0 if hidden else value) for n, (value, shown, hidden) in dims.items()}
    shown = {n: s for n, (value, s, hidden) in dims.items()}
    option = lambda k: opts.get(k, (0.0, True))
    k = dict(W=v[0], D=v[1], Wm=v[2], w1=v[3], w2=v[4], r1=v[8], r2=v[9], a1=dims[10][0], a2=dims[11][0],
             s1=v[12], s2=v.get(13, 0.0), e1=v[14], e2=v[15], d1=v[19], d2=v[20])
    k["f1"], k["f2"], k["fm"] = shown[16], shown[17], shown[21]
    k["Dm"] = shown[18] if not dims[18][2] else k["D"]
    k["p"], k["x"] = v.get(22, 0.0), v.get(23, 0.0)
    k["L"] = shown[5] - k["x"] if v[5] < NOT_GIVEN else shown[5]
    k["o1"], k["o2"] = shown[6], shown[7]
    k["length_given"] = v[5] < NOT_GIVEN and not dims[5][2]
    for leg in (1, 2):
        k["tangent%d" % leg] = option(leg - 1)[0] == 2 and not option(leg - 1)[1]
        k["mitred%d" % leg] = option(leg - 1)[0] == 1 and not option(leg - 1)[1]
        k["straight%d" % leg] = option(5 + leg)[0] == 1 and not option(5 + leg)[1]
        if k["tangent%d" % leg]:
            k["r%d" % leg] /= math.tan(math.radians(k["a%d" % leg] / 2))
    k["g1"] = k["D"] - k["d1"] - k["f1"]
    k["g2"] = k["D"] - k["d2"] - k["f2"]
    k["gm"] = k["D"] - k["Dm"] - k["fm"]
    return k


def legs_in_space(k):
    """Per present leg: the plan points, the crotch's depth offsets front and back, S and the heel length."""
    W, Wm, L, p = k["W"], k["Wm"], k["L"], k["p"]
    both = k["w1"] > 0 and k["w2"] > 0
    legs = {}
    for leg in (1, 2):
        w, r, a, s = (k["%s%d" % (name, leg)] for name in ("w", "r", "a", "s"))
        if w <= 0:
            continue
        if leg == 2:
            C, u = (-r, s), unit(a)
            across = (W - Wm) / 2 + p if both else W - Wm - p
        else:
            C, u = (W + r, s), unit(180 - a)
            across = ((W - Wm) / 2 + p if both else p) + Wm if Wm > 0 else None
        if both and Wm <= 0:
            across = None
        A = (C[0] + (r if leg == 2 else -r), s)
        T = plus(C, u, r)
        H = plus(T, u, w)
        if across is None:
            # Two legs meet in one crotch: on both heel circles, or at the given length.
            C1, C2 = (W + k["r1"], k["s1"]), (-k["r2"], k["s2"])
            K = (W * k["w2"] / (k["w1"] + k["w2"]), L) if k["length_given"] else \
                circles_meet(C1, k["r1"] + k["w1"], C2, k["r2"] + k["w2"])
        elif k["straight%d" % leg]:
            # A straight heel runs on along the leg's side to the crotch's line.
            side = unit(a - 90) if leg == 2 else unit(270 - a)
            K = plus(H, side, (across - H[0]) / side[0])
        else:
            K = (across, k["o%d" % leg])
        S = L - K[1] if k["Wm"] > 0 else 0.0
        along = 1 - S / L if L > 0 and Wm > 0 else 0.0
        fc, bc = k["fm"] * along, k["gm"] * along
        if k["straight%d" % leg]:
            heel, centre, R = math.dist(H, K), None, 0.0
        else:
            centre, R = heel_through(H, u, K)
            turn = math.degrees(math.atan2(K[1] - centre[1], K[0] - centre[0]) -
                                math.atan2(H[1] - centre[1], H[0] - centre[0]))
            heel = abs(R) * math.radians(abs((turn + 180) % 360 - 180))
        legs[leg] = dict(A=A, T=T, H=H, K=K, S=S, fc=fc, bc=bc, heel=heel, R=R)
    return legs


def throat_length(k, leg):
    r, a = k["r%d" % leg], k["a%d" % leg]
    if k["tangent%d" % leg]:
        return 2 * r * math.tan(math.radians(a / 2))
    if k["mitred%d" % leg]:
        return 2 * r * math.sin(math.radians(a / 2))
    return r * math.radians(a)


def corners_on(polygon, corners, tolerance):
    """Whether the corners, placed at the polygon's lowest-left bound or mirrored either way, all lie on
    its outline."""
    minx, miny, maxx, maxy = polygon.bounds
    cx = [c[0] for c in corners]
    cy = [c[1] for c in corners]
    for sx in (1, -1):
        for sy in (1, -1):
            xs = [sx * c for c in cx]
            ys = [sy * c for c in cy]
            placed = [(x - min(xs) + minx, y - min(ys) + miny) for x, y in zip(xs, ys)]
            if all(polygon.exterior.distance(Point(q)) <= tolerance for q in placed):
                return True
    return False


def main():
    folder = sys.argv[1]
    problems = []
    parts = audit(os.path.join(folder, "parts.dxf"), problems)
    model = audit(os.path.join(folder, "model.dxf"), problems)
    dims, opts = summary_values(folder)
    size = max(value for value, shown, hidden in dims.values() if value < NOT_GIVEN)
    tolerance = 1e-6 * size
    check_rect_bodies.near = lambda a, b, t=tolerance: math.hypot(a[0] - b[0], a[1] - b[1]) <= t
    titles = parts_of_summary(folder)
    if titles != expected_titles(dims, opts):
        problems.append("parts %s, expected %s" % (titles, expected_titles(dims, opts)))
    found = rings(parts.modelspace(), problems)
    if len(found) != len(titles):
        print("%s: %d outlines for %d parts" % (folder, len(found), len(titles)))
        return 1
    polygons = [ring_polygon(ring) for ring in found]
    for title, polygon in zip(titles, polygons):
        if not polygon.is_valid:
            problems.append("part %r is not a valid outline" % title)
    k = values(dims, opts)
    legs = legs_in_space(k)
    D, Dm, fm, gm, x = k["D"], k["Dm"], k["fm"], k["gm"], k["x"]

    # The cheeks: heels and throats as long as they are in space, each heel's chord the crotch's true
    # distance from H.
    for number, side in ((0, "f"), (1, "g")):
        arcs = [entity for points, entity in found[number] if entity.dxftype() == "ARC"]
        lengths = [entity_length(arc) for arc in arcs]
        chords = [2 * arc.dxf.radius * math.sin(math.radians(((arc.dxf.end_angle - arc.dxf.start_angle) % 360) / 2))
                  for arc in arcs]
        for leg, g in legs.items():
            offset = k["%s%d" % (side, leg)]
            crotch = g["fc"] if side == "f" else g["bc"]
            if not k["straight%d" % leg]:
                rise = abs(offset - crotch)
                true = math.hypot(g["heel"], rise)
                chord = math.dist((g["H"][0], g["H"][1], offset), (g["K"][0], g["K"][1], crotch))
                halves = opts.get(10 + leg, (0.0, True))
                if halves[0] == 1 and not halves[1]:
                    # Developed through the heel's middle: two arcs of half the length each, one after the other.
                    found_halves = [n for n in lengths if abs(n - true / 2) <= tolerance]
                    if len(found_halves) < 2:
                        problems.append("cheek %d has no two heel arcs of leg %d %.6f long"
                                        % (number + 1, leg, true / 2))
                elif not any(abs(n - true) <= tolerance and abs(c - chord) <= tolerance * 10
                             for n, c in zip(lengths, chords)):
                    problems.append("cheek %d has no heel arc of leg %d %.6f long over the chord %.6f"
                                    % (number + 1, leg, true, chord))
            if not k["mitred%d" % leg] and not k["tangent%d" % leg] and k["r%d" % leg] > 0:
                true = math.hypot(k["r%d" % leg] * math.radians(k["a%d" % leg]), offset)
                if not any(abs(n - true) <= tolerance for n in lengths):
                    problems.append("cheek %d has no throat arc of leg %d %.6f long" % (number + 1, leg, true))

    # Throat wrappers and heel strips: the corners of the strips that follow the cheeks' edges.
    for title, leg in (("Throat 2", 1), ("Throat 1", 2)):
        if title not in titles:
            continue
        s, e, d, f, g = (k["%s%d" % (name, leg)] for name in ("s", "e", "d", "f", "g"))
        m = throat_length(k, leg)
        corners = [(0, 0), (0, -D), (-s, -D), (-s - m, -D + g), (-s - m - e, -D + g), (-s - m - e, -f),
                   (-s - m, -f), (-s, 0)]
        if not corners_on(polygons[titles.index(title)], corners, tolerance):
            problems.append("%s is not the tapered strip over s %.6f, the throat %.6f and e %.6f" % (title, s, m, e))
    for title, leg in (("First wrapper", 1), ("Second wrapper", 2)):
        if title not in titles or leg not in legs or k["Wm"] <= 0:
            continue
        g = legs[leg]
        S, h, fc, bc = g["S"], g["heel"], g["fc"], g["bc"]
        e, d, f = k["e%d" % leg], k["d%d" % leg], k["f%d" % leg]
        y = -Dm - fm + f
        corners = [(0, 0), (0, -Dm), (-x, -Dm), (-x - S, -Dm - (fm - fc)), (-x - S - h, y), (-x - S - h - e, y),
                   (-x - S - h - e, y + d), (-x - S - h, y + d), (-x - S, gm - bc), (-x, 0)]
        if not corners_on(polygons[titles.index(title)], corners, tolerance):
            problems.append("%s is not the tapered strip over S %.6f and the heel %.6f" % (title, S, h))
    if "Side A" in titles and 1 in legs and 2 in legs:
        h1, h2 = legs[1]["heel"], legs[2]["heel"]
        e1, e2, d1, d2, g1, g2 = (k[n] for n in ("e1", "e2", "d1", "d2", "g1", "g2"))
        E = e2 + h2 + h1 + e1
        top, low = d2 + g2 - g1, d2 + g2 - g1 - d1
        corners = [(0, 0), (0, d2), (e2, d2), (e2 + h2, d2 + g2), (E - e1, top), (E, top), (E, low), (E - e1, low),
                   (e2 + h2, d2 + g2 - D), (e2, 0)]
        if not corners_on(polygons[titles.index("Side A")], corners, tolerance):
            problems.append("the crotch strip is not the tapered strip over the heels %.6f and %.6f" % (h1, h2))
    if "Back" in titles:
        s1, L, p = k["s1"], k["L"], k["p"]
        run = math.hypot(L - s1, p)
        corners = [(0, 0), (0, D), (s1, D), (s1 + run, D - fm), (s1 + run + x, D - fm), (s1 + run + x, gm),
                   (s1 + run, gm), (s1, 0)]
        if not corners_on(polygons[titles.index("Back")], corners, tolerance):
            problems.append("the straight side is not s1 %.6f and %.6f on to the middle outlet" % (s1, run))

    problems += face_problems(model)
    faces = model_faces(model)
    if not faces:
        problems.append("the model has no faces")
    open_length = sum(math.dist(a, b) for a, b in open_edges(faces))
    ends = [(k["W"], D)] + [(k["w%d" % leg], k["d%d" % leg]) for leg in legs] + [(k["Wm"], Dm)] * (k["Wm"] > 0)
    expected_open = sum(2 * (w + d) for w, d in ends)
    if abs(open_length - expected_open) > tolerance * len(ends) * 10:
        problems.append("the model is open along %.6f, its ends %.6f" % (open_length, expected_open))
    for problem in problems:
        print("%s: %s" % (folder, problem))
    if not problems:
        print("%s: developed cheeks, tapered wrappers and strips, closed model: ok" % folder)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
