#!/usr/bin/env bash
# The sheets window on a job with strips, by real input (sheets-window-strips.brx): the fixture job of the
# catalogue's rectangular taper nested by AutoNest and its sheet's NC program written from the window; the
# window's settings give equal strips, three by count; a new sheet takes them (its first strip shown as
# where parts go); the Display menu's layer submenu opened by keys with a cut-path tool current; the NC
# sheet emptied, Yes to the question that its program no longer fits, which deletes the program. The saved
# job, read back, holds the emptied sheet and the new one.
# Usage: sheets-window-strips.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=sheets-window-strips
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job Sheets "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" || exit 1
own_program
program=$(next_program)
export JOB NC_FIRST
JOB=$(scripted "$install/drawings/Sheets.BXJ")
NC_FIRST=$(scripted "$program")
drive sheets-window-strips.brx
check "the program that no longer fits is deleted" "[ ! -e '$program' ]"
sheets=$(run_fixture sheets "$(windows "$install/drawings/Sheets.BXJ")" | tr -d '\r')
echo "sheets-window-strips: $sheets"
check "the emptied sheet is kept" "grep -q '^sheet 1600.0000 x 2600.0000 parts 0\$' <<<'$sheets'"
check "the new sheet is saved beside it" "[ \$(grep -c '^sheet ' <<<'$sheets') -eq 2 ]"
exit $failed
