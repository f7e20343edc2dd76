"""Measures the outlines the drawing tests committed with a library we did not write: each ring must make a
valid polygon whose area matches the one computed independently for its shape.

The argument is a folder of files, each of outlines of one name, one a line."""
import pathlib
import sys

from shapely.geometry import Polygon

failures = 0
count = 0
for path in sorted(pathlib.Path(sys.argv[1]).glob("*.txt")):
    for line in path.read_text().splitlines():
        fields = line.split()
        if not fields:
            continue
        name, expected, relative = fields[0], float(fields[1]), float(fields[2])
        values = [float(v) for v in fields[3:]]
        ring = list(zip(values[0::2], values[1::2]))
        polygon = Polygon(ring)
        count += 1
        if not polygon.is_valid:
            print(f"{name}: not a valid polygon")
            failures += 1
        elif abs(polygon.area - expected) > relative * expected:
            print(f"{name}: area {polygon.area:.4f}, expected {expected:.4f}")
            failures += 1
print(f"{count} outlines measured, {failures} wrong")
sys.exit(1 if failures or count == 0 else 0)
