#!/usr/bin/python3
"""nestbench --job from the outside: small jobs of both modes nested and their placements checked by
nest_compare.py's shapely check (every copy once, allowed rotations, inside, no overlap, spacing kept), and
jobs it cannot read answered with status "failed" and the reason, never a crash.

Usage: nestbench_job_check.py --bench EXE --winerun WINERUN --prefix WINEPREFIX --work DIR
"""
import argparse
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "bench"))
import nest_compare  # noqa: E402

ELL = [[0, 0], [40, 0], [40, 10], [10, 10], [10, 30], [0, 30]]
SQUARE_WITH_HOLE = {"outer": [[0, 0], [30, 0], [30, 30], [0, 30]], "holes": [[[8, 8], [8, 22], [22, 22], [22, 8]]]}
TRIANGLE = [[0, 0], [25, 0], [0, 18]]


def good_jobs():
    parts = [
        {"id": 7, "outer": ELL, "quantity": 3},
        dict(SQUARE_WITH_HOLE, id=8, quantity=2, rotations=[0]),
        {"id": 9, "outer": TRIANGLE, "quantity": 4, "rotations": [0, 180]},
    ]
    return {
        "strip": {"instance": "small strip", "mode": "strip", "strip": {"height": 50}, "spacing": 0,
                  "rotations": [0, 90, 180, 270], "time_limit": 2, "parts": parts},
        "sheets": {"instance": "small sheets", "mode": "sheets", "sheet": {"width": 90, "height": 60}, "spacing": 2,
                   "rotations": [0, 90, 180, 270], "time_limit": 2, "parts": parts},
        # Turns that leave out 0 degrees: the part goes in turned by the first of them.
        "turned": {"instance": "turned only", "mode": "sheets", "sheet": {"width": 120, "height": 70}, "spacing": 1,
                   "rotations": [90, 270], "time_limit": 2, "parts": [{"id": 1, "outer": ELL, "quantity": 4}]},
    }


# Each damaged job and a word its reason must name.
DAMAGED = [
    ("not JSON", "{\"mode\": \"strip\", ", "JSON"),
    ("no mode", {"strip": {"height": 10}, "parts": [{"id": 1, "outer": ELL, "quantity": 1}]}, "mode"),
    ("strip without height", {"mode": "strip", "parts": [{"id": 1, "outer": ELL, "quantity": 1}]}, "strip.height"),
    ("sheet of no size", {"mode": "sheets", "sheet": {"width": 0, "height": 10},
                          "parts": [{"id": 1, "outer": ELL, "quantity": 1}]}, "sheet.width"),
    ("no parts", {"mode": "strip", "strip": {"height": 10}, "parts": []}, "parts"),
    ("quantity below one", {"mode": "strip", "strip": {"height": 50},
                            "parts": [{"id": 1, "outer": ELL, "quantity": -2}]}, "quantity"),
    ("quantity not whole", {"mode": "strip", "strip": {"height": 50},
                            "parts": [{"id": 1, "outer": ELL, "quantity": 1.5}]}, "quantity"),
    ("an id twice", {"mode": "strip", "strip": {"height": 50},
                     "parts": [{"id": 1, "outer": ELL, "quantity": 1}, {"id": 1, "outer": ELL, "quantity": 1}]}, "twice"),
    ("a turn of 45 degrees", {"mode": "strip", "strip": {"height": 50}, "rotations": [0, 45],
                              "parts": [{"id": 1, "outer": ELL, "quantity": 1}]}, "90"),
    ("an outline of two points", {"mode": "strip", "strip": {"height": 50},
                                  "parts": [{"id": 1, "outer": [[0, 0], [5, 5]], "quantity": 1}]}, "area"),
    ("a point that is a string", {"mode": "strip", "strip": {"height": 50},
                                  "parts": [{"id": 1, "outer": [[0, 0], ["5", 0], [5, 5]], "quantity": 1}]}, "point"),
    ("holes not a list", {"mode": "strip", "strip": {"height": 50},
                          "parts": [{"id": 1, "outer": ELL, "holes": 3, "quantity": 1}]}, "holes"),
    ("a huge coordinate", {"mode": "strip", "strip": {"height": 50},
                           "parts": [{"id": 1, "outer": [[0, 0], [1e300, 0], [0, 5]], "quantity": 1}]}, "point"),
    ("no time", {"mode": "strip", "strip": {"height": 50}, "time_limit": 0,
                 "parts": [{"id": 1, "outer": ELL, "quantity": 1}]}, "time_limit"),
    ("a million copies", {"mode": "strip", "strip": {"height": 50},
                          "parts": [{"id": 1, "outer": ELL, "quantity": 1000000}]}, "quantity"),
]


def windows(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def run_bench(args, job_path, result_path):
    environment = dict(os.environ, WINEPREFIX=os.path.abspath(args.prefix))
    command = [os.path.abspath(args.winerun), os.path.abspath(args.bench), "--job", windows(job_path),
               windows(result_path)]
    try:
        done = subprocess.run(command, env=environment, capture_output=True, text=True, timeout=120)
    except subprocess.TimeoutExpired as stopped:
        # Said as a failure of its own, with what the run printed, instead of ending the check mid-way.
        printed = "".join(part.decode(errors="replace") if isinstance(part, bytes) else part
                          for part in (stopped.stdout, stopped.stderr) if part)
        return -1, "nestbench did not end within 120 s\n" + printed
    return done.returncode, done.stdout + done.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bench", required=True)
    parser.add_argument("--winerun", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    failures = []
    for name, job in good_jobs().items():
        job_path = os.path.join(args.work, name + ".job.json")
        result_path = os.path.join(args.work, name + ".result.json")
        with open(job_path, "w") as f:
            json.dump(job, f)
        code, output = run_bench(args, job_path, result_path)
        result = nest_compare.load_json(result_path)
        problems, _ = nest_compare.check(job, result)
        print("%s: exit %d, %s, %s" % (name, code, json.dumps(nest_compare.figures(job, result)),
                                       "accepted" if not problems else problems[:3]))
        if code != 0 or problems:
            failures.append("%s: exit %d, %s\n%s" % (name, code, problems[:5], output))
    for name, job, word in DAMAGED:
        job_path = os.path.join(args.work, "damaged.job.json")
        result_path = os.path.join(args.work, "damaged.result.json")
        with open(job_path, "w") as f:
            f.write(job if isinstance(job, str) else json.dumps(job))
        if os.path.exists(result_path):
            os.remove(result_path)
        code, output = run_bench(args, job_path, result_path)
        try:
            result = nest_compare.load_json(result_path)
        except (OSError, ValueError) as e:
            failures.append("%s: no result (%s), exit %d\n%s" % (name, e, code, output))
            continue
        print("%s: exit %d, %s: %s" % (name, code, result.get("status"), result.get("message")))
        if code != 1 or result.get("status") != "failed" or word not in result.get("message", "") or result.get("placements"):
            failures.append("%s: exit %d, %r" % (name, code, result))
    for f in failures:
        print("FAILED " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
