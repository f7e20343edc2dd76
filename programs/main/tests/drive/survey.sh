#!/usr/bin/env bash
# The estimating survey as an estimator runs it from the console (survey.brx): an open job of a taper and a
# round straight, a survey job of round straights and the shop's rules file. A survey job that is not there
# is refused with a message; the survey's sheet shows the three lists and its Save writes the estimate as
# an archived estimating job, which reads back with its items.
# Usage: survey.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=survey
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job Open "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" \
    "$(windows "$install/catalogue/ducts/Round straight.ITM")" || exit 1
run_fixture job Surveyed "$(windows "$install/catalogue/ducts/Round straight.ITM")" \
    "$(windows "$install/catalogue/ducts/Round straight 78.ITM")" || exit 1
# A rule for a class the jobs do not hold: the survey's items are taken from the open job as they are.
printf 'FROMCID=9999\r\nTOCID=9998\r\nEND\r\n' >"$install/estrules.cfg"
# A survey job that is not there.
export JOB SURVEY ESTIMATE MISSING
MISSING=$(scripted "$install/drawings/Missing.BXJ")
JOB=$(scripted "$install/drawings/Open.BXJ")
SURVEY=$(scripted "$install/drawings/Surveyed.BXJ")
ESTIMATE=$(scripted "$install/drawings/Estimate")
drive survey.brx
estimate="$install/drawings/Estimate.ESJ"
check "the estimate is saved as an archived estimating job" "[ -s '$estimate' ]"
counted=$(run_fixture count "$(windows "$estimate")" | tr -d '\r')
echo "survey: $counted"
check "the saved estimate holds items" "grep -q '^items [1-9]' <<<'$counted'"
exit $failed
