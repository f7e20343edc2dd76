#!/usr/bin/env bash
# The part check's turning by real clicks (part-check-turn.brx) on a fixture job of the catalogue's taper and
# round straight whose taper carries a part with an open outline: the job read back gives that part the
# angle 90 typed (a free part: as its set angle) and leaves the straight's parts as they were.
# Usage: part-check-turn.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=part-check-turn
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job Turned "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" \
    "$(windows "$install/catalogue/ducts/Round straight.ITM")" || exit 1
job="$install/drawings/Turned.BXJ"
run_fixture faulty-part "$(windows "$job")" || exit 1
before=$(run_fixture angles "$(windows "$job")" | tr -d '\r')
export JOB
JOB=$(scripted "$job")
drive part-check-turn.brx
after=$(run_fixture angles "$(windows "$job")" | tr -d '\r')
echo "part-check-turn: before"; echo "$before"; echo "part-check-turn: after"; echo "$after"
turned=$(diff <(echo "$before") <(echo "$after") | grep -c '^>')
check "one part changed its angles ($turned)" "[ '$turned' = 1 ]"
check "it is the taper's, turned to 90 as its set angle" \
    "diff <(echo \"\$before\") <(echo \"\$after\") | grep -q '^> part Rectangular taper [0-9]* output 90.0 set 90.0 step 360.0'"
exit $failed
