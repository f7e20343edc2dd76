#!/usr/bin/python3
# Reads the printed nest report back: one page per sheet (one sheet a page, a sheet per item of the
# expected "ITEMNUMBER PARTLABEL" lines), each page's text holding the job's name in its header and
# "Page n" in its footer, and each page's middle drawn on (the sheet's picture between the bands). With
# --listing each page also lists its sheet's part labels (item number and label on one line); with --overlay
# the picture between the bands labels the sheet's parts ("item name/part number", the picture options of
# the report's settings).
# Usage: check_nest_report.py PDF EXPECTED JOBNAME [--listing] [--overlay]
import re
import subprocess
import sys


def main():
    pdf, expected_path, job = sys.argv[1:4]
    listing = "--listing" in sys.argv[4:]
    overlay = "--overlay" in sys.argv[4:]
    expected = [line.split(None, 1) for line in open(expected_path) if line.strip()]
    sheets = sorted({fields[0] for fields in expected})
    failed = 0

    def check(what, ok, detail=""):
        nonlocal failed
        print(("ok: " if ok else "FAILED: ") + what + ("" if ok or not detail else " (" + detail + ")"))
        failed += 0 if ok else 1

    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    check(f"{len(sheets)} sheets print on {len(sheets)} pages", pages == len(sheets), f"pdfinfo says {pages}")
    for page in range(1, pages + 1):
        text = subprocess.run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), pdf, "-"],
                              capture_output=True, text=True).stdout
        lines = [line.strip() for line in text.splitlines() if line.strip()]
        check(f"page {page} has the job's name in its header", bool(lines) and job in lines[0], " | ".join(lines))
        check(f"page {page} has \"Page {page}\" in its footer", bool(lines) and f"Page {page}" in lines[-1],
              " | ".join(lines))
        if listing and page <= len(sheets):
            joined = [" ".join(line.split()) for line in lines]
            for item, label in ((f[0], f[1].strip()) for f in expected if f[0] == sheets[page - 1] and len(f) > 1):
                check(f"page {page} lists part {label} of item {item}",
                      any(item in line and label in line for line in joined), " | ".join(lines))
        if overlay:
            between = " ".join(lines[1:-1])
            check(f"page {page} labels its sheet's parts", re.search(r"\S/\d+", between) is not None, between)
        # The middle third of the page at 20 dpi in grey: the picture darkens some of it.
        gray = subprocess.run(["pdftoppm", "-r", "20", "-gray", "-f", str(page), "-l", str(page), pdf],
                              capture_output=True).stdout
        header = re.match(rb"P5\s+(\d+)\s+(\d+)\s+\d+\s", gray)
        width, height = int(header.group(1)), int(header.group(2))
        pixels = gray[header.end():]
        middle = pixels[width * (height // 3): width * (2 * height // 3)]
        dark = sum(1 for value in middle if value < 128)
        check(f"page {page} draws its sheet between the bands", dark > 0, f"{dark} dark pixels")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
