#!/usr/bin/env bash
# The job item window's parts-list bar as a shop uses it (job-item-parts-list.brx): the kit writes the
# segmented round bend again with a parts list of two diameters (Small 250, Large 500) into the round
# family; the run opens it from the catalogue, chooses the second row in the bar's combo, opens and leaves
# the parts list editor, accepts the item into the job and saves it. The saved job, read back as TWMAIN
# reads it, holds the bend with the second row's diameter.
# Usage: job-item-parts-list.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-installation.sh"
round="$install/catalogue/round"
"$@" "$build/programs/main/item_file_kit.exe" "$(windows "$install")" parts-list "$(windows "$round/Listed bend.ITM")" \
    "$(windows "$round/Segmented round bend (1).ITM")" || { echo "job-item-parts-list: the kit wrote no item"; exit 1; }
job="$install/drawings/Listed.BXJ"
EDIT_BUTTON_X=${EDIT_BUTTON_X:-225} LISTED_JOB=$(scripted "$job") \
    bash "$here/../brxdrive.sh" "$build" "$install" "$here/job-item-parts-list.brx" "$@"
code=$?
[ $code -eq 0 ] || exit $code

check "the job was saved" "[ -s '$job' ]"
read=$("$@" "$build/programs/main/job_reader.exe" "$(windows "$install")" "$(windows "$job")" dimensions | tr -d '\r')
echo "$read"
check "the job holds the bend" "grep -q '^Listed bend' <<<\"\$read\""
check "the bend has the second row's diameter" "grep -qE '^dimensions 500( |\$)' <<<\"\$read\""
exit $failed
