#!/usr/bin/python3
"""A job part split into sections and restored must be the part it was: the outline the job part test
wrote before the split and the one it wrote after the restore are the same line work (shapely's
equals_exact, element by element and as a whole)."""
import sys
from shapely.geometry import LineString, MultiLineString


def read_lines(path):
    lines = []
    with open(path) as source:
        for row in source:
            x1, y1, x2, y2 = (float(v) for v in row.split())
            lines.append(LineString([(x1, y1), (x2, y2)]))
    return lines


folder = sys.argv[1]
original = read_lines(folder + "/original.txt")
restored = read_lines(folder + "/restored.txt")
if not original or len(original) != len(restored):
    sys.exit("element counts differ: %d and %d" % (len(original), len(restored)))
for index, (a, b) in enumerate(zip(original, restored)):
    if not a.equals_exact(b, 1e-9):
        sys.exit("element %d differs: %s %s" % (index, a.wkt, b.wkt))
if not MultiLineString(original).equals_exact(MultiLineString(restored), 1e-9):
    sys.exit("the outlines differ")
print("restored part equals the original: %d elements" % len(original))
