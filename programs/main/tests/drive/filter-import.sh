#!/usr/bin/env bash
# File > Import > Import Parts... (filter-import.brx) on a CAM part list of quantity 4 with a mark and a
# contract, through a machine definition whose input filter is the installation's campost: the job saved,
# read back by job_reader, holds one item named after the list's mark with the list's quantity.
# Usage: filter-import.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=filter-import
source "$(dirname "$0")/fixture-kit.sh"
run_fixture filter-definition "CAM lists" campost CAM || exit 1
mkdir -p "$install/drops"
# The plug-ins' own CAM fixture, its quantity made 4.
sed 's/^12$/4/' "$here/../../../../plugins/tests/fixtures/part.CAM" >"$install/drops/cut-list.CAM"
grep -qx 4 "$install/drops/cut-list.CAM" || { echo "filter-import: the fixture's quantity was not set"; exit 1; }
export CAM
CAM=$(scripted "$install/drops/cut-list.CAM")
drive filter-import.brx
job=$(find "$install" -iname "Filter Parts.BXJ" | head -n 1)
check "the job was saved" "[ -n '$job' ]"
[ -n "$job" ] || exit 1
read=$("${winerun[@]}" "$build/programs/main/job_reader.exe" "$(windows "$install")" "$(windows "$job")" | tr -d '\r')
echo "$read"
check "the saved job holds one item" "grep -qx 'items 1' <<<\"\$read\""
check "named after the list's mark, of the list's quantity, one part" "grep -q '^M17|4|1|' <<<\"\$read\""
exit $failed
