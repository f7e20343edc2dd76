"""What the checkers of the branches the item develops itself share: the model's faces read and audited
with no edge in more than two faces, and the command line (CASES_DIR CASE ... [--segments N])."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "further", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audit  # noqa: E402
from check_model_items import match_loops, open_loops, split_edges  # noqa: E402
from check_tray_models import face_corners  # noqa: E402


def audited_faces(folder, problems):
    """The corners of model.dxf's faces on layer 0 and their edges counted, the model audited and no edge
    in more than two faces."""
    doc = audit(os.path.join(folder, "model.dxf"), problems)
    faces = [face_corners(e) for e in doc.modelspace().query("3DFACE") if e.dxf.layer == "0"]
    if not faces:
        problems.append("model: no faces")
    edges = split_edges(faces)
    problems += ["model: edge %s %s in %d faces" % (e[0], e[1], c) for e, c in edges.items() if c > 2][:5]
    return faces, edges


def model_faces(folder, problems, ends, others):
    """The corners of model.dxf's faces on layer 0, the model audited, its edges shared at most twice and
    open only at the round ends given ((centre, radius) each) and at the loops each test in others takes (a
    test of a loop's centre, taking at least one: where a surface stands on another without sharing its
    edges)."""
    faces, edges = audited_faces(folder, problems)
    found, loop_problems = open_loops(edges)
    problems += ["model: " + p for p in loop_problems]
    for test in others:
        hits = [f for f in found if test(f[0])]
        if not hits:
            problems.append("model: no open loop where a surface stands on another")
        found = [f for f in found if f not in hits]
    match_loops(found, [(c, r, r) for c, r in ends], problems, "model: ")
    return faces


def report(folder, what, problems):
    print("%s: %s, %s" % (os.path.basename(folder), what, "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return not problems


def run(check, doc):
    """check(folder, n) for every case named on the command line; the exit code."""
    args = sys.argv[1:]
    n = 48
    if "--segments" in args:
        at = args.index("--segments")
        n = int(args[at + 1])
        args = args[:at] + args[at + 2:]
    if len(args) < 2:
        print(doc)
        return 2
    results = [check(os.path.join(args[0], name), n) for name in args[1:]]
    return 0 if all(results) else 1
