#!/usr/bin/python3
"""Audits the common-line sheet drawing with ezdxf: no audit errors, and the shared edge drawn once (one
line entity on the middle of the gap, x = 102, and no other entity along it)."""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    problems = ["audit error: %s" % e.message for e in auditor.errors]
    on_gap = 0
    for entity in doc.modelspace():
        if entity.dxftype() == "LINE":
            s, e = entity.dxf.start, entity.dxf.end
            if abs(s.x - 102) < 1e-6 and abs(e.x - 102) < 1e-6:
                on_gap += 1
        elif entity.dxftype() == "LWPOLYLINE":
            points = list(entity.get_points("xy"))
            for a, b in zip(points, points[1:]):
                if abs(a[0] - 102) < 1e-6 and abs(b[0] - 102) < 1e-6 and abs(a[1] - b[1]) > 1e-6:
                    on_gap += 1
    if on_gap != 1:
        problems.append("the shared edge is drawn %d times" % on_gap)
    for p in problems:
        print(p)
    print("%s: %d problems" % (path, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
