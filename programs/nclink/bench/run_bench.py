#!/usr/bin/python3
"""Runs the link's benchmark on a pty pair: socat makes the line, COM7 of the Wine prefix leads to the link's
end and COM8 to the controller's end, and bench_NcLinkBench.exe prints its figures."""

import argparse
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from ptylink import PtyLink, ensure_prefix, windows_path  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bench", required=True, help="bench_NcLinkBench.exe")
    parser.add_argument("--prefix", required=True, help="the build's Wine prefix")
    parser.add_argument("--winerun", required=True, help="tools/winerun")
    parser.add_argument("--work", default=None, help="scratch folder (default: beside the program)")
    args = parser.parse_args()
    work = os.path.abspath(args.work or os.path.join(os.path.dirname(args.bench), "nclink-bench"))
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "files"))
    ensure_prefix(args.winerun, args.prefix)
    with PtyLink(os.path.join(work, "line"), args.prefix, {"com7": "nc", "com8": "ctl"}):
        env = dict(os.environ, WINEPREFIX=args.prefix)
        # A wineserver that this run starts shares the program's error output and may print its list of
        # objects there when it ends; that list is no part of the figures.
        result = subprocess.run([args.winerun, args.bench, windows_path(os.path.join(work, "files")), "COM7", "COM8"],
                                env=env, stderr=subprocess.PIPE)
    server_dump = re.compile(r"^\s*(0x[0-9a-f]+|[0-9a-f]{4}):")
    for line in result.stderr.decode("latin-1").splitlines():
        if not server_dump.match(line):
            print(line, file=sys.stderr)
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
