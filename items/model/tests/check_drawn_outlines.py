"""Checks the outlines the item drawing tests wrote (OutlineDump.h) with shapely: every ring closed and
valid, outlines (kind 2) clockwise and holes (kind 1) counter-clockwise, holes inside their outline, and
the outline's area as the test expects it.

Usage: check_drawn_outlines.py DRAWN_OUTLINES.TXT"""

import math
import sys

from shapely.geometry import LinearRing, Polygon

CLOSE = 1e-6
AREA_TOLERANCE = 0.02


def read_cases(path):
    cases, ring = [], None
    with open(path) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "case":
                cases.append({"name": words[1], "area": None if words[2] == "-" else float(words[2]), "rings": []})
            elif words[0] == "ring":
                ring = {"kind": int(words[1]), "points": []}
                cases[-1]["rings"].append(ring)
            else:
                ring["points"].append((float(words[0]), float(words[1])))
    return cases


def check(case):
    problems = []
    outers = []
    holes = []
    for number, ring in enumerate(case["rings"]):
        points = ring["points"]
        if len(points) < 4:
            problems.append("ring %d has %d points" % (number, len(points)))
            continue
        if math.dist(points[0], points[-1]) > CLOSE:
            problems.append("ring %d is open: %s to %s" % (number, points[0], points[-1]))
            continue
        linear = LinearRing(points[:-1])
        polygon = Polygon(points[:-1])
        if not polygon.is_valid:
            problems.append("ring %d is not valid" % number)
        if ring["kind"] == 2:
            if linear.is_ccw:
                problems.append("outline %d runs counter-clockwise" % number)
            outers.append(polygon)
        else:
            if not linear.is_ccw:
                problems.append("hole %d runs clockwise" % number)
            holes.append(polygon)
    if case["area"] is not None:
        if len(outers) != 1:
            problems.append("%d outlines, expected one" % len(outers))
        elif abs(outers[0].area - case["area"]) > AREA_TOLERANCE:
            problems.append("outline area %.4f, expected %.4f" % (outers[0].area, case["area"]))
    for number, hole in enumerate(holes):
        if outers and not any(outer.contains(hole) for outer in outers):
            problems.append("hole %d lies outside every outline" % number)
    return problems


def main():
    cases = read_cases(sys.argv[1])
    failed = 0
    for case in cases:
        problems = check(case)
        print("%s: %d rings %s" % (case["name"], len(case["rings"]), "ok" if not problems else "FAILED"))
        for problem in problems:
            print("   ", problem)
        failed += bool(problems)
    if not cases:
        print("no cases")
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
