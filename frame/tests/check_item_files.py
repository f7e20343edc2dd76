#!/usr/bin/python3
"""The files the frame's item action tests wrote, read by tools we did not write.

Usage: check_item_files.py FOLDER

FOLDER/Round plate.BMP is the item file's picture: Pillow must read it as 64 x 64.
FOLDER/dxf/Plate_7.DXF is the plate's flat part: ezdxf's audit must find no error, and every island of the
part (an outline, a square hole and a round hole) must be one closed contour. The R12 drawing holds its
contours as lines, arcs and circles: lines and arcs are chained by their end points, and every chain must
close on itself, each point the end of exactly two elements.
"""
import sys

import ezdxf
from PIL import Image

folder = sys.argv[1]
failed = []

with Image.open(f"{folder}/Round plate.BMP") as picture:
    print(f"picture: {picture.format} {picture.size} {picture.mode}")
    if picture.size != (64, 64):
        failed.append(f"the picture is {picture.size}, not 64 x 64")

drawing = ezdxf.readfile(f"{folder}/dxf/Plate_7.DXF")
auditor = drawing.audit()
print(f"audit: {len(auditor.errors)} errors, {len(auditor.fixes)} fixes")
if auditor.has_errors:
    failed.append("ezdxf's audit found errors: " + "; ".join(str(e.message) for e in auditor.errors))
def key(point):
    return (round(point[0], 4), round(point[1], 4))


closed = []
edges = []
for entity in drawing.modelspace():
    kind = entity.dxftype()
    if kind == "CIRCLE":
        closed.append("circle")
    elif kind == "LINE":
        edges.append((key(entity.dxf.start), key(entity.dxf.end)))
    elif kind == "ARC":
        edges.append((key(entity.start_point), key(entity.end_point)))
    elif kind in ("LWPOLYLINE", "POLYLINE"):
        if entity.closed if kind == "LWPOLYLINE" else entity.is_closed:
            closed.append(kind.lower())
        else:
            failed.append(f"an open {kind}")
# The chains: points joined by elements; a closed chain has every point at two element ends.
ends = {}
for a, b in edges:
    ends.setdefault(a, []).append(b)
    ends.setdefault(b, []).append(a)
seen = set()
for start in ends:
    if start in seen:
        continue
    chain, todo = [], [start]
    while todo:
        point = todo.pop()
        if point in seen:
            continue
        seen.add(point)
        chain.append(point)
        todo.extend(ends[point])
    if all(len(ends[p]) == 2 for p in chain):
        closed.append(f"chain of {len(chain)}")
    else:
        failed.append(f"an open chain through {chain[0]}")
print(f"closed contours: {closed}")
if len(closed) != 3:
    failed.append(f"{len(closed)} closed contours for the part's 3 islands")

for line in failed:
    print("FAILED:", line)
sys.exit(1 if failed else 0)
