"""Compares an item harness case built with its kerf given by hand (--cut-tool) with the outlines TWMAIN's job
gave the same fitting at its machine's kerf (frame/tests/ItemKerfTests.cpp writes them): part by part (as
often as the item has each) every island's kind and extents from the part's own corner (the job moves its
parts there), in the same sorted order, within the four decimals both keep. ezdxf reads and audits the case's parts.dxf and model.dxf.

Usage: check_kerf_outlines.py CASE_FOLDER JOB_OUTLINES"""

import os
import sys

from check_fitting_parts import audit


def block(islands):
    """A part's islands from its own corner, in a sorted order."""
    x0 = min(box[0] for _, box in islands)
    y0 = min(box[1] for _, box in islands)
    return sorted((kind, [box[0] - x0, box[1] - y0, box[2] - x0, box[3] - y0]) for kind, box in islands)


def harness_parts(folder):
    parts = []
    with open(os.path.join(folder, "summary.txt")) as f:
        for line in f:
            words = line.split()
            if words[:1] == ["part"]:
                parts.append([])
            elif words[:1] == ["island"] and "extents" in words and parts:
                at = words.index("extents")
                parts[-1].append((int(words[words.index("kind") + 1]), [float(x) for x in words[at + 1:at + 5]]))
    return sorted(block(p) for p in parts if p)


def job_parts(path):
    parts = []
    with open(path) as f:
        for line in f:
            words = line.split()
            if words == ["part"]:
                parts.append([])
            elif words and parts:
                parts[-1].append((int(words[1]), [float(x) for x in words[3:7]]))
    return sorted(block(p) for p in parts if p)


def main():
    folder, outlines = sys.argv[1], sys.argv[2]
    problems = []
    audit(os.path.join(folder, "parts.dxf"), problems)
    audit(os.path.join(folder, "model.dxf"), problems)
    harness, job = harness_parts(folder), job_parts(outlines)
    if len(harness) != len(job):
        problems.append("%d parts, the job has %d" % (len(harness), len(job)))
    for number, (part, job_part) in enumerate(zip(harness, job)):
        if len(part) != len(job_part):
            problems.append("part %d has %d islands, the job's %d" % (number + 1, len(part), len(job_part)))
        for (kind, box), (job_kind, job_box) in zip(part, job_part):
            if kind != job_kind or any(abs(a - b) > 2e-4 for a, b in zip(box, job_box)):
                problems.append("part %d: an island of kind %d at %s, the job's of kind %d at %s" %
                                (number + 1, kind, box, job_kind, job_box))
    print("%s: %d parts against %s: %s" % (folder, len(harness), outlines, "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
