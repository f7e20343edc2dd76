#!/usr/bin/python3
"""Checks a nestbench result file with shapely: every copy placed once, inside its sheet, no two parts
overlapping, and neighbours at least spacing - cell apart.

Usage: check_layout.py DATA_DIR INSTANCE RESULT.json CELL [FACTOR]
  INSTANCE: duct-2500x1250, duct-3000x1500, or an ESICUP name (a strip: x from 0, y within the height).
  FACTOR: every demand times this (the quantities of the automatic nesting runs), 1 without.
"""
import json
import sys
from collections import Counter

from shapely import affinity
from shapely.geometry import Polygon


def load(data, name):
    if name.startswith("duct-"):
        d = json.load(open(data + "/duct/duct-shop.json"))
        w, h = (float(v) for v in name[5:].split("x"))
        items = {it["id"]: (it["demand"], Polygon(it["shape"]["outer"], it["shape"]["holes"])) for it in d["items"]}
        return items, d["spacing"], (w, h), False
    d = json.load(open(data + "/esicup/" + name + ".json"))
    items = {it["id"]: (it["demand"], Polygon(it["shape"]["data"])) for it in d["items"]}
    return items, 0.0, (None, d["strip_height"]), True


def main():
    data, name, result, cell = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
    factor = int(sys.argv[5]) if len(sys.argv) > 5 else 1
    items, spacing, (w, h), strip = load(data, name)
    items = {pid: (demand * factor, shape) for pid, (demand, shape) in items.items()}
    r = json.load(open(result))
    problems = []
    if r["status"] != "ok":
        problems.append("status %s: %s" % (r["status"], r["message"]))
    seen = Counter((p["part"], p["copy"]) for p in r["placements"])
    for pid, (demand, _) in items.items():
        for c in range(demand):
            if seen[(pid, c)] != 1:
                problems.append("part %d copy %d placed %d times" % (pid, c, seen[(pid, c)]))
    placed = []
    for p in r["placements"]:
        poly = affinity.translate(affinity.rotate(items[p["part"]][1], p["rotation"], origin=(0, 0)), p["x"], p["y"])
        placed.append((p["sheet"], poly))
    tol = 1e-6 * max(1.0, h)
    for sheet, poly in placed:
        minx, miny, maxx, maxy = poly.bounds
        if strip:
            inside = minx >= -tol and miny >= -tol and maxy <= h + tol
        else:
            inside = minx >= -tol and miny >= -tol and maxx <= w + tol and maxy <= h + tol
        if not inside:
            problems.append("outside the sheet: %s" % (poly.bounds,))
    worst = None
    reach = max(spacing, 0) + cell
    for i, (sheet, poly) in enumerate(placed):
        ax0, ay0, ax1, ay1 = poly.bounds
        for j in range(i + 1, len(placed)):
            bx0, by0, bx1, by1 = placed[j][1].bounds
            if placed[j][0] != sheet or bx0 > ax1 + reach or bx1 < ax0 - reach or by0 > ay1 + reach or by1 < ay0 - reach:
                continue
            other = placed[j][1]
            overlap = poly.intersection(other).area
            if overlap > 1e-6 * poly.area:
                problems.append("parts %d and %d overlap by %.4f" % (i, j, overlap))
            if spacing > 0:
                d = poly.distance(other)
                worst = d if worst is None else min(worst, d)
                if d < spacing - cell - 1e-6:
                    problems.append("parts %d and %d only %.3f apart" % (i, j, d))
    print("%s: %d placements, %d problems%s" % (name, len(placed), len(problems),
          "" if worst is None else ", closest neighbours %.3f apart" % worst))
    for p in problems[:10]:
        print("    " + p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
