#!/usr/bin/python3
"""Checks nested sheets with shapely: every placed part (its outer islands less its holes, as NC output cuts
it) lies inside the sheet less its edge margin and at least the part gap from every other part.

Input: tab-separated lines, "sheet NAME X0 Y0 X1 Y1 MARGIN GAP", then the sheet's parts as
"part SHEET LABEL OUTERS HOLES", OUTERS and HOLES WKT multipolygons. Every fault is printed naming the sheet
and the parts; the exit code is 1 when there is one (or no sheet at all).

--known FILE lists parts whose own outlines are faulty, one a line: the part's label (item file, part
number) and, after a tab, why. Their faults are printed as known and do not count; a listed part that shows
no fault fails the check, so that the list is kept to what is still faulty.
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
                rings = list(wkt.loads(fields[3]).geoms)
                holes = list(wkt.loads(fields[4]).geoms) if fields[4] != "MULTIPOLYGON EMPTY" else []
                valid = all(r.is_valid for r in rings + holes)
                # A faulty outline (one that crosses itself) is taken as shapely mends it, and said so.
                outers = unary_union([r if r.is_valid else r.buffer(0) for r in rings])
                cut = unary_union([h if h.is_valid else h.buffer(0) for h in holes]) if holes else None
                shape = outers.difference(cut) if cut is not None else outers
                sheets[-1]["parts"].append((fields[2], shape, valid, unary_union([outers] + ([cut] if cut else []))))
    return sheets


def read_known(path):
    known = {}
    with open(path) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                label, _, why = line.rstrip("\n").partition("\t")
                known[label] = why
    return known


def main():
    args = sys.argv[1:]
    known = {}
    if args[:1] == ["--known"]:
        known = read_known(args[1])
        args = args[2:]
    sheets = []
    for path in args:
        sheets += read(path)
    seen = set()

    def is_known(*labels):
        for label in labels:
            for k in known:
                if label == k or label.startswith(k + " "):
                    seen.add(k)
                    return k
        return None

    failures = parts = 0
    for sheet in sheets:
        name, area, gap = sheet["name"], sheet["area"].buffer(SLACK, join_style=2), sheet["gap"]
        shapes = [p[1] for p in sheet["parts"]]
        parts += len(shapes)
        for label, shape, valid, everything in sheet["parts"]:
            if not valid or shape.area <= 0:
                k = is_known(label)
                print(f"{name}: {label} is no valid outline" + (f" (known: {known[k]})" if k else ""))
                failures += 0 if k else 1
            # Every ring is cut, a hole that reaches out of its outline too.
            if not area.contains(everything):
                k = is_known(label)
                outside = everything.difference(sheet["area"])
                print(f"{name}: {label} leaves the working area by {outside.area:.1f} (bounds {everything.bounds})"
                      + (f" (known: {known[k]})" if k else ""))
                failures += 0 if k else 1
        for i, (label, shape, valid, _) in enumerate(sheet["parts"]):
            near = shape.buffer(gap).bounds
            for j in range(i + 1, len(shapes)):
                b = shapes[j].bounds
                if b[0] > near[2] or b[2] < near[0] or b[1] > near[3] or b[3] < near[1]:
                    continue
                d = shape.distance(shapes[j])
                if d < gap - SLACK:
                    other = sheet["parts"][j][0]
                    k = is_known(label, other) if not (valid and sheet["parts"][j][2]) else None
                    overlap = shape.intersection(shapes[j]).area
                    print(f"{name}: {label} and {other} are {d:.3f} apart (gap {gap}), overlapping by {overlap:.1f}"
                          + (f" (known: {known[k]})" if k else ""))
                    failures += 0 if k else 1
    for k in sorted(set(known) - seen):
        print(f"{k} is listed as faulty but shows no fault: take it off the list")
        failures += 1
    print(f"{len(sheets)} sheets, {parts} parts, {failures} faults")
    return 1 if failures or not sheets else 0


if __name__ == "__main__":
    sys.exit(main())
