#!/usr/bin/python3
"""Checks with shapely the remnant outlines that the geometry tests wrote.

A file holds sheets ("S name"), each with its parts' boxes ("B minX minY maxX maxY") and, per side
(0 left, 1 top, 2 right, 3 bottom, 5 all round), "O side closed count" followed by the linearised
outline. Every outline must be closed, a valid simple polygon, and hold every part's box of its sheet:
a remnant cut along it never cuts a part.
"""
import sys

from shapely.geometry import Polygon, box

SLACK = 1e-6


def read(path):
    sheets = []
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if not fields:
                continue
            if fields[0] == "S":
                sheets.append((fields[1], [], []))
            elif fields[0] == "B":
                sheets[-1][1].append(box(*map(float, fields[1:5])))
            elif fields[0] == "O":
                points = [tuple(map(float, next(lines).split())) for _ in range(int(fields[3]))]
                sheets[-1][2].append((int(fields[1]), fields[2] == "1", points))
            else:
                raise ValueError("unexpected line: " + line)
    return sheets


def check(where, boxes, closed, points):
    if not closed or len(points) < 4:
        return [where + ": not closed"]
    first, last = points[0], points[-1]
    if abs(first[0] - last[0]) > SLACK or abs(first[1] - last[1]) > SLACK:
        return [where + ": the ring does not come back to its start"]
    outline = Polygon(points)
    if not outline.is_valid:
        return [where + ": not a valid polygon"]
    return [where + ": part box %d sticks out" % i
            for i, part in enumerate(boxes) if not outline.buffer(SLACK).contains(part)]


def main(paths):
    failures = []
    checked = 0
    for path in paths:
        for name, boxes, outlines in read(path):
            if not boxes or not outlines:
                failures.append("%s %s: expected boxes and outlines" % (path, name))
            for side, closed, points in outlines:
                checked += 1
                failures += check("%s %s side %d" % (path, name, side), boxes, closed, points)
    for failure in failures:
        print(failure)
    print("%d outlines checked, %d failures" % (checked, len(failures)))
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
