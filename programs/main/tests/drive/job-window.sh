#!/usr/bin/env bash
# File > Job File List... as a user runs it (job-window.brx), on a projects folder of two jobs (one of them
# open on another workstation: its lock file is there), an estimate, a job template and a damaged job file:
# the list shows every file, the locked one with its lock and the damaged one named from its file; the
# chosen job opens in the frame (Return on two rows opens nothing) and the view is kept in "jobb.brx". A new project folder is made from the
# tree's tool bar, and renaming it to "..\x" is refused with nothing moved. Save As onto an existing copy
# asks under "Save Job As", and onto a job open elsewhere is refused: "Nothing was saved".
# Usage: job-window.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=job-window
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job "Tower A" "$(windows "$install/catalogue/ducts/Round straight.ITM")" || exit 1
run_fixture job "Tower B" "$(windows "$install/catalogue/ducts/Round straight 78.ITM")" || exit 1
projects=$install/drawings
cp "$projects/Tower B.BXJ" "$projects/Survey.ESJ"
cp "$projects/Tower A.BXJ" "$projects/Standard.JOT"
printf 'not a job file\r\n' >"$projects/Damaged.BXJ"
printf 'Another User\r\n' >"$projects/Tower B.BXK"
# A job of the name a Save As of the copy offers is open on another workstation.
printf 'Another User\r\n' >"$projects/Copy of Copy of Tower B.BXK"
rm -f "$install/jobb.brx"
out="$install/drive-out"
mkdir -p "$out"
cp "$projects/Tower B.BXJ" "$out/tower-b.before"

export TITLE NORTH
TITLE=$(scripted "$out/title.txt")
NORTH=$(scripted "$projects/North")
drive job-window.brx | tee "$out/drive.log"
code=${PIPESTATUS[0]}
[ "$code" -eq 0 ] || exit "$code"

echo "job-window: title: $(cat "$out/title.txt" 2>&1)"
check "the chosen job is open in the frame, and stays so after a Cancel" "grep -q 'Tower A' '$out/title.txt'"
check "the view is kept in jobb.brx" "[ -s '$install/jobb.brx' ]"
check "the other workstation's lock is left alone" "grep -q 'Another User' '$projects/Tower B.BXK'"
check "the new project folder is made" "[ -d '$projects/North' ]"
check "the rename reaching outside the folder is refused" "[ -d '$projects/North' ] && [ ! -e '$install/x' ] && [ ! -e '$projects/x' ]"
check "the locked job's properties wrote nothing" "cmp -s '$out/tower-b.before' '$projects/Tower B.BXJ'"
check "Save As made the copy beside the job" "[ -s '$projects/Copy of Tower B.BXJ' ] && [ ! -e '$projects/Copy of Tower B.BXK' ]"
check "Save As onto the job open elsewhere saved nothing" "[ ! -e '$projects/Copy of Copy of Tower B.BXJ' ] && grep -q 'Another User' '$projects/Copy of Copy of Tower B.BXK'"
check "New Job saved a job of its own in the folder" "ls '$projects' | grep -v -e '^Tower' -e '^Damaged' -e '^Copy of' | grep -q '\.BXJ$'"
check "the damaged file is not written" "grep -q 'not a job file' '$projects/Damaged.BXJ'"
exit $failed
