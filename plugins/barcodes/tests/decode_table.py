#!/usr/bin/python3
"""Every drawn barcode type read back by zbarimg, a reader we did not write: barcode_decode_table draws each
case with DrawBarcode through our libraries at 600 dpi (gains -30, 0, +30; ratios 2.0 and 3.0 for the
symbologies of two widths; turned 0, 90, 180 and 270 degrees), and zbarimg must read each to what the case
encodes. zbar reads full ASCII Code 39 as its shift pairs, UPC-A and UPC-E with their check digits, a
Bookland code as its EAN-13 978 number and an add-on as a symbol of its own; it cannot read PostNet, which
rests on the comparison with zint. At the gain's extremes the narrowest bar and space are measured in
dots: the narrow element 0.33 mm is 8 dots at 600 dpi, and +70 % narrows each bar (widens each space) by
70 % of it, -70 % the other way.

Usage: decode_table.py BARCODE_DECODE_TABLE_EXE FOLDER WINERUN [WINERUN ARGS...]
"""
import os
import shutil
import subprocess
import sys

from PIL import Image

# What zbarimg answers for each text, as the symbologies' well-known examples have it (not from our code).
READS = {
    (0, "PART-42"): {"CODE-39:PART-42"},
    (1, "Part-42a"): {"CODE-39:P+A+R+T-42+A"},
    (2, "01234567890"): {"UPC-A:012345678905"},
    (3, "0123456"): {"UPC-E:01234565"},
    (4, "1234567"): {"EAN-8:12345670"},
    (5, "400638133393"): {"EAN-13:4006381333931"},
    (5, "400638133393,12"): {"EAN-13:4006381333931", "EAN-2:12"},
    (5, "400638133393,51234"): {"EAN-13:4006381333931", "EAN-5:51234"},
    (6, "0306406152"): {"EAN-13:9780306406157"},
    (7, "12345678"): {"I2/5:12345678"},
    (9, "A40156B"): {"Codabar:A40156B"},
    (10, "Duct-93 a"): {"CODE-93:Duct-93 a"},
    (11, "PART-0042"): {"CODE-128:PART-0042"},
    (12, "(01)09501101530003(10)AB-123"): {"CODE-128:010950110153000310AB-123"},
}
POSTNET = 14
ZBAR = ["zbarimg", "--quiet", "-Supca.enable=1", "-Supce.enable=1", "-Sean2.enable=1", "-Sean5.enable=1"]
MODULE = round(0.33 / 25.4 * 600)
SHIFT = round(0.7 * MODULE)


def runs(row):
    """(dark, length) runs of a row of 0 (dark) and 255 values, without the white ends."""
    out, start = [], 0
    for x in range(1, len(row) + 1):
        if x == len(row) or (row[x] < 128) != (row[start] < 128):
            out.append((row[start] < 128, x - start))
            start = x
    return out[1:-1]


def main():
    tool, folder, winerun = sys.argv[1], sys.argv[2], sys.argv[3:]
    if not shutil.which("zbarimg"):
        print("SKIPPED: zbarimg is needed (tools/setup installs it)")
        return 77
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    drawn = subprocess.run(winerun + [tool, folder], capture_output=True, text=True)
    if drawn.returncode != 0:
        print("FAILED: barcode_decode_table:", drawn.stderr.strip())
        return 1
    failures, read, measured = 0, 0, 0
    for line in open(os.path.join(folder, "cases.txt")):
        name, kind, gain, ratio, angle, data = line.rstrip("\n").split("\t")
        kind, gain = int(kind), float(gain)
        path = os.path.join(folder, name)
        if abs(gain) == 70:
            image = Image.open(path).convert("L")
            width, height = image.size
            pixels = image.load()
            best = max(range(height), key=lambda y: len(runs([pixels[x, y] for x in range(width)])))
            row = runs([pixels[x, best] for x in range(width)])
            bar = min(n for dark, n in row if dark)
            space = min(n for dark, n in row if not dark)
            want = (MODULE - SHIFT, MODULE + SHIFT) if gain > 0 else (MODULE + SHIFT, MODULE - SHIFT)
            if (bar, space) != want:
                print("FAILED: at %+g %% the narrowest bar and space are %d and %d dots, not %d and %d" %
                      ((gain, bar, space) + want))
                failures += 1
            measured += 1
            continue
        if kind == POSTNET:
            continue
        out = subprocess.run(ZBAR + [path], capture_output=True)
        got = {s for s in out.stdout.decode("latin-1").split("\n") if s}
        if got != READS[(kind, data)]:
            print("FAILED: %s (type %d, %r, gain %g, ratio %s, angle %s) reads %s" %
                  (name, kind, data, gain, ratio, angle, sorted(got)))
            failures += 1
        read += 1
    print("%d pictures read, %d measured: %d failed" % (read, measured, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
