#!/usr/bin/python3
"""Checks the islands that part dimensions moved to give a new value, against shapely.

Per case: "CASE name units", "BEFORE count" and "AFTER count" each followed by the ring's points, and
"CHANGE d" (the value's change). The moved island must keep its area and shape, and the move between the
two rings must be exactly as long as the change.
"""
import sys

from shapely.affinity import translate
from shapely.geometry import Polygon


def cases(path):
    current = None
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if not fields:
                continue
            if fields[0] == "CASE":
                current = {"name": " ".join(fields[1:])}
            elif fields[0] in ("BEFORE", "AFTER"):
                current[fields[0]] = [tuple(map(float, next(lines).split())) for _ in range(int(fields[1]))]
            elif fields[0] == "CHANGE":
                current["change"] = float(fields[1])
                yield current


def check(path):
    failures = []
    count = 0
    for case in cases(path):
        count += 1
        before, after = Polygon(case["BEFORE"]), Polygon(case["AFTER"])
        dx = after.centroid.x - before.centroid.x
        dy = after.centroid.y - before.centroid.y
        moved = (dx * dx + dy * dy) ** 0.5
        if abs(after.area - before.area) > 1e-6:
            failures.append("%s: area %g became %g" % (case["name"], before.area, after.area))
        if abs(moved - abs(case["change"])) > 1e-6:
            failures.append("%s: moved %g for a change of %g" % (case["name"], moved, case["change"]))
        if translate(before, dx, dy).symmetric_difference(after).area > 1e-6:
            failures.append("%s: the island changed its shape" % case["name"])
    if count == 0:
        failures.append("%s: no cases" % path)
    return failures, count


def main():
    failures = []
    total = 0
    for path in sys.argv[1:]:
        found, count = check(path)
        failures += found
        total += count
    for failure in failures:
        print(failure)
    print("%d moved islands checked, %d failures" % (total, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
