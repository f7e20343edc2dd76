"""Checks what itemrun wrote for the gored bends against closed forms worked out here, with libraries we did
not write: ezdxf reads parts.dxf and model.dxf and audits both clean; every face of the model closes;
shapely measures the parts chained from their entities (every ring closed and valid) against:

  gored D R A N E1 E2
      the gored bend developed gore by gore (centreline radius R, N gores, half-gore angle h = A / (2 (N - 1))):
      a gore is a cylinder cut by two planes at h, so a whole gore spans the girth pi D and is 2 (R + D / 2)
      tan h long at its heel, its area pi D 2 R tan h; an end gore is (R + D / 2) tan h + E long at its heel,
      its area pi D (R tan h + E)
  equal D R A N SEAMS E1 E2
      the bend of equal gores in one strip: each gore a cylinder of elliptical section between two radial
      planes g = A / N apart, whose middle (a plane of symmetry) develops straight: the strip is the middle's
      girth wide, every point of it N chords 2 R sin(g / 2) long for an even N, its area girth x N chords; SEAMS the two seam
      allowances added across the girth; beside it the extensions' strips, pi D x E1 and pi D x E2
  octagon D R A
      the octagonal bend: side c = D tan 22.5; cheeks of the angle between the radii R + D / 2 -+ c / 2;
      strips c wide along the arcs of R and R + D; four slanted faces, each a cone frustum of the angle
  tube D A N CUTS L
      the bend cut from a tube: the strip rolled into it, pi D by the tube's length L, its outline, and
      inside it CUTS cuts, each across the girth pi D: a straight cut, or a joint cut whose curve rises and
      falls by D tan h (h = A / (2 (N - 1))); a straight cut at the tube's start or end is its edge
  parts N
      N parts, each a valid ring
  flat N
      the bend with a flat: N gores, each a valid ring
  tail N R TAIL E2
      pattern 231 at 90 degrees: N parts, each a valid ring; the model's far end at x = R + TAIL + E2
The gored and equal forms also read summary.txt: connector reference 1, the joints between gores, stands for
2 N - 2 joint edges; the equal strip's cuts and sides carry it and its two ends the ends' connectors.

Usage: check_round_bends.py FOLDER KIND VALUES..."""

import math
import os
import sys

import ezdxf
from shapely.geometry import LineString, Polygon

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "programs",
                                "itemrun", "tests"))
from check_parts_dxf import chain_with_lines  # noqa: E402
from check_round_caps import Parts, open_case  # noqa: E402

# Polygons stand for curves of 48 or more segments: their areas and extents fall short by a little.
BEND_AREA_TOLERANCE = 0.004
BEND_SIZE_TOLERANCE = 0.002


def bend_near(found, wanted, tolerance):
    return abs(found - wanted) <= tolerance * max(abs(wanted), 1.0)


def expect_parts(parts, wanted, problems, what):
    """wanted: (width, height, area) of each part in any order; the sizes sorted so a part may lie either way."""
    found = sorted((sorted(parts.size(n)), parts.outlines[n].area) for n in range(len(parts.outlines)))
    wanted = sorted((sorted(size), area) for *size, area in wanted)
    if len(found) != len(wanted):
        problems.append("%s: %d parts, expected %d" % (what, len(found), len(wanted)))
        return
    for (fsize, farea), (wsize, warea) in zip(found, wanted):
        if not all(bend_near(f, w, BEND_SIZE_TOLERANCE) for f, w in zip(fsize, wsize)) or \
                not bend_near(farea, warea, BEND_AREA_TOLERANCE):
            problems.append("%s: a part %.3f x %.3f of area %.1f, expected %.3f x %.3f of area %.1f"
                            % (what, fsize[0], fsize[1], farea, wsize[0], wsize[1], warea))


def check_gored(parts, values, problems):
    d, r, a, n, e1, e2 = values
    h = a / (2 * (n - 1))
    t = math.tan(math.radians(h))
    girth = math.pi * d
    wanted = []
    for e in (e1, e2):
        wanted.append((girth, (r + d / 2) * t + e, girth * (r * t + e)))
    for _ in range(int(n) - 2):
        wanted.append((girth, 2 * (r + d / 2) * t, girth * 2 * r * t))
    expect_parts(parts, wanted, problems, "gored")


def check_equal(parts, values, problems):
    d, r, a, n, seams, e1, e2 = values
    strips = [(math.pi * d, e, math.pi * d * e) for e in (e1, e2) if e > 0]
    g = math.radians(a / n)
    across, up = d / 2 * math.cos(g / 2), d / 2
    steps = 20000
    girth = sum(math.hypot(across * math.sin(2 * math.pi * (k + 0.5) / steps),
                           up * math.cos(2 * math.pi * (k + 0.5) / steps)) for k in range(steps)) * 2 * math.pi / steps
    chord = 2 * r * math.sin(g / 2)
    bulge = d * math.sin(g / 2) if int(n) % 2 == 0 else 0
    if int(n) % 2 == 0:
        expect_parts(parts, [(girth + seams, n * chord + bulge, (girth + seams) * n * chord)] + strips, problems,
                     "equal")
    elif len(parts.outlines) != 1 + len(strips):
        problems.append("equal: %d parts, expected one strip and %d extensions" % (len(parts.outlines), len(strips)))


def summary_lines(folder):
    with open(os.path.join(folder, "summary.txt"), encoding="utf-8") as f:
        return f.read().splitlines()


def check_joint_quantity(folder, n, problems, what):
    """The owner's connector reference 1 joins the gores: it stands for two edges of each of the n - 1 joints."""
    lines = summary_lines(folder)
    start = next((i for i, line in enumerate(lines) if line.startswith("connectors ")), None)
    first = lines[start + 1].split() if start is not None and start + 1 < len(lines) else []
    wanted = 2 * int(n) - 2
    found = int(first[first.index("quantity") + 1]) if "quantity" in first else 1
    if not first or first[0] != "1" or found != wanted:
        problems.append("%s: connector 1 stands for %d joints, expected %d" % (what, found, wanted))


def check_strip_tags(folder, n, problems):
    """The strip of gores: each of its n - 1 cuts tagged with the joint connector (reference 1); its outline's
    four paths the joint connector on both sides and ends 1 and 2's connectors (references 2, 3) on the ends."""
    islands, current = [], None
    for line in summary_lines(folder):
        words = line.split()
        if line.startswith("part "):
            if islands:
                break
        elif line.startswith("  island "):
            current = (int(words[3]), [])
            islands.append(current)
        elif line.startswith("    path ") and current is not None:
            tag = words[words.index("reference") + 1] if "reference" in words and "connector" in words else "-"
            current[1].append(tag)
    cuts = [refs for kind, refs in islands if kind == 0]
    outlines = [refs for kind, refs in islands if kind == 2]
    if len(cuts) != int(n) - 1 or any(refs != ["1"] for refs in cuts):
        problems.append("equal: the strip's cuts carry %s, expected %d cuts on reference 1" % (cuts, int(n) - 1))
    if outlines != [["1", "2", "1", "3"]]:
        problems.append("equal: the strip's outline carries %s, expected references 1 2 1 3" % outlines)


def outline_references(folder):
    """The connector references of each part's outline paths, part by part ("-" for an untagged path)."""
    found = []
    for line in summary_lines(folder):
        words = line.split()
        if line.startswith("part "):
            found.append([])
            kind = None
        elif line.startswith("  island ") and found:
            kind = int(words[3])
        elif line.startswith("    path ") and found and kind == 2:
            found[-1].append(words[words.index("reference") + 1] if "connector" in words else "-")
    return found


def check_flat_tags(folder, n, problems):
    """The bend with a flat: each gore's outline is four paths, the sides and the ends between gores on the
    joint connector (reference 1), the first gore's first end and the last gore's second end on the ends'."""
    n = int(n)
    wanted = [["1", "2" if b == 1 else "1", "1", "3" if b == n else "1"] for b in range(1, n + 1)]
    found = outline_references(folder)
    if found != wanted:
        problems.append("flat: the gores' outlines carry %s, expected %s" % (found, wanted))


def check_tail_model(folder, values, problems):
    """Pattern 231 at 90 degrees: the model's gores stop at the last joint and the tail runs on, so its far
    end (past the outlet's extension) stands at x = R + TAIL + E2."""
    _, r, tail, e2 = values
    faces = ezdxf.readfile(os.path.join(folder, "model.dxf")).modelspace().query("3DFACE")
    reach = max(v[0] for face in faces for v in face.wcs_vertices())
    if not bend_near(reach, r + tail + e2, 1e-6):
        problems.append("tail: the model reaches x = %.3f, expected %.3f" % (reach, r + tail + e2))


def check_octagon(parts, values, problems):
    d, r, a = values
    half, c = d / 2, d * math.tan(math.radians(22.5))
    s = c / 2
    sweep = math.radians(a)
    inner, outer = r + half - s, r + half + s
    cheek = sweep / 2 * (outer ** 2 - inner ** 2)
    slant = (half - s) * math.sqrt(2)
    wanted_areas = sorted([cheek, cheek, c * sweep * r, c * sweep * (r + d)]
                          + [sweep * (r + inner) / 2 * slant] * 2 + [sweep * (outer + r + d) / 2 * slant] * 2)
    found = sorted(p.area for p in parts.outlines)
    if len(found) != 8:
        problems.append("octagon: %d parts, expected 8" % len(found))
        return
    for f, w in zip(found, wanted_areas):
        if not bend_near(f, w, BEND_AREA_TOLERANCE):
            problems.append("octagon: a part of area %.1f, expected %.1f" % (f, w))


def check_tube(parts, values, problems, doc):
    d, a, n, cuts, length = values
    rise = d * math.tan(math.radians(a / (2 * (n - 1))))
    rings, lines = chain_with_lines(list(doc.modelspace()), problems, skip_points=True)
    strip = max(rings, key=lambda r: Polygon(r[0]).area, default=None)
    if strip is None or abs(Polygon(strip[0]).area - math.pi * d * length) > BEND_SIZE_TOLERANCE * math.pi * d:
        problems.append("tube: no outline pi D by the tube's length")
    else:
        rings = [r for r in rings if r is not strip]
        outline = Polygon(strip[0]).buffer(1e-4)
        problems += ["tube: a cut outside the strip" for line in lines if not outline.contains(LineString(line))]
    # A straight cut and a joint cut from one point (the square end and the first gore's mitre) close a
    # ring: the scrap between them, two cuts.
    found = len(lines) + 2 * len(rings)
    if found != int(cuts):
        problems.append("tube: %d cuts, expected %d" % (found, int(cuts)))
    for number, line in enumerate(lines + [ring for ring, _ in rings]):
        xs, ys = [p[0] for p in line], [p[1] for p in line]
        width, height = max(xs) - min(xs), max(ys) - min(ys)
        if not bend_near(width, math.pi * d, BEND_SIZE_TOLERANCE):
            problems.append("tube: cut %d spans %.3f, expected the girth %.3f" % (number, width, math.pi * d))
        if not (height < 1e-6 or bend_near(height, rise, BEND_SIZE_TOLERANCE)):
            problems.append("tube: cut %d rises %.3f, expected 0 or %.3f" % (number, height, rise))


def check_count(parts, values, problems):
    if len(parts.outlines) != int(values[0]):
        problems.append("%d parts, expected %d" % (len(parts.outlines), int(values[0])))


CHECKS = {"gored": check_gored, "equal": check_equal, "octagon": check_octagon, "parts": check_count,
          "flat": check_count, "tail": check_count}


def main():
    folder, kind = sys.argv[1], sys.argv[2]
    values = [float(v) for v in sys.argv[3:]]
    problems = []
    parts_doc, faces = open_case(folder, problems)
    if kind == "tube":
        check_tube(None, values, problems, parts_doc)
        count = 1
    else:
        parts = Parts(parts_doc, problems)
        CHECKS[kind](parts, values, problems)
        count = len(parts.outlines)
    if kind == "gored":
        check_joint_quantity(folder, values[3], problems, kind)
    if kind == "tail":
        check_tail_model(folder, values, problems)
    if kind == "flat":
        check_flat_tags(folder, values[0], problems)
    if kind == "equal":
        check_joint_quantity(folder, values[3], problems, kind)
        check_strip_tags(folder, values[3], problems)
    print("%s: %s, %d parts, %d model faces: %s" % (folder, kind, count, faces,
                                                      "ok" if not problems else "FAILED"))
    for problem in problems:
        print("   ", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
