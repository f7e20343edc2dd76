"""Checks a job part whose long edges carry the seam's allowance strips, an opening notched into them: read
back by ezdxf, every cut that leaves a long edge of the widest part's box runs straight out of it, square to
the edge, as deep as that edge's strip (the strip folds at the seam line, where the opening is that wide),
and there are as many as given.

Usage: check_strip_notches.py FOLDER LOW_STRIP HIGH_STRIP COUNT"""

import os
import sys

import ezdxf

TOLERANCE = 1e-6


def main():
    folder, low, high, count = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4])
    lines = [((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y))
             for e in ezdxf.readfile(os.path.join(folder, "parts.dxf")).modelspace() if e.dxftype() == "LINE"]
    # The widest part across its girth: between its two ends, the lines that span it from edge to edge.
    bottom = min(min(a[1], b[1]) for a, b in lines)
    top = max(max(a[1], b[1]) for a, b in lines)
    ends = [a[0] for a, b in lines if abs(abs(a[1] - b[1]) - (top - bottom)) <= TOLERANCE]
    left, right = min(ends), max(ends)
    problems, found = [], 0
    for a, b in lines:
        if not all(left - TOLERANCE <= p[0] <= right + TOLERANCE for p in (a, b)) or a[0] in ends and b[0] in ends:
            continue
        for edge, depth in ((bottom, low), (top, high)):
            on = [abs(p[1] - edge) <= TOLERANCE for p in (a, b)]
            if on[0] == on[1]:
                continue
            found += 1
            if abs(a[0] - b[0]) > TOLERANCE or abs(abs(a[1] - b[1]) - depth) > TOLERANCE:
                problems.append("a cut from (%.4f, %.4f) to (%.4f, %.4f) leaves the edge at %.4f, expected one "
                                "square to it %.4f deep" % (a + b + (edge, depth)))
    if found != count:
        problems.append("%d cuts leave the long edges, expected %d" % (found, count))
    for problem in problems:
        print("   ", problem)
    print("%s: %s" % (folder, "ok" if not problems else "FAILED"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
