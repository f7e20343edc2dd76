#!/usr/bin/python3
"""transcoda's stored settings as Wine's own reg.exe reads them: the window tests' options dialog stores
them under the program's key, and each value must stand there under its name with its type and value."""

import argparse
import re
import subprocess
import sys

KEY = r"HKCU\Software\Lorvane\transcoda\Settings"
EXPECTED = {
    "separateor": ("REG_SZ", "-"),
    "overwritemode": ("REG_DWORD", "0x3"),
    "defaultpath": ("REG_SZ", "C:\\"),
    "defaultType": ("REG_SZ", "txt htm"),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tests", required=True)
    parser.add_argument("--winerun", required=True)
    parser.add_argument("--prefix", required=True)
    args = parser.parse_args()
    wine = [args.winerun, "--prefix", args.prefix]
    run = subprocess.run(wine + [args.tests, "--gtest_filter=*StoredSettingsForRegQuery*"],
                         capture_output=True, text=True, errors="replace")
    if run.returncode != 0:
        print(run.stdout, run.stderr)
        return 1
    query = subprocess.run(wine + ["reg", "query", KEY], capture_output=True, text=True, errors="replace")
    print(query.stdout)
    found = {}
    for line in query.stdout.splitlines():
        m = re.match(r"\s+(\S+)\s+(REG_\w+)\s*(.*?)\s*$", line)
        if m:
            found[m.group(1)] = (m.group(2), m.group(3))
    failures = [f"{name}: expected {want}, found {found.get(name)}"
                for name, want in EXPECTED.items() if found.get(name) != want]
    for failure in failures:
        print(failure)
    return 1 if failures or query.returncode != 0 else 0


if __name__ == "__main__":
    sys.exit(main())
