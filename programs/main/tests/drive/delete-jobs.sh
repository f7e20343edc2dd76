#!/usr/bin/env bash
# File > Delete Job Files... as a user runs it (delete-jobs.brx), with Tower A open in the frame, on a
# projects folder of Tower B (open on another workstation: its lock file is there), Tower C with its ".OLD"
# copy, and a damaged job file: the open job's file is refused with a box, Tower C is asked about and goes
# with its copy, the damaged file goes without a question, and Tower B and its holder's lock stay.
# Usage: delete-jobs.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=delete-jobs
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job "Tower A" "$(windows "$install/catalogue/ducts/Round straight.ITM")" || exit 1
projects=$install/drawings
cp "$projects/Tower A.BXJ" "$projects/Tower B.BXJ"
cp "$projects/Tower A.BXJ" "$projects/Tower C.BXJ"
printf 'older copy\r\n' >"$projects/Tower C.OLD"
printf 'not a job file\r\n' >"$projects/Damaged.BXJ"
printf 'Another User\r\n' >"$projects/Tower B.BXK"
out="$install/drive-out"
mkdir -p "$out"

export OPEN_JOB TITLE
OPEN_JOB=$(scripted "$projects/Tower A.BXJ")
TITLE=$(scripted "$out/title.txt")
drive delete-jobs.brx | tee "$out/drive.log"
code=${PIPESTATUS[0]}
[ "$code" -eq 0 ] || exit "$code"

check "the open job's file is kept and the job still open" "[ -s '$projects/Tower A.BXJ' ] && grep -q 'Tower A' '$out/title.txt'"
check "the job open elsewhere is kept with its holder's lock" "[ -s '$projects/Tower B.BXJ' ] && grep -q 'Another User' '$projects/Tower B.BXK'"
check "the confirmed job went with its .OLD copy" "[ ! -e '$projects/Tower C.BXJ' ] && [ ! -e '$projects/Tower C.OLD' ]"
check "the damaged file went" "[ ! -e '$projects/Damaged.BXJ' ]"
check "no lock of ours is left" "[ ! -e '$projects/Tower C.BXK' ] && [ ! -e '$projects/Damaged.BXK' ]"
exit $failed
