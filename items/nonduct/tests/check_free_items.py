"""Checks what itemrun --free wrote for the free item (class 1263) against the windows' table, worked out
here from the operation and the values the summary lists: the dimension labels in order, the connectors
(type, both size pairs: round names parameter 0 twice) and the seam (straights only), the length (in the
base unit, converted from the large unit only when the unit option chooses it), the connection point and
the ONorm values of codes 1 to 9. It makes no flat parts: parts.dxf holds no cut entity, model.dxf no face;
ezdxf audits both.

Usage: check_free_items.py FOLDER OPERATION [--onorm] [--unit K]"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audit, face_problems  # noqa: E402

# operation: labels, connector type, ends (0 none), straight
OPERATIONS = {
    "rectangular-end": ([50, 1], 1, 1),
    "rectangular-straight": ([50, 1, 120], 1, 2),
    "oval-end": ([50, 1], 3, 1),
    "oval-straight": ([50, 1, 120], 3, 2),
    "round-end": ([76], 2, 1),
    "round-straight": ([76, 120], 2, 2),
    "none": ([], 0, 0),
}
# pattern: ONorm code, for the operation (the windows' table)
ONORM = {("rectangular-end", "837"): 5, ("rectangular-straight", "166"): 93, ("none", "999"): 90}
# The large unit in the base unit: metres in millimetres, feet in inches.
LARGE = {"metric": 1000.0, "imperial": 12.0}


def near(a, b):
    return abs(a - b) <= 1e-3 + 1e-6 * max(abs(a), abs(b))


def read(folder):
    with open(os.path.join(folder, "summary.txt")) as f:
        lines = f.read().splitlines()
    facts = {"values": {}, "options": {}, "connectors": [], "seams": 0, "points": []}
    section = None
    for line in lines:
        words = line.split()
        if not words:
            continue
        if words[0] in ("parameters", "options", "connectors", "seams", "connection") and not line.startswith(" "):
            section = words[0]
            if words[0] == "seams":
                facts["seams"] = int(words[1])
        elif not line.startswith(" "):
            section = None
        if words[0] in ("pattern", "units", "parts"):
            facts[words[0]] = words[1]
        elif words[0] == "labels":
            facts["labels"] = [int(w) for w in words[1:]]
        elif words[0] == "onorm" and words[1] == "values":
            facts["onorm values"] = [float(w) for w in words[3:]]
        elif words[0] == "onorm":
            facts["onorm"], facts["length"], facts["second"] = int(words[1]), float(words[3]), float(words[5])
        elif words[0] == "pairs":
            facts["pairs"] = [tuple(int(v) for v in w.split("/")) for w in words[2:]]
        elif line.startswith("  ") and section == "parameters":
            facts["values"][int(words[1])] = float(words[3])
        elif line.startswith("  ") and section == "options":
            facts["options"][int(words[0])] = float(words[3])
        elif line.startswith("  ") and section == "connectors":
            facts["connectors"].append(int(words[4]))
        elif line.startswith("  ") and section == "connection":
            facts["points"].append((int(words[1]), int(words[3]), int(words[4]), float(words[6]), float(words[8])))
    return facts


def expected_onorm(code, onorm, labels, v):
    def by_label(label):
        return v[labels.index(label)] if label in labels else 0.0
    if onorm in (5, 93):
        return {1: v.get(1, 0.0), 2: v.get(0, 0.0), 9: v.get(2, 0.0) if onorm == 93 else 0.0}.get(code, 0.0)
    if onorm == 90:
        return {1: by_label(1), 2: by_label(50), 4: by_label(76), 9: by_label(120)}.get(code, 0.0)
    return 0.0


def main():
    folder, operation = sys.argv[1], sys.argv[2]
    onorm_setting = "--onorm" in sys.argv
    unit = int(sys.argv[sys.argv.index("--unit") + 1]) if "--unit" in sys.argv else None
    labels, kind, ends = OPERATIONS[operation]
    facts = read(folder)
    problems = []
    onorm = ONORM.get((operation, facts["pattern"]), 0)
    if facts["onorm"] != onorm:
        problems.append("ONorm code %d, not %d" % (facts["onorm"], onorm))
    shown = list(labels)
    if onorm_setting and onorm in (5, 93):
        shown[0], shown[1] = 2226, 2225
        if onorm == 93:
            shown[2] = 2227
    if facts["labels"] != shown:
        problems.append("labels %s, not %s" % (facts["labels"], shown))
    if facts["connectors"] != [kind] * ends:
        problems.append("connector types %s, not %s" % (facts["connectors"], [kind] * ends))
    pair = (0, 0) if kind == 2 else (0, 1)
    if facts["pairs"] != [pair] * ends:
        problems.append("pairs %s, not %s" % (facts["pairs"], [pair] * ends))
    if facts["seams"] != (1 if ends == 2 else 0):
        problems.append("%d seams" % facts["seams"])

    v = facts["values"]
    length = v[labels.index(120)] if 120 in labels else 0.0
    if unit == 1:
        length *= LARGE[facts["units"]]
    if not near(facts["length"], length):
        problems.append("length %g, not %g" % (facts["length"], length))
    points = [(0, 1, 2 if ends == 2 else 1, length, 0.0)] if ends else []
    if len(facts["points"]) != len(points) or any(
            a[:3] != b[:3] or not near(a[3], b[3]) or not near(a[4], b[4]) for a, b in zip(facts["points"], points)):
        problems.append("connection points %s, not %s" % (facts["points"], points))
    for code in range(1, 10):
        want = expected_onorm(code, onorm, labels, v)
        if not near(facts["onorm values"][code - 1], want):
            problems.append("ONorm value %d is %g, not %g" % (code, facts["onorm values"][code - 1], want))

    if facts["parts"] != "0":
        problems.append("%s flat parts" % facts["parts"])
    model = audit(os.path.join(folder, "model.dxf"), problems)
    problems += face_problems(model)
    if len(model.modelspace().query("3DFACE")) != 0:
        problems.append("the model has faces")
    parts = audit(os.path.join(folder, "parts.dxf"), problems)
    if len(parts.modelspace().query("LINE ARC CIRCLE LWPOLYLINE POLYLINE")) != 0:
        problems.append("parts.dxf draws entities")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
