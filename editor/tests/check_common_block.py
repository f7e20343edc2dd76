"""Measures the block of copies the "common" command laid out, with a library we did not write: twelve
rectangles of 100 x 50, none touching another, filling the box of four across and three up at gap 1."""
import sys

from shapely.geometry import Polygon

polygons = []
for line in open(sys.argv[1]).read().splitlines():
    numbers = [float(v) for v in line.split()]
    if numbers:
        polygons.append(Polygon(list(zip(numbers[0::2], numbers[1::2]))))
failures = []
if len(polygons) != 12:
    failures.append(f"{len(polygons)} polygons, not 12")
for i, p in enumerate(polygons):
    if not p.is_valid or abs(p.area - 5000) > 1e-3:
        failures.append(f"polygon {i}: valid {p.is_valid}, area {p.area}")
    for j in range(i + 1, len(polygons)):
        if p.intersects(polygons[j]):
            failures.append(f"polygons {i} and {j} meet")
        elif p.distance(polygons[j]) < 1 - 0.02:
            failures.append(f"polygons {i} and {j} are {p.distance(polygons[j])} apart")
minx = min(p.bounds[0] for p in polygons)
miny = min(p.bounds[1] for p in polygons)
maxx = max(p.bounds[2] for p in polygons)
maxy = max(p.bounds[3] for p in polygons)
for got, want in ((minx, 0), (miny, 0), (maxx, 403), (maxy, 152)):
    if abs(got - want) > 0.05:
        failures.append(f"box ({minx}, {miny}, {maxx}, {maxy}), not (0, 0, 403, 152)")
        break
for f in failures:
    print(f)
print(f"{len(polygons)} polygons, box ({minx:.3f}, {miny:.3f}, {maxx:.3f}, {maxy:.3f})")
sys.exit(1 if failures else 0)
