#!/usr/bin/env bash
# File > Report Templates > Worksheets as a user runs it (worksheet-layouts.brx) on a job of one item: New
# in the empty list, a field dragged from the tree into the layout, the preview from the dialog's button and
# OK; the new layout is WORKS1.WZN in the reports folder and holds the field's cell.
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
exit $failed
