#!/usr/bin/env bash
# A placed item's parts in the part editor from the items view by real clicks, on a fixture job of two round
# straights whose parts lie on one sheet: looking and Save ask nothing and the sheet keeps every part, a
# changed part saved asks to take the parts off and No keeps them placed (items-view-editor-look.brx); then a
# change answered Yes takes that item's parts off the sheet (items-view-editor-change.brx). The sheets are read
# back from the saved job each time.
# Usage: items-view-editor.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=items-view-editor
source "$(dirname "$0")/fixture-kit.sh"
job=$install/drawings/Placed.BXJ
run_fixture placed-job Placed "$(windows "$install/catalogue/ducts/Round straight.ITM")" \
    "$(windows "$install/catalogue/ducts/Round straight.ITM")" >/dev/null ||
    { echo "$drive_label: the fixture job was not written"; exit 1; }
placed() { run_fixture sheets "$(windows "$job")" | tr -d '\r' | awk '{ n += $NF } END { print n + 0 }'; }
before=$(placed)
echo "$drive_label: $before parts placed"
export JOB
JOB=$(scripted "$job")
drive items-view-editor-look.brx
looked=$(placed)
check "looking and a refused change kept all $before parts placed" "[ '$before' -gt 0 ] && [ '$looked' = '$before' ]"
drive items-view-editor-change.brx
changed=$(placed)
echo "$drive_label: $changed parts placed after the change"
check "the changed item's parts left the sheet, the other item's stayed" "[ '$changed' -lt '$before' ] && [ '$changed' -gt 0 ]"
exit $failed
