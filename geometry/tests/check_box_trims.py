#!/usr/bin/python3
"""Checks the islands the geometry tests trimmed to a box against shapely's intersection.

Each file holds cases: "CASE name", "BOX minx miny maxx maxy", the source contour as "SOURCE kind count"
with the linearised ring's points, every remaining piece as "RESULT kind count" with its points, the uncut
stretches as "UNCUT x1 y1 x2 y2" lines, then "END". For every case: each piece is a valid closed ring; the
pieces are shapely's intersection of the source's area with the box (as many, with the same areas, and
together the same region); every uncut stretch lies on the box's edge.
"""
import sys

from shapely.geometry import LineString, Polygon, box as make_box
from shapely.ops import unary_union

from check_profile_splits import TOLERANCES, read_points


def cases(path):
    current = None
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if not fields:
                continue
            tag = fields[0]
            if tag == "CASE":
                current = {"name": fields[1], "source": None, "results": [], "uncut": []}
            elif tag == "BOX":
                current["box"] = make_box(*map(float, fields[1:5]))
            elif tag == "SOURCE":
                current["source"] = read_points(lines, int(fields[2]))
            elif tag == "RESULT":
                current["results"].append(read_points(lines, int(fields[2])))
            elif tag == "UNCUT":
                x1, y1, x2, y2 = map(float, fields[1:5])
                current["uncut"].append(LineString([(x1, y1), (x2, y2)]))
            elif tag == "END":
                yield current
                current = None
            else:
                raise ValueError("unexpected line: " + line)


def main(paths):
    failures = []
    count = pieces_checked = 0
    for path in paths:
        chord, geometry = TOLERANCES["imperial" if "imperial" in path else "metric"]
        for case in cases(path):
            count += 1
            name = "%s %s" % (path.rsplit("/", 1)[-1], case["name"])
            polygons = []
            for ring in case["results"]:
                gap = LineString([ring[0], ring[-1]]).length
                if gap > geometry:
                    failures.append("%s: a piece is open by %.6f" % (name, gap))
                ring[-1] = ring[0]
                polygon = Polygon(ring)
                if not polygon.is_valid:
                    failures.append("%s: a piece is not a simple polygon" % name)
                polygons.append(polygon)
            source = Polygon(case["source"])
            expected = source.intersection(case["box"])
            parts = [g for g in getattr(expected, "geoms", [expected]) if g.area > 1e-9]
            allowed = 2 * chord * (source.length + sum(p.length for p in polygons)) + 1e-9
            if len(parts) != len(polygons):
                failures.append("%s: %d pieces, shapely %d" % (name, len(polygons), len(parts)))
                continue
            for a, b in zip(sorted(p.area for p in polygons), sorted(p.area for p in parts)):
                if abs(a - b) > allowed:
                    failures.append("%s: piece area %.6f, shapely %.6f" % (name, a, b))
            if polygons:
                outside = unary_union(polygons).symmetric_difference(expected).area
                if outside > allowed:
                    failures.append("%s: %.6f of area differs from shapely's" % (name, outside))
            edge = case["box"].exterior.buffer(geometry)
            for stretch in case["uncut"]:
                if not edge.contains(stretch):
                    failures.append("%s: an uncut stretch %s is off the box's edge" % (name, stretch.wkt))
            pieces_checked += len(polygons)
    for failure in failures[:50]:
        print(failure)
    print("%d cases, %d pieces checked, %d failures" % (count, pieces_checked, len(failures)))
    if count < 20:
        print("too few cases: were the files written?")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
