#!/usr/bin/python3
"""Checks the remnants imported from a DXF drawing against the drawing itself, read by ezdxf and measured
by shapely (libraries we did not write): every outline of the drawing, its holes filled, is one remnant's
area, and the holes' areas are the regions' areas. The remnants come as the lines drive_fixture's
remnant-read prints, on standard input.

Usage: check_remnant_areas.py DRAWING < remnant-lines
"""
import re
import sys

import ezdxf
from shapely.geometry import LineString, Point, Polygon
from shapely.ops import polygonize

doc = ezdxf.readfile(sys.argv[1])
lines = [LineString([(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)]) for e in doc.modelspace().query("LINE")]
shapes = list(polygonize(lines))
shapes += [Point(c.dxf.center.x, c.dxf.center.y).buffer(c.dxf.radius, 256) for c in doc.modelspace().query("CIRCLE")]
# Each contour as the area it closes round (polygonize leaves a hole's area out of the plate around it).
shapes = [Polygon(shape.exterior) for shape in shapes]
# The outlines are the shapes no other one holds; the rest are holes of the one around them.
outlines = []
for shape in shapes:
    if not any(other is not shape and other.contains(shape) for other in shapes):
        holes = [s for s in shapes if s is not shape and shape.contains(s)]
        outlines.append((shape.area, sum(h.area for h in holes)))

remnants = []
for line in sys.stdin:
    m = re.search(r"area ([0-9.]+) region area ([0-9.]+)", line)
    if m:
        remnants.append((float(m.group(1)), float(m.group(2))))

failed = len(remnants) != len(outlines)
print(f"drawing outlines {len(outlines)}, remnants {len(remnants)}")
for area, holes in sorted(outlines):
    match = [r for r in remnants if abs(r[0] - area) <= 1e-3 * area and abs(r[1] - holes) <= 1e-3 * max(holes, 1)]
    print(f"outline area {area:.1f} holes {holes:.1f}: {'found' if match else 'MISSING'}")
    failed = failed or not match
sys.exit(1 if failed else 0)
