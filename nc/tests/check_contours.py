#!/usr/bin/python3
"""check_contours.py SEGMENTS CONTOURS STEP: the cutting moves an outside reader replayed (one "x1 y1 x2 y2"
a line) lie within STEP of the contours the writer emitted (one contour a line, "x y x y ..."), and every
contour is cut: the Hausdorff distance both ways, by shapely."""
import sys

from shapely.geometry import LineString, MultiLineString

segments_path, contours_path, step = sys.argv[1], sys.argv[2], float(sys.argv[3])
with open(segments_path) as f:
    cut = [tuple(map(float, line.split())) for line in f if line.strip()]
with open(contours_path) as f:
    contours = []
    for line in f:
        values = list(map(float, line.split()))
        if len(values) >= 4:
            contours.append(list(zip(values[0::2], values[1::2])))
moves = MultiLineString([[(s[0], s[1]), (s[2], s[3])] for s in cut if (s[0], s[1]) != (s[2], s[3])])
shapes = MultiLineString([LineString(c) for c in contours])
distance = moves.hausdorff_distance(shapes)
print(f"{len(cut)} cutting moves, {len(contours)} contours, Hausdorff distance {distance:.6f} (limit {step})")
sys.exit(0 if distance <= step else 1)
