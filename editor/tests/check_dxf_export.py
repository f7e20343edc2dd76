"""Checks the DXF file the editor's export wrote for the marked rectangle (a 100 x 50 outline with a hole
of radius 5 about (20, 10)) with a library we did not write: ezdxf reads and audits it, the outline's lines
close (each end met by exactly one other end, or a closed polyline) and span 100 x 50, and the hole is one
circle of radius 5.

Usage: check_dxf_export.py FILE"""

import sys
from collections import Counter

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        sys.exit("audit: %d errors in %s" % (len(auditor.errors), path))
    msp = doc.modelspace()
    ends = Counter()
    xs, ys = [], []
    polylines = 0
    for e in msp:
        kind = e.dxftype()
        if kind == "LINE":
            for p in (e.dxf.start, e.dxf.end):
                key = (round(p[0], 6), round(p[1], 6))
                ends[key] += 1
                xs.append(p[0])
                ys.append(p[1])
        elif kind == "LWPOLYLINE":
            points = [tuple(p[:2]) for p in e.get_points()]
            if not (e.closed or points[0] == points[-1]):
                sys.exit("an open polyline")
            polylines += 1
            xs += [p[0] for p in points]
            ys += [p[1] for p in points]
    if any(count != 2 for count in ends.values()):
        sys.exit("the outline's lines do not close: %s" % dict(ends))
    if not xs or not ends and not polylines:
        sys.exit("no outline")
    width, height = max(xs) - min(xs), max(ys) - min(ys)
    if abs(width - 100) > 1e-6 or abs(height - 50) > 1e-6:
        sys.exit("the outline spans %g x %g" % (width, height))
    circles = [e for e in msp if e.dxftype() == "CIRCLE"]
    if len(circles) != 1 or abs(circles[0].dxf.radius - 5) > 1e-6:
        sys.exit("holes: %s" % [c.dxf.radius for c in circles])
    centre = circles[0].dxf.center
    if abs(centre[0] - min(xs) - 20) > 1e-6 or abs(centre[1] - min(ys) - 10) > 1e-6:
        sys.exit("the hole lies at %s" % (tuple(centre),))
    print("ok: audited, closed outline %g x %g, one hole of radius 5" % (width, height))


if __name__ == "__main__":
    main(sys.argv[1])
