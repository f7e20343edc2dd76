#!/usr/bin/env bash
# File > Report Templates > Worksheets as a user runs it (worksheet-layouts.brx) on a job of one item: New
# in the empty list, a field dragged from the tree into the layout, the preview from the dialog's button and
# OK; the new layout is WORKS1.WZN in the reports folder and holds the field's cell, sorts by the field the
# field list chose, sits on the built-in label stock the page set-up chose and prints a sheet per unit of
# quantity, as the page option chose.
# Usage: worksheet-layouts.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=worksheet-layouts
source "$(dirname "$0")/fixture-kit.sh"
reports=$install/mis
rm -f "$reports"/*.WZN
catalogue=$install/catalogue/ducts
run_fixture job "Sheet Job" "$(windows "$catalogue/Round straight.ITM")" >/dev/null ||
    { echo "worksheet-layouts: the fixture job was not written" >&2; exit 1; }
export SHEET_JOB
SHEET_JOB=$(scripted "$install/drawings/Sheet Job.BXJ")
drive worksheet-layouts.brx
layout=$reports/WORKS1.WZN
check "the new layout was saved as WORKS1.WZN" "[ -f '$layout' ]"
# A cell that shows a field stores its field's element: the layout holds more than the empty cell.
fields() { python3 -c "import sys; print(open(sys.argv[1], 'rb').read().count((7079802).to_bytes(4, 'little')))" "$layout"; }
[ -f "$layout" ] && check "the saved layout has its cells ($(fields))" "[ $(fields) -ge 1 ]"
# The template's fixed part: name, condition, the sort fields, printer choice, stock used, then the stock's
# block (six lengths, units, file, standard stock number).
template() {
    python3 - "$layout" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = 12 + 8 + 4  # file header, the template's block head, its first part's length
def i32():
    global at
    at += 4
    return struct.unpack_from("<i", data, at - 4)[0]
def text():
    global at
    n = i32()
    at += n
    return data[at - n:at - 1].decode("latin-1")
text(), text()
sort = [i32() for _ in range(i32())]
i32()
used = i32()
at += 8 + 4 + 6 * 8 + 4  # the stock's block head, its part's length, the lengths and units
text()
print("sort", *sort, "stock", used, i32())
PY
}
[ -f "$layout" ] && check "the layout sorts by Alias on the built-in stock ($(template))" \
    "[ \"$(template)\" = 'sort 107 stock 1 1' ]"
copies=$(run_fixture template-read "$(windows "$layout")" | tr -d '\r')
check "the layout prints a sheet per unit of quantity ($copies)" "[ '$copies' = 'copies by quantity 1' ]"
exit $failed
