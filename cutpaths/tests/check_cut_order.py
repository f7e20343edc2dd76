"""Reads the cutting orders the sequencing tests wrote and checks them with shapely, a geometry library we
did not write: in every case no hole (kind 1) that an outline (kind 2) contains is cut after that outline.

The file holds "case corner mode grouped count" lines, each followed by count lines "kind minx miny maxx
maxy" of the axis-parallel square contours in cutting order.

Usage: check_cut_order.py FILE"""

import sys

from shapely.geometry import box


def main(path):
    with open(path) as text:
        lines = [line.split() for line in text if line.strip()]
    at, cases, faults = 0, 0, []
    while at < len(lines):
        head = lines[at]
        count = int(head[4])
        shapes = [(int(row[0]), box(*map(float, row[1:5]))) for row in lines[at + 1:at + 1 + count]]
        at += 1 + count
        cases += 1
        for i, (kind, outline) in enumerate(shapes):
            if kind != 2:
                continue
            for j in range(i + 1, len(shapes)):
                if shapes[j][0] == 1 and outline.contains(shapes[j][1]):
                    faults.append("case %s: hole %d cut after its outline %d" % (" ".join(head[1:4]), j, i))
    if cases == 0:
        faults.append("no cases written")
    for fault in faults:
        print(fault)
    print("%d cases, %d faults" % (cases, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
