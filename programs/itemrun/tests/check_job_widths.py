"""Checks the job parts itemrun --job wrote: each case's parts, in the summary's order, are as wide across
their outer island as given, measured along its longer side (the girth of these blanks; "-" leaves a part
unmeasured), and there are as many parts as widths.

Usage: check_job_widths.py CASES NAME=W1,W2,.. [NAME=...]"""

import os
import sys

TOLERANCE = 0.01


def outer_widths(folder):
    widths = []
    with open(os.path.join(folder, "summary.txt"), encoding="latin-1") as f:
        for line in f:
            words = line.split()
            if words[:1] == ["island"] and int(words[words.index("kind") + 1]) == 2:
                extents = [float(v) for v in words[words.index("extents") + 1:][:4]]
                widths.append(max(extents[2] - extents[0], extents[3] - extents[1]))
    return widths


def main():
    cases = sys.argv[1]
    problems = []
    for given in sys.argv[2:]:
        name, wanted = given.split("=")
        wanted = wanted.split(",")
        found = outer_widths(os.path.join(cases, name))
        if len(found) != len(wanted):
            problems.append("%s: %d parts, expected %d" % (name, len(found), len(wanted)))
            continue
        for number, (width, expected) in enumerate(zip(found, wanted)):
            if expected != "-" and abs(width - float(expected)) > TOLERANCE:
                problems.append("%s: part %d is %.4f across, expected %s" % (name, number + 1, width, expected))
        print("%s: %s" % (name, " ".join("%.4f" % w for w in found)))
    for problem in problems:
        print("   ", problem)
    print("ok" if not problems else "FAILED")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
