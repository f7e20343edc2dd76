"""Every item file of a new installation's catalogue through itemrun as the file holds it (--item), in
millimetres and in inches (its lengths over 25), each checked as a machine cuts it (check_catalogue_row.py):
the run exits 0, ezdxf audits its drawings clean, and every part is one simple outline with its openings
inside it. The classes that make nothing until the user adds to them must draw nothing.

The files known to fail are listed with their reasons in KNOWN (one a line: the file's path below the
catalogue, "metric", "inches" or "both", the reason). A listed file that passes fails the test as well, so
that the list only shrinks as the faults are mended; other programs read the list to leave the faulty
fittings out.

Usage: catalogue_every_file.py BUILD_DIR KNOWN WORK_DIR SHARDS WINERUN [WINERUN ARGS...]"""

import concurrent.futures
import os
import re
import subprocess
import sys

from check_catalogue_row import folder_problems

# The free item, the connection set and the dimension-driven part item: their design, nothing until the
# user adds to them.
EMPTY_CLASSES = {1263, 1352, 1998}
UNITS = ("metric", "inches")


def catalogue_files(catalogue):
    found = []
    for folder, _, names in os.walk(catalogue):
        for name in names:
            if name.upper().endswith(".ITM"):
                found.append(os.path.relpath(os.path.join(folder, name), catalogue).replace(os.sep, "/"))
    return sorted(found)


def read_known(path):
    known = {}
    with open(path, encoding="utf-8") as listed:
        for line in listed:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            file, units, reason = line.split("\t", 2)
            for unit in (UNITS if units == "both" else (units,)):
                known[(file, unit)] = reason
    return known


def case_name(file, unit):
    return re.sub(r"[^A-Za-z0-9]+", "_", file).strip("_") + "_" + unit


def run_shard(build, cases, shard, lines, winerun):
    listing = os.path.join(cases, "shard_%d.txt" % shard)
    with open(listing, "w", encoding="utf-8") as f:
        f.write("".join(lines))
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "itemrun", "tests",
                          "itemrun-batch.sh")
    with open(os.path.join(cases, "shard_%d.out" % shard), "w") as log:
        subprocess.run(["bash", script, build, listing, cases] + winerun, stdout=log, stderr=subprocess.STDOUT,
                       stdin=subprocess.DEVNULL, check=False)


def summary_class(folder):
    try:
        with open(os.path.join(folder, "summary.txt"), encoding="latin-1") as f:
            for line in f:
                if line.startswith("class "):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def verdict(folder):
    """The fault of one run, or None."""
    try:
        with open(os.path.join(folder, "exit-code.txt")) as f:
            code = f.read().strip()
    except OSError:
        return "did not run"
    if code != "0":
        message = ""
        try:
            with open(os.path.join(folder, "run.log"), encoding="latin-1") as f:
                found = re.findall(r"itemrun: (.*)", f.read())
                message = found[-1] if found else ""
        except OSError:
            pass
        return "exit %s %s" % (code, message)
    empty = summary_class(folder) in EMPTY_CLASSES
    problems, _ = folder_problems(folder, "--empty" if empty else "")
    return "; ".join(problems[:3]) if problems else None


def main():
    build, known_path, cases, shards = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    winerun = sys.argv[5:]
    catalogue = os.path.join(build, "new-installation", "catalogue")
    files = catalogue_files(catalogue)
    if not files:
        print("no item files below %s" % catalogue)
        return 1
    known = read_known(known_path)
    os.makedirs(cases, exist_ok=True)
    runs = []
    for file in files:
        path = "Z:" + os.path.join(catalogue, file)
        for unit in UNITS:
            name = case_name(file, unit)
            arguments = ["--item=" + path] + (["--imperial"] if unit == "inches" else [])
            runs.append((file, unit, name, "\t".join([name, "0"] + arguments) + "\n"))
    with concurrent.futures.ThreadPoolExecutor(shards) as pool:
        for future in [pool.submit(run_shard, build, cases, shard, [r[3] for r in runs[shard::shards]], winerun)
                       for shard in range(shards)]:
            future.result()
    failures = 0
    seen = set()
    for file, unit, name, _ in runs:
        seen.add((file, unit))
        fault = verdict(os.path.join(cases, name))
        listed = known.get((file, unit))
        if fault and listed is None:
            print("FAILED %s %s: %s" % (file, unit, fault))
            failures += 1
        elif fault:
            print("known  %s %s: %s (listed: %s)" % (file, unit, fault, listed))
        elif listed is not None:
            print("FAILED %s %s: listed as faulty (%s) but cuts right: take it off the list" % (file, unit, listed))
            failures += 1
    for file, unit in sorted(set(known) - seen):
        print("FAILED %s %s: listed, but the catalogue holds no such file" % (file, unit))
        failures += 1
    print("%d files, %d runs, %d known faults, %d failures" % (len(files), len(runs), len(known), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
