#!/usr/bin/python3
"""Checks the rips and chop pieces the nesting tests wrote against their parts with shapely.

Usage: rip_chop_check.py FILE.json...
Each file holds the parts' outlines, the part gap, the rips' cut pieces and the chop pieces: no rip piece
may come into a part grown by the gap, and no chop piece into a part.
"""
import json
import sys

from shapely.geometry import LineString, Polygon


def check(path):
    with open(path) as f:
        data = json.load(f)
    gap = data["gap"]
    faults = 0
    parts = [Polygon(p) for p in data["parts"]]
    for name, pieces, grow in (("rip", data["rips"], gap), ("chop", data["chops"], 0)):
        for piece in pieces:
            line = LineString(piece)
            for i, part in enumerate(parts):
                # Mitred growth keeps a box a box; a hair less so that a line along the grown edge passes.
                zone = part.buffer(grow - 1e-6, join_style=2) if grow > 0 else part.buffer(-1e-6, join_style=2)
                if line.intersects(zone):
                    print(f"{path}: {name} piece {piece} enters part {i}")
                    faults += 1
    if not data["rips"] and not data["chops"]:
        print(f"{path}: nothing to check")
        faults += 1
    return faults


if __name__ == "__main__":
    total = sum(check(p) for p in sys.argv[1:])
    print("faults:", total)
    sys.exit(1 if total else 0)
