#!/usr/bin/env bash
# The job item window's connectors tab as a shop uses it (job-item-pages.brx): a bend from the catalogue,
# its first end's connector picked by keys on the tab, the item accepted into the job and the job saved. The
# saved job, read back as TWMAIN reads it, names the picked connector at that end, chosen by the user.
# Usage: job-item-pages.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-installation.sh"
job="$install/drawings/Connectors.BXJ"
PICK_KEYS=${PICK_KEYS:-"Down Return"} PAGES_JOB=$(scripted "$job") \
    bash "$here/../brxdrive.sh" "$build" "$install" "$here/job-item-pages.brx" "$@"
code=$?
[ $code -eq 0 ] || exit $code

check "the job was saved" "[ -s '$job' ]"
read=$("$@" "$build/programs/main/job_reader.exe" "$(windows "$install")" "$(windows "$job")" connectors | tr -d '\r')
echo "$read"
check "the job holds the bend" "grep -q '^Segmented round bend (1)|' <<<\"\$read\""
check "the first end has a connector chosen by the user" "grep -qE '^connectors [^ ]*=[1-9][0-9]*:1( |\$)' <<<\"\$read\""
exit $failed
