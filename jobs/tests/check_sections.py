#!/usr/bin/python3
"""The sections of an oversize part: the first ring the job part test wrote is the part, the others its
sections. Each section is a valid polygon, together they cover the part, and their areas add up to the part's
plus the seam allowances raised on the new edges (8 and 12 along each 1000 long cut)."""
import sys
from shapely.geometry import Polygon
from shapely.ops import unary_union

ALLOWANCES = (8 + 12) * 1000


def read_rings(path):
    rings = []
    with open(path) as source:
        for row in source:
            values = [float(v) for v in row.split()]
            rings.append(Polygon(list(zip(values[0::2], values[1::2]))))
    return rings


rings = read_rings(sys.argv[1] + "/sections.txt")
if len(rings) < 3:
    sys.exit("expected the part and at least two sections, got %d rings" % len(rings))
part, sections = rings[0], rings[1:]
for index, section in enumerate(sections):
    if not section.is_valid:
        sys.exit("section %d is not a valid polygon" % index)
uncovered = part.difference(unary_union(sections)).area
if uncovered > 1e-6:
    sys.exit("the sections leave %.6f of the part uncovered" % uncovered)
total = sum(section.area for section in sections)
if abs(total - (part.area + ALLOWANCES)) > 1e-3:
    sys.exit("sections add up to %.6f, expected %.6f" % (total, part.area + ALLOWANCES))
print("%d sections cover the part; areas %.3f = part %.3f + allowances %d" % (len(sections), total, part.area,
                                                                                ALLOWANCES))
