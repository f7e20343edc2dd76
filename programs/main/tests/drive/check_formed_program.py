#!/usr/bin/python3
"""check_formed_program.py SEGMENTS WIDTH HEIGHT ANGLE: the cutting moves an outside reader replayed (one
"x1 y1 x2 y2" a line) span the part's developed WIDTH x HEIGHT turned by ANGLE (0 or 90), within the
program's three decimals, by shapely."""
import sys

from shapely.geometry import MultiLineString

path, width, height, angle = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
with open(path) as f:
    cut = [tuple(map(float, line.split())) for line in f if line.strip()]
moves = MultiLineString([[(s[0], s[1]), (s[2], s[3])] for s in cut if (s[0], s[1]) != (s[2], s[3])])
minx, miny, maxx, maxy = moves.bounds
want = (height, width) if round(angle) % 180 == 90 else (width, height)
got = (maxx - minx, maxy - miny)
print(f"{len(cut)} cutting moves spanning {got[0]:.4f} x {got[1]:.4f}, the part {want[0]:.4f} x {want[1]:.4f}")
sys.exit(0 if all(abs(g - w) <= 0.002 for g, w in zip(got, want)) else 1)
