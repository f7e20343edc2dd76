#!/usr/bin/python3
"""The islands the TrueType text tool made of "AB": each a closed ring of segments, a valid polygon to
shapely; the counters lie inside their letter's outer contour."""
import sys

from shapely.geometry import Polygon


def main(name):
    islands = []
    for line in open(name):
        if line.startswith("island"):
            islands.append([])
        elif line.strip():
            islands[-1].append(tuple(map(float, line.split())))
    if len(islands) != 5:
        print("expected 5 islands, found", len(islands))
        return 1
    polygons = []
    for number, segments in enumerate(islands):
        for (a, b) in zip(segments, segments[1:] + segments[:1]):
            if abs(a[2] - b[0]) > 1e-9 or abs(a[3] - b[1]) > 1e-9:
                print("island", number, "is not a closed chain")
                return 1
        polygon = Polygon([(s[0], s[1]) for s in segments])
        if not polygon.is_valid or polygon.area <= 0:
            print("island", number, "is not a valid polygon")
            return 1
        polygons.append(polygon)
    # A: an outline and its counter; B: an outline and two counters, in whatever order the font has them.
    for letter in (polygons[0:2], polygons[2:5]):
        outer = max(letter, key=lambda p: p.area)
        for inner in letter:
            if inner is not outer and not outer.contains(inner):
                print("a counter lies outside its letter")
                return 1
    print("5 islands closed and valid, counters inside their letters")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
