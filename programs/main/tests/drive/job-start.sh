#!/usr/bin/env bash
# File > New Job... as a user runs it (job-start.brx), on two fixture jobs of the catalogue's items and a
# stored process that nests and writes NC: the wizard's import of both jobs into a new job, whose log shows
# both, the new job saved holding every item of both, nested; then its batch run on the two jobs, each
# nested, saved and closed, and no job open at the end; then the wizard's hot folder entry on an open job
# asks to save it first (job-start-hot-folder.brx).
# Usage: job-start.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=job-start
source "$(dirname "$0")/fixture-kit.sh"
# The one process is the one the wizard preselects.
rm -f "$install/database/Process.BRX"
run_fixture process NEST-NC || exit 1
run_fixture job "Tower A" "$(windows "$install/catalogue/ducts/Rectangular taper.ITM")" \
    "$(windows "$install/catalogue/ducts/Round straight.ITM")" || exit 1
run_fixture job "Tower B" "$(windows "$install/catalogue/ducts/Round straight 78.ITM")" || exit 1

out="$install/drive-out"
mkdir -p "$out"
export TITLE
TITLE=$(scripted "$out/title.txt")
drive job-start.brx | tee "$out/drive.log"
code=${PIPESTATUS[0]}
[ "$code" -eq 0 ] || exit "$code"

count() { run_fixture count "$(windows "$1")" | tr -d '\r'; }
check "the import's log names both jobs" "grep -q 'Tower A.BXJ' '$out/drive.log' && grep -q 'Tower B.BXJ' '$out/drive.log'"
towers=$(count "$install/drawings/Towers.BXJ")
echo "job-start: Towers.BXJ: $towers"
check "the new job holds the three items of both jobs" "[[ '$towers' == 'items 3 '* ]]"
check "the new job was nested" "[[ '$towers' != *'sheets 0' ]]"
for job in "Tower A" "Tower B"; do
    counted=$(count "$install/drawings/$job.BXJ")
    echo "job-start: $job.BXJ: $counted"
    check "the batch run nested and saved $job" "[[ -n '$counted' && '$counted' != *'sheets 0' ]]"
    check "the batch run closed $job" "[ ! -e '$install/drawings/$job.BXK' ]"
done
check "no job is open after the batch run" "grep -qx 'TWMAIN' '$out/title.txt'"

# The hot folder entry of the wizard on an open job: Finish asks to save it, and Cancel keeps it.
export JOB
JOB=$(scripted "$install/drawings/Tower B.BXJ")
rm -f "$out/title.txt"
drive job-start-hot-folder.brx
check "Cancel to the save question kept the job open" "grep -q 'Tower B' '$out/title.txt'"
exit $failed
