#!/usr/bin/python3
"""Checks nested sheets with shapely: every placed part (its outer islands less its holes, as NC output cuts
it) lies inside the sheet less its edge margin and at least the part gap from every other part.

Input: tab-separated lines, "sheet NAME X0 Y0 X1 Y1 MARGIN GAP", then the sheet's parts as
"part SHEET LABEL OUTERS HOLES", OUTERS and HOLES WKT multipolygons. Every fault is printed naming the sheet
and the parts; the exit code is 1 when there is one (or no sheet at all).
"""
import sys

from shapely import wkt
from shapely.geometry import box
from shapely.ops import unary_union

# Outlines are chords within 0.01 of their arcs, and coordinates carry ten digits.
SLACK = 0.02


def read(path):
    sheets = []
    with open(path) as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "sheet":
                x0, y0, x1, y1, margin, gap = (float(v) for v in fields[2:8])
                sheets.append({"name": fields[1], "area": box(x0, y0, x1, y1).buffer(-margin, join_style=2),
                               "gap": gap, "parts": []})
            elif fields[0] == "part":
                outers = unary_union(list(wkt.loads(fields[3]).geoms))
                holes = wkt.loads(fields[4])
                shape = outers.difference(unary_union(list(holes.geoms))) if not holes.is_empty else outers
                sheets[-1]["parts"].append((fields[2], shape))
    return sheets


def main():
    sheets = []
    for path in sys.argv[1:]:
        sheets += read(path)
    failures = parts = 0
    for sheet in sheets:
        name, area, gap = sheet["name"], sheet["area"].buffer(SLACK, join_style=2), sheet["gap"]
        shapes = [shape for _, shape in sheet["parts"]]
        parts += len(shapes)
        for label, shape in sheet["parts"]:
            if not shape.is_valid or shape.area <= 0:
                print(f"{name}: {label} is no valid outline")
                failures += 1
            elif not area.contains(shape):
                outside = shape.difference(sheet["area"])
                print(f"{name}: {label} leaves the working area by {outside.area:.1f} (bounds {shape.bounds})")
                failures += 1
        for i, (label, shape) in enumerate(sheet["parts"]):
            near = shape.buffer(gap).bounds
            for j in range(i + 1, len(shapes)):
                b = shapes[j].bounds
                if b[0] > near[2] or b[2] < near[0] or b[1] > near[3] or b[3] < near[1]:
                    continue
                d = shape.distance(shapes[j])
                if d < gap - SLACK:
                    other = sheet["parts"][j][0]
                    overlap = shape.intersection(shapes[j]).area
                    print(f"{name}: {label} and {other} are {d:.3f} apart (gap {gap}), overlapping by {overlap:.1f}")
                    failures += 1
    print(f"{len(sheets)} sheets, {parts} parts, {failures} faults")
    return 1 if failures or not sheets else 0


if __name__ == "__main__":
    sys.exit(main())
