#!/usr/bin/python3
"""AutoNest beside the open nester libnest2d (Debian's python3-pynest2d) on the same jobs, every layout of
both checked with shapely.

  nest_compare.py compare [--limit S] [--rows 0123456] [--out DIR] [--data DIR] [--exe EXE] [instance ...]
      runs `nestbench --compare` (its rows and the shop's best options on every instance of the data, each
      instance also written as a job), then libnest2d on each of those jobs in the same run, checks every
      layout written by either, and prints the figures side by side.
  nest_compare.py jobs [--limit S] [--out DIR] [--exe EXE] [instance ...]
      every instance written as a job, nested by `nestbench --job` and its result checked here.
  nest_compare.py nest JOB.json RESULT.json     libnest2d on one job, the result in nestbench's form
  nest_compare.py check JOB.json RESULT.json    the independent check of one result (exit 1 on a problem)

A job: {"instance", "mode": "strip" | "sheets", "strip": {"height"}, "sheet": {"width", "height"}, "spacing",
"rotations": [degrees], "time_limit", "parts": [{"id", "outer": [[x, y]...], "holes": [[[x, y]...]],
"quantity", optional "rotations"}]}. A result: {"status": "ok" | "failed", "message", "placements": [{"part",
"copy", "sheet", "rotation", "x", "y"}]}, a placement mapping a part point p to R(rotation) p + (x, y),
R counter-clockwise about the part's own origin, the sheet or strip with its lower-left corner at (0, 0).

libnest2d packs bins, so a strip is nested as one bin of the strip's height whose length is halved towards
the shortest that still takes every part (within the job's time limit), and the layout of the shortest
success is kept.
"""
import json
import math
import os
import subprocess
import sys
import time
import warnings

from shapely import affinity
from shapely.geometry import Polygon
from shapely.strtree import STRtree

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


# ---- jobs and results

def load_json(path):
    with open(path) as f:
        return json.load(f)


def load_result(path):
    """A result file, or a failed result that says why it cannot be read."""
    try:
        return load_json(path)
    except (OSError, ValueError) as e:
        return {"status": "failed", "message": "the result cannot be read: %s" % e, "placements": []}


def part_polygon(part):
    return Polygon(part["outer"], part.get("holes") or [])


def part_rotations(job, part):
    return [float(a) % 360 for a in part.get("rotations", job.get("rotations", [0]))]


def copies_of(job):
    """(part, copy index) for every copy the job asks for."""
    return [(p, k) for p in job["parts"] for k in range(int(p["quantity"]))]


def placed_polygon(part, placement):
    return affinity.translate(affinity.rotate(part_polygon(part), placement["rotation"], origin=(0, 0)),
                              placement["x"], placement["y"])


def figures(job, result):
    """Sheets used and utilisation (sheets) or length and density (strip) of a result's placements."""
    parts = {p["id"]: p for p in job["parts"]}
    area = sum(abs(part_polygon(p).area) * int(p["quantity"]) for p in job["parts"])
    placements = result.get("placements", [])
    if job["mode"] == "strip":
        length = max((placed_polygon(parts[p["part"]], p).bounds[2] for p in placements), default=0.0)
        h = job["strip"]["height"]
        return {"length": length, "density": area / (h * length) if length > 0 else 0.0}
    sheets = len({p["sheet"] for p in placements})
    w, h = job["sheet"]["width"], job["sheet"]["height"]
    return {"sheets": sheets, "utilisation": area / (w * h * sheets) if sheets else 0.0}


def check(job, result):
    """Every problem of a result: a copy placed not once, a rotation the part does not allow, a part outside
    its sheet or strip, two parts overlapping or closer than the spacing."""
    problems = []
    if result.get("status") != "ok":
        problems.append("status %s: %s" % (result.get("status"), result.get("message")))
    parts = {p["id"]: p for p in job["parts"]}
    seen = {}
    placed = []
    for p in result.get("placements", []):
        part = parts.get(p.get("part"))
        if part is None:
            problems.append("placement of a part the job does not have: %r" % (p,))
            continue
        key = (p["part"], p["copy"])
        seen[key] = seen.get(key, 0) + 1
        allowed = part_rotations(job, part)
        if min(abs((p["rotation"] - a + 180) % 360 - 180) for a in allowed) > 1e-6:
            problems.append("part %s copy %s turned by %s, allowed %s" % (p["part"], p["copy"], p["rotation"], allowed))
        placed.append((p["sheet"], placed_polygon(part, p), key))
    for part, k in copies_of(job):
        n = seen.get((part["id"], k), 0)
        if n != 1:
            problems.append("part %s copy %d placed %d times" % (part["id"], k, n))
    for key, n in seen.items():
        if key[1] >= int(parts[key[0]]["quantity"]) or key[1] < 0:
            problems.append("part %s has no copy %s" % key)
    spacing = float(job.get("spacing", 0))
    if job["mode"] == "strip":
        w, h = None, job["strip"]["height"]
    else:
        w, h = job["sheet"]["width"], job["sheet"]["height"]
    tol = 1e-6 * max(1.0, h, w or 0)
    for sheet, poly, key in placed:
        x0, y0, x1, y1 = poly.bounds
        if x0 < -tol or y0 < -tol or y1 > h + tol or (w is not None and x1 > w + tol):
            problems.append("part %s copy %s outside its sheet: %s" % (key[0], key[1], poly.bounds))
        if sheet < 0:
            problems.append("part %s copy %s on sheet %s" % (key[0], key[1], sheet))
    closest = None
    polys = [poly for _, poly, _ in placed]
    index = {id(poly): i for i, poly in enumerate(polys)}
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        tree = STRtree(polys) if polys else None
    for i, (sheet, poly, key) in enumerate(placed):
        near = tree.query(poly.buffer(spacing + tol)) if tree else []
        for other in near:
            j = index[id(other)]
            if j <= i or placed[j][0] != sheet:
                continue
            overlap = poly.intersection(other).area
            if overlap > 1e-9 * max(poly.area, 1.0) * 1e3:
                problems.append("parts %s/%s and %s/%s overlap by %.6g" % (key + placed[j][2] + (overlap,)))
                continue
            if spacing > 0:
                d = poly.distance(other)
                closest = d if closest is None else min(closest, d)
                if d < spacing - tol:
                    problems.append("parts %s/%s and %s/%s only %.6g apart" % (key + placed[j][2] + (d,)))
    return problems, closest


def write_result(path, status, message, placements):
    temporary = path + ".part"
    with open(temporary, "w") as f:
        json.dump({"status": status, "message": message, "placements": placements}, f, indent=1)
    os.replace(temporary, path)


# ---- libnest2d

def libnest2d_nest(job, result_path):
    """libnest2d on a job; returns (figures, seconds) and writes the result."""
    import pynest2d as nest2d
    mode = job["mode"]
    h = job["strip"]["height"] if mode == "strip" else job["sheet"]["height"]
    w = job["sheet"]["width"] if mode == "sheets" else None
    # Whole numbers for libnest2d: the larger side of the sheet (the strip's height) becomes 10^6.
    scale = 1e6 / max(h, w or 0)
    copies = copies_of(job)
    spacing = float(job.get("spacing", 0))
    # It keeps at least one unit between parts, and its offsets round: the spacing is given a thousandth
    # more, in whole units rounded up.
    distance = max(1, int(math.ceil(spacing * scale * 1.001)))
    rotations = sorted({a for p in job["parts"] for a in part_rotations(job, p)})

    # Its no-fit polygons are right for convex shapes only (a hollow part gets another pushed into it), so
    # it is handed each part's convex hull, as its own users do.
    hulls = {p["id"]: list(Polygon(p["outer"]).convex_hull.exterior.coords)[:-1] for p in job["parts"]}

    def run(length):
        items = [nest2d.Item([nest2d.Point(int(round(x * scale)), int(round(y * scale))) for x, y in hulls[part["id"]]])
                 for part, _ in copies]
        config = nest2d.NfpConfig()
        config.rotations = [math.radians(a) for a in rotations]
        bin_w = length if mode == "strip" else w
        box = nest2d.Box(int(bin_w * scale), int(h * scale))
        bins = nest2d.nest(items, box, distance, config)
        return bins, items, box.minCorner()

    def placements_of(items, corner):
        # The bin is centred on the origin: its lower-left corner goes to (0, 0).
        out = []
        for (part, k), item in zip(copies, items):
            t = item.translation()
            out.append({"part": part["id"], "copy": k, "sheet": item.binId(),
                        "rotation": round(math.degrees(item.rotation()), 6) % 360,
                        "x": (t.x() - corner.x()) / scale, "y": (t.y() - corner.y()) / scale})
        return out

    start = time.time()
    if mode == "sheets":
        bins, items, corner = run(w)
        placements = placements_of(items, corner)
        write_result(result_path, "ok", "libnest2d, %d bins" % bins, placements)
        return figures(job, {"placements": placements}), time.time() - start
    area = sum(abs(part_polygon(p).area) * int(p["quantity"]) for p in job["parts"])
    hi = sum(max(Polygon(p["outer"]).bounds[2] - Polygon(p["outer"]).bounds[0],
                 Polygon(p["outer"]).bounds[3] - Polygon(p["outer"]).bounds[1]) * int(p["quantity"])
             for p in job["parts"])
    lo = area / h
    best = None
    limit = float(job.get("time_limit", 60))
    length, last = hi, 0.0
    for _ in range(14):
        if best is not None and time.time() - start + last > limit:
            break
        t0 = time.time()
        bins, items, corner = run(length)
        last = time.time() - t0
        placements = placements_of(items, corner)
        fits = bins == 1 and all(p["sheet"] == 0 for p in placements)
        if fits:
            got = figures(job, {"placements": placements})
            if best is None or got["length"] < best[0]["length"]:
                best = (got, placements)
            hi = min(length, got["length"])
        else:
            lo = length
        if best is None:
            length *= 1.5
            continue
        length = (lo + hi) / 2
    if best is None:
        write_result(result_path, "failed", "libnest2d found no strip that takes every part", [])
        return {"length": 0, "density": 0}, time.time() - start
    write_result(result_path, "ok", "libnest2d, strip halved to the shortest success", best[1])
    return best[0], time.time() - start


# ---- the side-by-side run

def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def parse_options(args, defaults):
    """--name value pairs over the defaults, and the other words (instance names)."""
    got, wanted = dict(defaults), []
    i = 0
    while i < len(args):
        key = args[i][2:] if args[i].startswith("--") else None
        if key in got and i + 1 < len(args):
            got[key] = args[i + 1]
            i += 2
        else:
            wanted.append(args[i])
            i += 1
    return got, wanted


def bench_exe(exe):
    return exe or os.path.join(ROOT, "build", "bench", "bench_nestbench.exe")


def compare(args):
    o, wanted = parse_options(args, {"limit": "60", "rows": "0123456", "out": "nest-compare", "data": None, "exe": None})
    limit, rows, out, data, exe = o["limit"], o["rows"], o["out"], o["data"], bench_exe(o["exe"])
    os.makedirs(out, exist_ok=True)
    command = [os.path.join(ROOT, "tools", "winerun"), exe, "--compare", "--out", windows_path(out),
               "--limit", limit, "--rows", rows]
    if data:
        command += ["--data", windows_path(data)]
    command += wanted
    print("$ " + " ".join(command), flush=True)
    subprocess.run(command, check=True, cwd=ROOT)
    manifest = load_json(os.path.join(out, "compare.json"))
    failures = 0
    table = []
    for entry in manifest["instances"]:
        job_path = os.path.join(out, entry["job"])
        job = load_json(job_path)
        theirs_path = os.path.join(out, entry["instance"] + "-libnest2d.json")
        theirs, seconds = libnest2d_nest(job, theirs_path)
        runs = [(r["label"], os.path.join(out, r["result"]), r["seconds"]) for r in entry["runs"]]
        runs.append(("libnest2d", theirs_path, seconds))
        for label, path, secs in runs:
            result = load_result(path)
            problems, closest = check(job, result)
            failures += bool(problems)
            got = figures(job, result)
            table.append((entry, label, got, secs, problems, closest))
    print()
    print("%-16s %-10s %8s %8s %7s %9s  %s" % ("instance", "run", "result", "bound", "ratio", "time s", "check"))
    for entry, label, got, secs, problems, closest in table:
        if "sheets" in got:
            value, bound = "%d" % got["sheets"], entry["bound_sheets"]
            ratio = bound / got["sheets"] if got["sheets"] else 0
            shown_bound = "%d" % bound
        else:
            value = "%.1f%%" % (100 * got["density"])
            bound = entry.get("best_density", 0)
            ratio = got["density"] / bound if bound else 0
            shown_bound = "%.1f%%" % (100 * bound)
        verdict = "ok" if not problems else "%d problems: %s" % (len(problems), problems[0])
        if closest is not None and not problems:
            verdict += " (closest %.3f)" % closest
        print("%-16s %-10s %8s %8s %7.3f %9.2f  %s" % (entry["instance"], label, value, shown_bound, ratio, secs,
                                                     verdict))
    return 1 if failures else 0


def jobs(args):
    """Every instance written as a job, nested by `nestbench --job` and its result checked here."""
    o, wanted = parse_options(args, {"limit": "60", "out": "nest-jobs", "exe": None})
    limit, out, exe = o["limit"], o["out"], bench_exe(o["exe"])
    os.makedirs(out, exist_ok=True)
    winerun = os.path.join(ROOT, "tools", "winerun")
    subprocess.run([winerun, exe, "--write-jobs", "--out", windows_path(out), "--limit", limit] + wanted,
                   check=True, cwd=ROOT)
    failures = 0
    for name in sorted(os.listdir(out)):
        if not name.endswith(".job.json") or (wanted and name[:-len(".job.json")] not in wanted):
            continue
        job_path = os.path.join(out, name)
        result_path = job_path[:-len(".job.json")] + ".result.json"
        start = time.time()
        done = subprocess.run([winerun, exe, "--job", windows_path(job_path), windows_path(result_path)], cwd=ROOT,
                              capture_output=True, text=True)
        seconds = time.time() - start
        job, result = load_json(job_path), load_result(result_path)
        problems, closest = check(job, result)
        failures += bool(problems) or done.returncode != 0
        print("%-16s %-40s %6.1f s  %s%s" % (job["instance"], json.dumps(figures(job, result)), seconds,
                                            "accepted" if not problems else "%d problems: %s" % (len(problems), problems[:2]),
                                            "" if closest is None else " (closest %.3f)" % closest), flush=True)
    return 1 if failures else 0


def main():
    if len(sys.argv) >= 2 and sys.argv[1] == "compare":
        return compare(sys.argv[2:])
    if len(sys.argv) >= 2 and sys.argv[1] == "jobs":
        return jobs(sys.argv[2:])
    if len(sys.argv) == 4 and sys.argv[1] == "nest":
        got, seconds = libnest2d_nest(load_json(sys.argv[2]), sys.argv[3])
        print(json.dumps({"figures": got, "seconds": seconds}))
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == "check":
        job, result = load_json(sys.argv[2]), load_result(sys.argv[3])
        problems, closest = check(job, result)
        print("%s: %d placements, %s, %d problems%s" % (
            job.get("instance", "?"), len(result.get("placements", [])), json.dumps(figures(job, result)),
            len(problems), "" if closest is None else ", closest neighbours %.4f apart" % closest))
        for p in problems[:20]:
            print("    " + p)
        return 1 if problems else 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
