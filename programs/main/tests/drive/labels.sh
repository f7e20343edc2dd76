#!/usr/bin/env bash
# Part labels as a shop prints them: a job of round straights whose parts lie on one sheet, a part label
# layout (item number, part number and the item number as Code 128 bars) on a stock of 2 x 4 labels from
# the paper's edge (drive_fixture labels), the job named on TWMAIN's command line, File > Print Preview
# and File > Print from the menu bar by keys with the part labels ticked in the selection page
# (labels.brx). The PDF the run's CUPS queue wrote is read back: pdfinfo's pages for the labels, each
# label's texts inside its rectangle (pdftotext -bbox-layout, check_labels.py), and zbarimg on each label
# cut out at 300 dpi reads the item number, in label order. With KIND decoiler-labels the same for the
# decoiler labels of the job, one of its items made a straight of sections (drive_fixture decoiler-labels):
# their layout shows the item number, the piece ("1/2 (3)") and the item number's bars. With KIND worksheets a job worksheet template of the item
# number on the same stock (drive_fixture worksheets), one worksheet per item, each number read inside its
# position. With KIND nest-report each item's parts lie on a sheet of their own and the nest report prints
# one sheet a page under a page frame of the job's name and "Page n" (drive_fixture nest-report): a page a
# sheet, each with the job's name in its header, "Page n" in its footer and its sheet drawn between them,
# its parts labelled by the picture options of PRINT96.INI (check_nest_report.py). KIND nest-listing is the same report with a part report as its listing, each
# sheet's part labels read on its page below the picture. KIND nest-road nests the job (not placed by the
# fixture) by AutoNest from the menu and saves it (nest-road.brx), then prints its nest report the same way:
# a page for each sheet the saved job holds. KIND decoiler-order makes both round straights decoiler
# straights of different gauges (drive_fixture decoiler-order), turns the decoiler window's item key round
# on its Item Sort page by clicks (decoiler-item-sort.brx) and prints the decoiler labels: pdftotext reads
# the items in the order the page chose. KIND nest-marks prints the nest report of nest-report with the
# traverses shown into nest-marks-drive/off, then ticks "Filled marks" on the Nest Report Settings' Picture
# page by a click (nest-report-marks.brx), puts SHOW ARROWS=YES in the nest section and prints it again
# into nest-marks-drive/on: pdftoppm's first page of "on" has more dark pixels than that of "off". Skips (77), saying why, without the poppler and zbar
# tools or where no CUPS queue can be set up.
# Usage: labels.sh SOURCE_DIR BUILD_DIR [KIND]
set -u
src=$1
build=$2
kind=${3:-labels}
for tool in zbarimg pdftoppm pdftotext pdfinfo; do
    if ! command -v $tool >/dev/null; then
        echo "$kind: SKIPPED: $tool is needed (tools/setup installs it)"
        exit 77
    fi
done
source "$src/tools/desktops.sh"
use_test_display || exit 1
source "$src/tools/printer.sh"
out=$build/$kind-drive
rm -rf "$out"
mkdir -p "$out"
if ! start_printer "$out/printed"; then
    echo "$kind: SKIPPED: no CUPS queue on the PDF backend can be set up here"
    exit 77
fi
prefix=$build/wineprefix-$kind
printer_prefix "$prefix"
drive_label=$kind
export LABEL_SHOT=$kind
# The kind's check box in the selection tree: the first item below the group the tree opens on.
export LABEL_TICK_X=47 LABEL_TICK_Y=24
source "$src/programs/main/tests/drive/fixture-kit.sh" "$build" "$src/tools/winerun" --prefix "$prefix"
export SCREENSHOT_DIR=${SCREENSHOT_DIR:-$out}

catalogue=$install/catalogue/ducts
if [ "$kind" = part-groups ]; then
    # A straight too wide for a sheet taken from the catalogue into the job, split in three by the oversize
    # dialog and nested (part-groups.brx); its part labels show each section's place in its group and the whole
    # part's name.
    run_fixture part-groups "Label Job" "$(windows "$catalogue/Round straight.ITM")" \
        "$(windows "$catalogue/Wide straight.ITM")" | tr -d '\r' >"$out/part.txt" ||
        { echo "$kind: the fixture failed"; cat "$out/part.txt"; exit 1; }
    part=$(awk '$1 == "part" { sub(/^part /, ""); print; exit }' "$out/part.txt")
    [ -n "$part" ] || { echo "$kind: the wide straight has no part"; cat "$out/part.txt"; exit 1; }
    echo "$kind: the oversize part: $part"
    export LABEL_JOB
    LABEL_JOB=$(scripted "$install/drawings/Label Job.BXJ")
    drive part-groups.brx
    run_fixture sheets "$(windows "$install/drawings/Label Job.BXJ")" | tr -d '\r' >"$out/sheets.txt"
    echo "$kind: the nested sheets:"
    cat "$out/sheets.txt"
    drive labels.brx
    wait_printed 1 || { echo "$kind: the run's queue $BRX_PRINT_QUEUE did not print (above)"; exit 1; }
    pdfs=("$out"/printed/*.pdf)
    [ -e "${pdfs[0]}" ] || { echo "$kind: nothing was printed"; exit 1; }
    pdftotext -layout "${pdfs[0]}" "$out/$kind.txt"
    pdftoppm -r 100 -f 1 -l 1 -png "${pdfs[0]}" "$out/$kind-page"
    cat "$out/$kind.txt"
    for piece in 1/3 2/3 3/3; do
        [ "$(grep -o -F -- "$piece" "$out/$kind.txt" | wc -l)" -eq 1 ] || { echo "FAILED: \"$piece\" is not printed once"; failed=1; }
    done
    [ "$(grep -o -F -- "$part" "$out/$kind.txt" | wc -l)" -eq 3 ] || { echo "FAILED: the part's name is not on each of the three labels"; failed=1; }
    exit ${failed:-0}
fi
fixture=$kind
[ "$kind" = nest-marks ] && fixture=nest-report
run_fixture "$fixture" "Label Job" "$(windows "$catalogue/Round straight.ITM")" \
    "$(windows "$catalogue/Round straight 78.ITM")" "$(windows "$catalogue/Rectangular taper.ITM")" | tr -d '\r' >"$out/expected.txt" ||
    { echo "$kind: the fixture failed"; cat "$out/expected.txt"; exit 1; }
cp "$install/PRINT96.INI" "$out/" 2>/dev/null
echo "$kind: the expected labels:"
cat "$out/expected.txt"
export LABEL_JOB
LABEL_JOB=$(scripted "$install/drawings/Label Job.BXJ")
if [ "$kind" = nest-road ]; then
    # Nested by AutoNest first: a page a sheet, as many as the saved job holds.
    drive nest-road.brx
    run_fixture sheets "$(windows "$install/drawings/Label Job.BXJ")" | tr -d '\r' >"$out/sheets.txt"
    echo "$kind: the nested sheets:"
    cat "$out/sheets.txt"
    grep '^sheet' "$out/sheets.txt" | awk '{ print "sheet" NR }' >"$out/expected.txt"
    [ -s "$out/expected.txt" ] || { echo "$kind: AutoNest made no sheet"; exit 1; }
    kind=nest-report
fi
# nest_key KEY VALUE: the key's value in the print set-up's nest section, added when it is missing; with
# KEY "-", the section ACTIVE REPORTS emptied instead (nothing ticked, as the fixture left it).
nest_key() {
    /usr/bin/python3 - "$install/PRINT96.INI" "$1" "${2:-}" <<'PY'
import re, sys
path, key, value = sys.argv[1:]
text = open(path, "rb").read().decode("latin-1")
section = "ACTIVE REPORTS" if key == "-" else "NEST INFO"
head = re.search(r"^\[" + section + r"\][^\n]*\n", text, re.M)
if not head:
    sys.exit("no [" + section + "] section in " + path)
end = re.search(r"^\[", text[head.end():], re.M)
stop = head.end() + (end.start() if end else len(text) - head.end())
body = text[head.end():stop]
line = key + "=" + value + "\r\n"
pattern = re.compile(r"^" + re.escape(key) + r"=[^\n]*\n", re.M)
if key == "-":
    body = "\r\n"
else:
    body = pattern.sub(line, body) if pattern.search(body) else line + body
open(path, "wb").write((text[:head.end()] + body + text[stop:]).encode("latin-1"))
PY
}
# The first page's pixels darker than mid grey, at 100 dpi.
dark_pixels() {
    pdftoppm -r 100 -f 1 -l 1 -gray "$1" "$2"
    /usr/bin/python3 - "$2"-1.pgm <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace():
        at += 1
    start = at
    while not data[at:at + 1].isspace():
        at += 1
    fields.append(data[start:at])
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:at + 1 + width * height]
print(sum(1 for p in pixels if p < 128))
PY
}
if [ "$kind" = nest-marks ]; then
    nest_key "SHOW TRAVERSES" YES
    kind=nest-report
    drive labels.brx
    wait_printed 1 || { echo "nest-marks: the report without the marks did not print"; exit 1; }
    mkdir -p "$out/off" "$out/on"
    first=("$out"/printed/*.pdf)
    cp "${first[0]}" "$out/off/nest-report.pdf"
    drive nest-report-marks.brx
    [ -f "$out/nest-report-filled-marks.png" ] || { echo "nest-marks: no picture of the ticked page"; exit 1; }
    grep -q "^FILLED MARKS=YES" "$install/PRINT96.INI" ||
        { echo "nest-marks: NOT kept: FILLED MARKS=YES in PRINT96.INI"; exit 1; }
    nest_key "SHOW ARROWS" YES
    # The first print left the nest report ticked; the drive ticks it again.
    nest_key -
    drive labels.brx
    wait_printed 2 || { echo "nest-marks: the report with the marks did not print"; exit 1; }
    for pdf in "$out"/printed/*.pdf; do
        [ "$pdf" = "${first[0]}" ] || cp "$pdf" "$out/on/nest-report.pdf"
    done
    [ -f "$out/on/nest-report.pdf" ] || { echo "nest-marks: nothing printed the second time"; exit 1; }
    off=$(dark_pixels "$out/off/nest-report.pdf" "$out/off/page")
    on=$(dark_pixels "$out/on/nest-report.pdf" "$out/on/page")
    echo "nest-marks: dark pixels of the first page: $off without the marks, $on with them"
    [ "$on" -gt "$off" ] || { echo "nest-marks: NOT more ink with the filled marks and arrows"; exit 1; }
    echo "nest-marks: the filled marks and arrows are printed"
    exit 0
fi
if [ "$kind" = decoiler-order ]; then
    drive decoiler-item-sort.brx
    [ -f "$out/decoiler-item-sort.png" ] || { echo "$kind: no picture of the item sort page"; exit 1; }
fi
drive labels.brx

if ! wait_printed 1; then
    echo "$kind: the run's queue $BRX_PRINT_QUEUE did not print (above)"
    exit 1
fi
pdfs=("$out"/printed/*.pdf)
[ -e "${pdfs[0]}" ] || { echo "$kind: nothing was printed"; exit 1; }
pdftotext -bbox-layout "${pdfs[0]}" "$out/$kind.html"
pdftoppm -r 100 -f 1 -l 1 -png "${pdfs[0]}" "$out/$kind-page"
if [ "$kind" = nest-report ] || [ "$kind" = nest-listing ]; then
    listing=--overlay
    [ "$kind" = nest-listing ] && listing=--listing
    /usr/bin/python3 "$here/check_nest_report.py" "${pdfs[0]}" "$out/expected.txt" "Label Job" $listing || failed=1
    exit ${failed:-0}
fi
if [ "$kind" = decoiler-order ]; then
    # Each label's item number in reading order (two across, row by row), repeats of one item run together.
    pdftotext -layout "${pdfs[0]}" - | grep -oE '\b10[0-9][0-9]\b' | uniq >"$out/printed-order.txt"
    uniq "$out/expected.txt" >"$out/expected-order.txt"
    echo "$kind: printed in the order $(tr '\n' ' ' <"$out/printed-order.txt")"
    cmp -s "$out/expected-order.txt" "$out/printed-order.txt" ||
        { echo "$kind: NOT in the order the item sort page chose: $(tr '\n' ' ' <"$out/expected-order.txt")"; exit 1; }
    echo "$kind: the labels follow the item sort page"
    exit 0
fi
bars=
[ "$kind" = worksheets ] && bars=--no-bars
/usr/bin/python3 "$here/check_labels.py" "${pdfs[0]}" "$out/$kind.html" "$out/expected.txt" "$out" $bars || failed=1
exit $failed
