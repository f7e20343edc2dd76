"""Reads the part drawings the geometry tests wrote with ezdxf, a DXF library we did not write, and checks
them against what the tests say each file holds: a clean audit (ezdxf's own and its command line's),
release 12, the layers, and every entity in order with its layer and coordinates. Clockwise arcs must come
back as the counter-clockwise arc between the same two points (their angles exchanged in the file).

ezdxf merges layer table entries whose names differ only in case and lets entities name layers the table
lacks, so the layer table is also read as the file holds it: each name once, ignoring case, and every
entity's layer among them."""

import subprocess
import sys

import ezdxf

TOLERANCE = 1e-5


def near(a, b):
    return abs(a - b) <= TOLERANCE


def near_point(p, x, y):
    return near(p[0], x) and near(p[1], y)


def read_expectations(path):
    files = []
    current = None
    with open(path) as text:
        for line in text:
            words = line.split()
            if not words:
                continue
            if words[0] == "FILE":
                # The test writes the path as Windows names it ("Z:/..."); the host's own path is the rest.
                current = {"path": line[5:].strip().removeprefix("Z:"), "layers": set(), "entities": []}
            elif words[0] == "LAYERS":
                current["layers"] = set(words[1:])
            elif words[0] == "END":
                files.append(current)
            else:
                current["entities"].append(words)
    return files


def check_entity(entity, words):
    kind, layer = words[0], words[1]
    values = [float(w) for w in words[2:]]
    if entity.dxftype() != kind:
        return "type %s, expected %s" % (entity.dxftype(), kind)
    if entity.dxf.layer != layer:
        return "layer %s, expected %s" % (entity.dxf.layer, layer)
    if kind == "LINE":
        s, e = entity.dxf.start, entity.dxf.end
        if not (near_point(s, values[0], values[1]) and near_point(e, values[2], values[3])):
            return "line %s-%s, expected %s" % (s, e, values)
    elif kind == "ARC":
        cx, cy, r, sx, sy, ex, ey, clockwise = values
        if not (near_point(entity.dxf.center, cx, cy) and near(entity.dxf.radius, r)):
            return "arc centre %s radius %s, expected %s" % (entity.dxf.center, entity.dxf.radius, values)
        first, last = entity.start_point, entity.end_point
        if clockwise:
            sx, sy, ex, ey = ex, ey, sx, sy
        if not (near_point(first, sx, sy) and near_point(last, ex, ey)):
            return "arc from %s to %s, expected %s" % (first, last, values)
    elif kind == "CIRCLE":
        if not (near_point(entity.dxf.center, values[0], values[1]) and near(entity.dxf.radius, values[2])):
            return "circle %s %s, expected %s" % (entity.dxf.center, entity.dxf.radius, values)
    return None


def raw_layer_table(path):
    """The names of the LAYER table's entries as the file holds them."""
    with open(path, newline="") as text:
        lines = [line.rstrip("\r\n") for line in text]
    pairs = [(lines[i].strip(), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]
    names = []
    in_entry = False
    for code, value in pairs:
        if code == "2" and value == "ENTITIES":
            break
        if code == "0":
            in_entry = value == "LAYER"
        elif code == "2" and in_entry:
            names.append(value)
            in_entry = False
    return names


def command_line_audit(path):
    """ezdxf's audit command; it reports problems on its output and exits 0 either way."""
    run = subprocess.run([sys.executable, "-m", "ezdxf", "audit", path], capture_output=True, text=True)
    if run.returncode != 0 or "No errors found" not in run.stdout:
        return ["ezdxf audit: " + " | ".join(line for line in run.stdout.splitlines() + run.stderr.splitlines()
                                             if line.strip())]
    return []


def check_file(expected):
    problems = command_line_audit(expected["path"])
    table = raw_layer_table(expected["path"])
    folded = [name.upper() for name in table]
    for name in sorted(set(n for n in folded if folded.count(n) > 1)):
        problems.append("layer table lists %s more than once (ignoring case)" % name)
    doc = ezdxf.readfile(expected["path"])
    if doc.dxfversion != "AC1009":
        problems.append("version %s" % doc.dxfversion)
    auditor = doc.audit()
    for error in auditor.errors:
        problems.append("audit error: %s" % error.message)
    for fix in auditor.fixes:
        problems.append("audit fix: %s" % fix.message)
    layers = {layer.dxf.name for layer in doc.layers} - {"0", "Defpoints"}
    if layers != expected["layers"]:
        problems.append("layers %s, expected %s" % (sorted(layers), sorted(expected["layers"])))
    entities = list(doc.modelspace())
    if len(entities) != len(expected["entities"]):
        problems.append("%d entities, expected %d" % (len(entities), len(expected["entities"])))
    for number, (entity, words) in enumerate(zip(entities, expected["entities"])):
        problem = check_entity(entity, words)
        if problem:
            problems.append("entity %d: %s" % (number, problem))
        elif entity.dxf.layer not in table:
            problems.append("entity %d on layer %s, which the table does not list" % (number, entity.dxf.layer))
    return problems


def main():
    files = read_expectations(sys.argv[1])
    if not files:
        print("no drawings to check")
        return 1
    failed = False
    for expected in files:
        problems = check_file(expected)
        print("%s: %d entities, %s" % (expected["path"], len(expected["entities"]),
                                         "ok" if not problems else "FAILED"))
        for problem in problems:
            print("   ", problem)
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
