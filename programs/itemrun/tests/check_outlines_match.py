"""Reads the parts drawing of itemrun cases back as a reader we did not write sees it and matches it with the
summary: ezdxf takes the lines, arcs and circles, chained in the order the file holds them with their ends
meeting within CLOSE; every ring must be a simple outline (shapely), and each ring's area (exact for the
arcs) the area of a closed island of the summary, one ring to one island; a closed island that no ring
matches has an outline that does not chain closed, or not as the summary measures it.

Usage: check_outlines_match.py CASE_FOLDER ...   (each holding parts.dxf and summary.txt)
       check_outlines_match.py --all CASES [--known FILE]
           every case folder under CASES that has both (a refused case's summary holds no parts); FILE names
           cases whose drawings are known not to match, one a line with the reason after it, which are
           reported and not failed while they still do not match, and failed once they do"""

import math
import os
import re
import sys

import ezdxf
from shapely.geometry import Polygon

# Nine decimals of every coordinate, twelve of every angle: where two entities meet, their ends as read
# back stand within a few billionths of each other however the ends were worked out; a millionth is the
# precision a reader may ask of the outline.
CLOSE = 1e-6
# Outline against island: the summary rounds its areas to four decimals, and the rounding of the points
# moves an area by about their error times the outline's length.
AREA_ROUNDING = 1e-4
AREA_PER_LENGTH = 1e-6


# Arcs become chords this fine for shapely's validity only (areas are worked out exactly).
ARC_STEP = math.radians(2)


def entity_points(entity):
    """The entity's points from its first end to its second: a line's two, an arc's chords."""
    if entity.dxftype() == "LINE":
        return [tuple(entity.dxf.start)[:2], tuple(entity.dxf.end)[:2]]
    centre, r = tuple(entity.dxf.center)[:2], entity.dxf.radius
    start = math.radians(entity.dxf.start_angle)
    sweep = (math.radians(entity.dxf.end_angle) - start) % (2 * math.pi) or 2 * math.pi
    steps = max(2, int(math.ceil(sweep / ARC_STEP)))
    angles = [start + sweep * k / steps for k in range(steps + 1)]
    return [(centre[0] + r * math.cos(a), centre[1] + r * math.sin(a)) for a in angles]


def ends_and_area_term(entity):
    """The entity's two ends, and its term of the shoelace sum (twice the area it sweeps about the origin)
    walked from its first end to its second. A circle is a ring on its own: (None, twice its area)."""
    kind = entity.dxftype()
    if kind == "LINE":
        a, b = tuple(entity.dxf.start)[:2], tuple(entity.dxf.end)[:2]
        return (a, b), a[0] * b[1] - b[0] * a[1]
    centre, r = tuple(entity.dxf.center)[:2], entity.dxf.radius
    if kind == "CIRCLE":
        return None, 2 * math.pi * r * r
    start, end = math.radians(entity.dxf.start_angle), math.radians(entity.dxf.end_angle)
    sweep = (end - start) % (2 * math.pi) or 2 * math.pi
    end = start + sweep
    # x dy - y dx along the anticlockwise arc, integrated exactly.
    term = r * (centre[0] * (math.sin(end) - math.sin(start)) - centre[1] * (math.cos(end) - math.cos(start))) \
        + r * r * sweep
    point = lambda angle: (centre[0] + r * math.cos(angle), centre[1] + r * math.sin(angle))
    return (point(start), point(end)), term


def rings_of(entities, problems):
    """Twice the signed area of every ring the entities make, with its points, chained in the order the file
    holds them (the order the writer walks each outline in): each entity continues the one before it, the
    first of a chain turned round when that is what joins the second, and onto another layer only forwards;
    a chain whose ends meet is a ring, one that stops before they do is an open line (a bend line, a mark,
    or an outline that fails to close)."""
    rings = []
    chain = None   # [start, end, twice the area, entities, points]
    layer = None
    def near(a, b):
        return math.hypot(a[0] - b[0], a[1] - b[1]) <= CLOSE
    for entity in entities:
        kind = entity.dxftype()
        if kind not in ("LINE", "ARC", "CIRCLE"):
            if kind != "POINT":
                problems.append("unexpected entity %s" % kind)
            continue
        ends, term = ends_and_area_term(entity)
        if ends is None:
            rings.append((term, None))
            chain = None
            continue
        a, b = ends
        # An outline may go on along another layer's stretch (a cut closed along an uncut line), in the
        # direction it runs; a mark or bend line on a layer of its own that merely ends on an outline's
        # corner is no part of it.
        if entity.dxf.layer != layer:
            if chain and not near(chain[1], a):
                chain = None
            layer = entity.dxf.layer
        points = entity_points(entity)
        if chain and chain[3] == 1 and not near(chain[1], a) and not near(chain[1], b) \
                and (near(chain[0], a) or near(chain[0], b)):
            chain = [chain[1], chain[0], -chain[2], 1, chain[4][::-1]]
        if chain and near(chain[1], a):
            chain = [chain[0], b, chain[2] + term, chain[3] + 1, chain[4] + points[1:]]
        elif chain and near(chain[1], b):
            chain = [chain[0], a, chain[2] - term, chain[3] + 1, chain[4] + points[-2::-1]]
        else:
            chain = [a, b, term, 1, points]
        if chain[3] > 1 and near(chain[0], chain[1]):
            # A line drawn there and back again closes on itself with no area: no outline.
            if abs(chain[2]) > CLOSE:
                rings.append((chain[2], chain[4][:-1]))
            chain = None
    return rings


def summary_islands(path):
    pattern = re.compile(r"^\s+island \d+ kind -?\d+ closed (\d) area (\S+) length (\S+)")
    islands = []
    with open(path, encoding="utf-8") as summary:
        for line in summary:
            found = pattern.match(line)
            if found:
                islands.append((found.group(1) == "1", abs(float(found.group(2))), float(found.group(3))))
    return islands


def check_case(folder):
    problems = []
    doc = ezdxf.readfile(os.path.join(folder, "parts.dxf"))
    rings = rings_of(list(doc.modelspace()), problems)
    islands = summary_islands(os.path.join(folder, "summary.txt"))
    unmatched = [(area, length) for closed, area, length in islands if closed]
    for number, (twice, points) in enumerate(rings):
        area = abs(twice) / 2
        if points is not None and len(points) >= 3 and not Polygon(points).is_valid:
            problems.append("outline %d of area %.4f is not a simple outline" % (number, area))
        nearest = min(unmatched, key=lambda island: abs(island[0] - area), default=None)
        if nearest is None or abs(nearest[0] - area) > AREA_ROUNDING + AREA_PER_LENGTH * nearest[1]:
            problems.append("outline %d of area %.4f matches no closed island%s" % (
                number, area, "" if nearest is None else " (nearest %.4f)" % nearest[0]))
        else:
            unmatched.remove(nearest)
    problems += ["closed island of area %.4f has no outline" % area for area, _ in unmatched]
    return problems


def read_known(path):
    known = {}
    with open(path, encoding="utf-8") as listed:
        for line in listed:
            line = line.split("#", 1)[0].strip()
            if line:
                name, _, reason = line.partition(" ")
                known[name] = reason.strip()
    return known


def main():
    arguments = sys.argv[1:]
    known = {}
    if "--known" in arguments:
        at = arguments.index("--known")
        known = read_known(arguments[at + 1])
        del arguments[at:at + 2]
    if arguments[:1] == ["--all"]:
        root = arguments[1]
        folders = sorted(os.path.join(root, name) for name in os.listdir(root)
                         if os.path.isfile(os.path.join(root, name, "parts.dxf"))
                         and os.path.isfile(os.path.join(root, name, "summary.txt")))
    else:
        folders = arguments
    failed = 0
    for folder in folders:
        problems = check_case(folder)
        name = os.path.basename(os.path.normpath(folder))
        if name in known:
            if problems:
                print("%s: known (%s)" % (folder, known[name]))
                for problem in problems:
                    print("   ", problem)
                continue
            problems = ["matches now: take it off the list of known cases"]
        print("%s: %s" % (folder, "ok" if not problems else "FAILED"))
        for problem in problems:
            print("   ", problem)
        failed += bool(problems)
    print("%d of %d cases failed" % (failed, len(folders)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
