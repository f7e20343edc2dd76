"""Checks what itemrun wrote for the flanged plates, boxes, hoods, humped duct and double tapers against
closed forms worked out here from the dimensions alone, with libraries we did not write: ezdxf reads and
audits parts.dxf and model.dxf, shapely measures the outlines chained from the parts' entities. Every
ring must close and be valid, every model face close (check_fitting_parts.face_problems), and then the
fitting's own forms hold (see each check below).

Usage: check_sheet_fittings.py KIND FOLDER NAME=VALUE ...
KIND: plate, hump, box, hood, inclined, spigot, flanged, arch, taper, double, bare (the names each check
reads are listed at its function)."""

import math
import os
import sys

import ezdxf
from shapely.geometry import Polygon

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "programs",
                                "itemrun", "tests"))
from check_fitting_parts import face_problems  # noqa: E402
from check_parts_dxf import chain, ring_is_ccw  # noqa: E402

LENGTH_TOLERANCE = 1e-4
# Arcs are chained as chords of 0.05 degrees: areas under them come out this close.
AREA_TOLERANCE = 0.05


class Drawing:
    """The parts side by side: outlines (clockwise rings) left to right, each with the holes inside it."""

    def __init__(self, folder, problems):
        self.problems = problems
        docs = []
        for name in ("parts.dxf", "model.dxf"):
            doc = ezdxf.readfile(os.path.join(folder, name))
            auditor = doc.audit()
            problems += ["%s: audit: %s" % (name, e.message) for e in auditor.errors + auditor.fixes]
            docs.append(doc)
        parts_doc, self.model = docs
        self.outlines, self.holes = [], []
        for number, ring in enumerate(chain(list(parts_doc.modelspace()), problems)):
            polygon = Polygon(ring)
            if not polygon.is_valid:
                problems.append("ring %d is not valid" % number)
            (self.holes if ring_is_ccw(ring) else self.outlines).append(polygon)
        self.outlines.sort(key=lambda p: p.bounds[0])
        self.owned = [[h for h in self.holes if o.contains(h.centroid)] for o in self.outlines]
        problems += face_problems(self.model)
        if not list(self.model.modelspace().query("3DFACE")):
            problems.append("the model has no faces")

    def expect(self, what, found, wanted, tolerance=LENGTH_TOLERANCE):
        if abs(found - wanted) > tolerance * max(1.0, abs(wanted)):
            self.problems.append("%s: %.6f, expected %.6f" % (what, found, wanted))

    def count(self, wanted):
        if len(self.outlines) != wanted:
            self.problems.append("%d parts, expected %d" % (len(self.outlines), wanted))
        return len(self.outlines) == wanted

    def box(self, number, width, height):
        minx, miny, maxx, maxy = self.outlines[number].bounds
        self.expect("part %d width" % number, maxx - minx, width)
        self.expect("part %d height" % number, maxy - miny, height)

    def area(self, number, wanted):
        self.expect("part %d area" % number, self.outlines[number].area, wanted, AREA_TOLERANCE / max(1.0, wanted))

    def corner(self, number):
        return self.outlines[number].bounds[:2]


def plate(d, v):
    """W D F L R Sw Sl So: one part of area (W + 2F)(D + 2F) - (4 - pi) R^2 + 2L(W + D), four obround slots
    Sl x Sw on the outward diagonals So from the opening's corners, long side square to the diagonal."""
    W, D, F, L, R, Sw, Sl, So = (v[k] for k in ("W", "D", "F", "L", "R", "Sw", "Sl", "So"))
    if not d.count(1):
        return
    d.area(0, (W + 2 * F) * (D + 2 * F) - (4 - math.pi) * R * R + 2 * L * (W + D))
    d.box(0, D + 2 * F + 2 * L, W + 2 * F + 2 * L)
    slots = d.owned[0]
    wanted = 4 if Sw > 0 and Sl > 0 else 0
    if len(slots) != wanted:
        d.problems.append("%d slots, expected %d" % (len(slots), wanted))
    x0, y0 = d.corner(0)
    c = So / math.sqrt(2)
    r = min(Sw, Sl) / 2
    for sx, sy in ((-1, -1), (-1, 1), (1, 1), (1, -1)):
        cx = x0 + F + L + (D if sx > 0 else 0) + sx * c
        cy = y0 + F + L + (W if sy > 0 else 0) + sy * c
        near = [s for s in slots if math.hypot(s.centroid.x - cx, s.centroid.y - cy) < 1e-6]
        if not near:
            if wanted:
                d.problems.append("no slot centred at %.4f, %.4f" % (cx, cy))
            continue
        slot = near[0]
        d.expect("slot area", slot.area, (max(Sw, Sl) - 2 * r) * min(Sw, Sl) + math.pi * r * r, 1e-4)
        # Across the diagonal the slot is Sl long, along it Sw wide.
        along = (sx / math.sqrt(2), sy / math.sqrt(2))
        spread = [p[0] * along[0] + p[1] * along[1] for p in slot.exterior.coords]
        d.expect("slot width along the diagonal", max(spread) - min(spread), Sw, 1e-4)


def hump(d, v):
    """W D Len Hl Hh separate: the wrap (W + D + W across) of area (2W + D) Len + 2 Hh Hl and the humped
    face D x (Len + 2 Hh); or, separate, the two sides (W Len + Hh Hl each) and the flat face D x Len."""
    W, D, Len, Hl, Hh = (v[k] for k in ("W", "D", "Len", "Hl", "Hh"))
    parts = 4 if v.get("separate") else 2
    if not d.count(parts):
        return
    areas = sorted(p.area for p in d.outlines)
    if parts == 2:
        wanted = sorted([(2 * W + D) * Len + 2 * Hh * Hl, D * (Len + 2 * Hh)])
    else:
        wanted = sorted([W * Len + Hh * Hl, W * Len + Hh * Hl, D * Len, D * (Len + 2 * Hh)])
    for found, expected in zip(areas, wanted):
        d.expect("part area", found, expected, 1e-6)


def box(d, v):
    """T W D L V F holes cut: the blank of area L(2T + 2W + D + 4V) + 2(V + F)(2W + D) + 4V^2 with 4 holes
    (or none), cut into three pieces whose areas sum to it; the band (2V + D)(2T + L) + 2DF."""
    T, W, D, L, V, F = (v[k] for k in ("T", "W", "D", "L", "V", "F"))
    blank = L * (2 * T + 2 * W + D + 4 * V) + 2 * (V + F) * (2 * W + D) + 4 * V * V
    band = (2 * V + D) * (2 * T + L) + 2 * D * F
    pieces = 3 if v.get("cut") else 1
    if not d.count(pieces + 1):
        return
    # Side by side: the blank (or its pieces left to right), then the band.
    d.expect("blank area", sum(p.area for p in d.outlines[:pieces]), blank, 1e-6)
    d.area(pieces, band)
    d.box(pieces, 2 * V + D, 2 * T + L + 2 * F)
    holes = sum(len(h) for h in d.owned)
    wanted = int(v.get("holes", 0))
    if holes != wanted:
        d.problems.append("%d holes, expected %d" % (holes, wanted))


def hood(d, v):
    """B Ln S As Hv Ac F: Sp = B + 2S cos As, Rt = (Sp / 2) / sin Ac, the top arc Lt = Rt 2Ac; two end
    panels of the section's area (with a flange strip S x F on each sloped side), two upright sides
    Ln x (Hv + F) and the top (Lt + 2F) x Ln."""
    B, Ln, S, As, Hv, Ac, F = (v[k] for k in ("B", "Ln", "S", "As", "Hv", "Ac", "F"))
    a, c = math.radians(As), math.radians(Ac)
    Sp = B + 2 * S * math.cos(a)
    Rt = (Sp / 2) / math.sin(c)
    Lt = Rt * 2 * c
    if "Sp" in v:
        d.expect("span", Sp, v["Sp"], 1e-6)
        d.expect("top radius", Rt, v["Rt"], 1e-6)
        d.expect("top arc", Lt, v["Lt"], 1e-6)
    section = B * Hv + S * math.sin(a) * (B + Sp) / 2 + Rt * Rt / 2 * (2 * c - math.sin(2 * c))
    if not d.count(5):
        return
    ends = [p for p in d.outlines if abs(p.area - (section + 2 * S * F)) < AREA_TOLERANCE]
    if len(ends) != 2:
        d.problems.append("%d end panels of area %.4f (found %s)" % (len(ends), section + 2 * S * F,
                                                                       [round(p.area, 4) for p in d.outlines]))
    boxes = sorted((round(p.bounds[2] - p.bounds[0], 4), round(p.bounds[3] - p.bounds[1], 4)) for p in d.outlines)
    for wanted in ((Ln, Hv + F), (Ln, Hv + F), (Lt + 2 * F, Ln)):
        if not any(abs(w - wanted[0]) < 1e-3 and abs(h - wanted[1]) < 1e-3 for w, h in boxes):
            d.problems.append("no part of %.4f x %.4f (found %s)" % (wanted[0], wanted[1], boxes))


def inclined(d, v):
    """W D Hb As Rt At Fb Fd Cl upright (run: As is a rise over it): four panels; the two along the inclination are
    Dtf = D + 2Rr + 2Fb wide and Fb + Dr + St + H + Fd + Cl high, H the body's side (Hb, or Hs = Hb + W tan As),
    with St = Rt / sin At, Rr = St cos At."""
    W, D, Hb, As, Rt, At, Fb, Fd, Cl = (v[k] for k in ("W", "D", "Hb", "As", "Rt", "At", "Fb", "Fd", "Cl"))
    if "run" in v:
        As = math.degrees(math.atan2(As, v["run"]))
    if not d.count(4):
        return
    St = Rt / math.sin(math.radians(At))
    Rr = St * math.cos(math.radians(At))
    if v.get("upright"):
        Hb -= Rt
    Hs = Hb + W * math.tan(math.radians(As))
    boxes = sorted((round(p.bounds[2] - p.bounds[0], 4), round(p.bounds[3] - p.bounds[1], 4)) for p in d.outlines)
    for H in (Hb, Hs):
        wanted = (D + 2 * Rr + 2 * Fb, Fb + St + H + abs(Fd) + Cl)
        if not any(abs(w - wanted[0]) < 1e-3 and abs(h - wanted[1]) < 1e-3 for w, h in boxes):
            d.problems.append("no panel of %.4f x %.4f (found %s)" % (wanted[0], wanted[1], boxes))


def arc_length(P, Q, g, n):
    """The corner arc from Q to P in the plane of P, its z ramping in n equal steps: the sum of its
    segments' true lengths."""
    q = math.hypot(P[0] - Q[0], P[1] - Q[1])
    g = math.radians(g if g else 0.0001)
    R = (q / 2) / math.sin(g / 2)
    chord = 2 * R * math.sin(g / (2 * n))
    return n * math.hypot(chord, (P[2] - Q[2]) / n)


def spigot(d, v):
    """W1 D1 W2 D2 s L cW cD h g n: the four panels, each bounded by two corner arcs (their segments summed),
    the cap's edge, the collar twice and the large end's edge; the cap W2 x D2 with the spigot's hole of
    diameter s in its middle (no cap when W2 is 0)."""
    names = ("W1", "D1", "W2", "D2", "s", "L", "cW", "cD", "h", "g", "n")
    W1, D1, W2, D2, s, L, cW, cD, h, g, n = (v[k] for k in names)
    n = int(n)
    nW, nD = cW - W2 / 2, cD - D2 / 2
    large = {"A": (0, 0, 0), "B": (0, 0, -D1), "C": (W1, 0, 0), "D": (W1, 0, -D1)}
    cap = {"A": (nW, L, -nD), "B": (nW, L, -nD - D2), "C": (nW + W2, L, -nD), "D": (nW + W2, L, -nD - D2)}
    arcs = {k: arc_length(cap[k], large[k], g, n) for k in large}
    capped = W2 != 0 and D2 != 0
    if not d.count(5 if capped else 4):
        return
    # The panels by their large-end edge: two of D1 (arcs A B, C D), two of W1 (C A, D B).
    panels = [("AB", D2, D1), ("CD", D2, D1), ("CA", W2, W1), ("DB", W2, W1)]
    perimeters = sorted(p.length for p in d.outlines if not (capped and abs(p.area - W2 * D2) < AREA_TOLERANCE))
    wanted = sorted(arcs[a] + arcs[b] + top + 2 * h + bottom for (a, b), top, bottom in
                    ((tuple(name), top, bottom) for name, top, bottom in panels))
    for found, expected in zip(perimeters, wanted):
        d.expect("panel perimeter", found, expected, 1e-5)
    if capped:
        caps = [i for i, p in enumerate(d.outlines) if abs(p.area - W2 * D2) < AREA_TOLERANCE]
        if len(caps) != 1:
            d.problems.append("no cap of %.4f x %.4f" % (W2, D2))
            return
        i = caps[0]
        holes = d.owned[i]
        if (len(holes) == 1) != (s > 0):
            d.problems.append("%d holes in the cap, spigot %.4f" % (len(holes), s))
        for hole in holes:
            d.expect("spigot hole area", hole.area, math.pi * s * s / 4, 1e-4)
            x0, y0 = d.corner(i)
            d.expect("hole centre x", hole.centroid.x - x0, W2 / 2)
            d.expect("hole centre y", hole.centroid.y - y0, D2 / 2)


def flanged(d, v):
    """W D L f3 f5 f6: two end pieces and the wrapper of area (2D + W + 2 f5) L + 2 f3 (L - 2 f6), symmetric
    about its middle (the mend that closes it)."""
    W, D, L, f3, f5, f6 = (v[k] for k in ("W", "D", "L", "f3", "f5", "f6"))
    if not d.count(3):
        return
    wrapper = max(d.outlines, key=lambda p: p.area)
    d.expect("wrapper area", wrapper.area, (2 * D + W + 2 * f5) * L + 2 * f3 * (L - 2 * f6), 1e-6)
    minx, miny, maxx, maxy = wrapper.bounds
    d.expect("wrapper width", maxx - minx, 2 * D + W + 2 * f5 + 2 * f3)
    d.expect("wrapper's middle", wrapper.centroid.x, (minx + maxx) / 2)


def arch(d, v):
    """W D H R e: with q from a base corner (on the straight) to the top's centre, the flanks are tangents
    sqrt(q^2 - R^2) long and the top arc sweeps from one tangent point to the other; the wrapper strip is
    e + flank + arc + flank + e long and D wide, each cheek the polygon of the base, the flanks and the arc."""
    W, D, H, R, e = (v[k] for k in ("W", "D", "H", "R", "e"))
    q = math.hypot(W / 2, H - R)
    flank = math.sqrt(max(q * q - R * R, 0))
    toCorner = math.atan2(-(H - R), -W / 2) % (2 * math.pi)
    tangent = toCorner - math.acos(R / q) if q > 0 else math.pi
    sweep = 2 * (tangent - math.pi / 2)
    if "flank" in v:
        d.expect("flank", flank, v["flank"], 1e-6)
        d.expect("strip", 2 * e + 2 * flank + R * sweep, v["strip"], 1e-6)
    if not d.count(3):
        return
    centre = (W / 2, e + H - R)
    steps = 2000
    angles = [tangent - sweep * i / steps for i in range(steps + 1)]
    arc = [(centre[0] + R * math.cos(a), centre[1] + R * math.sin(a)) for a in angles]
    cheek = Polygon([(0, 0), (0, e)] + arc + [(W, e), (W, 0)])
    strips = [p for p in d.outlines if abs(p.bounds[3] - p.bounds[1] - D) < 1e-6]
    if len(strips) != 1:
        d.problems.append("no wrapper %.4f wide" % D)
    else:
        d.expect("wrapper length", strips[0].bounds[2] - strips[0].bounds[0], 2 * e + 2 * flank + R * sweep)
    cheeks = [p for p in d.outlines if p not in strips]
    for c in cheeks:
        d.expect("cheek area", c.area, cheek.area, 1e-5)


def taper(d, v):
    """W1 D1 W2 D2 L m1 m2 n1 n2 (the width panels' straights m, the depth panels' n) [W3 D3 L2 S angle]
    [ow oh gap drop per]: four panels whose heights are the straights and the slants sqrt(L^2 + o^2) of the
    other size's half difference (and the second stage's and the flare's below); the first width panel
    carries the row of openings the options ask for, none when they do not fit."""
    W1, D1, W2, D2, L, m1, m2, n1, n2 = (v[k] for k in ("W1", "D1", "W2", "D2", "L", "m1", "m2", "n1", "n2"))
    if not d.count(4):
        return
    dW, dD = (W1 - W2) / 2, (D1 - D2) / 2
    width_h, depth_h = math.hypot(L, dD), math.hypot(L, dW)
    # Below end 1, a second stage up from W3 x D3 over L2 (its slants those of its half differences) and a
    # flare S long at an angle, which widens each side by S cos angle.
    W3, D3, L2, S, angle = (v.get(k, 0) for k in ("W3", "D3", "L2", "S", "angle"))
    bottomW, bottomD, lower_w, lower_d = W1, D1, 0, 0
    if W3 and D3:
        bottomW, bottomD = W3, D3
        lower_w, lower_d = math.hypot(L2, (D3 - D1) / 2), math.hypot(L2, (W3 - W1) / 2)
    if S > 0:
        run = S * math.cos(math.radians(angle))
        bottomW, bottomD = bottomW + 2 * run, bottomD + 2 * run
        lower_w, lower_d = lower_w + S, lower_d + S
    boxes = [(bottomW, m1 + lower_w + width_h + m2)] * 2 + [(bottomD, n1 + lower_d + depth_h + n2)] * 2
    found = sorted((round(p.bounds[2] - p.bounds[0], 4), round(p.bounds[3] - p.bounds[1], 4)) for p in d.outlines)
    for wanted in boxes:
        if not any(abs(w - wanted[0]) < 1e-3 and abs(h - wanted[1]) < 1e-3 for w, h in found):
            d.problems.append("no panel of %.4f x %.4f (found %s)" % (wanted[0], wanted[1], found))
    if "ow" not in v:
        return
    ow, oh, gap, drop, per = (v[k] for k in ("ow", "oh", "gap", "drop", "per"))
    n = math.floor(W2 / per + 1)
    rest = W2 - n * ow
    margin = rest / (n + 1) if gap == 0 else (rest - 2 * (n - 1) * gap) / 2
    half = margin / 2 if gap == 0 else gap
    openings = [h for hs in d.owned for h in hs]
    if margin < 0 or W2 <= ow:
        if openings:
            d.problems.append("%d openings where none fit" % len(openings))
        return
    if "margin" in v:
        d.expect("margin", margin, v["margin"], 1e-9)
        d.expect("half gap", half, v["half"], 1e-9)
    first = min(range(4), key=lambda i: d.outlines[i].bounds[0])
    x0, y0 = d.corner(first)
    inset = (bottomW - W1) / 2
    wanted = [(inset + dW + margin + ow / 2 + i * (2 * half + ow), m1 + lower_w + width_h - drop - oh / 2)
              for i in range(int(n))]
    found = sorted((h.centroid.x - x0, h.centroid.y - y0) for h in d.owned[first])
    if len(found) != len(wanted):
        d.problems.append("%d openings, expected %d" % (len(found), len(wanted)))
    for (fx, fy), (wx, wy) in zip(found, wanted):
        d.expect("opening x", fx, wx)
        d.expect("opening y", fy, wy)
    for h in d.owned[first]:
        d.expect("opening area", h.area, ow * oh, 1e-6)


def double(d, v):
    """P0..P14 brackets: eight walls, each its slant sqrt(L^2 + g^2) plus its collar long and its body size
    wide, the hood (its two sloped faces and two end triangles laid out round it) and the brackets, each a
    trapezoid P14 high between the hood's face and the first taper's wall."""
    P = [v["P%d" % i] for i in range(15)]
    brackets = int(v.get("brackets", 0))
    walls = (4 if P[6] > 0 else 0) + (4 if P[7] > 0 else 0)
    hood = 1 if P[11] > 0 else 0
    if not d.count(walls + hood + brackets):
        return
    found = [(p, round(p.bounds[2] - p.bounds[0], 4), round(p.bounds[3] - p.bounds[1], 4)) for p in d.outlines]
    wanted = []
    for L, b, Ew, Ed in ((P[6], P[12], P[0], P[1]), (P[7], P[13], P[4], P[5])):
        if L <= 0:
            continue
        wanted += [(math.hypot(L, (P[3] - Ed) / 2) + b, P[2])] * 2 + [(math.hypot(L, (P[2] - Ew) / 2) + b, P[3])] * 2
    for w, h in wanted:
        if not any(abs(fw - w) < 1e-3 and abs(fh - h) < 1e-3 for _, fw, fh in found):
            d.problems.append("no wall of %.4f x %.4f" % (w, h))
    areas = [p.area for p, _, _ in found]
    if hood:
        c = (P[8] - P[10]) / 2
        e = math.hypot(P[11], P[9] / 2)
        g = math.hypot(P[11], c)
        area = 2 * (P[8] + P[10]) / 2 * e + 2 * P[9] * g / 2
        if not any(abs(a - area) < AREA_TOLERANCE for a in areas):
            d.problems.append("no hood of area %.4f (found %s)" % (area, [round(a, 4) for a in areas]))
    if brackets:
        a = (P[2] - P[8]) / 2
        alpha = math.atan2(P[11], (P[8] - P[10]) / 2)
        beta = math.atan2(P[6], (P[2] - P[0]) / 2)
        area = P[14] * (2 * a + P[14] / math.tan(alpha) - P[14] / math.tan(beta)) / 2
        same = [x for x in areas if abs(x - area) < AREA_TOLERANCE]
        if len(same) != brackets:
            d.problems.append("%d brackets of area %.4f, expected %d" % (len(same), area, brackets))


def bare(d, v):
    """parts: as many parts (none for a bought-in item), the model's faces closing."""
    d.count(int(v.get("parts", 0)))


CHECKS = {"bare": bare, "plate": plate, "hump": hump, "box": box, "hood": hood, "inclined": inclined, "spigot": spigot,
          "flanged": flanged, "arch": arch, "taper": taper, "double": double}


def main():
    kind, folder = sys.argv[1], sys.argv[2]
    values = {}
    for item in sys.argv[3:]:
        name, value = item.split("=")
        values[name] = float(value)
    problems = []
    drawing = Drawing(folder, problems)
    CHECKS[kind](drawing, values)
    print("%s: %s, %d parts, %d holes: %s" % (folder, kind, len(drawing.outlines), len(drawing.holes),
                                                "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
