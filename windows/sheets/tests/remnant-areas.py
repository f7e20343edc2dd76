"""The remnant window test's states measured by shapely: each line holds a label, the outline and region
areas the test expects, and every contour as its kind and corners. The outline's area is its outer
contours less its holes; the regions' is the sum of theirs."""
import sys

from shapely.geometry import Polygon

failures = 0
count = 0
with open(sys.argv[1]) as states:
    for line in states:
        fields = line.rstrip("\n").split("|")
        label, outline, regions = fields[0], float(fields[1]), float(fields[2])
        measured = {"outline": 0.0, "region": 0.0}
        for contour in fields[3:]:
            words = contour.split(" ")
            owner, kind, corners = words[0], int(words[1]), words[2:]
            points = [tuple(float(v) for v in c.split(",")) for c in corners]
            area = Polygon(points).area if len(points) >= 3 else 0.0
            measured[owner] += -area if kind == 1 else area
        for what, expected in (("outline", outline), ("region", regions)):
            if abs(measured[what] - expected) > 1e-3:
                print(f"{label}: {what} area {measured[what]:.3f}, expected {expected:.3f}")
                failures += 1
        count += 1
print(f"{count} states measured, {failures} wrong")
sys.exit(1 if failures or count == 0 else 0)
