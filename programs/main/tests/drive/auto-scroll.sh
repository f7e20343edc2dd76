#!/usr/bin/env bash
# The middle button and the job information editor as a user meets them (auto-scroll.brx, jobinfo-*.brx): File >
# Print Preview on a fixture job with items, the preview page zoomed until both bars scroll, a middle press and a
# move of 80 pixels down move the vertical bar on the next ticks and a left click ends it; then the form's
# layout cut in half and Export Settings' Edit Layout... by keys: the editor opens silently, its OK asks, No
# keeps the file byte for byte and the editor open, Yes writes a layout that reads back; with no file OK writes
# without a question.
# Usage: auto-scroll.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=auto-scroll
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job "Scroll" "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" \
    "$(windows "$install/catalogue/ducts/Round straight.ITM")" || exit 1
export SCROLL_JOB
SCROLL_JOB=$(scripted "$install/drawings/Scroll.BXJ")
drive auto-scroll.brx

# The form's file, whole, then cut in half.
run_fixture jobinfo "$(windows "$install/jobinfo.brx")" || exit 1
size=$(stat -c %s "$install/jobinfo.brx")
head -c $((size / 2)) "$install/jobinfo.brx" >"$install/jobinfo.half"
cp "$install/jobinfo.half" "$install/jobinfo.brx"
drive jobinfo-no.brx
check "No leaves the damaged file byte for byte" "cmp -s '$install/jobinfo.half' '$install/jobinfo.brx'"
drive jobinfo-yes.brx
check "Yes writes a layout that reads back" "run_fixture jobinfo-read '$(windows "$install/jobinfo.brx")'"
rm -f "$install/jobinfo.brx"
drive jobinfo-missing.brx
check "with no file OK writes one without a question" "run_fixture jobinfo-read '$(windows "$install/jobinfo.brx")'"
exit $failed
