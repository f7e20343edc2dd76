#!/usr/bin/python3
"""Checks committed layouts with shapely: every outline inside the sheet less its edge margin, clear of the
occupied part by the gap less a cell, and apart from every other outline by the gap less a cell.

Input (machinekinds.txt): per machine kind a line "kind k sheet w h margin m gap g cell c obstacle x0 y0 x1 y1
layouts n", then per layout two outlines "ring count" followed by count points: the layout's part on the
sheet, and the part where the raster placed it turned back from the machine's frame; the two must coincide.
"""
import sys

from shapely.geometry import Polygon, box


def read(path):
    with open(path) as f:
        lines = [l.split() for l in f if l.strip()]
    i, runs = 0, []
    while i < len(lines):
        h = lines[i]
        head = {h[j]: h[j + 1:j + 5] for j in range(0, len(h)) if h[j] in ("kind", "sheet", "margin", "gap", "cell", "obstacle", "layouts")}
        kind = int(head["kind"][0])
        w, hh = float(head["sheet"][0]), float(head["sheet"][1])
        margin, gap, cell = float(head["margin"][0]), float(head["gap"][0]), float(head["cell"][0])
        ob = [float(v) for v in head["obstacle"][:4]]
        n = int(head["layouts"][0])
        i += 1
        rings, expected = [], []
        for _ in range(n):
            for target in (rings, expected):
                count = int(lines[i][1])
                target.append(Polygon([(float(x), float(y)) for x, y in lines[i + 1:i + 1 + count]]))
                i += 1 + count
        runs.append((kind, w, hh, margin, gap, cell, ob, rings, expected))
    return runs


def main():
    failures = 0
    runs = read(sys.argv[1])
    for kind, w, h, margin, gap, cell, ob, rings, expected in runs:
        usable = box(margin, margin, w - margin, h - margin).buffer(1e-6)
        obstacle = box(*ob)
        for k, ring in enumerate(rings):
            if not ring.is_valid or ring.area <= 0:
                print(f"kind {kind}: outline {k} is not a valid polygon")
                failures += 1
                continue
            if ring.symmetric_difference(expected[k]).area > 0.005 * ring.area:
                print(f"kind {kind}: outline {k} is not where the raster put it {ring.bounds} {expected[k].bounds}")
                failures += 1
            if not usable.contains(ring):
                print(f"kind {kind}: outline {k} leaves the usable area {ring.bounds}")
                failures += 1
            if ring.distance(obstacle) < gap / 2 - cell - 1e-6:
                print(f"kind {kind}: outline {k} is {ring.distance(obstacle):.3f} from the occupied part")
                failures += 1
            for j in range(k):
                d = ring.distance(rings[j])
                if d < gap - cell - 1e-6:
                    print(f"kind {kind}: outlines {j} and {k} are {d:.3f} apart (gap {gap})")
                    failures += 1
    print(f"{len(runs)} runs, {sum(len(r[7]) for r in runs)} outlines, {failures} failures")
    return 1 if failures or not runs else 0


if __name__ == "__main__":
    sys.exit(main())
