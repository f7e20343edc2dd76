"""Reads the face drawings the item model tests wrote (one face, a box model, an empty model) with ezdxf, a
DXF library we did not write: for each, a clean audit, release 12, only 3DFACE entities on layer 0, as
many as the test listed, in its order, with the corners it wrote at seven decimals. A model without faces
gives a valid file with an empty ENTITIES section.

The list names each drawing and its face count on one line, then four corner lines (x y z) per face. A
name that is not absolute lies in FOLDER; lines starting with # are comments.

Usage: check_model_dxf.py LIST [FOLDER]"""

import os
import sys

import ezdxf

TOLERANCE = 1e-9


def read_expectations(path, folder):
    models = []
    with open(path) as text:
        lines = [line.split() for line in text if line.strip() and not line.startswith("#")]
    at = 0
    while at < len(lines):
        # The test writes the path as Windows names it ("Z:/..."); the host's own path is the rest.
        name, count = os.path.join(folder, lines[at][0].removeprefix("Z:")), int(lines[at][1])
        at += 1
        faces = []
        for _ in range(count):
            faces.append([tuple(float(v) for v in lines[at + k]) for k in range(4)])
            at += 4
        models.append((name, faces))
    return models


def check_entities_section(path, count):
    """The file itself holds one ENTITIES section with one 3DFACE per face (none for an empty model)."""
    with open(path) as text:
        tags = [line.strip() for line in text]
    pairs = list(zip(tags[0::2], tags[1::2]))
    starts = [i for i, (code, value) in enumerate(pairs) if code == "2" and value == "ENTITIES"]
    if len(starts) != 1 or pairs[starts[0] - 1] != ("0", "SECTION"):
        return ["no single ENTITIES section"]
    end = next((i for i in range(starts[0], len(pairs)) if pairs[i] == ("0", "ENDSEC")), None)
    if end is None:
        return ["the ENTITIES section never ends"]
    inside = [value for code, value in pairs[starts[0] + 1:end] if code == "0"]
    if inside != ["3DFACE"] * count:
        return ["the ENTITIES section holds %s" % inside[:5]]
    return []


def check(path, faces):
    problems = []
    doc = ezdxf.readfile(path)
    if doc.dxfversion != "AC1009":
        problems.append("version %s" % doc.dxfversion)
    auditor = doc.audit()
    problems += ["audit error: %s" % e.message for e in auditor.errors]
    problems += ["audit fix: %s" % f.message for f in auditor.fixes]
    found = [e for e in doc.modelspace() if e.dxftype() == "3DFACE"]
    others = [e.dxftype() for e in doc.modelspace() if e.dxftype() != "3DFACE"]
    if others:
        problems.append("entities other than faces: %s" % others)
    if len(found) != len(faces):
        problems.append("%d faces, expected %d" % (len(found), len(faces)))
    for number, (entity, corners) in enumerate(zip(found, faces)):
        got = [tuple(v) for v in entity.wcs_vertices(close=False)]
        if len(got) == 3:   # ezdxf leaves out a fourth corner equal to the third
            got.append(got[2])
        for k, (g, w) in enumerate(zip(got, corners)):
            if any(abs(a - b) > TOLERANCE for a, b in zip(g, w)):
                problems.append("face %d corner %d is %s, expected %s" % (number, k, g, w))
        if entity.dxf.layer != "0":
            problems.append("face %d on layer %s, expected 0" % (number, entity.dxf.layer))
    problems += check_entities_section(path, len(faces))
    print("%s: %d faces, %s" % (path, len(found), "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return not problems


def main():
    models = read_expectations(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "")
    if not models:
        print("no models to check")
        return 1
    results = [check(path, faces) for path, faces in models]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
