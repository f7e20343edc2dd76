#!/usr/bin/python3
# Reads back what the new-user road printed on the installation's own layouts, beside its item report: the
# part labels (a label for each placed part, each with its item number, description, part and size, and
# bars that zbarimg reads, at 300 dpi and each label cut out alone, as the item number the label shows)
# the nest report (a page for each sheet, each with the job's name above and "Page n" below) and the nest
# report template (a line for each sheet: its NC program, material, size and used share). The reports and the
# nest reports come out on A4, the paper the installation's printer definitions name, whatever the queue's
# own paper (the road sets Letter).
# Usage: check_road_prints.py PRINTED_FOLDER OUT_FOLDER JOBNAME SHEETS
import glob
import os
import re
import subprocess
import sys


def text_of(pdf, page=None):
    pages = ["-f", str(page), "-l", str(page)] if page else []
    return subprocess.run(["pdftotext", "-layout", *pages, pdf, "-"], capture_output=True, text=True).stdout


def page_size(pdf):
    # The first page's width and height in points, as pdfinfo gives them.
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    found = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    return (float(found.group(1)), float(found.group(2))) if found else (0.0, 0.0)


A4 = (595.28, 841.89)


def page_count(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    found = re.search(r"^Pages:\s+(\d+)", info, re.M)
    return int(found.group(1)) if found else 0


DPI = 300


def label_tops(pdf, page):
    # The pixel row of each label's first line: its "Item No.:" text row (the bars' caption has no colon).
    words = subprocess.run(["pdftotext", "-bbox", "-f", str(page), "-l", str(page), pdf, "-"],
                           capture_output=True, text=True).stdout
    found = re.findall(r'<word xMin="[\d.]+" yMin="([\d.]+)"[^>]*>Item</word>\s*<word[^>]*>No\.:</word>', words)
    return [max(0, int(float(y) * DPI / 72) - 10) for y in found]


def main():
    printed, out, job, sheets = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    failed = 0

    def check(what, ok, detail=""):
        nonlocal failed
        print(("ok: " if ok else "FAILED: ") + what + ("" if ok or not detail else " (" + detail + ")"))
        failed += 0 if ok else 1

    labels = nests = sheet_list = item_list = None
    for pdf in sorted(glob.glob(os.path.join(printed, "*.pdf"))):
        text = text_of(pdf)
        if "Segment:" in text:
            labels = pdf
        elif "Used %" in text:
            sheet_list = pdf
        elif job in text and not re.search(r"\bSizes\b", text):
            nests = pdf
        elif job in text:
            item_list = pdf
    for what, pdf in (("item report", item_list), ("nest report", nests), ("nest report template", sheet_list)):
        if pdf:
            size = page_size(pdf)
            check("the %s is printed on A4" % what, abs(size[0] - A4[0]) < 2 and abs(size[1] - A4[1]) < 2,
                  "pdfinfo gives %.1f x %.1f pts" % size)
    if labels:
        print("labels: printed on %.1f x %.1f pts" % page_size(labels))
    check("the part labels were printed", labels is not None)
    check("the nest report was printed", nests is not None)
    check("the nest report template was printed", sheet_list is not None)

    if labels:
        text = text_of(labels)
        numbers = re.findall(r"Item No\.:\s*(\S+)", text)
        counts = {caption: len(re.findall(re.escape(caption), text))
                  for caption in ("Item No.:", "Description:", "Segment:", "Size:")}
        check("every label shows its item number, description, part and size",
              len(numbers) > 0 and len(set(counts.values())) == 1, str(counts))
        bars = []
        for page in range(1, page_count(labels) + 1):
            # zbarimg reads a symbol once an image: each label, from its first line to the next label's (the
            # last to the page's foot), is cut out alone.
            tops = label_tops(labels, page)
            for n, top in enumerate(tops):
                height = tops[n + 1] - top if n + 1 < len(tops) else 0
                cut = os.path.join(out, "road-label-%d-%d" % (page, n))
                subprocess.run(["pdftoppm", "-r", str(DPI), "-f", str(page), "-l", str(page), "-y", str(top),
                                "-H", str(height), "-singlefile", "-gray", labels, cut], check=True)
                read = subprocess.run(["zbarimg", "-q", cut + ".pgm"], capture_output=True, text=True).stdout
                os.remove(cut + ".pgm")
                codes = [line.split(":", 1)[1] for line in read.splitlines() if line.startswith("CODE-128:")]
                bars.append(codes[0] if len(codes) == 1 else "?")
        print("labels: item numbers shown %s; bars read %s" % (" ".join(numbers), " ".join(bars)))
        check("the bars read as the labels' item numbers, one code a label",
              bars == numbers)

    if nests:
        pages = page_count(nests)
        check("the nest report prints a page for each of the %d sheets" % sheets, pages == sheets,
              "pdfinfo says %d" % pages)
        for page in range(1, pages + 1):
            text = text_of(nests, page)
            check("nest report page %d has the job's name above and \"Page %d\" below" % (page, page),
                  job in text and re.search(r"Page\s+%d\b" % page, text) is not None, text.strip()[:200])
    if sheet_list:
        text = text_of(sheet_list)
        rows = re.findall(r"^\s*\S+\s+.*\d\.\d x \d+\.\d\s+\d+\.\d\s*$", text, re.M)
        check("the nest report template lists the %d sheets under its headings" % sheets,
              len(rows) == sheets and "NC program" in text and job in text and re.search(r"Page\s+1\b", text),
              text.strip()[:300])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
