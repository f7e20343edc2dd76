"""Checks what itemrun wrote for a panel-built item with cut-outs, as check_flat_plates.py checks a plate
(ezdxf audits, rings chained and measured by shapely, holes inside outlines, the area less the holes), with
these items' closed forms worked out here from the dimensions and options the summary lists.

Usage: check_cutout_items.py FOLDER KIND [--holes N] [--outlines N] [--no-hole-places] [--thickness T]
  channel   the base L W, two trapezoidal flaps L (H1 + H2) / 2, the end flap H2 W, less four slots a x b
  strip     the strip Ws x (P1 + ... + P4) less six joint notches Nw x Nd and the chamfered opening
  hood      the end plate (a trapezoid less its rounded corners and hole), two side plates and the top
            plate, or the one-part top and sides (option 2 at 1)
  tray      the obround base with walls and flanges, the lid, two end strips, less every cut-out
  housing   the two outline plates (the hull of two circles with flanges), the disc, two bands, two
            covers, less every hole, opening and slot"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_flat_plates as plates  # noqa: E402

NOT_GIVEN = 1000000.0
# --thickness T: the job item's material thickness, which a value not given takes.
THICKNESS = 0.0
if "--thickness" in sys.argv:
    at = sys.argv.index("--thickness")
    THICKNESS = float(sys.argv[at + 1])
    del sys.argv[at:at + 2]


def circle(r):
    return math.pi * r * r


def rounded(w, h, r):
    """A w x h rectangle with corners of radius r (a circle when both sides are 2r); none when it is not a
    valid panel."""
    r = max(r, 0.0)
    if w <= 0 or h <= 0 or (r == 0 and (w <= 0 or h <= 0)):
        return 0.0
    return w * h - (4 - math.pi) * r * r


def slot(w, h):
    return rounded(w, h, min(w, h) / 2)


def channel(v, o, fields):
    W, L, H1, H2, Sy, Sx, E, a, b = (v[i] for i in range(9))
    area = L * W + L * (H1 + H2) + H2 * W - 4 * slot(a, b)
    left, bottom = -L / 2 - H2, -W / 2 - max(H1, H2)
    holes = [(x - left, y - bottom) for x in (L / 2 - E - Sx, L / 2 - E) for y in (-Sy / 2, Sy / 2)]
    return area, holes if slot(a, b) > 0 else []


def strip(v, o, fields):
    Ws, Ox, Oy, Ow, Oh = v[0], v[5], v[6], v[7], v[8]
    length = sum(v[i] for i in range(1, 5))
    Nw, Nd, C = o[5], o[6], o[8]
    area = Ws * length - (6 * Nw * Nd if Nw > 0 else 0)
    if Ow > 0 and Oh > 0:
        area -= Ow * Oh - 2 * C * C
        return area, [(Ox + Ow / 2, Oy + Oh / 2)]
    return area, []


def hood(v, o, fields):
    T, B, H, D, k, dh, F = (v[i] for i in range(7))
    u, side_holes, one_part, t = o.get(0, 0), int(o.get(1, 0)) == 0, int(o.get(2, 0)) == 1, o.get(3, NOT_GIVEN)
    Rc = v.get(27, 0)
    if t == NOT_GIVEN:
        t = THICKNESS
    hole = circle(dh / 2)
    # The end plate: its top corners turn by the slope angle s0; each round takes R g - R^2 s0 / 2 off.
    w = (B - T - u) / 2
    s0 = math.atan2(H, w)
    g = Rc / math.tan((math.pi - s0) / 2) if Rc > 0 else 0
    end = (T + u + B) / 2 * H - 2 * (Rc * g - Rc * Rc * s0 / 2) - hole
    a = (B - T - 2 * F) / 2
    Ls = math.hypot(H, a)
    side_cuts = (hole if side_holes else 0) + 4 * slot(v[26], v[25]) + 2 * slot(v[11], v[10])
    notches = 2 * v[19] * v[20] + v[18] * v[17]
    top_cuts = 4 * slot(v[16], v[15])
    if one_part:
        s = Ls - t
        return end + D * (T + 2 * (s + F)) - notches - top_cuts - 2 * side_cuts, []
    return end + 2 * (D * (Ls + F) - side_cuts) + T * D - notches - top_cuts, []


def tray(v, o, fields):
    L, R, H, F, e = (v[i] for i in range(5))
    rw, d1, hs, ls = v[5], v[6], v[7], v[8]
    base = L * 2 * R + circle(R) + 2 * L * (H + F)
    lid = L * 2 * (R + F) + circle(R + F) - circle(d1 / 2) - rounded(ls, hs, hs / 2)
    strips = 2 * math.pi * R * (H + o.get(0, 0)) if H > 0 else 0
    full = fields.get("pattern") != "803"
    walls = int(o.get(2, 0))
    if full:
        wp, hp, rp, gx, d2, d3, p, e2, d4, D = (v[i] for i in range(10, 20))
        if int(o.get(1, 0)) != 1:
            base -= rounded(L - 2 * R, 2 * R - 2 * e2, rw)
        if walls != 1:
            base -= 2 * rounded((L - 3 * e2) / 2, H - 2 * e, rw) + 2 * rounded((L - 4 * e2 - wp) / 2, H - 2 * e, rw)
        if int(o.get(3, 0)) != 1:
            base -= rounded(wp, hp, rp) + 4 * circle(d2 / 2)
        N = math.trunc((L - F) / p + 1)
        base -= 2 * circle(d4 / 2) + 2 * N * circle(d3 / 2) + 8 * circle(d2 / 2)
        lid -= (2 * N + 6) * circle(d3 / 2)
    elif walls == 0:
        base -= 2 * rounded(L - 2 * e, H - 2 * e, rw)
    elif walls == 2:
        a, b, c, g = o[4], o[5], o[6], o[7]
        w, h = L - 2 * e, H - 2 * e
        nx, ny = math.trunc((c + w) / (c + a)), math.trunc((g + h) / (g + b))
        base -= 2 * max(nx, 0) * max(ny, 0) * rounded(a, b, b / 2)
    return base + lid + strips, []


def shown_values():
    """The values the summary shows for parameters holding a special value ("shows X")."""
    shown = {}
    with open(os.path.join(sys.argv[1], "summary.txt")) as f:
        for line in f:
            words = line.split()
            if line.startswith("  ") and "shows" in words and len(words) > words.index("shows") + 1:
                shown[int(words[1])] = float(words[words.index("shows") + 1])
    return shown


def housing(v, o, fields):
    A, Sh, R1, D3, R2, D5, Dp, Dd, Db, Dh = (v[i] for i in range(10))
    nd, Ff, nf, Df, Ef, Bc, Ov = int(v[10]), v[11], int(v[12]), v[13], v[14], v[15], v[16]
    slots_on, Ws, ns, Gs, Io = int(o[0]) == 0, o[1], int(o[2]), o[3], o[4]
    t = 0.0
    if Ff == NOT_GIVEN:
        # The fallback 2 Ef + t (1 + pi / 2) / 2 the summary shows gives the job item's thickness t.
        Ff = shown_values()[11]
        t = (Ff - 2 * Ef) * 2 / (1 + math.pi / 2)
    theta = math.acos((R1 - R2) / A)
    sn, cs = math.sin(theta), math.cos(theta)
    side = math.hypot((R1 - R2) * sn, A - (R1 - R2) * cs)
    Ht = side / 2
    quad = plates.polygon_area([(0.0, 0.0), (R1 * sn, -R1 * cs), (R2 * sn, -A - R2 * cs), (0.0, -A)])
    hull = 2 * quad + R1 * R1 * (math.pi - theta) + R2 * R2 * theta
    rf, rh, rb = Df / 2, Dh / 2, Db / 2
    flanges = nf >= 2 and rf > 0 and Ef > 0
    covers = nf >= 2 and rf > 0 and Bc > 0
    fixing = circle(rf)
    front = hull + 2 * Ff * side - circle(D3 / 2) - circle(D5 / 2) - (2 * nf * fixing if flanges else 0)
    back = hull + 2 * Dp * side - circle(D3 / 2) - 2 * Ht * Dp / 2
    back -= (2 * nf * fixing if flanges else 0) + (4 * nf * fixing if covers else 0)
    bolts = nd * circle(rh) if rb > 0 and nd > 0 and rh > 0 else 0
    if D3 > 0 and rb - rh > D3 / 2:
        back -= bolts
    disc = circle(Dd / 2) - bolts
    bands = sum(2 * (t / 2 + R) * theta * Dp for R in (R1, R2))
    cover = (2 * Ov + Ht) * (2 * Ov + Dp / 2) - (2 * nf * fixing if covers else 0)
    first = cover
    rs, x = Ws / 2, (Ht - Gs) / 2
    if slots_on and rs > 0 and ns > 0:
        first -= 2 * ns * (x * 2 * rs - (4 - math.pi) * rs * rs)
    else:
        first -= 2 * x * Dp / 2 if Gs > 0 else Ht * Dp / 2
    return front + back + disc + bands + first + cover, []


plates.KINDS.update({"channel": channel, "strip": strip, "hood": hood, "tray": tray, "housing": housing})

if __name__ == "__main__":
    sys.exit(plates.main())
