#!/usr/bin/python3
# Reads the printed part labels back: the stock holds 2 x 4 labels of 90 x 60 mm at a pitch of 95 x 65 mm,
# the first 8 mm right of and 10 mm below the 2 mm margins, measured from the paper's edge. Each expected
# label ("ITEMNUMBER PARTLABEL", or "ITEMNUMBER" alone, in label order) must show its texts inside its
# rectangle (pdftotext's word boxes), and zbarimg must read the item number from the label cut out of the
# page at 300 dpi. The cells after the last label stay empty. A decoiler label's line is "ITEMNUMBER PIECE",
# its piece one or two words ("1/2 (3)") that must follow each other in the label.
# With --no-bars the labels carry no bars (worksheets on the same stock): the texts alone are checked.
# Usage: check_labels.py PDF BBOX_HTML EXPECTED OUT_FOLDER [--no-bars]
import html
import math
import re
import subprocess
import sys

ACROSS, DOWN = 2, 4
MM = 72 / 25.4
SLACK = 1.5  # mm


def label_rect(cell):
    column, row = cell % ACROSS, cell // ACROSS
    x = 2 + 8 + 95 * column
    y = 2 + 10 + 65 * row
    return x, y, x + 90, y + 60


def main():
    pdf, bbox, expected_path, out = sys.argv[1:5]
    bars = "--no-bars" not in sys.argv[5:]
    expected = [line.split() for line in open(expected_path) if line.strip()]
    failed = 0

    def check(what, ok, detail=""):
        nonlocal failed
        print(("ok: " if ok else "FAILED: ") + what + ("" if ok or not detail else " (" + detail + ")"))
        failed += 0 if ok else 1

    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    wanted = math.ceil(len(expected) / (ACROSS * DOWN))
    check(f"{len(expected)} labels print on {wanted} page(s)", pages == wanted, f"pdfinfo says {pages}")

    text = open(bbox, encoding="utf-8").read()
    words_of_page = []
    for page in re.finditer(r"<page [^>]*>(.*?)</page>", text, re.S):
        words = []
        for w in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>',
                             page.group(1)):
            x0, y0, x1, y1 = (float(v) / MM for v in w.groups()[:4])
            words.append(((x0 + x1) / 2, (y0 + y1) / 2, html.unescape(w.group(5))))
        words_of_page.append(words)

    for k, words in enumerate(expected):
        number, rest = words[0], words[1:]
        page, cell = divmod(k, ACROSS * DOWN)
        x0, y0, x1, y1 = label_rect(cell)
        inside = [t for (x, y, t) in (words_of_page[page] if page < len(words_of_page) else [])
                  if x0 - SLACK <= x <= x1 + SLACK and y0 - SLACK <= y <= y1 + SLACK]
        check(f"label {k + 1} shows item {number}" + (f" and {' '.join(rest)}" if rest else "") + " inside its rectangle",
              number in inside and (not rest or f" {' '.join(rest)} " in f" {' '.join(inside)} "), "found " + " ".join(inside))
        if not bars:
            continue
        # The label cut out at 300 dpi, for the bars.
        dpi = 300
        px = lambda mm: int(round(mm / 25.4 * dpi))
        base = f"{out}/label-{k + 1}"
        subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", "-f", str(page + 1), "-l", str(page + 1),
                        "-x", str(px(x0)), "-y", str(px(y0)), "-W", str(px(x1 - x0)), "-H", str(px(y1 - y0)),
                        "-singlefile", pdf, base], check=True)
        read = subprocess.run(["zbarimg", "--quiet", "--raw", "-Sdisable", "-Scode128.enable", base + ".pgm"],
                              capture_output=True, text=True).stdout.split()
        check(f"label {k + 1}'s bars read {number}", read == [number], "zbarimg read " + " ".join(read))
    page = (len(expected) - 1) // (ACROSS * DOWN)
    for cell in range(len(expected) - page * ACROSS * DOWN, ACROSS * DOWN):
        x0, y0, x1, y1 = label_rect(cell)
        inside = [t for (x, y, t) in (words_of_page[page] if page < len(words_of_page) else [])
                  if x0 - SLACK <= x <= x1 + SLACK and y0 - SLACK <= y <= y1 + SLACK]
        check(f"cell {cell + 1} of the last page stays empty", not inside, "found " + " ".join(inside))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
