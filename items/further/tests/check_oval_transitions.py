"""Checks what itemrun wrote for the flat-oval transitions (oval to round 1250, oval to oval 1253,
rectangular to oval 1249) against closed forms worked out here from their dimensions, with libraries we
did not write: ezdxf reads and audits parts.dxf and model.dxf, every model face must close, shapely
measures the outlines.

Each developed piece is drawn as four paths, in this order: the side at its first cut, the edge of end 1,
the side at its next cut, the edge of end 2 (summary.txt lists them with their elements; parts.dxf holds
one entity per line element in the same order). Over all pieces the two end edges must add up to the
ends' girths: a round end pi R, an oval 2 (W - D) + pi D (taking the larger size as W), a rectangle
2 (W + D), within GIRTH_SHARE of the girth (the curved parts are laid out in equal steps of the true girth,
the flats in chords). For the transition with two branches the same holds for each branch's end, and its
openings in the main's pieces are measured against the cut of a round or square branch through the
main's half-round. The side a piece ends at is the side the next piece starts at (one seam for a single
piece). With --sides, the cuts lie at the middles of the ends' flat sides (the tops, then the bottoms):
their sides are the true lengths between the ends' points there, given the offsets.

Usage: check_oval_transitions.py FOLDER KIND DIMENSIONS... [--titles T,T,...] [--strips K] [--sides]
                                 [--declared K] [--bands H]
  KIND oval-round: W Dp R Lb O1 O2 (end 2 at (Lb, R/2 - W/2 + C1, R/2 - Dp/2 + O2), C1 = W - O1 - R)
  KIND oval-oval: W1 D1 W2 D2 Lb O1 O2 (end 2 at (Lb, W1/2 - O1 - W2/2, D2/2 - D1/2 + O2))
  KIND rect-oval: W D W2 D2 Lb O1 O2 (end 2 at (Lb, W/2 - O1 - W2/2, D2/2 - D/2 + O2))
  --titles the pieces' titles in order ("-" none); --declared the end extensions declared to the job
  item; --bands H two extension bands of H high and min(W, D) pi / 2 long at the oval end (end 1 of
  oval-round, end 1 and 2 of oval-oval as given twice, end 2 of rect-oval)."""

import argparse
import math
import os
import sys

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "programs", "itemrun", "tests"))
from check_fitting_parts import audited_outlines, report, same_multiset  # noqa: E402

# The parts are fitted within 0.004 units: steps that nearly line up become one chord.
GIRTH_SHARE = 2e-5
# The openings' outlines follow the faceted main and branch (48 segments each).
OPENING_SHARE = 0.01
# A curve taken in chords is shorter than the curve by at most this share.
CHORD_SHARE = 0.002
TOLERANCE = 1e-6


def oval_girth(a, b):
    w, d = max(a, b), min(a, b)
    return 2 * (w - d) + math.pi * d


def summary_parts(folder):
    """Each part's title and its islands' paths: (tag words, number of drawn elements)."""
    parts = []
    with open(os.path.join(folder, "summary.txt")) as f:
        for line in f:
            text = line.strip()
            if line.startswith("part "):
                parts.append({"title": text.split('"')[1], "paths": []})
            elif text.startswith("path ") and parts:
                tags, elements = text.split(": ", 1)
                drawn = sum(1 for e in elements.split() if e in ("line", "arc"))
                parts[-1]["paths"].append((tags.split(), drawn))
    return parts


def summary_value(folder, key):
    with open(os.path.join(folder, "summary.txt")) as f:
        for line in f:
            if line.startswith(key + " "):
                return int(line.split()[1])
    return None


def entity_length(e):
    if e.dxftype() == "LINE":
        return math.dist(e.dxf.start, e.dxf.end)
    if e.dxftype() == "ARC":
        sweep = (e.dxf.end_angle - e.dxf.start_angle) % 360
        return math.radians(sweep) * e.dxf.radius
    raise ValueError("unexpected %s" % e.dxftype())


def path_lengths(folder, parts, problems):
    """Each part's path lengths, taking parts.dxf's cut entities in order."""
    doc = ezdxf.readfile(os.path.join(folder, "parts.dxf"))
    entities = [e for e in doc.modelspace() if e.dxf.layer.upper() != "NT0"]
    at, lengths = 0, []
    for part in parts:
        row = []
        for _, drawn in part["paths"]:
            row.append(sum(entity_length(e) for e in entities[at:at + drawn]))
            at += drawn
        lengths.append(row)
    if at != len(entities):
        problems.append("parts.dxf has %d cut entities, the summary's paths %d" % (len(entities), at))
    return lengths


def mitre_tilt(w, rise, run):
    """Half the bend that takes a duct w wide across the rise within the run (0 for no rise)."""
    if rise <= 0:
        return 0.0
    d = w - rise
    f = math.hypot(run, d)
    g = math.degrees(math.acos(w / f))
    h = 90 - g - math.degrees(math.atan2(d, run)) if d >= 0 else 180 - math.degrees(math.atan2(run, -d)) - g
    return h / 2


def mitre_cuts(v):
    """The true perimeters of the mitre cuts at end 1 and end 2 (None without a joint there): the rounded
    section cut by a plane tilted by t, its half-rounds become half-ellipses of r / cos t and r."""
    W1, D1, W2, D2, L, O1, O2, X7, X8, joints = v
    j1, j2 = joints in (1, 2), joints in (1, 3)
    C1 = W1 - W2 - O1
    s1, s2 = (O1, C1) if O1 >= 0 else (-C1, -O1)
    run = L - (X7 if j1 else 0) - (X8 if j2 else 0)

    def perimeter(w, d, t):
        r, c = min(w, d) / 2, math.cos(math.radians(t))
        a, b = r / c, r
        steps = 20000
        arc = sum(math.hypot(a * math.sin(x), b * math.cos(x)) for x in
                  ((k + 0.5) * 2 * math.pi / steps for k in range(steps))) * 2 * math.pi / steps
        return arc + 2 * (w - 2 * r) / c + 2 * (d - 2 * r)

    return (perimeter(W1, D1, mitre_tilt(W1, abs(s1), run)) if j1 else None,
            perimeter(W2, D2, mitre_tilt(W2, abs(s2), run)) if j2 else None)


def check_half_rounds(outlines, lines, W, D, turned, e, T, gap, height, seams, problems):
    """Patterns 110 and 112: two half-round blanks (pi D / 2 + s by the blank's height, turned a quarter),
    each with its two cuts T + gap apart, and two side plates as large as the flat side (W - D wide) over
    the offset's centre line E1 + L1 + e + T + E2 + L2 (height less 2 gap)."""
    from shapely.affinity import translate
    from shapely.geometry import LineString
    width = math.pi * D / 2 + seams
    plate = (W - D) * (height - 2 * gap)
    blanks = [o for o in outlines if abs(o.area - width * height) <= 1e-6 * width * height]
    plates = [o for o in outlines if abs(o.area - plate) <= 1e-6 * plate]
    if len(blanks) != 2 or len(plates) != 2 or len(outlines) != 4:
        problems.append("%d half-round blanks of %.6f and %d side plates of %.6f in %d outlines" %
                        (len(blanks), width * height, len(plates), plate, len(outlines)))
    for blank in blanks:
        minx, miny, maxx, maxy = blank.bounds
        if any(abs(a - b) > 1e-6 * height for a, b in zip(sorted([maxx - minx, maxy - miny]),
                                                          sorted([width, height]))):
            problems.append("a half-round blank %.6f x %.6f" % (maxx - minx, maxy - miny))
        cuts = [LineString(line) for line in lines if blank.buffer(1e-6).contains(LineString(line))]
        shifts = [(T + gap, 0), (-(T + gap), 0), (0, T + gap), (0, -(T + gap))]
        if len(cuts) != 2 or min(translate(cuts[0], dx, dy).hausdorff_distance(cuts[1]) for dx, dy in shifts) > \
                TOLERANCE * height:
            problems.append("a half-round blank's cuts are not one cut moved by T + k + c")
    return outlines


def check_rolled_pieces(outlines, lines, pieces, girth, seams, height, step, problems):
    """The blank rolled in several pieces: each as high as the whole, their widths less the seams adding up
    to the girth, each with its two cuts across its width, the second the first moved up by step."""
    from shapely.affinity import translate
    from shapely.geometry import LineString
    if len(outlines) != pieces or len(lines) != 2 * pieces:
        problems.append("%d blanks and %d cuts, expected %d and %d" % (len(outlines), len(lines), pieces, 2 * pieces))
        return outlines
    total = 0
    for blank in outlines:
        minx, miny, maxx, maxy = blank.bounds
        total += maxx - minx - seams
        if abs(maxy - miny - height) > TOLERANCE * height:
            problems.append("a blank %.6f high, expected %.6f" % (maxy - miny, height))
        cuts = sorted((LineString(line) for line in lines if blank.buffer(1e-6).contains(LineString(line))),
                      key=lambda c: c.bounds[1])
        if len(cuts) != 2 or any(abs(c.bounds[2] - c.bounds[0] - (maxx - minx)) > TOLERANCE * girth for c in cuts) \
                or translate(cuts[0], 0, step).hausdorff_distance(cuts[1]) > TOLERANCE * height:
            problems.append("a blank's cuts are not one cut across it moved up by %.6f" % step)
    if abs(total - girth) > TOLERANCE * girth:
        problems.append("the blanks' widths less the seams add up to %.6f, the girth is %.6f" % (total, girth))
    return outlines


def check_rolled(folder, v, problems, half_rounds=False, pieces=1):
    """The oval mitred offset rolled from one blank: the blank P + s wide (P the oval's girth, s the seam
    allowances) and E1 + L1 + E2 + L2 + e + T + 2 (k + c) high, e the mitre's rise across the oval's width
    (W lying, D on end), T the middle piece's true length, k the kerf, c the joint connector's two values;
    the two mitre cuts open curves P + s long and e high, the first at E1 + L1 + c0 + k / 2 over the lower
    edge, the second the first moved up by T + k + c."""
    from check_parts_dxf import chain_with_lines
    from check_fitting_parts import audit, face_problems
    from shapely.affinity import translate
    from shapely.geometry import LineString, Polygon
    W, D, L, H, L1, L2, E1, E2, seams, k, c0, c1, turned = v
    w = D if turned else W
    t = mitre_tilt(w, H, L - L1 - L2)
    e = w * math.tan(math.radians(t))
    T = math.hypot(H, L - L1 - L2 - e)
    girth = 2 * (W - D) + math.pi * D
    height = E1 + L1 + E2 + L2 + e + T + 2 * (k + c0 + c1)
    problems += face_problems(audit(os.path.join(folder, "model.dxf"), problems))
    doc = audit(os.path.join(folder, "parts.dxf"), problems)
    rings, lines = chain_with_lines([x for x in doc.modelspace() if x.dxf.layer.upper() != "NT0"], problems)
    outlines = [Polygon(ring) for ring, _ in rings]
    if half_rounds:
        return check_half_rounds(outlines, lines, W, D, turned, e, T, k + c0 + c1, height, seams, problems)
    if pieces > 1:
        return check_rolled_pieces(outlines, lines, pieces, girth, seams, height, T + k + c0 + c1, problems)
    if len(outlines) != 1 or len(lines) != 2:
        problems.append("%d outlines and %d open cuts, expected 1 and 2" % (len(outlines), len(lines)))
        return outlines
    minx, miny, maxx, maxy = outlines[0].bounds
    for got, want, what in ((maxx - minx, girth + seams, "blank width"), (maxy - miny, height, "blank height")):
        if abs(got - want) > TOLERANCE * max(1.0, want):
            problems.append("%s %.6f, expected %.6f" % (what, got, want))
    cuts = sorted((LineString(line) for line in lines), key=lambda c: c.bounds[1])
    for cut in cuts:
        x0, y0, x1, y1 = cut.bounds
        if abs(x1 - x0 - (girth + seams)) > TOLERANCE * girth or abs(y1 - y0 - e) > TOLERANCE * max(1.0, e):
            problems.append("a cut %.6f wide and %.6f high, expected %.6f and %.6f" %
                            (x1 - x0, y1 - y0, girth + seams, e))
    if abs(cuts[0].bounds[1] - miny - (E1 + L1 + c0 + k / 2)) > TOLERANCE * height:
        problems.append("the first cut starts %.6f over the lower edge" % (cuts[0].bounds[1] - miny))
    moved = translate(cuts[0], 0, T + k + c0 + c1)
    if moved.hausdorff_distance(cuts[1]) > TOLERANCE * height:
        problems.append("the second cut is not the first moved up by T + k + c (%.6f)" % (T + k + c0 + c1))
    return outlines


def ends(kind, v):
    """The girths of ends 1 and 2, end 2's centre, and the two ends' tops and bottoms across the depth."""
    if kind == "oval-round":
        W, Dp, R, Lb, O1, O2 = v
        C1 = W - O1 - R
        B = (Lb, R / 2 - W / 2 + C1, R / 2 - Dp / 2 + O2)
        return oval_girth(W, Dp), math.pi * R, B, Dp / 2, R / 2
    if kind == "oval-oval":
        W1, D1, W2, D2, Lb, O1, O2 = v
        B = (Lb, W1 / 2 - O1 - W2 / 2, D2 / 2 - D1 / 2 + O2)
        return oval_girth(W1, D1), oval_girth(W2, D2), B, D1 / 2, D2 / 2
    if kind == "mitred-offset":
        W1, D1, W2, D2, L, O1, O2 = v[:7]
        B = (L, W1 / 2 - O1 - W2 / 2, D2 / 2 - D1 / 2 + O2)
        return oval_girth(W1, D1), oval_girth(W2, D2), B, D1 / 2, D2 / 2
    W, D, W2, D2, Lb, O1, O2 = v
    B = (Lb, W / 2 - O1 - W2 / 2, D2 / 2 - D / 2 + O2)
    return 2 * (W + D), oval_girth(W2, D2), B, D / 2, D2 / 2


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("kind", choices=["oval-round", "oval-oval", "rect-oval", "mitred-offset", "rolled"])
    parser.add_argument("values", nargs="+", type=float)
    parser.add_argument("--titles", default="")
    parser.add_argument("--declared", type=int, default=0)
    parser.add_argument("--bands", type=float, default=0)
    parser.add_argument("--band-count", type=int, default=2)
    parser.add_argument("--sides", action="store_true")
    parser.add_argument("--girths", action="store_true")
    parser.add_argument("--pieces", type=int, default=0)
    parser.add_argument("--surfaces", type=int, default=1)
    parser.add_argument("--half-rounds", action="store_true")
    parser.add_argument("--branch-girths", type=float, nargs=2, default=(0.0, 0.0))
    parser.add_argument("--openings", type=int)
    parser.add_argument("--round-branch", type=float, nargs=2)
    parser.add_argument("--square-branch", type=float, nargs=2)
    parser.add_argument("--connector-types", default="")
    args = parser.parse_args()
    problems = []
    if args.kind == "rolled":
        outlines = check_rolled(args.folder, args.values, problems, args.half_rounds, max(1, args.pieces))
        return report(args.folder, args.kind, outlines, problems)
    _, outlines, holes = audited_outlines(args.folder, problems)
    if holes and args.openings is None:
        problems.append("%d holes, expected none" % len(holes))
    girth1, girth2, B, top1, top2 = ends(args.kind, args.values)
    parts = summary_parts(args.folder)
    lengths = path_lengths(args.folder, parts, problems)
    pieces = []
    for part, row in zip(parts, lengths):
        # edges[3] and edges[4]: the mitre edges at end A and at end B of the piece.
        sides, edges = [], {1: 0.0, 2: 0.0, 3: 0.0, 4: 0.0, "branch 1": 0.0, "branch 2": 0.0}
        for (tags, _), length in zip(part["paths"], row):
            kind, number = tags[5], tags[6]
            reference = tags[tags.index("reference") + 1] if "reference" in tags else ""
            if kind == "seam" and number != "0":
                sides.append(length)
            elif kind == "connector" and reference in ("1", "2"):
                edges[int(reference)] += length
            elif kind == "connector" and reference == "3":
                edges[3 if len(sides) < 2 else 4] += length
                edges["branch 1"] += length
            elif kind == "connector" and reference == "4":
                edges["branch 2"] += length
        if len(sides) == 2:
            pieces.append((part["title"], sides, edges))
    if len(pieces) != args.pieces:
        problems.append("%d developed pieces, expected %d" % (len(pieces), args.pieces))
    else:
        if args.girths:
            for end, girth in ((1, girth1), (2, girth2)):
                got = sum(edges[end] for _, _, edges in pieces)
                if abs(got - girth) > GIRTH_SHARE * girth:
                    problems.append("end %d's edges add up to %.6f, its girth is %.6f" % (end, got, girth))
        # Each surface's pieces run round it, its last piece ending at its first one's side.
        size = len(pieces) // args.surfaces
        for i, (_, sides, _) in enumerate(pieces):
            following = pieces[i // size * size + (i + 1) % size][1]
            if abs(sides[1] - following[0]) > TOLERANCE * max(1.0, sides[1]):
                problems.append("piece %d ends at a side of %.6f, the next starts at %.6f" %
                                (i + 1, sides[1], following[0]))
        if args.sides:
            top = math.dist((0, 0, top1), (B[0], B[1], B[2] + top2))
            bottom = math.dist((0, 0, -top1), (B[0], B[1], B[2] - top2))
            found = [sides[0] for _, sides, _ in pieces]
            expected = [top, bottom] if len(pieces) == 2 else [top]
            same_multiset(found, expected, "side at a flat's middle", problems, 1e-6)
    if args.kind == "mitred-offset" and len(pieces) == args.pieces:
        # The mitre cuts: each is the edge of the two surfaces it parts, as long as the cut curve (in chords).
        size = len(pieces) // args.surfaces
        surfaces = [pieces[i:i + size] for i in range(0, len(pieces), size)]
        found = [x for surface in surfaces for x in (sum(e[3] for _, _, e in surface), sum(e[4] for _, _, e in surface))
                 if x > 0]
        expected = [c for c in mitre_cuts(args.values) if c is not None for _ in range(2)]
        if len(found) != len(expected):
            problems.append("%d mitre edges, expected %d" % (len(found), len(expected)))
        for got, true in zip(found, expected):
            if abs(got - true) > CHORD_SHARE * true:
                problems.append("a mitre edge of %.6f, the cut is %.6f round" % (got, true))
    for what, girth in (("branch 1", args.branch_girths[0]), ("branch 2", args.branch_girths[1])):
        got = sum(edges[what] for _, _, edges in pieces)
        if girth and abs(got - girth) > GIRTH_SHARE * girth:
            problems.append("%s's end edges add up to %.6f, its girth is %.6f" % (what, got, girth))
    if args.openings is not None:
        if len(holes) != args.openings:
            problems.append("%d openings, expected %d" % (len(holes), args.openings))
        if args.round_branch:
            # A round branch of diameter d square to the main's half-round of radius R, through its axis: the
            # opening unrolled is 2 sqrt((d/2)^2 - (R sin a)^2) along the duct at R a round it.
            d, R = args.round_branch
            steps = 20000
            top = math.asin(min(1.0, d / 2 / R))
            area = sum(2 * math.sqrt(max(0.0, (d / 2) ** 2 - (R * math.sin(-top + (k + 0.5) * 2 * top / steps)) ** 2))
                       for k in range(steps)) * R * 2 * top / steps
            for hole in holes:
                if abs(hole.area - area) > OPENING_SHARE * area:
                    problems.append("an opening of %.6f, the branch's cut is %.6f" % (hole.area, area))
        if args.square_branch:
            # A square prism of side b through the half-round's axis: b along the duct, 2 R asin(b / 2R) round.
            b, R = args.square_branch
            area = b * 2 * R * math.asin(min(1.0, b / 2 / R))
            for hole in holes:
                if abs(hole.area - area) > OPENING_SHARE * area:
                    problems.append("an opening of %.6f, the square branch's cut is %.6f" % (hole.area, area))
    if args.connector_types:
        with open(os.path.join(args.folder, "summary.txt")) as f:
            lines = f.read().split("\nconnectors ", 1)[1].split("\n")
        count = int(lines[0])
        types = [line.split()[4] for line in lines[1:1 + count]]
        if types != args.connector_types.split(","):
            problems.append("connector types %s, expected %s" % (",".join(types), args.connector_types))
    if args.titles:
        wanted = ["" if t == "-" else t.replace("_", " ") for t in args.titles.split(",")]
        titles = [title for title, _, _ in pieces]
        if titles != wanted:
            problems.append("titles %s, expected %s" % (titles, wanted))
    declared = summary_value(args.folder, "strips")
    if declared != args.declared:
        problems.append("%s end extensions declared, expected %d" % (declared, args.declared))
    if args.bands > 0:
        small = {"oval-round": min(args.values[0], args.values[1]),
                 "oval-oval": min(args.values[0], args.values[1]),
                 "rect-oval": min(args.values[2], args.values[3])}[args.kind]
        area = small * math.pi / 2 * args.bands
        bands = [o.area for o in outlines if abs(o.area - area) <= 1e-6 * area]
        if len(bands) != args.band_count:
            problems.append("%d extension bands of %.6f, expected %d" % (len(bands), area, args.band_count))
    return report(args.folder, args.kind, outlines, problems)


if __name__ == "__main__":
    sys.exit(main())
