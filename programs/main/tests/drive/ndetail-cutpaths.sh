#!/usr/bin/env bash
# The sheets window's cut-path tools by real input (ndetail-cutpaths.brx) on the fixture job of the
# catalogue's rectangular taper after its AutoNest: each tool chosen from the window's Tools menu by its
# text, then used with xdotool: a lead clicked onto a part's edge, a chain and a bridge dragged from one
# part to another, shear lines across and along placed with a click, the cut starts shown, and the cuts
# traced with Ctrl+T. The saved job, read back, still holds its sheet and parts.
# Usage: ndetail-cutpaths.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=ndetail-cutpaths
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job Sheets "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" || exit 1
own_program
export JOB
JOB=$(scripted "$install/drawings/Sheets.BXJ")
drive ndetail-cutpaths.brx
sheets=$(run_fixture sheets "$(windows "$install/drawings/Sheets.BXJ")" | tr -d '\r')
echo "ndetail-cutpaths: $sheets"
check "the saved job keeps its nested sheet" "grep -q '^sheet 1600.0000 x 2600.0000 parts' <<<'$sheets'"
exit $failed
