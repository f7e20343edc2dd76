"""Checks what itemrun wrote for the rectangular dip (class 1229) with libraries we did not write. ezdxf
reads and audits parts.dxf and model.dxf; the outlines chained from the drawing must be closed and valid
(shapely). The values are the summary's parameters, and what is expected is worked out here from the
shape itself, not from the class's formulas:

- each cheek has end 1's width W1 as its left edge and W2 as its right, its upper side (side A) dips F
  and runs M along its bottom, and every slope of a side that keeps the dip's width m = min(W1, W2) is at
  theta and lies m from the slope across from it; the mirrored cheek is the first's mirror image;
- the strips are D wide and as long as the cheek sides they wrap (the strip "Side A" the upper side, "Side
  B" the lower one), within 1e-6 of the size;
- with W1 = W2 side B's bottom is M + 2k, k = m / tan((180 - theta) / 2); with W2 > W1 side B's second
  slope drops F + W1 - W2;
- side B's path on the first cheek carries the number of notches asked (--side-b-notches);
- the model's faces are flat, and only the two end openings stay open.

Usage: check_dips.py FOLDER [--side-b-notches N]"""

import argparse
import math
import os
import re
import sys

from shapely.geometry import Polygon

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audit, face_problems  # noqa: E402
from check_rect_bodies import model_faces, open_away_from_ends, parts_of_summary, ring_polygon, rings  # noqa: E402

# The drawing keeps six decimals: a slope ten inches long may turn by some 1e-7 of a degree.
ANGLE_TOLERANCE = 1e-5


def parameters(folder):
    """The parameters' values by index (the summary lists them in display order, hidden ones as "-")."""
    found = {}
    with open(os.path.join(folder, "summary.txt")) as text:
        for line in text:
            match = re.match(r"  (?:[A-Z]+|-) (\d+) \w+ (-?[\d.]+)", line)
            if match:
                found[int(match.group(1))] = float(match.group(2))
    return [found.get(n, 0.0) for n in range(max(found) + 1)] if found else []


def cheek_notch_paths(folder):
    """The notch values of each notched path of the first part (the cheek), in drawing order."""
    paths = []
    with open(os.path.join(folder, "summary.txt")) as text:
        part = 0
        for line in text:
            if line.startswith("part "):
                part += 1
            elif part == 1 and line.strip().startswith("path ") and "notch(" in line:
                paths.append([float(v) for v in re.findall(r"notch\(-?[\d.]+,(-?[\d.]+)\)", line)])
    return paths


def side_b_notches(folder):
    """The notches of the second notched path of the first part (the cheek's side B)."""
    paths = cheek_notch_paths(folder)
    return len(paths[1]) if len(paths) > 1 else None


def corners(polygon):
    """The polygon's corners, points on a straight run between two others left out."""
    points = list(polygon.exterior.coords)[:-1]
    kept = []
    for i, p in enumerate(points):
        a, b = points[i - 1], points[(i + 1) % len(points)]
        cross = (p[0] - a[0]) * (b[1] - p[1]) - (p[1] - a[1]) * (b[0] - p[0])
        if abs(cross) > 1e-9 * max(1.0, math.dist(a, p) * math.dist(p, b)):
            kept.append(p)
    return kept


def sides(polygon, tolerance):
    """Side A (upper) and side B (lower) as corner lists from end 1 to end 2, and the end edges' lengths."""
    points = corners(polygon)
    minx = min(p[0] for p in points)
    maxx = max(p[0] for p in points)
    left = sorted((p for p in points if abs(p[0] - minx) < tolerance), key=lambda p: p[1])
    right = sorted((p for p in points if abs(p[0] - maxx) < tolerance), key=lambda p: p[1])
    if len(left) != 2 or len(right) != 2:
        return None
    n = len(points)

    def walk(start, stop):
        i = points.index(start)
        chain = [start]
        while points[i] != stop:
            i = (i + 1) % n
            chain.append(points[i])
            if len(chain) > n:
                return None
        return chain

    # A chain from one end's corner to the other's that does not cross an end edge.
    def chain_between(a, b):
        for chain in (walk(a, b), walk(b, a)):
            if chain and not any(p in (left + right) for p in chain[1:-1]):
                return chain if chain[0] == a else chain[::-1]
        return None

    side_a = chain_between(left[1], right[1])
    side_b = chain_between(left[0], right[0])
    return side_a, side_b, left[1][1] - left[0][1], right[1][1] - right[0][1]


def length(chain):
    return sum(math.dist(a, b) for a, b in zip(chain, chain[1:]))


def slope_angle(a, b):
    return math.degrees(math.atan2(abs(b[1] - a[1]), abs(b[0] - a[0])))


def line_distance(a, b, p):
    """How far p lies from the line through a and b."""
    return abs((b[0] - a[0]) * (a[1] - p[1]) - (a[0] - p[0]) * (b[1] - a[1])) / math.dist(a, b)


def mirror_problems(cheek, other, tolerance):
    """The other cheek must be the first turned over about a vertical line."""
    mirrored = Polygon([(-x, y) for x, y in other.exterior.coords])
    dx = cheek.bounds[0] - mirrored.bounds[0]
    dy = cheek.bounds[1] - mirrored.bounds[1]
    shifted = Polygon([(x + dx, y + dy) for x, y in mirrored.exterior.coords])
    if shifted.symmetric_difference(cheek).area > tolerance * cheek.length:
        return ["the other cheek is not the first's mirror image"]
    return []


def end_open_model_problems(model):
    """Flat faces, and no open edge but on the two end openings (the model's lowest and highest x)."""
    problems = face_problems(model)
    faces = model_faces(model)
    if not faces:
        return problems + ["the model has no faces"]
    edge = open_away_from_ends(faces, 0)
    return problems + (["the model is open along %s" % (edge,)] if edge else [])


def report(folder, problems, what):
    for problem in problems:
        print("%s: %s" % (folder, problem))
    if not problems:
        print("%s: %s: ok" % (folder, what))
    return 1 if problems else 0


def cheek_problems(chains, values, tolerance):
    W1, D, W2, M, L1, L2, F, theta = values[:8]
    side_a, side_b, left, right = chains
    problems = []
    m = min(W1, W2)
    if abs(left - W1) > tolerance or abs(right - W2) > tolerance:
        problems.append("end edges %.6f and %.6f, expected %.6f and %.6f" % (left, right, W1, W2))
    top = side_a[0][1]
    bottom_a = [(a, b) for a, b in zip(side_a, side_a[1:]) if abs(a[1] - b[1]) < tolerance and a[1] < top - tolerance]
    if len(bottom_a) != 1 or abs(math.dist(*bottom_a[0]) - M) > tolerance or abs(top - bottom_a[0][0][1] - F) > tolerance:
        problems.append("side A's bottom is not M = %.6f at F = %.6f below the top" % (M, F))
    slopes_a = [(a, b) for a, b in zip(side_a, side_a[1:]) if abs(a[1] - b[1]) > tolerance]
    slopes_b = [(a, b) for a, b in zip(side_b, side_b[1:]) if abs(a[1] - b[1]) > tolerance]
    if len(slopes_a) != 2 or len(slopes_b) != 2:
        return problems + ["%d slopes on side A and %d on side B, expected 2 and 2" % (len(slopes_a), len(slopes_b))]
    for a, b in slopes_b:
        if abs(slope_angle(a, b) - theta) > ANGLE_TOLERANCE:
            problems.append("a side-B slope at %.9f, expected %.9f" % (slope_angle(a, b), theta))
    # Slopes across from each other where the width stays m: end 1's pair unless end 1 is the wider one,
    # end 2's unless end 2 is.
    pairs = [i for i, wider in ((0, W1 > W2), (1, W2 > W1)) if not wider]
    for i in pairs:
        a, b = slopes_a[i]
        if abs(slope_angle(a, b) - theta) > ANGLE_TOLERANCE:
            problems.append("side A's slope %d at %.9f, expected %.9f" % (i + 1, slope_angle(a, b), theta))
        distance = line_distance(slopes_b[i][0], slopes_b[i][1], a)
        if abs(distance - m) > tolerance:
            problems.append("slopes %d lie %.6f apart, expected the dip's width %.6f" % (i + 1, distance, m))
    bottom_b = [(a, b) for a, b in zip(side_b, side_b[1:]) if abs(a[1] - b[1]) < tolerance and
                abs(a[1] - min(p[1] for p in side_b)) < tolerance]
    k = m / math.tan(math.radians((180 - theta) / 2))
    if W1 == W2 and (len(bottom_b) != 1 or abs(math.dist(*bottom_b[0]) - (M + 2 * k)) > tolerance):
        problems.append("side B's bottom is not M + 2k = %.6f" % (M + 2 * k))
    if W2 > W1:
        drop = abs(slopes_b[1][0][1] - slopes_b[1][1][1])
        if abs(drop - (F + W1 - W2)) > tolerance:
            problems.append("side B's second slope drops %.6f, expected F + W1 - W2 = %.6f" % (drop, F + W1 - W2))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--side-b-notches", type=int)
    args = parser.parse_args()
    problems = []
    parts = audit(os.path.join(args.folder, "parts.dxf"), problems)
    model = audit(os.path.join(args.folder, "model.dxf"), problems)
    values = parameters(args.folder)
    tolerance = 1e-6 * max(values[:8])
    titles = parts_of_summary(args.folder)
    found = rings(parts.modelspace(), problems)
    if titles != ["Cheek", "Other cheek", "Side A", "Side B"] or len(found) != 4:
        print("%s: parts %s, %d outlines" % (args.folder, titles, len(found)))
        return 1
    polygons = [ring_polygon(ring) for ring in found]
    for title, polygon in zip(titles, polygons):
        if not polygon.is_valid:
            problems.append("%s is not a valid outline" % title)
    cheek, other = polygons[0], polygons[1]
    chains = sides(cheek, tolerance)
    if chains is None:
        problems.append("the cheek's end edges are not two vertical edges")
    else:
        problems += cheek_problems(chains, values, tolerance)
        # The mirrored cheek: the first turned over about a vertical line.
        problems += mirror_problems(cheek, other, tolerance)
        D = values[1]
        for title, polygon, chain in (("Side A", polygons[2], chains[0]), ("Side B", polygons[3], chains[1])):
            minx, miny, maxx, maxy = polygon.bounds
            if abs(maxy - miny - D) > tolerance or abs(maxx - minx - length(chain)) > tolerance:
                problems.append("%s is %.6f x %.6f, expected %.6f x %.6f" % (title, maxx - minx, maxy - miny,
                                                                          length(chain), D))
            if abs(polygon.area - D * length(chain)) > tolerance * length(chain):
                problems.append("%s is no rectangle" % title)
    if args.side_b_notches is not None:
        notches = side_b_notches(args.folder)
        if notches != args.side_b_notches:
            problems.append("side B has %s notches, expected %d" % (notches, args.side_b_notches))
    problems += end_open_model_problems(model)
    return report(args.folder, problems, "cheeks, strips and model")


if __name__ == "__main__":
    sys.exit(main())
