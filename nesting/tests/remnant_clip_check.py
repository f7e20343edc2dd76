#!/usr/bin/python3
"""Checks remnant outlines cut back by a rip against shapely's own difference.

Usage: remnant_clip_check.py remnants.json
Each case holds the remnant's outline before, the rip's kept area and the outline the system kept: the kept
outline must be one valid polygon equal to the largest piece of the outline minus the rip area.
"""
import json
import sys

from shapely.geometry import Polygon


def main(path):
    with open(path) as f:
        cases = json.load(f)
    faults = 0
    for case in cases:
        outline, rip, kept = Polygon(case["outline"]), Polygon(case["rip"]), Polygon(case["kept"])
        expected = outline.difference(rip)
        if expected.geom_type == "MultiPolygon":
            expected = max(expected.geoms, key=lambda g: g.area)
        off = kept.symmetric_difference(expected).area
        ok = kept.is_valid and off <= 1e-6 * expected.area and len(kept.interiors) == 0
        print(f"{case['name']}: kept {kept.area:.1f}, expected {expected.area:.1f}, off by {off:.4f}"
              + ("" if ok else "  FAULT"))
        faults += not ok
    if not cases:
        print("nothing to check")
        faults += 1
    print("faults:", faults)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
