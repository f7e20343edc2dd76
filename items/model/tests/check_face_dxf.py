"""Reads the face drawing the item model tests wrote with ezdxf, a DXF library we did not write: a clean
audit, release 12, and one 3DFACE whose four corners are the ones the test wrote, at seven decimals."""

import sys

import ezdxf

TOLERANCE = 1e-9


def main():
    with open(sys.argv[1]) as text:
        lines = [line.strip() for line in text if line.strip()]
    path = lines[0]
    corners = [tuple(float(v) for v in line.split()) for line in lines[1:5]]
    problems = []
    doc = ezdxf.readfile(path)
    if doc.dxfversion != "AC1009":
        problems.append("version %s" % doc.dxfversion)
    auditor = doc.audit()
    problems += ["audit error: %s" % e.message for e in auditor.errors]
    problems += ["audit fix: %s" % f.message for f in auditor.fixes]
    faces = [e for e in doc.modelspace() if e.dxftype() == "3DFACE"]
    others = [e.dxftype() for e in doc.modelspace() if e.dxftype() != "3DFACE"]
    if len(faces) != 1 or others:
        problems.append("%d faces and %s, expected one face alone" % (len(faces), others))
    else:
        found = [tuple(v) for v in faces[0].wcs_vertices(close=False)]
        if len(found) == 3:   # ezdxf leaves out a fourth corner equal to the third
            found.append(found[2])
        for number, (got, want) in enumerate(zip(found, corners)):
            if any(abs(g - w) > TOLERANCE for g, w in zip(got, want)):
                problems.append("corner %d is %s, expected %s" % (number, got, want))
        if faces[0].dxf.layer != "0":
            problems.append("layer %s, expected 0" % faces[0].dxf.layer)
    print("%s: %s" % (path, "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
