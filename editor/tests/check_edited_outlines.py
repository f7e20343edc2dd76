"""Measures the outlines the editing tests left with a library we did not write: each ring must make a valid
polygon with the area worked out by hand for it and lie within the given Hausdorff distance of the polygon
expected (when one is given).

The argument is a folder of files, one outline each. Each line: name, expected area, relative area tolerance, Hausdorff tolerance, the ring's coordinates, and
after a "|" the expected polygon's coordinates."""
import pathlib
import sys

from shapely.geometry import Polygon


def ring(values):
    numbers = [float(v) for v in values]
    return Polygon(list(zip(numbers[0::2], numbers[1::2])))


failures = 0
count = 0
for path in sorted(pathlib.Path(sys.argv[1]).glob("*.txt")):
    for line in path.read_text().splitlines():
        fields = line.split()
        if not fields:
            continue
        name, area, relative, reach = fields[0], float(fields[1]), float(fields[2]), float(fields[3])
        rest = fields[4:]
        expected = None
        if "|" in rest:
            cut = rest.index("|")
            expected = ring(rest[cut + 1:])
            rest = rest[:cut]
        polygon = ring(rest)
        count += 1
        if not polygon.is_valid:
            print(f"{name}: not a valid polygon")
            failures += 1
        elif abs(polygon.area - area) > relative * area:
            print(f"{name}: area {polygon.area:.6f}, expected {area:.6f}")
            failures += 1
        elif expected is not None and polygon.hausdorff_distance(expected) > reach:
            print(f"{name}: {polygon.hausdorff_distance(expected):.6f} from the expected outline")
            failures += 1
print(f"{count} outlines measured, {failures} wrong")
sys.exit(1 if failures or count == 0 else 0)
