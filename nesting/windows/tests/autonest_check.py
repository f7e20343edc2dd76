#!/usr/bin/python3
"""Checks the sheets of the automatic nesting runs the tests wrote (autonest-runs.json, a run a line) with shapely: every
placed copy once (the layouts of a part add up to its placed count), inside the sheet less its edge margin,
no two copies overlapping, and neighbours at least the gap less one cell apart.

Usage: autonest_check.py RUNS.json
"""
import json
import sys
from collections import Counter

from shapely.geometry import box


def main():
    runs = [json.loads(line) for line in open(sys.argv[1]) if line.strip()]
    problems = []
    copies = 0
    for run in runs:
        name, margin, gap, cell = run["name"], run["margin"], run["gap"], run["cell"]
        seen = Counter()
        for s, sheet in enumerate(run["sheets"]):
            x0, y0, x1, y1 = sheet["box"]
            usable = box(x0 + margin, y0 + margin, x1 - margin, y1 - margin)
            placed = []
            for p in sheet["parts"]:
                seen[p["part"]] += 1
                poly = box(*p["box"])
                if not usable.buffer(1e-6).contains(poly):
                    problems.append("%s sheet %d: %s outside %s" % (name, s, p["box"], usable.bounds))
                placed.append(poly)
            for i, a in enumerate(placed):
                for b in placed[i + 1:]:
                    if a.intersection(b).area > 1e-9:
                        problems.append("%s sheet %d: %s overlaps %s" % (name, s, a.bounds, b.bounds))
                    elif a.distance(b) < gap - cell - 1e-6:
                        problems.append("%s sheet %d: %s and %s only %.4f apart" % (name, s, a.bounds, b.bounds,
                                                                                    a.distance(b)))
            copies += len(placed)
        for part, count in run["placed"].items():
            if seen[part] != count:
                problems.append("%s: %s placed %d, on the sheets %d" % (name, part, count, seen[part]))
    for p in problems:
        print(p)
    print("%d runs, %d copies, %d problems" % (len(runs), copies, len(problems)))
    return 1 if problems or not runs else 0


if __name__ == "__main__":
    sys.exit(main())
