"""Judges the pieces the slice tests cut with a library we did not write. Each file of the folder holds one
case: an "expect" line, the original part and its pieces, each an "outer" ring with the "inner" rings of
its holes. Expectations: "union" (the pieces cover exactly the part), "disjoint" (no two overlap) and
"areas a b ..." (each piece's area, in order, to 1e-6 relative)."""
import pathlib
import sys

from shapely.geometry import Polygon
from shapely.ops import unary_union


def ring(fields):
    values = [float(v) for v in fields]
    return list(zip(values[0::2], values[1::2]))


def read(path):
    expect, parts = [], []
    for line in path.read_text().splitlines():
        fields = line.split()
        if not fields:
            continue
        if fields[0] == "expect":
            expect = fields[1:]
        elif fields[0] in ("original", "piece"):
            parts.append({"kind": fields[0], "outer": [], "inner": []})
        else:
            parts[-1][fields[0]].append(ring(fields[1:]))
    shapes = []
    for part in parts:
        shells = [Polygon(r) for r in part["outer"]]
        holes = [Polygon(r) for r in part["inner"]]
        shape = unary_union(shells).difference(unary_union(holes)) if holes else unary_union(shells)
        shapes.append((part["kind"], shape))
    return expect, shapes


failures = 0
cases = 0
for path in sorted(pathlib.Path(sys.argv[1]).glob("*.txt")):
    cases += 1
    expect, shapes = read(path)
    original = [s for k, s in shapes if k == "original"][0]
    pieces = [s for k, s in shapes if k == "piece"]
    name = path.stem
    for shape in pieces:
        if not shape.is_valid:
            print(f"{name}: a piece is not a valid polygon")
            failures += 1
    union = unary_union(pieces)
    scale = max(original.area, 1.0)
    if "union" in expect and union.symmetric_difference(original).area > 1e-6 * scale:
        print(f"{name}: the pieces' union differs from the part by {union.symmetric_difference(original).area}")
        failures += 1
    if "disjoint" in expect and abs(sum(p.area for p in pieces) - union.area) > 1e-6 * scale:
        print(f"{name}: the pieces overlap by {sum(p.area for p in pieces) - union.area}")
        failures += 1
    if "areas" in expect:
        wanted = [float(v) for v in expect[expect.index("areas") + 1:]]
        got = [p.area for p in pieces]
        if len(got) != len(wanted) or any(abs(g - w) > 1e-6 * w for g, w in zip(got, wanted)):
            print(f"{name}: areas {got}, expected {wanted}")
            failures += 1
    print(f"{name}: {len(pieces)} pieces, area {sum(p.area for p in pieces):.6f}")
print(f"{cases} cases judged, {failures} wrong")
sys.exit(1 if failures or cases == 0 else 0)
