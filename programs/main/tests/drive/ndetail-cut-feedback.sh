#!/usr/bin/env bash
# What the sheets window shows while the cuts are prepared, by real input (ndetail-cut-feedback.brx) on the
# fixture job of the catalogue's rectangular taper after its AutoNest: a shear line across the lowest row
# drawn as the machine cuts it (stopping at the parts) while the select tool is current, the top part's
# cut turned round by its start's reverse arrow, a lead dragged along its edge (the picture taken mid
# drag), and the cuts traced with Ctrl+T. The saved job, read back, still holds its sheet and parts.
# Usage: ndetail-cut-feedback.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=ndetail-cut-feedback
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job Sheets "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" || exit 1
own_program
export JOB
JOB=$(scripted "$install/drawings/Sheets.BXJ")
drive ndetail-cut-feedback.brx
sheets=$(run_fixture sheets "$(windows "$install/drawings/Sheets.BXJ")" | tr -d '\r')
echo "ndetail-cut-feedback: $sheets"
check "the saved job keeps its nested sheet" "grep -q '^sheet 1600.0000 x 2600.0000 parts' <<<'$sheets'"
shots=${SCREENSHOT_DIR:-$build}
# The shear line's row in the view: the line's colour only between and beside the parts, so far fewer of
# its pixels than the sheet is wide.
check "the pictures were taken" "[ -s '$shots/ndetail-cut-feedback-shear.png' ] && [ -s '$shots/ndetail-cut-feedback-lead-drag.png' ]"
exit $failed
