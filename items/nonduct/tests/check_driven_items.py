"""Checks what itemrun wrote for the dimension-driven item (class 1998) on a job part read from a DXF file:
each dimension measures what its parameter drives on the reshaped part, the between-island passes ran as
often as expected, the part kept the islands expected, the model drew its lines and arcs, and ezdxf audits
parts.dxf and model.dxf.

Usage: check_driven_items.py FOLDER [--islands N] [--passes N] [--width W] [--measure-not N]"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audit, face_problems  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--islands", type=int)
    parser.add_argument("--passes", type=int)
    parser.add_argument("--width", type=float, help="the width of the first island's box")
    parser.add_argument("--measure-not", type=int, action="append", default=[],
                        help="a dimension that fights another and so need not measure its value")
    args = parser.parse_args()
    with open(os.path.join(args.folder, "summary.txt")) as f:
        lines = f.read().splitlines()
    problems = []
    islands = [line.split() for line in lines if line.startswith("  island ")]
    for line in lines:
        words = line.split()
        if words[:1] == ["dimensions"] and args.passes is not None and int(words[3]) != args.passes:
            problems.append("%s passes, not %d" % (words[3], args.passes))
        if len(words) == 7 and words[1] == "kind" and words[3] == "measure":
            n, measure, drives = int(words[0]), float(words[4]), float(words[6])
            if n not in args.measure_not and abs(measure - drives) > 1e-3:
                problems.append("dimension %d measures %g, not %g" % (n, measure, drives))
    if args.islands is not None and len(islands) != args.islands:
        problems.append("%d islands, not %d" % (len(islands), args.islands))
    if args.width is not None and islands:
        words = islands[0]
        at = words.index("extents")
        width = float(words[at + 3]) - float(words[at + 1])
        if abs(width - args.width) > 1e-3:
            problems.append("the first island is %g wide, not %g" % (width, args.width))
    model = audit(os.path.join(args.folder, "model.dxf"), problems)
    problems += face_problems(model)
    # The model's drawing holds its faces only; its lines and arcs are counted in the summary.
    entities = [int(line.split()[4]) for line in lines if line.startswith("model faces")]
    if not entities or entities[0] < sum(1 for line in lines if line.startswith("  island ")):
        problems.append("the model draws fewer entities than the part has islands")
    audit(os.path.join(args.folder, "parts.dxf"), problems)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
