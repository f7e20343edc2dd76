"""Checks that no DXF file below the given folders holds a number that is not one: every value of a numeric
group code must read as a finite number, and no value anywhere may be a spelling of NaN or infinity
("nan", "inf", "-inf", "1.#INF", "1.#QNAN" ...), which CAD programs reject or read as garbage.

Usage: check_dxf_numbers.py FOLDER [FOLDER ...]"""

import math
import os
import re
import sys

# The group codes of real and integer values (the DXF reference's ranges).
NUMERIC_CODES = [(10, 99), (110, 149), (160, 179), (210, 239), (270, 289), (370, 389), (400, 409), (420, 429),
                 (440, 469), (1010, 1071)]
NOT_A_NUMBER = re.compile(r"^[-+]?(nan|inf(inity)?|1\.#(inf|qnan|snan|ind))", re.IGNORECASE)


def numeric(code):
    return any(low <= code <= high for low, high in NUMERIC_CODES)


def problems_of(path):
    with open(path, encoding="latin-1") as text:
        lines = text.read().splitlines()
    found = []
    for at in range(0, len(lines) - 1, 2):
        code_text, value = lines[at].strip(), lines[at + 1].strip()
        try:
            code = int(code_text)
        except ValueError:
            found.append("line %d: group code %r" % (at + 1, code_text))
            break
        if NOT_A_NUMBER.match(value):
            found.append("line %d: code %d holds %r" % (at + 2, code, value))
        elif numeric(code):
            try:
                if not math.isfinite(float(value)):
                    found.append("line %d: code %d holds %r" % (at + 2, code, value))
            except ValueError:
                found.append("line %d: code %d holds %r, no number" % (at + 2, code, value))
    return found


# The scratch folders of runs that may still be going (a name and a random suffix, as mktemp makes them:
# "catalogue-files.a_jwxsll", "brxdrive-install.2UGQCy"): their files are being written and removed meanwhile.
# Their runs check their own drawings.
SCRATCH = re.compile(r"^[A-Za-z][\w-]*\.[\w]{6,8}$")


def main(folders):
    checked = 0
    failed = False
    for folder in folders:
        for root, dirs, files in os.walk(folder):
            dirs[:] = [d for d in dirs if not d.startswith("wineprefix") and not SCRATCH.match(d)]
            for name in sorted(files):
                if not name.lower().endswith(".dxf"):
                    continue
                path = os.path.join(root, name)
                checked += 1
                for problem in problems_of(path):
                    print("%s: %s" % (path, problem))
                    failed = True
    print("%d DXF files checked" % checked)
    if checked == 0:
        print("no DXF files found")
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
