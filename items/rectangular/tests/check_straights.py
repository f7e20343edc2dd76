"""Checks what itemrun wrote for the rectangular straights (and the straights with take-offs and openings)
against closed forms worked out from the dimensions alone: ezdxf reads and audits parts.dxf and model.dxf,
shapely measures the outlines. Every ring closes and is valid, every model face closes, each piece is
L long and as wide round the girth as its walls, and every opening lies strictly inside the piece that holds
it with the area of its rounded rectangle, w h - (4 - pi) r^2.

Usage: check_straights.py FOLDER L=length girths=a,b,... [openings=w:h:r,...] [holes=n] [others=n] [lengths=l1,l2,...]
    [centres=x:y,...]
others: how many further parts (take-offs, strips) there are; girths: the body pieces' widths round the girth, in any order; lengths: the pieces' lengths in the same order
when they differ from L; openings: the holes expected (in any order, each w:h:r); holes: how many, when their
shapes are not listed (take-off openings); centres: x:y of openings from the first body piece's lower left
corner."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_sheet_fittings import Drawing  # noqa: E402

STRAIGHT_TOLERANCE = 1e-4
# Arcs come chained as short chords: rounded corners lose this share of their area at most.
STRAIGHT_AREA_TOLERANCE = 2e-4


def numbers(text):
    return [float(x) for x in text.split(",") if x]


def check(folder, values):
    problems = []
    d = Drawing(folder, problems)
    girths = numbers(values["girths"])
    others = int(values.get("others", 0))
    if not d.count(len(girths) + others):
        return d, problems, []
    lengths = numbers(values["lengths"]) if "lengths" in values else [float(values["L"])] * len(girths)
    # Pieces lie with their length along x and the girth up y; the others (take-offs, strips) are not
    # measured here.
    body = [p for p in d.outlines if any(abs(p.bounds[2] - p.bounds[0] - l) < STRAIGHT_TOLERANCE for l in lengths)]
    if len(body) != len(girths):
        problems.append("%d pieces of the body's length, expected %d" % (len(body), len(girths)))
    found = sorted((p.bounds[3] - p.bounds[1], p.bounds[2] - p.bounds[0]) for p in body)
    wanted = sorted(zip(girths, lengths))
    for (fg, fl), (wg, wl) in zip(found, wanted):
        d.expect("piece girth", fg, wg, STRAIGHT_TOLERANCE)
        d.expect("piece length", fl, wl, STRAIGHT_TOLERANCE)
    holes = [h for owned in d.owned for h in owned]
    if len(holes) != len(d.holes):
        problems.append("%d holes lie in no piece" % (len(d.holes) - len(holes)))
    for outline, owned in zip(d.outlines, d.owned):
        for hole in owned:
            if not outline.buffer(-STRAIGHT_TOLERANCE).contains(hole):
                problems.append("a hole at %.3f, %.3f touches its piece's edge" % (hole.centroid.x, hole.centroid.y))
    if "openings" in values:
        shapes = [tuple(float(x) for x in s.split(":")) for s in values["openings"].split(",")]
        areas = sorted(w * h - (4 - math.pi) * r * r for w, h, r in shapes)
        if len(areas) != len(d.holes):
            problems.append("%d holes, expected %d" % (len(d.holes), len(areas)))
        for found_area, wanted_area in zip(sorted(h.area for h in d.holes), areas):
            d.expect("opening area", found_area, wanted_area, STRAIGHT_AREA_TOLERANCE)
    if "centres" in values:
        # Relative to the lower left corner of the first body piece.
        x0, y0 = (body or d.outlines)[0].bounds[:2]
        for centre in values["centres"].split(","):
            x, y = (float(c) for c in centre.split(":"))
            if not any(math.hypot(h.centroid.x - x0 - x, h.centroid.y - y0 - y) < 1e-3 for h in d.holes):
                problems.append("no opening centred at %.3f, %.3f" % (x, y))
    elif "holes" in values and len(d.holes) != int(values["holes"]):
        problems.append("%d holes, expected %s" % (len(d.holes), values["holes"]))
    return d, problems, body


def main():
    folder = sys.argv[1]
    values = dict(item.split("=", 1) for item in sys.argv[2:])
    d, problems, _ = check(folder, values)
    print("%s: %d parts, %d holes: %s" % (folder, len(d.outlines), len(d.holes), "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
