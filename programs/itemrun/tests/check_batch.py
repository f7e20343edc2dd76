"""Runs many Python checks in one interpreter, since importing ezdxf and shapely costs more than most checks.

Each line of LIST is one check: its test's name, the checker script and its arguments, tab-separated. Each
check runs as the script run on its own would (argv, __main__, its exit code), with what it prints caught
into RESULTS/NAME.log and its exit code into RESULTS/NAME.code; check_result.sh reports them as the
check's own test. A check that ends the interpreter is recorded as crashed and the batch starts again
after it, so no other check is lost.

Usage: check_batch.py LIST RESULTS"""

import contextlib
import io
import os
import runpy
import subprocess
import sys
import traceback


def read_checks(path):
    with open(path, encoding="utf-8") as listed:
        return [line.rstrip("\n").split("\t") for line in listed if line.strip()]


def result_path(results, name, kind):
    return os.path.join(results, "%s.%s" % (name, kind))


def run_one(script, arguments):
    """The script as __main__ with its arguments; answers its exit code as the interpreter would."""
    saved_argv, saved_path = sys.argv, list(sys.path)
    sys.argv = [script] + arguments
    sys.path.insert(0, os.path.dirname(os.path.abspath(script)))
    try:
        runpy.run_path(script, run_name="__main__")
        return 0
    except SystemExit as stop:
        if stop.code is None:
            return 0
        if isinstance(stop.code, int):
            return stop.code
        print(stop.code, file=sys.stderr)
        return 1
    except BaseException:  # noqa: B902 - whatever the check raises fails that check alone
        traceback.print_exc()
        return 1
    finally:
        sys.argv, sys.path[:] = saved_argv, saved_path


def run_checks(checks, results, first):
    for name, script, *arguments in checks[first:]:
        caught = io.StringIO()
        with contextlib.redirect_stdout(caught), contextlib.redirect_stderr(caught):
            code = run_one(script, arguments)
        with open(result_path(results, name, "log"), "w", encoding="utf-8") as log:
            log.write(caught.getvalue())
        with open(result_path(results, name, "code"), "w", encoding="utf-8") as recorded:
            recorded.write("%d\n" % code)
        print("%s: exit %d" % (name, code), flush=True)


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--child":
        run_checks(read_checks(sys.argv[2]), sys.argv[3], int(sys.argv[4]))
        return 0
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    listed, results = sys.argv[1], sys.argv[2]
    checks = read_checks(listed)
    os.makedirs(results, exist_ok=True)
    for name, *_ in checks:
        for kind in ("log", "code"):
            with contextlib.suppress(FileNotFoundError):
                os.remove(result_path(results, name, kind))
    first = 0
    while first < len(checks):
        child = subprocess.run([sys.executable, os.path.abspath(__file__), "--child", listed, results, str(first)],
                               stdin=subprocess.DEVNULL, check=False)
        while first < len(checks) and os.path.exists(result_path(results, checks[first][0], "code")):
            first += 1
        if first == len(checks):
            break
        name = checks[first][0]
        with open(result_path(results, name, "log"), "w", encoding="utf-8") as log:
            log.write("the checker ended the interpreter (exit %d) during this check\n" % child.returncode)
        with open(result_path(results, name, "code"), "w", encoding="utf-8") as recorded:
            recorded.write("crashed\n")
        print("%s: crashed (exit %d); the batch goes on after it" % (name, child.returncode), flush=True)
        first += 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
