"""Reads the PDFs the printer queue wrote and compares them with what the preview painted.

Usage: check_print_queue.py CHECK_FOLDER PDF_FOLDER PICTURE_FOLDER
The listing must have as many pages as the preview, each page the preview's lines (blanks collapsed), the
job name and "Page n" on page n, the label's field values on page 1; the range printout's six pages read
3, 4, 5, 3, 4, 5; the nest sheet's picture carries every overlay label it drew; the takeoff options and
defaults printouts hold each of their lines. Page 1 of the listing is
kept as print-queue-page1.png for a look, and the first pages of the others beside it.
"""
import glob
import os
import subprocess
import sys
import time

check, out, pictures = sys.argv[1:4]
failures = []


def fail(text):
    failures.append(text)
    print("FAIL:", text)


def newest_pdf(stem):
    for _ in range(300):
        found = sorted(glob.glob(os.path.join(out, stem + "*.pdf")), key=os.path.getmtime)
        if found:
            return found[-1]
        time.sleep(0.2)
    sys.exit(f"no PDF named {stem}* in {out}: {os.listdir(out)}")


def page_count(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    return int(next(line.split()[1] for line in info.splitlines() if line.startswith("Pages:")))


def page_lines(pdf, page):
    text = subprocess.run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), pdf, "-"],
                          capture_output=True, text=True, check=True).stdout
    # The printer font's hyphen comes back as a soft hyphen.
    text = text.replace("\u00ad", "-")
    return [" ".join(line.split()) for line in text.splitlines() if line.strip()]


listing = newest_pdf("BRXQUEUE_listing")
pages = int(open(os.path.join(check, "listing.pages")).read())
expected = open(os.path.join(check, "listing.expected"), encoding="latin-1").read().split("\f")[:pages]
if page_count(listing) != pages:
    fail(f"the listing has {page_count(listing)} pages on paper, {pages} in the preview")
for number in range(1, min(pages, page_count(listing)) + 1):
    paper = page_lines(listing, number)
    preview = [" ".join(line.split()) for line in expected[number - 1].splitlines() if line.strip()]
    if paper != preview:
        fail(f"page {number}: paper and preview differ")
        for a, b in zip(paper + [""] * len(preview), preview + [""] * len(paper)):
            if a != b:
                print(f"   paper:   {a!r}\n   preview: {b!r}")
                break
    joined = "\n".join(paper)
    if "Job Tower 7" not in joined or f"Page {number}" not in joined:
        fail(f"page {number}: the header row lacks the job name or 'Page {number}'")
    if "End of sheet" not in joined:
        fail(f"page {number}: no footer row")
first = "\n".join(page_lines(listing, 1))
for value in ("Tower 7", "4", "Material"):
    if value not in first:
        fail(f"page 1: the label lacks {value!r}")
subprocess.run(["pdftoppm", "-r", "100", "-png", "-f", "1", "-l", "1", "-singlefile", listing,
                os.path.join(pictures, "print-queue-page1")], check=True)

copies = newest_pdf("BRXQUEUE_copies")
if page_count(copies) != 6:
    fail(f"pages 3 to 5 twice gave {page_count(copies)} pages, not 6")
read = []
for number in range(1, page_count(copies) + 1):
    lines = page_lines(copies, number)
    read.append(next((line.split()[-1] for line in lines if line.startswith("Sheet page")), "?"))
if read != ["3", "4", "5", "3", "4", "5"]:
    fail(f"the copies read {read}")

# The item list printed through the print dialog: the preview's page count, the job name and "Page n" on
# every page, and every item's quantity and material on the row of its item number.
report_pages = 0
if os.path.exists(os.path.join(check, "report.pages")):
    report = newest_pdf("BRXQUEUE_report")
    report_pages = int(open(os.path.join(check, "report.pages")).read())
    if page_count(report) != report_pages:
        fail(f"the item list has {page_count(report)} pages on paper, {report_pages} in the preview")
    every_line = []
    for number in range(1, page_count(report) + 1):
        lines = page_lines(report, number)
        every_line += lines
        joined = "\n".join(lines)
        if "Tower 7 North" not in joined:
            fail(f"item list page {number}: no job name")
        if f"Page {number}" not in joined:
            fail(f"item list page {number}: no 'Page {number}'")
    for row in open(os.path.join(check, "report.rows"), encoding="latin-1").read().splitlines():
        number, quantity, material = row.split("\t")
        line = next((line for line in every_line if line.split()[:1] == [number]), None)
        if line is None:
            fail(f"item {number}: no row")
        elif quantity not in line.split()[1:] or " ".join(material.split()) not in line:
            fail(f"item {number}: the row {line!r} lacks quantity {quantity!r} or material {material!r}")
    # Every column has its heading on the first page, and no caption stands alone without its text.
    first_page = " ".join(page_lines(report, 1)).split()
    for heading in open(os.path.join(check, "report.headings"), encoding="latin-1").read().splitlines():
        if not heading.strip():
            fail("a column of the item list has no heading")
        elif any(word not in first_page for word in heading.split()):
            fail(f"item list page 1: no heading {heading!r}")
    for line in every_line:
        if line.strip() in (":", "-"):
            fail(f"the item list prints a lone {line.strip()!r}")
    subprocess.run(["pdftoppm", "-r", "100", "-png", "-f", "1", "-l", "1", "-singlefile", report,
                    os.path.join(pictures, "print-queue-report-page1")], check=True)

# The nest sheet's picture: every overlay label it drew is text on the paper.
if os.path.exists(os.path.join(check, "sheet-picture.labels")):
    picture = newest_pdf("BRXQUEUE_sheet_picture")
    paper = "\n".join(page_lines(picture, 1))
    for label in open(os.path.join(check, "sheet-picture.labels"), encoding="latin-1").read().split():
        if label not in paper:
            fail(f"the sheet picture's label {label!r} is not on the paper")
    subprocess.run(["pdftoppm", "-r", "100", "-png", "-f", "1", "-l", "1", "-singlefile", picture,
                    os.path.join(pictures, "print-queue-sheet-picture")], check=True)

# The takeoff printouts: every line of each print-out on the paper, blanks collapsed.
for stem, lines_file, name in (("BRXQUEUE_takeoff", "takeoff.lines", "options"),
                               ("BRXQUEUE_defaults", "takeoff-defaults.lines", "defaults")):
    if not os.path.exists(os.path.join(check, lines_file)):
        continue
    takeoff = newest_pdf(stem)
    paper = []
    for number in range(1, page_count(takeoff) + 1):
        paper += [" ".join(line.split()) for line in page_lines(takeoff, number)]
    for line in open(os.path.join(check, lines_file), encoding="latin-1").read().splitlines():
        if line.strip() and " ".join(line.split()) not in paper:
            fail(f"the takeoff {name} printout lacks the line {line.strip()!r}")
    # The extra notch is headed by what it is, not by an item's option label.
    if name == "defaults" and ("Extra notch" not in paper or "Add an opening" in paper):
        fail("the takeoff defaults printout does not head the extra notch \"Extra notch\"")
    subprocess.run(["pdftoppm", "-r", "100", "-png", "-f", "1", "-l", "1", "-singlefile", takeoff,
                    os.path.join(pictures, f"print-queue-takeoff-{name}")], check=True)

print(f"print_queue: {pages} pages of the listing, 6 of the copies and {report_pages} of the item list read back;",
      "all as the preview" if not failures else f"{len(failures)} faults")
sys.exit(1 if failures else 0)
