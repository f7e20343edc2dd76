"""Checks the main blank of a round or flat-oval main with rectangular taps that itemrun drew, against closed
forms worked out here, with libraries we did not write: ezdxf reads parts.dxf, shapely measures the rings
chained from it.

- --main W:H: the main's sizes; its girth is pi W for a round main (W = H), else 2 (F + pi r) for the flat
  F = |W - H| and the round ends' radius r = min(W, H) / 2;
- --blank LEN[:PIECES]: the main's pieces (one by default), each LEN along the run, their heights adding up
  to the girth; together LEN x girth less the exact openings below (an opening cut by a piece's edge counts
  for what lies inside); LEN 0: no piece of the girth at all;
- --tap w:d:OFFSET:POSITION[:TURN] (repeatable): a rectangular tap of width w along the main and depth d
  across it, standing on the round of radius r: its opening w along the run by the arc r (a2 - a1) between
  the angles where its two walls (at OFFSET +- d / 2) meet the round, beginning at POSITION along the blank;
  with TURN its middle lies round the girth where the angle TURN stands (below);
- --flared w:d:OFFSET:POSITION:TURN:LENGTH:TAPER:TILT (repeatable): a branch tapering to its opening on the
  round of radius r: the opening w + 2 LENGTH tan TAPER along the run, and round the girth between the
  angles where its two side walls meet the round: each wall leaves the branch end's edge (at OFFSET +- d / 2
  across, r + LENGTH above the round's centre) leaning out by TILT from upright, and where that line passes
  the round, the tangent from the edge takes its place; the opening's middle stands at the middle of the two
  angles turned by TURN - 90 (angles from across the main, 90 on top);
- --seam ANGLE|CODE: where the blank's girth begins (0 by default): an angle round the main, or on an oval
  the seam codes 1000 (where the upper round begins), 1001 (mid-flat), 1002 (mid-round); the girth runs
  with the angle, the oval's lower round (angles 180 to 360) a flat further on;
- --rounded: the taps' corners are rounded (radius half the smaller side): their openings' extents and
  places are measured, their areas not;
- --openings N: N openings of other branches (not measured here) lie inside the pieces: only their count
  is checked, and the pieces' area is not;
- --closed-model: the model's faces close: every edge only one face has belongs to a rim that is flat (an
  open duct end) or lies on the main's surface (where a branch stands on the main, whose model is not
  cut): the main along x, its round ends' centres F / 2 either side of its axis across the flats;
- --frames ALONG:ACROSS: each tap's frame part, a rectangle its opening's box grown by ALONG along the
  main and ACROSS round it, holding the opening; none for margins 0:0.

Usage: check_main_openings.py FOLDER --main W:H --blank LEN[:PIECES] [--tap w:d:OFFSET:POSITION ...]
                              [--flared w:d:OFFSET:POSITION:TURN:LENGTH:TAPER:TILT ...] [--seam ANGLE]
                              [--rounded] [--openings N] [--frames ALONG:ACROSS] [--closed-model]"""

import argparse
import math
import os
import sys

import ezdxf
from shapely.geometry import Polygon, box

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_parts_dxf import chain, ring_is_ccw  # noqa: E402
from check_collared_tees import flat, rims  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "..", "transitions", "tests"))
from check_rect_bodies import model_faces, open_edges  # noqa: E402

EXACT = 1e-6
# Arcs reach the drawing as chords: an opening's arc side may fall short by a share of its length.
CHORD_SHARE = 2e-3


def numbers(text):
    return [float(v) for v in text.split(":")]


def girth(W, H):
    if W == H:
        return math.pi * W
    return 2 * (abs(W - H) + math.pi * min(W, H) / 2)


def opening_arc(r, d, offset):
    """The arc round the main between the walls at offset +- d / 2 (a wall past the round takes its edge)."""
    def angle(z):
        return math.acos(max(-1.0, min(1.0, z / r)))
    return r * abs(angle(offset - d / 2) - angle(offset + d / 2))


def wall_angle(r, edge, height, tilt):
    """Where a wall from the branch end's edge point (edge across, height above the round's centre), leaning
    out by tilt degrees from upright, first meets the round of radius r; past it, where the tangent from the
    edge point touches it on the wall's side. Degrees from across the main towards its top."""
    u = (math.sin(math.radians(tilt)), -math.cos(math.radians(tilt)))
    along = edge * u[0] + height * u[1]
    rest = along * along - (edge * edge + height * height - r * r)
    if rest >= 0:
        t = -along - math.sqrt(rest)
        return math.degrees(math.atan2(height + t * u[1], edge + t * u[0]))
    reach = math.hypot(edge, height)
    return math.degrees(math.atan2(height, edge) - math.acos(r / reach))


def flared_opening(r, spec):
    """(along, round, position, middle angle) of a --flared branch's opening."""
    w, d, offset, position, turn, length, taper, tilt = spec
    a1 = wall_angle(r, d / 2 + offset, r + length, tilt)
    a2 = 180 - wall_angle(r, d / 2 - offset, r + length, tilt)
    return (w + 2 * length * math.tan(math.radians(taper)), r * math.radians(a2 - a1), position,
            (a1 + a2) / 2 + turn - 90)


def girth_at(angle, seam, W, H):
    """How far round the blank's girth, from its seam, the angle round the main stands."""
    G, r, F = girth(W, H), min(W, H) / 2, abs(W - H)
    def round_to(a):
        a %= 360
        return r * math.radians(a) + (F if W != H and a > 180 else 0)
    if W == H:
        start = 0 if seam >= 1000 else round_to(seam)
    elif seam == 1000:
        start = 0
    elif seam == 1001:
        start = -F / 2
    elif seam == 1002:
        start = r * math.pi / 2
    else:
        start = round_to(seam - 180 if seam > 180 else seam)
    return (round_to(angle) - start) % G


def on_main(p, W, H):
    """The point lies on the main: its distance from the segment between the round ends' centres is r."""
    half, r = abs(W - H) / 2, min(W, H) / 2
    y = max(-half, min(half, p[1]))
    return abs(math.hypot(p[1] - y, p[2]) - r) <= 1e-4 * max(W, 1) + 1e-4


def model_problems(folder, W, H):
    doc = ezdxf.readfile(os.path.join(folder, "model.dxf"))
    problems = ["audit error: %s" % e.message for e in doc.audit().errors]
    for rim in rims(open_edges(model_faces(doc))):
        if not all(on_main(p, W, H) for p in rim) and not flat(rim):
            problems.append("the model is open along a rim of %d corners neither flat nor on the main" % len(rim))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--main", required=True)
    parser.add_argument("--blank", required=True)
    parser.add_argument("--tap", action="append", default=[])
    parser.add_argument("--flared", action="append", default=[])
    parser.add_argument("--seam", type=float, default=0)
    parser.add_argument("--frames")
    parser.add_argument("--openings", type=int)
    parser.add_argument("--rounded", action="store_true")
    parser.add_argument("--closed-model", action="store_true")
    args = parser.parse_args()
    problems = []
    doc = ezdxf.readfile(os.path.join(args.folder, "parts.dxf"))
    problems += ["audit error: %s" % e.message for e in doc.audit().errors]
    rings = chain([e for e in doc.modelspace() if e.dxf.layer.upper() != "NT0"], problems)
    outlines = [Polygon(r) for r in rings if not ring_is_ccw(r)]
    holes = [Polygon(r) for r in rings if ring_is_ccw(r)]

    W, H = numbers(args.main)
    G = girth(W, H)
    r = min(W, H) / 2
    blank = numbers(args.blank)
    length, pieces = blank[0], int(blank[1]) if len(blank) > 1 else 1
    taps = [numbers(t) for t in args.tap]
    exact = [(t[0], opening_arc(r, t[1], t[2]), t[3]) for t in taps]
    turns = [t[4] if len(t) > 4 else None for t in taps]
    for spec in args.flared:
        along, arc, position, middle = flared_opening(r, numbers(spec))
        exact.append((along, arc, position))
        turns.append(middle)

    if length == 0:
        if any(abs(o.bounds[3] - o.bounds[1] - G) < EXACT * G for o in outlines):
            problems.append("a main blank, expected none")
    else:
        found = [o for o in outlines if abs(o.bounds[2] - o.bounds[0] - length) < EXACT * length
                 and o.bounds[3] - o.bounds[1] <= G * (1 + EXACT)]
        heights = sum(o.bounds[3] - o.bounds[1] for o in found)
        if len(found) != pieces or abs(heights - G) > EXACT * G * pieces:
            problems.append("%d pieces %.6f long of %.6f round, expected %d round %.6f" % (
                len(found), length, heights, pieces, G))
        # An opening across the seam is centred on the blank's edge: its centre lies on the outline.
        owned = [h for h in holes if any(o.intersects(h.centroid) for o in found)]
        problems += ["a main piece or an opening is not valid" for o in found + owned if not o.is_valid]
        # One across the seam or an end is cut where it lies on the blank: a notch in each edge it crosses.
        notches = [g for n in (box(*o.bounds).difference(o) for o in found) for g in getattr(n, "geoms", [n])
                   if g.area > EXACT * length * G]
        if args.openings is not None:
            if len(owned) + len(notches) < args.openings:
                problems.append("%d openings in the main, expected %d" % (len(owned) + len(notches), args.openings))
            exact = []
        net = sum(o.area for o in found) - sum(h.area for h in owned)
        openings = sum(w * arc for w, arc, _ in exact)
        expected = length * G - openings
        if args.openings is None and not args.rounded and abs(net - expected) > CHORD_SHARE * openings + EXACT * length * G:
            problems.append("the main less its openings %.4f, expected %.4f" % (net, expected))
        if pieces == 1 and found:
            left = found[0].bounds[0]
            for number, (w, arc, position) in enumerate(exact):
                # The openings (a notch where one lies on an edge) that start where the tap does.
                near = [h for h in owned + notches if abs(h.bounds[0] - left - position) < EXACT * length
                        and abs(h.bounds[2] - h.bounds[0] - w) < EXACT * w]
                if not near:
                    problems.append("tap %d: no opening %.4f wide at %.4f" % (number, w, position))
                    continue
                whole = [h for h in near if abs(h.bounds[3] - h.bounds[1] - arc) < CHORD_SHARE * arc]
                if turns[number] is not None:
                    middle = girth_at(turns[number], args.seam, W, H) + found[0].bounds[1]
                    if not any(abs((h.bounds[1] + h.bounds[3]) / 2 - middle) < CHORD_SHARE * arc for h in whole):
                        problems.append("tap %d: no opening round the girth at %.4f" % (number, middle))
                split = sum(h.bounds[3] - h.bounds[1] for h in near)
                if not whole and abs(split - arc) > CHORD_SHARE * arc:
                    problems.append("tap %d: openings %.4f round, expected %.4f" % (number, split, arc))

    if args.frames:
        along, across = numbers(args.frames)
        frames = []
        for w, arc, _ in exact:
            fw, fh = w + 2 * along, arc + 2 * across
            match = [o for o in outlines if abs(o.bounds[2] - o.bounds[0] - fw) < EXACT * fw
                     and abs(o.bounds[3] - o.bounds[1] - fh) < CHORD_SHARE * fh
                     and any(o.contains(h) for h in holes)]
            frames.append(len(match))
        if along == 0 and across == 0:
            if any(frames):
                problems.append("frames drawn for margins 0")
        elif not all(frames):
            problems.append("frames found per tap %s, expected one each" % frames)

    if args.closed_model:
        problems += model_problems(args.folder, W, H)

    for p in problems:
        print(p)
    if problems:
        return 1
    print("main blank of %.4f round and %d openings as expected" % (G, len(exact)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
