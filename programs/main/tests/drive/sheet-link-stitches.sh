#!/usr/bin/env bash
# The sheets window's chain tool by real input (sheet-link-stitches.brx) on a job of two plates placed side
# by side, each held by two stitches (drive_fixture stitched-job): the chain dragged from one plate to the
# other joins them, and the joined outline still shows all four stitches: the outlines' breaks, found with
# PIL in a picture before the chain, are in the picture after it at their places (check_stitch_breaks.py).
# The saved job, read back, keeps its sheet.
# Usage: sheet-link-stitches.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=sheet-link-stitches
source "$(dirname "$0")/fixture-kit.sh"
run_fixture stitched-job Stitched || exit 1
own_program
export JOB
JOB=$(scripted "$install/drawings/Stitched.BXJ")
export BEFORE=sheet-stitches-before AFTER=sheet-link-stitches
shots=${SCREENSHOT_DIR:-$build}
rm -f "$shots/$BEFORE.png" "$shots/$AFTER.png"
drive sheet-link-stitches.brx
# The plates lie inside this box of the display, with room round them.
breaks=$(/usr/bin/python3 "$here/check_stitch_breaks.py" "$shots/$BEFORE.png" "$shots/$AFTER.png" 160 380 470 500)
echo "$breaks"
check "the chained plates still show their four stitches" "grep -q '4 stitches before: every one still drawn' <<<\"\$breaks\""
sheets=$(run_fixture sheets "$(windows "$install/drawings/Stitched.BXJ")" | tr -d '\r')
echo "sheet-link-stitches: $sheets"
check "the saved job keeps its sheet of two plates" "grep -q '^sheet 3000.0000 x 1500.0000 parts 2' <<<'$sheets'"
exit $failed
