"""Reads the chain drawings the link geometry tests wrote with ezdxf and checks them with shapely, both
libraries we did not write: each file audits clean, holds chain lines, and no chain line crosses the square
on layer OTHER.

Usage: check_chain_dxf.py FILE..."""

import sys

import ezdxf
from shapely.geometry import LineString
from shapely.ops import unary_union


def check(path):
    faults = []
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        faults.append("%s: %d audit errors" % (path, len(auditor.errors)))
    lines = {"CHAIN": [], "OTHER": []}
    for entity in doc.modelspace().query("LINE"):
        layer = entity.dxf.layer.upper()
        if layer in lines:
            lines[layer].append(LineString([tuple(entity.dxf.start)[:2], tuple(entity.dxf.end)[:2]]))
    if not lines["CHAIN"] or not lines["OTHER"]:
        faults.append("%s: chain or other contour missing" % path)
        return faults
    other = unary_union(lines["OTHER"])
    for leg in lines["CHAIN"]:
        if leg.intersects(other):
            faults.append("%s: chain line %s crosses another contour" % (path, leg.wkt))
    return faults


def main(paths):
    faults = [fault for path in paths for fault in check(path)]
    for fault in faults:
        print(fault)
    print("%d drawings, %d faults" % (len(paths), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
