#!/usr/bin/python3
"""Checks the profile splits that the geometry tests wrote against shapely's own split.

Each file holds cases: "CASE name", the source part's closed contours as "SOURCE kind count" with the
linearised ring's points (kind 2 outline, 1 hole), "PROFILE count" with the profile's points, then every
closed contour of every result part as "RESULT kind count" with its points, and "END". For every case:
each result ring closes within the geometry tolerance and is a valid polygon; the result outlines, each
less the holes it holds, are the polygons of shapely's split of the source along the profile (as many,
with the same areas); the areas add up to the source's.
"""
import sys

from shapely.geometry import LineString, LinearRing, Polygon
from shapely.ops import split, unary_union

TOLERANCES = {"metric": (0.001, 0.01), "imperial": (0.00005, 0.0005)}   # chord, geometry


def read_points(lines, count):
    return [tuple(map(float, next(lines).split())) for _ in range(count)]


def cases(path):
    current = None
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if not fields:
                continue
            tag = fields[0]
            if tag == "CASE":
                current = {"name": fields[1], "sources": [], "profile": None, "results": []}
            elif tag in ("SOURCE", "RESULT"):
                ring = read_points(lines, int(fields[2]))
                current["sources" if tag == "SOURCE" else "results"].append((int(fields[1]), ring))
            elif tag == "PROFILE":
                current["profile"] = read_points(lines, int(fields[1]))
            elif tag == "END":
                yield current
                current = None
            else:
                raise ValueError("unexpected line: " + line)


def material(rings):
    outlines = [Polygon(r) for k, r in rings if k == 2]
    holes = [Polygon(r) for k, r in rings if k == 1]
    shape = unary_union(outlines)
    return shape.difference(unary_union(holes)) if holes else shape


def pieces(rings):
    """Each outline less the holes that lie in it."""
    outlines = [Polygon(r) for k, r in rings if k == 2]
    holes = [Polygon(r) for k, r in rings if k == 1]
    result = []
    for outline in outlines:
        inside = [h for h in holes if outline.contains(h.representative_point())]
        result.append(outline.difference(unary_union(inside)) if inside else outline)
    return result


def perimeter(rings):
    return sum(LinearRing(r).length for _, r in rings)


def main(paths):
    failures = []
    count = 0
    pieces_checked = 0
    for path in paths:
        chord, geometry = TOLERANCES["imperial" if "imperial" in path else "metric"]
        for case in cases(path):
            count += 1
            name = "%s %s" % (path.rsplit("/", 1)[-1], case["name"])
            for kind, ring in case["results"]:
                gap = LineString([ring[0], ring[-1]]).length
                if gap > geometry:
                    failures.append("%s: a result ring is open by %.6f" % (name, gap))
                # Closed within the tolerance: the ring's last point is its first.
                ring[-1] = ring[0]
                if not Polygon(ring).is_valid:
                    failures.append("%s: a result ring of kind %d is not a simple polygon" % (name, kind))
            source = material(case["sources"])
            allowed = 2 * chord * (perimeter(case["sources"]) + perimeter(case["results"])) + 1e-9
            ours = sorted(p.area for p in pieces(case["results"]))
            theirs = sorted(g.area for g in split(source, LineString(case["profile"])).geoms if g.area > 1e-12)
            if len(ours) != len(theirs):
                failures.append("%s: %d pieces, shapely %d" % (name, len(ours), len(theirs)))
                continue
            for a, b in zip(ours, theirs):
                if abs(a - b) > allowed:
                    failures.append("%s: piece area %.6f, shapely %.6f" % (name, a, b))
            if abs(sum(ours) - source.area) > allowed:
                failures.append("%s: areas add up to %.6f, source %.6f" % (name, sum(ours), source.area))
            pieces_checked += len(ours)
    for failure in failures[:50]:
        print(failure)
    print("%d cases, %d pieces checked, %d failures" % (count, pieces_checked, len(failures)))
    if count < 100:
        print("too few cases: were the files written?")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
