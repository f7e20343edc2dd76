#!/usr/bin/python3
"""Checks that a candidate's outline, placed by shapely with the translation worldPositionFor answers (turned
k quarter turns counter-clockwise about its own origin, then moved), lies inside the spans of quad k laid
at the same cell position, on every scan line that crosses it.

Input (placed.txt): per orientation "placed k cell tx ty", the outline ring, then the quad's spans as
"row start end" in absolute cells.
"""
import sys

from shapely import affinity
from shapely.geometry import LineString, Polygon
from shapely.ops import unary_union


def read(path):
    with open(path) as f:
        lines = [l.split() for l in f if l.strip()]
    i, out = 0, []
    while i < len(lines):
        _, k, cell, tx, ty = lines[i]
        n = int(lines[i + 1][1])
        ring = [(float(x), float(y)) for x, y in lines[i + 2:i + 2 + n]]
        i += 2 + n
        m = int(lines[i][1])
        spans = [(int(r), int(s), int(e)) for r, s, e in lines[i + 1:i + 1 + m]]
        i += 1 + m
        out.append((int(k), float(cell), float(tx), float(ty), ring, spans))
    return out


def main():
    cases = read(sys.argv[1])
    assert len(cases) == 4, "expected four orientations"
    ok = True
    for k, cell, tx, ty, ring, spans in cases:
        placed = affinity.translate(affinity.rotate(Polygon(ring), 90 * k, origin=(0, 0)), tx, ty)
        rows = {}
        for r, s, e in spans:
            rows.setdefault(r, []).append((s * cell, e * cell))
        minx, miny, maxx, maxy = placed.bounds
        bad = []
        checked = 0
        r0, r1 = int(miny // cell) - 1, int(maxy // cell) + 2
        for r in range(r0, r1):
            y = r * cell
            if y < miny or y > maxy:
                continue
            cut = placed.intersection(LineString([(minx - 1, y), (maxx + 1, y)]))
            if cut.is_empty:
                continue
            checked += 1
            allowed = unary_union([LineString([(s, y), (e, y)]) for s, e in rows.get(r, [])])
            outside = cut.difference(allowed.buffer(1e-6)) if not allowed.is_empty else cut
            if outside.length > 1e-6:
                bad.append((r, round(outside.length, 3)))
        print("orientation %d: %d scan lines, %s" % (k, checked, "ok" if not bad else "outside the spans: %s" % bad[:5]))
        ok = ok and not bad and checked > 0
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
