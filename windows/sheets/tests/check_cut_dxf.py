"""Checks the DXF file of the test sheet's cuts after start, lead and chain edits with a library we did not
write: ezdxf reads and audits it, it holds the cut entities of the sheet's plates, and every point lies on
the 1000 x 500 sheet.

Usage: check_cut_dxf.py FILE"""

import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        sys.exit("audit: %d errors in %s" % (len(auditor.errors), path))
    points = []
    count = 0
    for e in doc.modelspace():
        kind = e.dxftype()
        if kind == "LINE":
            points += [e.dxf.start, e.dxf.end]
        elif kind in ("ARC", "CIRCLE"):
            points.append(e.dxf.center)
        elif kind == "LWPOLYLINE":
            points += [tuple(p[:2]) for p in e.get_points()]
        else:
            continue
        count += 1
    if count < 12:
        sys.exit("only %d cut entities" % count)
    for p in points:
        if not (-1 <= p[0] <= 1001 and -1 <= p[1] <= 501):
            sys.exit("a point off the sheet: %s" % (p,))
    print("audited: %d entities" % count)


if __name__ == "__main__":
    main(sys.argv[1])
