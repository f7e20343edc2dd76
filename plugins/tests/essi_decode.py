#!/usr/bin/python3
"""An ESSI reader of our own, written from the public ESSI conventions and apart from the plug-ins' code.

    essi_decode.py PROGRAM --decimals N [--unit-factor F] [--on 7,9,13] [--off 8,10,14]
                   [--length L] [--islands SHAPES.json] [--rs274 OUT]

A block is a function code (digits, maybe "+" and a number) or a move: two signed numbers for a line, four
and a direction sign ("+" anticlockwise, "-" clockwise) for an arc, in units of the last decimal ("+" alone is
0). 81/82 switch relative/absolute, 3 ... 4 enclose remarks. Cutting moves lie between a tool-on and a
tool-off code. With --length the cut length must agree within 0.1 %; with --islands the cutting moves must lie
within one resolution step (Hausdorff distance, shapely) of the islands the call script drew; with --rs274
the program is written again as G-code for the outside word-address readers."""
import argparse
import json
import math
import re
import sys

from shapely.geometry import LineString, MultiLineString

NUMBER = re.compile(r"[+-]\d*")


def arc_points(start, end, centre, clockwise, tolerance=1e-4):
    r = math.hypot(start[0] - centre[0], start[1] - centre[1])
    a1 = math.atan2(start[1] - centre[1], start[0] - centre[0])
    a2 = math.atan2(end[1] - centre[1], end[0] - centre[0])
    sweep = a1 - a2 if clockwise else a2 - a1
    while sweep <= 1e-9:
        sweep += 2 * math.pi
    step = 2 * math.acos(max(-1.0, 1 - tolerance / max(r, 1e-9)))
    n = max(2, math.ceil(sweep / step))
    way = -1 if clockwise else 1
    points = [start]
    for i in range(1, n + 1):
        a = a1 + way * sweep * i / n
        points.append((centre[0] + r * math.cos(a), centre[1] + r * math.sin(a)))
    return points, r * sweep


def decode(lines, decimals, unit_factor, on_codes, off_codes):
    """Cutting paths (lists of points), cut length and the program as absolute G-code lines."""
    unit = unit_factor * 10 ** decimals
    relative = True  # the ESSI default until an 82
    in_remark = False
    cutting = False
    x = y = 0.0
    paths, current, length = [], None, 0.0
    gcode = ["G21", "G90"]
    for raw in lines:
        line = raw.strip()
        if not line:
            continue
        if in_remark:
            in_remark = line != "4"
            if in_remark:
                gcode.append("(" + line.replace("(", "[").replace(")", "]") + ")")
            continue
        if line == "3":
            in_remark = True
            continue
        body = line.lstrip("$")
        signs = body.count("+") + body.count("-")
        if signs in (2, 5) and re.fullmatch(r"([+-]\d*)+", body):
            numbers = [int(n) if len(n) > 1 else 0 for n in NUMBER.findall(body)]
            values = [n / unit for n in numbers[:4]]
            base = (x, y) if relative else (0.0, 0.0)
            ex, ey = base[0] + values[0], base[1] + values[1]
            if signs == 2:
                if cutting:
                    length += math.hypot(ex - x, ey - y)
                    current.append((ex, ey))
                gcode.append(f"{'G01' if cutting else 'G00'} X{ex:.4f} Y{ey:.4f}")
            else:
                cx, cy = base[0] + values[2], base[1] + values[3]
                clockwise = body.endswith("-")
                points, arc_length = arc_points((x, y), (ex, ey), (cx, cy), clockwise)
                if cutting:
                    length += arc_length
                    current.extend(points[1:])
                gcode.append(f"{'G02' if clockwise else 'G03'} X{ex:.4f} Y{ey:.4f} I{cx:.4f} J{cy:.4f}")
            x, y = ex, ey
            continue
        code = int(re.match(r"\d+", line).group()) if re.match(r"\d+", line) else -1
        if code == 81:
            relative = True
        elif code == 82:
            relative = False
        elif code == 70:
            gcode.append("G70")
        elif code == 71:
            gcode.append("G71")
        elif code in on_codes and not cutting:
            cutting = True
            current = [(x, y)]
            paths.append(current)
        elif code in off_codes and cutting:
            cutting = False
        gcode.append(f"({line})")
    return [p for p in paths if len(p) > 1], length, gcode


def islands(drawn):
    """The call script's islands: each a start point and steps ["L", x, y] or ["A", x, y, cx, cy, cw]."""
    shapes = []
    for island in drawn:
        points = [tuple(island["start"])]
        for step in island["steps"]:
            if step[0] == "L":
                points.append((step[1], step[2]))
            else:
                arc, _ = arc_points(points[-1], (step[1], step[2]), (step[3], step[4]), bool(step[5]))
                points.extend(arc[1:])
        shapes.append(LineString(points))
    return MultiLineString(shapes)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--decimals", type=int, required=True)
    parser.add_argument("--unit-factor", type=float, default=1.0)
    parser.add_argument("--on", default="7,9,13")
    parser.add_argument("--off", default="8,10,14")
    parser.add_argument("--length", type=float)
    parser.add_argument("--islands")
    parser.add_argument("--rs274")
    a = parser.parse_args()
    with open(a.program, encoding="latin-1") as f:
        lines = f.read().splitlines()
    on = {int(c) for c in a.on.split(",")}
    off = {int(c) for c in a.off.split(",")}
    paths, length, gcode = decode(lines, a.decimals, a.unit_factor, on, off)
    failures = 0
    print(f"{a.program}: {len(paths)} cutting paths, cut length {length:.3f}")
    if a.length is not None and abs(length - a.length) > a.length * 0.001:
        print(f"{a.program}: cut length {length:.4f} differs from {a.length} by more than 0.1 %")
        failures += 1
    if a.islands:
        with open(a.islands) as f:
            expected = islands(json.load(f))
        step = 10 ** -a.decimals / a.unit_factor
        if not paths:
            print(f"{a.program}: no cutting moves")
            failures += 1
        else:
            got = MultiLineString([LineString(p) for p in paths])
            distance = got.hausdorff_distance(expected)
            print(f"{a.program}: Hausdorff distance to the drawn islands {distance:.5f} (step {step:g})")
            if distance > step:
                failures += 1
    if a.rs274:
        with open(a.rs274, "w") as f:
            f.write("\n".join(gcode) + "\n")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
