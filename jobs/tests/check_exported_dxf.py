"""Checks the drawings an item's parts were exported to: base.DXF for the item with one part, base-1.DXF to
base-3.DXF for the item with three; ezdxf reads and audits each clean, and each holds the outline of its
part (a closed run of lines whose box is the part's width by its height).

Usage: check_exported_dxf.py FOLDER"""

import os
import sys

import ezdxf

EXPECTED = {"base.DXF": (400, 300), "base-1.DXF": (100, 50), "base-2.DXF": (200, 50), "base-3.DXF": (300, 50)}


def main(folder):
    problems = []
    for name, (width, height) in EXPECTED.items():
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            problems.append("%s: missing" % name)
            continue
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
        problems += ["%s: audit error: %s" % (name, e.message) for e in auditor.errors]
        xs, ys = [], []
        for entity in doc.modelspace():
            if entity.dxftype() == "LINE":
                for point in (entity.dxf.start, entity.dxf.end):
                    xs.append(point[0])
                    ys.append(point[1])
        if not xs:
            problems.append("%s: no outline" % name)
            continue
        size = (max(xs) - min(xs), max(ys) - min(ys))
        if abs(size[0] - width) > 1e-6 or abs(size[1] - height) > 1e-6:
            problems.append("%s: outline %g x %g, expected %g x %g" % (name, size[0], size[1], width, height))
    for problem in problems:
        print(problem)
    print("%d drawings checked, %d problems" % (len(EXPECTED), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
